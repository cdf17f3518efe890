/*
 * Handles pyramids set into sockets through named actions, and a ring of sixteen sectors swapped
 * in pairs until each faces pi/2. A click only marks a sector and stores its ring place in one of
 * two slots; the next frame finds both slots filled, starts the swap and empties them. Each frame
 * then steps turns, fades and clicks, and afterwards locks the resting sectors that stand right.
 * Timers and progress use 0 for idle, so they start at 0.001. ring_ points into sectors_, and each
 * sector's ringPosition must agree with its place there.
 */
#include "Scripts/Rotate/Level_48_MG16.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

const wchar_t* const kAnchor = L"S_back";
const wchar_t* const kComplete = L"a_b48_mg16_complete";
const wchar_t* const kRingStart = L"a_b48_mg16_mg_started";
const wchar_t* const kTurnedSound = L"48_Sektora_ustanovilis";
const wchar_t* const kClickSound = L"48_Klikaem_po_sektoru";
const wchar_t* const kPyramidSound = L"48_Vstavlyaem_piramidku";
constexpr float kFadeRate = 8.0f;
constexpr float kSweepRate = 8.0f;
constexpr float kPyramidHold = 0.5f;
constexpr float kRightTolerance = 0.01f;
// The start's shuffle: ring places traded at once, in this order.
constexpr int kShuffle[][2] = {{0, 1}, {2, 3}, {14, 5}, {6, 13}, {8, 9}, {10, 11}, {12, 7}, {4, 15}};

std::wstring SocketName(int pyramid, int socket) {
    return qrncore::FormatWide(L"TPK_B48Piramidka%d_%.2d", pyramid, socket);
}

void Draw(qrngame::CBaseObject* object) {
    if (object) object->Render();
}

}  // namespace

void CLevel_48_MG16::SRingSector::Reset() {
    angle = baseAngle;
    hovered = selected = locked = skipQueued = false;
    progress = 0.0f;
    selectAlpha = 0.0f;
    normalAlpha = 1.0f;
    turnSpeed = 3.0f;
}

// A call during a turn is dropped, so a running turn is not redirected. At a speed of 3 a turn
// takes a third of a second.
void CLevel_48_MG16::SRingSector::TurnTo(float to) {
    if (IsTurning()) return;
    progress = 0.001f;
    turnFrom = angle;
    turnTo = to;
    turnSpeed = 3.0f;
}

void CLevel_48_MG16::SRingSector::SetAngle(float to) {
    progress = 0.0f;
    angle = turnFrom = to;
}

// atan2 brings the angle back into -pi to pi. Swaps add steps without wrapping, so a sector may
// hold 247.5 degrees, which reads as -112.5; without this, one standing a whole turn past pi/2
// would not lock.
float CLevel_48_MG16::SRingSector::ReadAngle() {
    // A sector whose looks are not turned keeps the angle it was given.
    if (IsWhole()) {
        const qrnmath::Vec3f direction = normal->GetDirection3D();
        angle = std::atan2(direction.z, direction.x);
    }
    return angle;
}

CLevel_48_MG16::CLevel_48_MG16(qrngame::CGameCore* core) : CScriptLevel(core) {
    for (size_t i = 0; i < sectors_.size(); ++i) {
        sectors_[i].Reset();
        sectors_[i].ringPosition = static_cast<int>(i);
        ring_[i] = &sectors_[i];
    }
}

int CLevel_48_MG16::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        Start();
    } else if (qrncore::EqualsNoCase(name, kRingStart)) {
        if (!started_) StartRing();
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        if (!finished_) Skip();
    } else if (qrncore::EqualsNoCase(name, L"a_b48_mg16_check_for_no_push_from_xml")) {
        if (pyramidTimer_ == 0.0f) Run(L"a_b48_mg16_show_mess_about_pyramid");
    } else if (IsSocketClick(name)) {
        Run(L"a_b48_mg16_check_for_no_push_from_code");
    } else {
        PlacePyramid(name);
    }
    return 1;
}

// Tries all hundred pairs of pyramid and socket. For "del_TPK_B48Piramidka3_07" it shows
// "S_piramidka07", closes the ten hit meshes of socket 7 and runs the task action ending in 03; a
// name that fits no pair has no effect.
bool CLevel_48_MG16::PlacePyramid(const std::wstring& name) {
    for (int p = 1; p <= kPyramids; ++p)
        for (int s = 1; s <= kPyramids; ++s) {
            if (!qrncore::EqualsNoCase(name, L"del_" + SocketName(p, s))) continue;
            ApplyVisible(qrncore::FormatWide(L"S_piramidka%.2d", s), 1, L"", 0);
            for (int q = 1; q <= kPyramids; ++q) ApplyOpen(SocketName(q, s), 0);
            Run(qrncore::FormatWide(L"a_b48_mg16_delete_coml_task_piram_%.2d", p));
            PlayOnce(GetCore(), kPyramidSound);
            pyramidTimer_ = 0.001f;
            return true;
        }
    return false;
}

