// The mouse cursor the game draws itself. The system pointer is hidden over
// the window and the cursor is a picture drawn last in every frame, so a
// position set by code (drag puzzles put the cursor on the part they hold)
// shows at once on every display server. The next UpdatePosition moves the
// system pointer under it, so the two never part and a later click lands
// where the cursor shows. Where the display server refuses to move the
// pointer, the cursor follows the pointer's movements from wherever it was
// put while the press that put it there lasts, and stands on the pointer
// again after it; it also stands on the pointer again when the pointer
// leaves the window and comes back.
//
// Positions: the interface point (1024 x 768 space, y down; GetPosition) and
// the scene point under it on the plane y = 0 (GetPosition3D), seen by the
// scene camera straight from above: x - 512, 0, 384 - y.
//
// Cursor pictures come from a cursor list (docs/formats.md, "Cursor list") and
// are chosen by name or by number.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QRNCore/RenderTypes.h"
#include "QRNCore/Texture.h"
#include "QRNGame/CursorList.h"
#include "QRNMath/Vec3.h"

namespace qrngame {

class CGameCore;

// How window pixels map onto the interface: the window's drawing size and the
// render system's wide coefficients. The pointer at the window's centre is
// the interface's centre (512, 384).
struct SPointerFrame {
    float width = 1024.0f;
    float height = 768.0f;
    float wideX = 1.0f;
    float wideY = 1.0f;
};
// Window pixel to interface point, and its exact inverse (what a replayed
// pointer must be for the cursor to land on a point).
qrnmath::Vec2f PointerToInterface(float pixelX, float pixelY, const SPointerFrame& frame);
qrnmath::Vec2f InterfaceToPointer(const qrnmath::Vec2f& point, const SPointerFrame& frame);
// The mapping of the moment for a core (its render system's size and wide
// coefficients, else its window's size).
SPointerFrame PointerFrameOf(const CGameCore* core);

class CMouseCursor {
public:
    explicit CMouseCursor(CGameCore* core);
    ~CMouseCursor();
    CMouseCursor(const CMouseCursor&) = delete;
    CMouseCursor& operator=(const CMouseCursor&) = delete;

    // Reads a cursor list and its pictures; the first cursor named
    // "cur_def" (else the first one) is shown. False (logged) when the list
    // is missing or malformed or no cursor of it has a picture.
    bool Load(const std::wstring& fileName);
    void Release();
    int GetCursorCount() const { return static_cast<int>(cursors_.size()); }

    // Shows the cursor of that name (without regard to case) or number.
    // `restart` 1 starts its animation from the first frame; 0 keeps the
    // animation's clock, so setting the same cursor every frame animates
    // it. False (a warning once per name) when there is no such cursor; the
    // cursor shown does not change. A view: a hover sets its shape by a
    // literal name every frame, which no copy should be made of.
    bool SetCursor(std::wstring_view name, int restart);
    bool SetCursor(int number, int restart);
    const std::wstring& GetCursorName() const;
    int GetCursorNumber() const;
    // The frame of the current animation, from 0.
    int GetFrame() const;
    // Hot spot of the current cursor in interface units from the picture's top left.
    qrnmath::Vec2f GetHotSpot() const;

    void SetVisible(int visible) { visible_ = visible != 0; }
    int GetVisible() const { return visible_ ? 1 : 0; }
    // The player's choice of the system cursor. Kept for the callers (the
    // panel picks its arrow texture by it); the game draws its own cursor in
    // both cases, because a hidden system pointer is what lets code-set
    // positions work everywhere.
    void SetWindowsCursor(int use) { windowsCursor_ = use != 0; }
    int GetWindowsCursor() const { return windowsCursor_ ? 1 : 0; }
    // Hides the system pointer over the window (it shows outside it).
    void UpdateVisibleSysCursor();

    // True while the pointer is inside the window.
    bool IsWindow() const;
    // Follows the pointer's movement since the last call, and brings the
    // pointer under a position set by code since.
    void UpdatePosition();
    // Advances the animation; returns 0.
    int Update(float dt);

    void SetPosition(const qrnmath::Vec2f& interfacePoint);
    // The window pixel a pointer event sent now must name for the cursor to
    // stand on the interface point (the inverse of how the pointer moves
    // the cursor, with the offset the next update leaves).
    qrnmath::Vec2f WindowPointFor(const qrnmath::Vec2f& interfacePoint) const;
    // The mapping of the moment (window size and wide coefficients).
    SPointerFrame GetPointerFrame() const;
    qrnmath::Vec2f GetPosition() const { return position_; }
    // The flag is accepted for the callers; the point is always the one on
    // the plane y = 0 (the y of a point given is ignored).
    void SetPosition3D(const qrnmath::Vec3f& point, int flag = 1);
    void GetPosition3D(qrnmath::Vec3f& out, int flag = 1) const;
    qrnmath::Vec3f GetPosition3D(int flag = 1) const;

    // A tooltip for this frame: `text` in the font named `fontName`,
    // centred over the scene point. Drawn by the next Render or RenderHint
    // and then forgotten, so callers set it every frame it should show.
    void SetHint(const qrnmath::Vec3f& point, const std::wstring& fontName, const std::wstring& text, int show = 1,
                 int spare = 0);

    // Draws the cursor (when visible, inside the window and loaded) and the
    // hint. Returns 0.
    int Render();
    // The same: with the system pointer hidden over the window the game's
    // cursor must be drawn in either mode.
    int RenderHint() { return Render(); }

private:
    struct SCursor {
        SCursorInfo info;
        qrncore::CTexture texture;
    };
    const SCursor* Current() const;
    void Select(int index, int restart);
    // The point kept within the picture (with the bands beside it).
    qrnmath::Vec2f Clamped(const qrnmath::Vec2f& point) const;
    // What the next UpdatePosition makes of the pointer and the offset.
    struct SFollow {
        qrnmath::Vec2f pointer;    // the pointer's interface point after it
        qrnmath::Vec2f offset;     // cursor minus pointer after it
        qrnmath::Vec2f position;   // the cursor after it
        bool movePointer = false;  // the pointer is moved to (pixelX, pixelY)
        int pixelX = 0;
        int pixelY = 0;
    };
    SFollow NextFollow() const;
    qrnmath::Vec2f PointerPosition() const;
    void RenderCursor();
    float ShapeKeepingWidthFactor() const;
    void RenderTooltip();

    CGameCore* core_;
    std::vector<SCursor> cursors_;
    int current_ = -1;
    float time_ = 0.0f;
    bool visible_ = true;
    bool windowsCursor_ = false;
    bool systemPointerHidden_ = false;
    qrnmath::Vec2f position_{512.0f, 384.0f};
    qrnmath::Vec2f offset_;          // cursor minus pointer, set by code until the pointer follows
    qrnmath::Vec2f lastPointer_{512.0f, 384.0f};
    bool wasInside_ = false;
    std::set<std::wstring> warned_;
    bool hintShown_ = false;
    qrnmath::Vec3f hintPoint_;
    std::wstring hintFont_;
    std::wstring hintText_;
    std::vector<qrncore::SScreenQuad> drawnQuad_;  // the cursor's quad as drawn, kept
    std::wstring drawnName_;                       // "cursor:" + its name, for the draw record
};

}  // namespace qrngame
