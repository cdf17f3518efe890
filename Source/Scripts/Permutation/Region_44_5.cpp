/*
 * Runs a puzzle in which clicks make six chips trade slots until each stands on its home slot. The
 * chips and flags are file-level state, so they outlive a region object and are shared by its
 * instances. StartVisit has to come first: it binds the scene's objects and makes sure the slot
 * places that hops aim at are known. Each frame then steps the chips, carries out an exchange
 * picked by a click and tests for the solved row. Skip joins the same path by sending the chips
 * home and leaving the finish to that frame test.
 */
#include "Scripts/Permutation/Region_44_5.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Common/RunState.h"
#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/EpisodRecords.h"
#include "Save/UserInfo.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"
#include "Scripts/ScriptMath.h"
#include "Scripts/Answers/SixChipRowHome.h"

namespace {

// The run's row (see the header).
std::array<CRegion_44_5::SRowChip, CRegion_44_5::kChips> g_chips;
bool g_solved = false;
bool g_skipped = false;
bool g_placed = false;  // the row was set out in this run
// Valid only while g_placed is true: ForgetRun leaves the old numbers here and the next StartVisit
// reads them afresh.
float g_slotPlaces[CRegion_44_5::kChips][2] = {};  // x, z of each slot
// Chip entries, not slots, of the pair about to trade; -1 means no trade is waiting.
int g_selected[2] = {-1, -1};
const CRunStateForget g_forgetRow(&CRegion_44_5::ForgetRun);

// The slot each chip starts on.
constexpr int kStartSlots[CRegion_44_5::kChips] = {5, 3, 2, 0, 1, 4};

constexpr float kPi = 3.1415927f;

// Null or an object without geometry gives a default vector, since dynamic_cast turns both into
// null.
qrnmath::Vec3f PositionOf(qrngame::CBaseObject* object) {
    auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(object);
    return geometry ? geometry->GetPosition3D() : qrnmath::Vec3f{};
}

// Leaves y alone and ignores null, so an optional object can be passed unchecked.
void PlaceXZ(qrngame::CBaseObject* object, float x, float z) {
    if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(object)) {
        geometry->SetPositionX3D(x);
        geometry->SetPositionZ3D(z);
    }
}

void StartHop(CRegion_44_5::SRowChip& chip, float toX, float toZ, int arcSide) {
    // Has to be above 0, because IsMoving tests Progress > 0 and a chip at exactly 0 counts as
    // resting.
    chip.Progress = 0.001f;
    chip.FromX = chip.X;
    chip.FromZ = chip.Z;
    chip.ToX = toX;
    chip.ToZ = toZ;
    chip.ArcSide = arcSide;
}

}  // namespace

CRegion_44_5::CRegion_44_5(qrngame::CGameCore* core) : CScriptRegion(core) {
    for (int i = 0; i < kChips; ++i) g_chips[i].HomeSlot = SixChipRowHome(i + 1);
}

const std::array<CRegion_44_5::SRowChip, CRegion_44_5::kChips>& CRegion_44_5::GetChips() { return g_chips; }
bool CRegion_44_5::IsSolved() { return g_solved; }
bool CRegion_44_5::IsSkipped() { return g_skipped; }

void CRegion_44_5::ForgetRun() {
    for (SRowChip& chip : g_chips) {
        // Only the constructor sets home slots, so they are carried over the reset; without this a
        // region already built would have every home at slot 0.
        const int home = chip.HomeSlot;
        chip = SRowChip();
        chip.HomeSlot = home;
    }
    g_solved = g_skipped = g_placed = false;
    g_selected[0] = g_selected[1] = -1;
}

// A hopping chip already carries its new Slot but is not found here, so that slot reads as empty
// until the chip lands.
int CRegion_44_5::ChipInSlot(int slot) {
    for (int i = 0; i < kChips; ++i)
        if (g_chips[i].Slot == slot && !g_chips[i].IsMoving()) return i;
    return -1;
}