bool CLevel_48_MG16::IsSocketClick(const std::wstring& name) const {
    for (int p = 1; p <= kPyramids; ++p)
        for (int s = 1; s <= kPyramids; ++s)
            if (qrncore::EqualsNoCase(name, L"mc_" + SocketName(p, s))) return true;
    return false;
}

void CLevel_48_MG16::Start() {
    started_ = finished_ = false;
    // The sweep is not reset: it runs once a run, on the ring's first start.
    SetCustomRender(kAnchor, 1);
    const auto normals = Binder().Numbered({L"S_partDef_%.2d", L"T_part%.2d", kSectors, ENeed::Required, true});
    const auto selects = Binder().Numbered({L"S_partSelect_%.2d", nullptr, kSectors, ENeed::Required, true});
    const auto downs = Binder().Numbered({L"S_partDown_%.2d", nullptr, kSectors, ENeed::Required, true});
    for (size_t i = 0; i < sectors_.size(); ++i) {
        SRingSector& sector = sectors_[i];
        sector.normal = normals[i].geometry;
        sector.select = selects[i].geometry;
        sector.down = downs[i].geometry;
        sector.hitMesh = normals[i].hitMesh;
        sector.baseAngle = sector.normal ? std::atan2(sector.normal->GetDirection3D().z, sector.normal->GetDirection3D().x)
                                         : kRight;
        sector.Reset();
        sector.ringPosition = static_cast<int>(i);
        ring_[i] = &sector;
    }
    slots_ = {-1, -1};
    // The pairs use each of the sixteen places once, so no sector keeps its place. Places 14 and 5
    // lie nine apart, so their sectors go seven steps the other way, 157.5 degrees.
    for (const auto& pair : kShuffle) Swap(pair[0], pair[1], false);
    // A zero step with no cursor turns the looks to the shuffled angles without advancing time or
    // taking clicks.
    for (SRingSector& sector : sectors_) StepSector(sector, 0.0f, nullptr);
    pyramidTimer_ = 0.0f;
}

void CLevel_48_MG16::StartRing() {
    started_ = true;
    Arm();
    if (sweepStarted_) return;
    sweepStarted_ = true;
    sweepTimer_ = 0.001f;
    sweepPosition_ = 0;
    Select(*ring_[0]);
}

void CLevel_48_MG16::Skip() {
    // A sector in mid-swap takes its turn to pi/2 after the running one:
    // left at its swap angle it would never lock.
    for (SRingSector& sector : sectors_) {
        if (sector.IsTurning())
            sector.skipQueued = true;
        else
            sector.TurnTo(kRight);
    }
}

// Stores the ring place in the first free slot; two filled slots order a swap on the next frame.
void CLevel_48_MG16::Select(SRingSector& sector) {
    if (sector.selected) return;
    sector.selected = true;
    for (int& slot : slots_)
        if (slot < 0) {
            slot = sector.ringPosition;
            return;
        }
}

void CLevel_48_MG16::Deselect(SRingSector& sector) {
    if (!sector.selected) return;
    sector.selected = false;
    // With the second slot filled a swap is already due, and both slots must stay for OnFrame to
    // read.
    if (slots_[0] == sector.ringPosition && slots_[1] < 0) slots_[0] = -1;
}

// Places run against the angle: one place up is pi/8 less. Beyond eight places, subtracting 16
// gives the short way with its sign: places 2 and 14 are 12 apart, giving -4 steps, so the first
// sector turns by +90 degrees and the second by -90. The ring order changes at once, before the
// turn has finished.
void CLevel_48_MG16::Swap(int i, int j, bool turning) {
    SRingSector* a = ring_[static_cast<size_t>(i)];
    SRingSector* b = ring_[static_cast<size_t>(j)];
    if (!a || !b) return;
    const int k = std::abs(i - j);
    const float d = static_cast<float>(k < 9 ? k : k - 16) * kStep;
    const float aTo = i < j ? a->angle - d : a->angle + d;
    const float bTo = i < j ? b->angle + d : b->angle - d;
    if (turning) {
        a->TurnTo(aTo);
        b->TurnTo(bTo);
    } else {
        a->SetAngle(aTo);
        b->SetAngle(bTo);
    }
    std::swap(a->ringPosition, b->ringPosition);
    std::swap(ring_[static_cast<size_t>(i)], ring_[static_cast<size_t>(j)]);
}

