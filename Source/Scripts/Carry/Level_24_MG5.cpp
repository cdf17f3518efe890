/*
 * Runs a puzzle in which parts are picked up with one left click and put down on their places with
 * another, in index order. The action a_back_start binds the objects and resets the state; from
 * then on a frame takes the cursor point, finds the hovered part, handles the clicks, moves the
 * carried and flying parts and tests for the end. A part's state, its carried flag and its move
 * together decide which look Draw shows. fixedCount_ counts the placed parts, and the puzzle
 * completes once it equals kParts, by play or by a_skip.
 */
#include "Scripts/Carry/Level_24_MG5.h"

#include <utility>

#include "Common/CoreServices.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

const wchar_t* const kAnchor = L"K_Sel_09";
const wchar_t* const kComplete = L"a_b24mg5_minigame_end";
const wchar_t* const kTakeSound = L"24_Berem_detal_na_kursor";
const wchar_t* const kFallSound = L"24_Detal_padaet";
const wchar_t* const kFixSound = L"24_Pravilno_ustanavlivaem";
constexpr float kHoverOverlay = 0.7f;

void DrawLook(qrngame::CBaseObject* object) {
    if (object) object->Render();
}

// Falls back to the part's home when its place has no hit mesh, so the part then flies back to
// where it lay.
qrnmath::Vec3f PlaceOf(const CLevel_24_MG5::SCarriedPart& part) {
    return part.placeHit ? part.placeHit->GetPosition3D() : part.home;
}

}  // namespace

int CLevel_24_MG5::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start"))
        Start();
    else if (qrncore::EqualsNoCase(name, L"a_skip") && phase_ == EPhase::Playing)
        Skip();
    return 1;
}

void CLevel_24_MG5::Start() {
    SetCustomRender(kAnchor, 1);
    // Only the anchor's record is the script's to draw: the parts' own
    // records keep their drawing (the scene data hides what only the
    // script is to show).
    const auto bodies = Binder().Numbered({L"K_B_%.2d", L"TK_B_%.2d", kParts, ENeed::Required});
    const auto carried = Binder().Numbered({L"K_C_%.2d", nullptr, kParts, ENeed::Required});
    const auto places = Binder().Numbered({nullptr, L"TK_F_%.2d", kParts, ENeed::Required});
    const auto highlights = Binder().Numbered({L"K_Sel_%.2d", nullptr, kParts, ENeed::Optional});
    const auto fixed = Binder().Numbered({L"K_F_%.2d", nullptr, kParts, ENeed::Required});
    for (size_t i = 0; i < parts_.size(); ++i) {
        SCarriedPart& part = parts_[i];
        // A part keeps the home it had on an earlier start of the same
        // objects: where it was left (on the cursor, in flight, fixed) is
        // no home of its own.
        const bool known = part.body && part.body == bodies[i].geometry;
        const qrnmath::Vec3f home = known ? part.home : bodies[i].start;
        part = SCarriedPart{.body = bodies[i].geometry,
                            .carriedLook = carried[i].geometry,
                            .bodyHit = bodies[i].hitMesh,
                            .placeHit = places[i].hitMesh,
                            .highlight = highlights[i].object,
                            .fixedLook = fixed[i].object,
                            .home = home,
                            .move = {},
                            .carryOffset = {}};
        part.move.position = part.home;
    }
    // Lowest first; equal heights keep their number order.
    for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
    // Heights 2, 1, 1 for parts 0, 1, 2 give the order 1, 2, 0. Draw goes through it forwards and
    // Hover backwards, so where parts overlap the one drawn last is picked first.
    for (size_t pass = 0; pass < drawOrder_.size(); ++pass)
        for (size_t i = 0; i + 1 < drawOrder_.size(); ++i)
            if (parts_[static_cast<size_t>(drawOrder_[i + 1])].home.y < parts_[static_cast<size_t>(drawOrder_[i])].home.y)
                std::swap(drawOrder_[i], drawOrder_[i + 1]);
    // Only part 0 may be placed at first. The last part names itself as next, and the extra entry
    // with part kParts stands for no part; PartInTurn leaves it out.
    for (int i = 0; i <= kParts; ++i)
        order_[static_cast<size_t>(i)] = {.part = i, .next = std::min(i + 1, kParts - 1), .allowed = i == 0};
    phase_ = EPhase::Playing;
    carrying_ = hovering_ = false;
    fixedCount_ = 0;
    Arm();
}

int CLevel_24_MG5::PartInTurn() const {
    for (const SPartOrderEntry& entry : order_)
        if (entry.part < kParts && entry.allowed && parts_[static_cast<size_t>(entry.part)].state != EPartState::Fixed)
            return entry.part;
    return -1;
}

// Places all parts not yet fixed at once, whatever their turn. fixedCount_ then equals kParts, so
// the next OnFrame completes the puzzle while they are still flying.
void CLevel_24_MG5::Skip() {
    for (SCarriedPart& part : parts_) {
        // The part on the cursor is let go too, or its carried look would
        // follow the cursor after the end.
        part.carried = false;
        if (part.state == EPartState::Fixed) continue;
        ++fixedCount_;
        part.state = EPartState::Fixed;
        part.move.Start(part.move.position, PlaceOf(part));
    }
    carrying_ = false;
}

void CLevel_24_MG5::Hover() {
    if (carrying_) return;
    hovering_ = false;
    for (SCarriedPart& part : parts_) part.hovered = false;
    // Only a free part at rest can be taken, so only one is looked at: a
    // fixed or flying part's hit mesh (left where it lay) would hide a free
    // one beneath it.
    for (size_t k = drawOrder_.size(); k-- > 0;) {
        SCarriedPart& part = parts_[static_cast<size_t>(drawOrder_[k])];
        if (part.state != EPartState::Free || part.move.IsMoving()) continue;
        if (!IsOver(part.bodyHit, cursorPoint_)) continue;
        part.hovered = true;
        hovering_ = true;
        return;
    }
}

