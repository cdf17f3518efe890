/*
 * Runs a lock of six belts that the player turns step by step until all stand on their target
 * step. Bind looks up each belt's hit mesh and step models when the close-up starts, and a
 * separate start action arms the lock. While armed, OnFrame finds the belt under the cursor, turns
 * it on a click and counts the aligned belts; RenderCustomObject draws the current step of each
 * belt from the same state.
 */
#include "Scripts/Locks/GlobeBelts.h"

#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "Scripts/Locks/LockRules.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

// Start steps count from 0 while model names count from 1, so a start step of 3 on the first belt
// shows "S_Kryg1_04".
const SGlobeTraits kGlobe1{{3, 2, 4, 1, 7, 2}, L"S_Kryg6_03", L"a_start_globus_b42r1", L"a_final_globus_b42r1"};
const SGlobeTraits kGlobe2{{3, 5, 6, 7, 2, 3}, L"S_Kryg6_04", L"a_start_globus_b42r2", L"a_final_globus_b42r2"};

}  // namespace

// Only a reference to the traits is kept, so they must outlive the region; the two globes pass
// constants of this file.
CGlobeBelts::CGlobeBelts(qrngame::CGameCore* core, const SGlobeTraits& traits)
    : CScriptRegion(core), traits_(traits) {}

CRegion_42_1::CRegion_42_1(qrngame::CGameCore* core) : CGlobeBelts(core, kGlobe1) {}
CRegion_42_2::CRegion_42_2(qrngame::CGameCore* core) : CGlobeBelts(core, kGlobe2) {}

void CGlobeBelts::Bind() {
    for (int n = 1; n <= kBelts; ++n) {
        SBelt& belt = belts_[static_cast<size_t>(n - 1)];
        // Clears the belt first, since count is added up below and a second visit would otherwise
        // count on from the first.
        belt = SBelt{};
        belt.hitMesh = Binder().HitMesh(NumberedName(L"T_Kryg_%.2d", n), ENeed::Required);
        for (size_t s = 0; s < kMaxSteps; ++s) {
            const int step = static_cast<int>(s) + 1;
            belt.models[s] = Binder().Object(qrncore::FormatWide(L"S_Kryg%d_%.2d", n, step), ENeed::Optional);
            belt.overlays[s] = Binder().Object(qrncore::FormatWide(L"S_Select%d_%.2d", n, step), ENeed::Optional);
            // Steps 0 to count - 1 index the models directly, so the models have to be numbered
            // without gaps.
            if (belt.models[s]) ++belt.count;
        }
        // Must follow the counting: a start step of 7 on a belt with six models becomes 5.
        belt.step = ClampBeltStep(traits_.startSteps[static_cast<size_t>(n - 1)], belt.count);
    }
}

int CGlobeBelts::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        Bind();
        Disarm();
        // The belts are drawn from the close-up's first frame: its start
        // action, which only arms them, comes once it has opened.
        SetCustomRender(traits_.anchor, 1);
    } else if (qrncore::EqualsNoCase(name, traits_.startAction)) {
        Arm();
        SetCustomRender(traits_.anchor, 1);
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        // Skipping disarms the globe without running the completion action from here.
        Disarm();
        SetCustomRender(traits_.anchor, 0);
    }
    return 1;
}

void CGlobeBelts::OnFrame(float /*dt*/, qrngame::CMouseCursor* cursor) {
    if (!IsArmed()) return;
    int aligned = 0;
    for (SBelt& belt : belts_) {
        // Kept in the belt because RenderCustomObject needs it later to choose the overlay.
        belt.hovered = PickAt(belt.hitMesh, cursor, kNoCursor) ? 1 : 0;
        // A belt without step models cannot turn.
        if (belt.hovered && belt.count > 0) {
            // The left button is asked first, so both clicks in one frame turn the belt one step
            // on.
            const int delta = IsMouse(GetCore(), EMouse::LeftClick)    ? 1
                              : IsMouse(GetCore(), EMouse::RightClick) ? -1
                                                                        : 0;
            if (delta != 0) {
                PlayOnce(GetCore(), L"42_Provorachivaem_poyas");
                belt.step = StepBelt(belt.step, belt.count, delta);
            }
        }
        // Counted after the turn, so the click that brings the last belt home completes the globe
        // in the same frame.
        if (belt.step == belt.target) ++aligned;
    }
    if (aligned == kBelts) {
        SetCustomRender(traits_.anchor, 0);
        Complete(traits_.completion);
    }
}

void CGlobeBelts::RenderCustomObject(SBackObject& record) {
    if (record.NameModel != traits_.anchor) {
        CScriptRegion::RenderCustomObject(record);
        return;
    }
    for (const SBelt& belt : belts_) {
        const auto s = static_cast<size_t>(belt.step);
        // A step past the model array skips the belt before anything is indexed.
        if (s >= belt.models.size()) continue;
        if (belt.models[s]) belt.models[s]->Render();
        if (belt.hovered && belt.overlays[s]) belt.overlays[s]->Render();
    }
}