int CRegion_44_5::OnAction(const std::wstring& name, ERunType) {
    if (qrncore::EqualsNoCase(name, L"a_back_start"))
        StartVisit();
    else if (qrncore::EqualsNoCase(name, L"a_skip") && !g_skipped)
        Skip();
    return 1;
}

void CRegion_44_5::StartVisit() {
    SetCustomRender(L"A_krujok_01", 1);
    glint_ = Binder().Object(L"O_blikKamen_01", ENeed::Optional);
    stone_ = Binder().Object(L"F_B45Kamen2", ENeed::Optional);
    board_ = Binder().Object(L"A_doska", ENeed::Optional);
    const std::vector<SBound> looks = Binder().Numbered({L"A_krujok_%.2d", L"T_krujok%d", kChips, ENeed::Required});
    const std::vector<SBound> selectLooks = Binder().Numbered({L"A_krujokSel_%.2d", nullptr, kChips, ENeed::Optional});
    for (int i = 0; i < kChips; ++i) {
        SRowChip& chip = g_chips[i];
        chip.Progress = chip.SelectAlpha = 0.0f;
        chip.Hovered = 0;
        chip.Look = looks[i].object;
        chip.SelectLook = selectLooks[i].object;
        chip.HitMesh = looks[i].hitMesh;
    }
    const bool done = Player().EpisodState.GetSimpleTaskState(L"find", L"a_b44_r5_fake_mg_complete") == kTaskStateOpen;
    // A row not done goes back to its start slots on each visit. A row done and already set out in
    // this run skips the block and keeps its places and slots.
    if (!done || !g_placed) {
        // Slot s stands where the look numbered s + 1 stands in the scene
        // file: read at the run's first start, before any visit moved a look.
        if (!g_placed)
            for (int slot = 0; slot < kChips; ++slot) {
                const qrnmath::Vec3f at = PositionOf(g_chips[slot].Look);
                g_slotPlaces[slot][0] = at.x;
                g_slotPlaces[slot][1] = at.z;
            }
        // A row solved in an earlier run has no places in this one: it is set
        // out solved, each chip on its home slot.
        for (int i = 0; i < kChips; ++i) {
            SRowChip& chip = g_chips[i];
            // For example, entry 0 starts on slot 5 and entry 3 on slot 0.
            const int slot = done ? chip.HomeSlot : kStartSlots[i];
            chip.X = chip.PlaceX = g_slotPlaces[slot][0];
            chip.Z = chip.PlaceZ = g_slotPlaces[slot][1];
            chip.Slot = slot;
        }
        g_solved = done;
        g_skipped = false;
        g_placed = true;
    }
    g_selected[0] = g_selected[1] = -1;
    if (!g_solved) Arm();
    // A frame of zero length puts the scene's objects on the chips' places at once.
    OnFrame(0.0f, nullptr);
}

void CRegion_44_5::Skip() {
    g_skipped = true;
    int side = 1;
    for (SRowChip& chip : g_chips) {
        // The place of a slot is where the chip put on it at the start stood.
        StartHop(chip, g_slotPlaces[chip.HomeSlot][0], g_slotPlaces[chip.HomeSlot][1], side);
        side = -side;
        PlayOnce(GetCore(), L"44_Klikaem_po_fishke");
    }
    // The slots are home from here on, but OnFrame waits for the hops to land before it calls the
    // row solved.
    for (SRowChip& chip : g_chips) chip.Slot = chip.HomeSlot;
}