void CLevel_24_MG5::SendHome(SCarriedPart& part) {
    // The part counts as free at once but can be taken only after landing, as Hover passes over
    // moving parts.
    part.state = EPartState::Free;
    part.move.Start(part.move.position, part.home);
}

void CLevel_24_MG5::Drop(SCarriedPart& part, int index) {
    part.carried = false;
    carrying_ = false;
    // The cursor point is tested, not the part's position. A miss plays the fall sound; the right
    // place out of turn sends the part home in silence.
    if (!IsOver(part.placeHit, cursorPoint_)) {
        PlayOnce(GetCore(), kFallSound);
        SendHome(part);
        return;
    }
    bool inTurn = false;
    for (const SPartOrderEntry& entry : order_) inTurn = inTurn || (entry.part == index && entry.allowed);
    if (!inTurn) {
        SendHome(part);
        return;
    }
    ++fixedCount_;
    part.state = EPartState::Fixed;
    part.move.Start(part.move.position, PlaceOf(part));
    PlayOnce(GetCore(), kFixSound);
    for (SPartOrderEntry& entry : order_) {
        if (entry.part != index) continue;
        // The next part is allowed before this one is closed. For the last part both are the same
        // entry, and the other order would leave it allowed.
        for (SPartOrderEntry& other : order_)
            if (other.part == entry.next) other.allowed = true;
        entry.allowed = false;
    }
}

void CLevel_24_MG5::Input() {
    // A right click lets go of the part wherever it is, and wins over a left click in the same
    // frame.
    if (carrying_ && IsMouse(GetCore(), EMouse::RightPress)) {
        for (SCarriedPart& part : parts_)
            if (part.carried) {
                PlayOnce(GetCore(), kFallSound);
                part.carried = false;
                SendHome(part);
            }
        carrying_ = false;
        return;
    }
    if (!IsMouse(GetCore(), EMouse::LeftPress)) return;
    if (!carrying_) {
        // Hover marks at most one part, and only one at rest, so the taken part's progress is 0
        // and StepPath leaves its position to the cursor.
        for (SCarriedPart& part : parts_)
            if (part.hovered && part.state == EPartState::Free) {
                PlayOnce(GetCore(), kTakeSound);
                part.carried = carrying_ = true;
                part.state = EPartState::Carried;
                return;
            }
        return;
    }
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].carried) {
            Drop(parts_[i], static_cast<int>(i));
            return;
        }
}

void CLevel_24_MG5::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (phase_ == EPhase::Waiting) return;
    if (cursor) {
        CursorPoint(cursor, cursorPoint_);
        cursorPoint_.y = 0.0f;
        // A name made once: the cursor is set every frame of a hover.
        static const std::wstring kClick = L"cur_click";
        // Here hovering_ still holds the last frame's result, as Hover runs below.
        if (hovering_) cursor->SetCursor(kClick, 0);
    }
    // Hover goes before Input, which takes the part marked in this frame.
    Hover();
    Input();
    for (SCarriedPart& part : parts_)
        if (part.carried) {
            // Only x and z follow the cursor, so a carried part keeps its own height.
            part.move.position.x = cursorPoint_.x + part.carryOffset.x;
            part.move.position.z = cursorPoint_.z + part.carryOffset.z;
            break;
        }
    InterpolatePath(kParts, parts_.data(), dt, kMoveSpeed);
    for (SCarriedPart& part : parts_) {
        if (part.body) part.body->SetPosition3D(part.move.position);
        if (part.carriedLook) part.carriedLook->SetPosition3D(part.move.position);
    }
    // The count is met when the last part is put down, not when it lands; InterpolatePath keeps
    // running after the end and brings it in.
    if (phase_ == EPhase::Playing && fixedCount_ == kParts) {
        phase_ = EPhase::Finished;
        hovering_ = false;
        carrying_ = true;  // no more hovering
        Complete(kComplete);
    }
}

// Free parts at rest are drawn as bodies, fixed ones at rest by fixedLook, and carried or flying
// ones last, over the others, by carriedLook, so a part shows in one of these ways at a time.
void CLevel_24_MG5::Draw() {
    for (const int index : drawOrder_) {
        const SCarriedPart& part = parts_[static_cast<size_t>(index)];
        if (part.state != EPartState::Free || part.move.IsMoving() || !part.body) continue;
        part.body->Render();
        if (auto* model = dynamic_cast<qrngame::CStaticObject3D*>(part.body); model && part.hovered)
            model->RenderAsOverlay(kHoverOverlay);
    }
    qrncore::CRenderSystem* render = CoreRender(GetCore());
    if (render) render->SetZEnable(1);
    for (const SCarriedPart& part : parts_)
        if (part.state == EPartState::Fixed && !part.move.IsMoving()) DrawLook(part.fixedLook);
    if (render) render->SetZEnable(0);
    if (const int turn = PartInTurn(); turn >= 0) DrawLook(parts_[static_cast<size_t>(turn)].highlight);
    for (const SCarriedPart& part : parts_)
        if (part.carried || part.move.IsMoving()) DrawLook(part.carriedLook);
}

// All the parts are drawn in place of the anchor's own record, and nothing is drawn there before
// Start.
void CLevel_24_MG5::RenderCustomObject(SBackObject& record) {
    if (record.NameModel == kAnchor) {
        if (phase_ != EPhase::Waiting) Draw();
        return;
    }
    CScriptLevel::RenderCustomObject(record);
}
