/*
 * Turns the bars of four two-bar chains when their hit meshes are pressed, and reports completion
 * when all four match their targets. "a_back_start" binds the scene objects and arms the frame
 * loop; each frame then moves both bars of a group, refreshes its solved flag once they rest, and
 * only then looks at presses. A press changes the state at once, while the angle follows over the
 * next frames. The states choose the direction and size of a turn, so the state tables and the
 * angle signs have to change together.
 */
#include "Scripts/Rotate/JumperRegion.h"

#include <cmath>

#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

const wchar_t* const kTurnSound = L"28_Pereklyuchaem_polozhenie";

// Scene names of one group's balls, bars and shadows.
struct SGroupNames {
    // The rows below fill these by position, so the order of the fields has to match the rows.
    const wchar_t *carried, *fixed, *innerBar, *carriedShadow, *innerBarShadow;
    const wchar_t *end, *outerBar, *endShadow, *outerBarShadow;
};
const SGroupNames kNames[4] = {
    {L"S_Shar2", L"S_Shar1", L"S_Peremichka1", L"S_TenShara2", L"S_TenPeremichki1", L"S_Shar3", L"S_Peremichka2",
     L"S_TenShara3", L"S_TenPeremichki2"},
    {L"S_Shar5", L"S_Shar4", L"S_Peremichka3", L"S_TenShara5", L"S_TenPeremichki3", L"S_Shar6", L"S_Peremichka4",
     L"S_TenShara6", L"S_TenPeremichki4"},
    {L"S_Shar8", L"S_Shar7", L"S_Peremichka5", L"S_TenShara8", L"S_TenPeremichki5", L"S_Shar9", L"S_Peremichka6",
     L"S_TenShara9", L"S_TenPeremichki6"},
    {L"S_Shar11", L"S_Shar10", L"S_Peremichka7", L"S_TenShara11", L"S_TenPeremichki7", L"S_Shar12", L"S_Peremichka8",
     L"S_TenShara12", L"S_TenPeremichki8"},
};

void Place(qrngame::CBaseGeometryObject* object, const qrnmath::Vec3f& at) {
    if (object) object->SetPosition3D(at);
}
void Turn(qrngame::CBaseGeometryObject* object, float angle) {
    if (object) object->SetAngleAxisY(angle);
}
// One step of a turn: toward the target from the present angle, so it eases out.
bool Step(bool& moving, float& progress, float& angle, float target, float dt) {
    if (!moving) return false;
    progress += CJumperRegion::kTurnRate * dt;
    if (progress < 1.0f) {
        angle = (1.0f - progress) * angle + progress * target;
    } else {
        // Landing exactly on the target matters because the next target is reckoned from this
        // angle; a remainder would add up over many presses.
        angle = target;
        moving = false;
    }
    return true;
}

}  // namespace

// From the start states in use, presses walk a line of six pairs (outer, inner): (1,1), (2,1),
// (2,2), (3,2), (3,3), (4,3). From (2,1) the outer bar leads to (1,1) and the inner bar to (2,2).
// Pressing the same bar again undoes its turn.
int CJumperRegion::NextOuter(int outer, int inner) {
    switch (inner) {
        case 1: return outer == 1 ? 2 : 1;
        case 2: return outer == 2 ? 3 : 2;
        case 3: return outer == 3 ? 4 : 3;
        default: return outer;
    }
}

int CJumperRegion::NextInner(int inner, int outer) {
    switch (outer) {
        case 2: return inner == 1 ? 2 : 1;
        case 3: return inner == 3 ? 2 : 3;
        default: return inner;
    }
}

bool CJumperRegion::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    for (SGroup& group : groups_) {
        group.outer = std::make_unique<SOuter>();
        group.inner = std::make_unique<SInner>();
    }
    started_ = false;
    Disarm();
    return CScriptRegion::InitBack(episode, parent);
}

int CJumperRegion::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        if (groups_[0].outer) {
            Bind();
            Arm();
        }
        // Cleared on entry, so the start action has to come after this one; until it does the bars
        // still turn, but completion waits.
        started_ = false;
    } else if (qrncore::EqualsNoCase(name, setup_.startAction)) {
        started_ = true;
    } else if (qrncore::EqualsNoCase(name, setup_.endAction)) {
        Disarm();
    }
    return 1;
}

void CJumperRegion::Bind() {
    const auto geometry = [this](const wchar_t* name, ENeed need) { return Binder().Bind(name, {}, need).geometry; };
    for (size_t g = 0; g < groups_.size(); ++g) {
        const SGroupNames& names = kNames[g];
        const std::wstring prefix = setup_.hitMeshPrefix;
        SInner& inner = *groups_[g].inner;
        // Assigning a whole new SInner also zeroes angle and last, so both count from 0 whatever
        // the start state.
        inner = SInner{.state = setup_.startInner[g],
                       .carried = geometry(names.carried, ENeed::Required),
                       .fixed = geometry(names.fixed, ENeed::Required),
                       .bar = geometry(names.innerBar, ENeed::Required),
                       .ballShadow = geometry(names.carriedShadow, ENeed::Optional),
                       .barShadow = geometry(names.innerBarShadow, ENeed::Optional),
                       .trigger = Binder().HitMesh(prefix + std::to_wstring(2 * g + 1), ENeed::Required)};
        if (inner.carried && inner.fixed) {
            inner.position = inner.carried->GetPosition3D();
            inner.pivot = inner.fixed->GetPosition3D();
            inner.offset = inner.position - inner.pivot;
        }
        *groups_[g].outer = SOuter{.state = setup_.startOuter[g],
                                   .end = geometry(names.end, ENeed::Required),
                                   .hinge = inner.carried,
                                   .bar = geometry(names.outerBar, ENeed::Required),
                                   .endShadow = geometry(names.endShadow, ENeed::Optional),
                                   .barShadow = geometry(names.outerBarShadow, ENeed::Optional),
                                   .trigger = Binder().HitMesh(prefix + std::to_wstring(2 * g + 2), ENeed::Required)};
        groups_[g].solved = false;
        groups_[g].target = setup_.targets[g];
    }
}

