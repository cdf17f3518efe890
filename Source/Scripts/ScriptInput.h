// The pointer as puzzle scripts read it: the cursor's scene point, the hit
// test of a hit mesh under it (with the shape the caller names over an
// active element, "cur_click" unless told otherwise), and the mouse-button
// idiom. Every routine copes with a missing cursor, input or hit mesh by
// answering "nothing there".
//
//   if (PickAt(piece.hitMesh, cursor) && IsMouse(GetCore(), EMouse::LeftPress)) ...
//   if (PickAt(chip.hitMesh, cursor, kTakeCursor)) ...
#pragma once

#include "QRNMath/Vec3.h"

namespace qrngame {
class CGameCore;
class CMouseCursor;
class CTriangleObject3D;
}  // namespace qrngame

// The mouse events the scripts use, each one IsButton(button, mode).
enum class EMouse {
    LeftPress,   // (0, 1): the left button went down this frame
    LeftHeld,    // (0, 2): the left button is held
    LeftClick,   // (0, 4): the left button came up this frame
    RightPress,  // (1, 1)
    RightClick,  // (1, 4)
};

// Whether that event happened this frame; false without input, and false
// for an event a CScriptPressHold holds.
bool IsMouse(const qrngame::CGameCore* core, EMouse event);

// The mouse buttons as bits: which presses or releases a hold names.
inline constexpr unsigned kLeftButton = 1u;
inline constexpr unsigned kRightButton = 2u;

// While one lives, no press (left or right) reaches a script when
// `presses`: a pop-up over the puzzle owns the press under its box. The
// held button and releases still get through, so that a drag let go over
// the box ends, but for the buttons `releases` names: their press went to
// the pop-up, so their release must act nowhere either. Scoped to one call
// of a script's frame.
class CScriptPressHold {
public:
    CScriptPressHold(bool presses, unsigned releases);
    ~CScriptPressHold();
    CScriptPressHold(const CScriptPressHold&) = delete;
    CScriptPressHold& operator=(const CScriptPressHold&) = delete;

private:
    bool presses_;
    unsigned releases_;
};

// The buttons whose press a pop-up held, remembered from that press to its
// release (a scene's own, across frames): a right click begun on the
// pop-up's box and let go beside it must not deselect a piece there.
class CHeldPresses {
public:
    // Once a frame, before the script's frame: this frame's presses are the
    // pop-up's when `popUpHolds`, else the script's. Answers the buttons
    // whose release this frame is held.
    unsigned Frame(const qrngame::CGameCore* core, bool popUpHolds);

private:
    unsigned held_ = 0;
};

// The cursor as a level's script is given it for one frame. While a
// pop-up's box holds the pointer the script gets the cursor standing at the
// last point it was given (the pointer's own place and shape come back when
// this ends), so a held piece neither follows the pointer onto the box nor
// jumps to the scene's origin, and a drag let go over the box ends where it
// stood. No cursor then when the script was never given one.
class CGivenCursor {
public:
    // Where the last given point is kept: one per scene, across frames.
    struct SLastPoint {
        qrnmath::Vec2f point;
        bool known = false;
    };
    CGivenCursor(SLastPoint& last, qrngame::CMouseCursor* cursor, bool popUpHolds);
    ~CGivenCursor();
    CGivenCursor(const CGivenCursor&) = delete;
    CGivenCursor& operator=(const CGivenCursor&) = delete;

    qrngame::CMouseCursor* Cursor() const { return given_; }

private:
    SLastPoint& last_;
    qrngame::CMouseCursor* given_ = nullptr;
    bool standing_ = false;  // put at the last point: the pointer's place goes back
    qrnmath::Vec2f pointer_;
    int shape_ = -1;
};

// The cursor's scene point (GetPosition3D(1)); false, and `point` left as it
// is, without a cursor.
bool CursorPoint(const qrngame::CMouseCursor* cursor, qrnmath::Vec3f& point);

// Whether the hit mesh lies under the scene point (PickOrthoPointY);
// false without a hit mesh.
bool IsOver(const qrngame::CTriangleObject3D* hitMesh, const qrnmath::Vec3f& point);

// The cursor shape a hover sets: by name, or by number when `name` is null;
// neither (kNoCursor) leaves the shape alone.
struct SCursorShape {
    const wchar_t* name = nullptr;
    int number = -1;
};
inline constexpr SCursorShape kClickCursor{L"cur_click"};
inline constexpr SCursorShape kTakeCursor{nullptr, 2};  // the hand that takes ("cur_vzat" in the cursor list)
inline constexpr SCursorShape kNoCursor{};

// Whether the hit mesh lies under the cursor. When it does, the cursor
// takes `shape`. False without cursor or hit mesh.
bool PickAt(const qrngame::CTriangleObject3D* hitMesh, qrngame::CMouseCursor* cursor,
            SCursorShape shape = kClickCursor);