void CRegion_44_5::StepChip(SRowChip& chip, float dt, qrngame::CMouseCursor* cursor) {
    chip.Hovered = 0;
    if (!chip.IsMoving() && !g_solved && !g_skipped && PickAt(chip.HitMesh, cursor)) {
        chip.Hovered = 1;
        if (IsMouse(GetCore(), EMouse::LeftPress)) {
            const int slot = chip.Slot;
            const bool end = slot == 0 || slot == kChips - 1;
            // A click on slot 2 picks the chips on slots 1 and 3; a click on slot 0 or 5 picks
            // those on 0 and 5.
            g_selected[0] = ChipInSlot(end ? 0 : slot - 1);
            g_selected[1] = ChipInSlot(end ? kChips - 1 : slot + 1);
            // A neighbour still hopping gives -1, and then the whole click is dropped.
            if (g_selected[0] < 0 || g_selected[1] < 0) g_selected[0] = g_selected[1] = -1;
        }
    }
    if (chip.IsMoving()) {
        // A full hop lasts 1 / 1.33, about 0.75 in the units of dt.
        chip.Progress += 1.33f * dt;
        const float t = chip.Progress;
        const float e = EaseInOut(t);
        // The sideways term is 0 at both ends of the hop; at t = 0.5 it is 50 * 1 * 0.707, about
        // 35 units to the ArcSide.
        chip.X = (1.0f - e) * chip.FromX + e * chip.ToX +
                 50.0f * static_cast<float>(chip.ArcSide) * std::sin(kPi * t) * std::cos(kPi * t / 2.0f);
        chip.Z = (1.0f - e) * chip.FromZ + e * chip.ToZ;
        // The last step overshoots t = 1, so the chip is set exactly on its target and the next
        // hop starts from a true slot place.
        if (chip.Progress > 1.0f) {
            chip.Progress = 0.0f;
            chip.X = chip.ToX;
            chip.Z = chip.ToZ;
        }
    }
    chip.SelectAlpha = std::clamp(chip.SelectAlpha + (chip.Hovered ? 8.0f : -8.0f) * dt, 0.0f, 1.0f);
    PlaceXZ(chip.Look, chip.X, chip.Z);
    PlaceXZ(chip.SelectLook, chip.X, chip.Z);
    PlaceXZ(chip.HitMesh, chip.X, chip.Z);
}

void CRegion_44_5::ExchangeSelected() {
    SRowChip& first = g_chips[g_selected[0]];
    SRowChip& second = g_chips[g_selected[1]];
    const float firstX = first.X, firstZ = first.Z;
    StartHop(first, second.X, second.Z, 1);
    StartHop(second, firstX, firstZ, -1);
    std::swap(first.Slot, second.Slot);
    PlayOnce(GetCore(), NumberedName(L"44_Klikaem_po_fishke_%.2d", g_selected[0] + 1));
    g_selected[0] = g_selected[1] = -1;
}

void CRegion_44_5::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    for (SRowChip& chip : g_chips) StepChip(chip, dt, cursor);
    // Done after the loop, so that each chip was stepped against the same slots.
    if (g_selected[0] >= 0 && g_selected[1] >= 0) ExchangeSelected();
    if (!g_solved) {
        const bool home = std::all_of(g_chips.begin(), g_chips.end(), [](const SRowChip& chip) {
            return chip.Slot == chip.HomeSlot && !chip.IsMoving();
        });
        if (home) {
            // Keeps later frames from running the completing action again.
            g_solved = true;
            Complete(L"a_cod_rightB44R5");
        }
    }
    if (g_solved && glint_ && stone_ && board_) {
        const qrnmath::Vec3f board = PositionOf(board_);
        PlaceXZ(stone_, board.x, board.z);
    }
}

// The whole row is drawn on the turn of the one record A_krujok_01, in place of the base drawing;
// other records go to the base class.
void CRegion_44_5::RenderCustomObject(SBackObject& record) {
    if (record.NameModel != L"A_krujok_01") {
        CScriptRegion::RenderCustomObject(record);
        return;
    }
    // Resting chips first, so that the hopping ones show on top.
    for (const bool moving : {false, true})
        for (const SRowChip& chip : g_chips) {
            if (chip.IsMoving() != moving) continue;
            if (chip.Look) chip.Look->Render();
            if (chip.SelectLook) {
                chip.SelectLook->SetAlpha(chip.SelectAlpha);
                chip.SelectLook->Render();
            }
        }
}