// The sign depends on the old state, so it must be chosen before NextOuter replaces it. With both
// states 2 the bar turns by -90 degrees into state 3; pressed again, the states differ and +90
// degrees brings it back to state 2.
void CJumperRegion::TurnOuter(SOuter& outer, int innerState) {
    if (outer.moving) return;
    outer.progress = 0.0f;
    outer.moving = true;
    const float step = innerState == 2 ? kQuarter : kEighth;
    outer.target = outer.angle + (outer.state == innerState ? -step : step);
    outer.state = NextOuter(outer.state, innerState);
}

// Turns the outer bar an eighth against the inner bar's turn; its state number stays. It needs the
// inner state left by TurnInner: when inner 1 becomes 2 with outer 2, the inner bar turns by -45
// degrees and this one by +45. With outer state 1 or 4 the target is the present angle, so nothing
// moves, yet the group ignores presses for half a second.
void CJumperRegion::Follow(SOuter& outer, int innerState) {
    if (outer.moving) return;
    outer.progress = 0.0f;
    outer.moving = true;
    outer.target = outer.angle;
    if ((innerState == 1 && outer.state == 2) || (innerState == 2 && outer.state == 3))
        outer.target = outer.angle - kEighth;
    else if ((innerState == 2 && outer.state == 2) || (innerState == 3 && outer.state == 3))
        outer.target = outer.angle + kEighth;
}

void CJumperRegion::TurnInner(SInner& inner, int outerState) {
    if (inner.moving) return;
    inner.progress = 0.0f;
    inner.moving = true;
    if (inner.carried) inner.position = inner.carried->GetPosition3D();
    inner.offset = inner.position - inner.pivot;
    if (outerState != 2 && outerState != 3) {
        inner.moving = false;
        return;
    }
    const int next = NextInner(inner.state, outerState);
    if (outerState == 2)
        inner.target = inner.angle + (next == 2 ? -kEighth : kEighth);
    else
        inner.target = inner.angle + (next == 2 ? kEighth : -kEighth);
    inner.state = next;
}

void CJumperRegion::MoveInner(SInner& inner, float dt) {
    if (!inner.carried || !inner.fixed || !inner.bar) return;
    Step(inner.moving, inner.progress, inner.angle, inner.target, dt);
    // Only the change since the last frame is applied, because offset already holds the earlier
    // rotation. A positive change carries +x toward +z: offset (1, 0, 0) turned by 90 degrees
    // becomes (0, 0, 1).
    const float a = inner.angle - inner.last;
    const qrnmath::Vec3f o = inner.offset;
    inner.offset = {o.x * std::cos(a) - o.z * std::sin(a), o.y, o.z * std::cos(a) + o.x * std::sin(a)};
    inner.position = inner.pivot + inner.offset;
    inner.last = inner.angle;
    Place(inner.carried, inner.position);
    Place(inner.ballShadow, inner.position);
    for (qrngame::CBaseGeometryObject* object : {inner.fixed, inner.bar, inner.barShadow}) Turn(object, inner.angle);
}

void CJumperRegion::MoveOuter(SOuter& outer, float dt) {
    if (!outer.end || !outer.hinge || !outer.bar) return;
    Step(outer.moving, outer.progress, outer.angle, outer.target, dt);
    // The hinge is the inner bar's carried ball. MoveInner sets its place but not its facing,
    // which comes from the outer angle below.
    const qrnmath::Vec3f at = outer.hinge->GetPosition3D();
    for (qrngame::CBaseGeometryObject* object : {outer.end, outer.bar, outer.endShadow, outer.barShadow})
        Place(object, at);
    for (qrngame::CBaseGeometryObject* object : {outer.end, outer.hinge, outer.bar, outer.endShadow, outer.barShadow})
        Turn(object, outer.angle);
}

void CJumperRegion::UpdateGroup(SGroup& group, float dt, qrngame::CMouseCursor* cursor) {
    if (!cursor || !group.outer || !group.inner) return;
    SOuter& outer = *group.outer;
    SInner& inner = *group.inner;
    MoveOuter(outer, dt);
    MoveInner(inner, dt);
    // No press is taken while a bar moves, and solved keeps its last value until both rest.
    if (outer.moving || inner.moving) return;
    group.solved = outer.state == group.target.outer && inner.state == group.target.inner;
    if (PickAt(outer.trigger, cursor, kTakeCursor) && IsMouse(GetCore(), EMouse::LeftPress)) {
        TurnOuter(outer, inner.state);
        PlayOnce(GetCore(), kTurnSound);
    }
    if (PickAt(inner.trigger, cursor, kTakeCursor) && IsMouse(GetCore(), EMouse::LeftPress)) {
        TurnInner(inner, outer.state);
        Follow(outer, inner.state);
        PlayOnce(GetCore(), kTurnSound);
    }
}

void CJumperRegion::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (!IsArmed()) return;
    bool solved = true;
    for (SGroup& group : groups_) {
        // Each group has to be updated even after one is found unsolved, so this call stays
        // outside the && below.
        UpdateGroup(group, dt, cursor);
        solved = solved && group.solved;
    }
    // Complete disarms before the action runs, so the completion comes once
    // even when the scene's end action never reaches this script.
    if (solved && started_) Complete(setup_.endAction);
}
