/*
 * Reads the cursor and mouse buttons for the scripts and filters them while a pop-up has the
 * pointer. CHeldPresses works out which releases belong to the pop-up, CScriptPressHold puts that
 * into two file-wide variables, and IsMouse consults them. CGivenCursor separately moves the
 * cursor for the length of a frame. Both scoped objects undo their change in their destructors, so
 * they must be destroyed in reverse order of creation.
 */
#include "Scripts/ScriptInput.h"

#include "Common/CoreServices.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

// What the live holds hold together.
bool g_holdPresses = false;
unsigned g_holdReleases = 0;

unsigned ButtonsIn(const qrncore::CInputSystem& input, int mode) {
    return (input.IsButton(0, mode) ? kLeftButton : 0u) | (input.IsButton(1, mode) ? kRightButton : 0u);
}

}  // namespace

// A hold nested in another keeps what the outer one holds.
CScriptPressHold::CScriptPressHold(bool presses, unsigned releases)
    : presses_(g_holdPresses), releases_(g_holdReleases) {
    // Merged, not assigned: an inner hold with presses false inside an outer one with true leaves
    // presses held.
    g_holdPresses = g_holdPresses || presses;
    g_holdReleases |= releases;
}

CScriptPressHold::~CScriptPressHold() {
    g_holdPresses = presses_;
    g_holdReleases = releases_;
}

unsigned CHeldPresses::Frame(const qrngame::CGameCore* core, bool popUpHolds) {
    const qrncore::CInputSystem* input = CoreInput(core);
    // Without input held_ stays as it was, so a remembered press waits for the next frame that has
    // input.
    if (!input) return 0;
    const unsigned pressed = ButtonsIn(*input, 1);
    const unsigned released = ButtonsIn(*input, 4);
    // Presses are filed before releases are read, so a click that starts and ends within one frame
    // is held too. A right press on the box sets held_ to 2; its later release answers 2 and
    // clears the bit. A new press off the box drops a stale bit.
    if (popUpHolds)
        held_ |= pressed;
    else
        held_ &= ~pressed;
    const unsigned heldReleases = held_ & released;
    held_ &= ~released;
    return heldReleases;
}

CGivenCursor::CGivenCursor(SLastPoint& last, qrngame::CMouseCursor* cursor, bool popUpHolds) : last_(last) {
    if (!cursor || !popUpHolds) {
        given_ = cursor;
        return;
    }
    // given_ stays null here, so the destructor leaves both the cursor and the last point alone.
    if (!last_.known) return;
    given_ = cursor;
    standing_ = true;
    pointer_ = cursor->GetPosition();
    shape_ = cursor->GetCursorNumber();
    cursor->SetPosition(last_.point);
}

CGivenCursor::~CGivenCursor() {
    if (!given_) return;
    // After the frame: a drag may have put the cursor on its track.
    last_.point = given_->GetPosition();
    last_.known = true;
    if (!standing_) return;
    // The box shows the pointer where it is, in the shape the scene gave it.
    given_->SetPosition(pointer_);
    // A negative shape number is not put back, and an unchanged shape is not set again.
    if (shape_ >= 0 && given_->GetCursorNumber() != shape_) given_->SetCursor(shape_, 0);
}

bool IsMouse(const qrngame::CGameCore* core, EMouse event) {
    const qrncore::CInputSystem* input = CoreInput(core);
    if (!input) return false;
    switch (event) {
        case EMouse::LeftPress: return !g_holdPresses && input->IsButton(0, 1);
        // Ignores both holds, so a drag already under way still reads as held.
        case EMouse::LeftHeld: return input->IsButton(0, 2);
        case EMouse::LeftClick: return (g_holdReleases & kLeftButton) == 0 && input->IsButton(0, 4);
        case EMouse::RightPress: return !g_holdPresses && input->IsButton(1, 1);
        case EMouse::RightClick: return (g_holdReleases & kRightButton) == 0 && input->IsButton(1, 4);
    }
    return false;
}

bool CursorPoint(const qrngame::CMouseCursor* cursor, qrnmath::Vec3f& point) {
    if (!cursor) return false;
    point = cursor->GetPosition3D(1);
    return true;
}

bool IsOver(const qrngame::CTriangleObject3D* hitMesh, const qrnmath::Vec3f& point) {
    return hitMesh && hitMesh->PickOrthoPointY(point) != 0;
}

bool PickAt(const qrngame::CTriangleObject3D* hitMesh, qrngame::CMouseCursor* cursor, SCursorShape shape) {
    qrnmath::Vec3f point;
    if (!hitMesh || !CursorPoint(cursor, point) || !IsOver(hitMesh, point)) return false;
    // A name wins over a number when a shape carries both.
    if (shape.name)
        cursor->SetCursor(shape.name, 0);
    else if (shape.number >= 0)
        cursor->SetCursor(shape.number, 0);
    return true;
}