void CLevel_48_MG16::Sweep(float dt) {
    if (!IsSweeping()) return;
    sweepTimer_ += kSweepRate * dt;
    if (sweepTimer_ < 1.0f) return;
    // The old sector is let go before the next is taken; otherwise both slots would fill and
    // OnFrame would swap the two.
    Deselect(*ring_[static_cast<size_t>(sweepPosition_)]);
    ++sweepPosition_;
    if (sweepPosition_ < kSectors) {
        Select(*ring_[static_cast<size_t>(sweepPosition_)]);
        sweepTimer_ = 0.001f;
    } else {
        sweepTimer_ = 0.0f;
    }
}

void CLevel_48_MG16::StepSector(SRingSector& sector, float dt, qrngame::CMouseCursor* cursor) {
    if (sector.IsTurning()) {
        sector.progress += sector.turnSpeed * dt;
        const float t = sector.progress;
        sector.angle = (1.0f - t) * sector.turnFrom + t * sector.turnTo;
        if (sector.progress > 1.0f) {
            // Progress goes back to 0 first, as the queued TurnTo below ignores a sector that is
            // still turning.
            sector.progress = 0.0f;
            sector.angle = sector.turnTo;
            Deselect(sector);
            PlayOnce(GetCore(), kTurnedSound);
            if (sector.skipQueued) {
                sector.skipQueued = false;
                sector.TurnTo(kRight);
            }
        }
    }
    if (sector.IsWhole()) {
        const qrnmath::Vec3f direction{std::cos(sector.angle), 0.0f, std::sin(sector.angle)};
        for (qrngame::CBaseGeometryObject* object :
             {sector.normal, sector.select, sector.down, static_cast<qrngame::CBaseGeometryObject*>(sector.hitMesh)})
            object->SetDirection3D(direction);
    }
    sector.hovered = false;
    const bool sweepOver = sweepStarted_ && sweepTimer_ == 0.0f;
    if (sweepOver && !finished_ && !sector.locked && cursor &&
        PickAt(sector.hitMesh, cursor) && !sector.IsTurning()) {
        sector.hovered = true;
        if (IsMouse(GetCore(), EMouse::LeftPress)) {
            if (sector.selected)
                Deselect(sector);
            else
                Select(sector);
            PlayOnce(GetCore(), kClickSound);
        }
    }
    // A full fade takes an eighth of a second. The clamps end on exactly 0 or 1, and drawing
    // relies on normalAlpha reaching 1.
    const float fade = kFadeRate * dt;
    sector.selectAlpha = std::clamp(sector.selectAlpha + (sector.hovered || finished_ ? fade : -fade), 0.0f, 1.0f);
    if (sector.locked) sector.selectAlpha = 1.0f;
    if (sector.select) sector.select->SetAlpha(sector.selectAlpha);
    sector.normalAlpha = std::clamp(sector.normalAlpha + (sector.selected ? -fade : fade), 0.0f, 1.0f);
    if (sector.normal) sector.normal->SetAlpha(sector.normalAlpha);
}

// Has to run after StepSector, as ReadAngle takes the angle from the direction set there. The
// tolerance of 0.01 radian is far below the pi/8 between places, so a sector one place off does
// not pass. A lock stays until Start resets the sector, and finished_ keeps completion to one run
// per start.
void CLevel_48_MG16::LockRight() {
    if (finished_) return;
    bool all = true;
    for (SRingSector& sector : sectors_) {
        if (!sector.IsTurning() && std::abs(sector.ReadAngle() - kRight) <= kRightTolerance) sector.locked = true;
        all = all && sector.locked;
    }
    if (!all) return;
    finished_ = true;
    Complete(kComplete);
}

void CLevel_48_MG16::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    // Stands ahead of the started_ test so that the hold also runs out while the ring has not
    // started.
    if (pyramidTimer_ > 0.0f) {
        pyramidTimer_ += dt;
        if (pyramidTimer_ >= kPyramidHold) pyramidTimer_ = 0.0f;
    }
    if (!started_) return;
    Sweep(dt);
    if (slots_[0] >= 0 && slots_[1] >= 0) {
        Swap(slots_[0], slots_[1], true);
        slots_ = {-1, -1};
    }
    for (SRingSector& sector : sectors_) StepSector(sector, dt, cursor);
    LockRight();
}

void CLevel_48_MG16::RenderCustomObject(SBackObject& record) {
    if (record.NameModel == kAnchor) {
        CScriptLevel::RenderCustomObject(record);
        // All down looks go first, so none of them covers a neighbour's upper look. A turning
        // sector skips its normal look; the select look shows only when the normal look is at full
        // alpha or the sector is locked.
        for (SRingSector& sector : sectors_) Draw(sector.down);
        for (SRingSector& sector : sectors_) {
            if (!sector.IsTurning()) Draw(sector.normal);
            if (sector.normalAlpha >= 1.0f || sector.locked) Draw(sector.select);
        }
        return;
    }
    // The sectors' looks are drawn above, in the ring's order.
    if (record.NameModel.rfind(L"S_part", 0) == 0) return;
    CScriptLevel::RenderCustomObject(record);
}
