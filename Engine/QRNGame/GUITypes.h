// Small value types of the GUI: rectangles and the 2D placement that maps a
// control's layout (the 1024 x 768 interface space of its form file, x right,
// y down) onto the screen's interface space, and the event bits a control
// reports through GetEvent.
#pragma once

#include <cstdint>
#include <utility>

namespace qrngame {

// Event bits of CGUIBaseObject::GetEvent, valid for the frame of the
// control's last Update.
enum EGUIEvent : int {
    GUI_EVENT_OVER = 0x01,      // the cursor is over the control
    GUI_EVENT_PRESSED = 0x02,   // the left button went down on it this frame
    GUI_EVENT_HELD = 0x04,      // the left button is held after a press on it
    GUI_EVENT_RELEASED = 0x08,  // released this frame after a press on it (anywhere)
    GUI_EVENT_CLICK = 0x10,     // clicked: released on it after a press on it
    GUI_EVENT_CHANGED = 0x20,   // its value was changed by the player this frame
    GUI_EVENT_ENTER = 0x40,     // Enter was typed into it (edit box)
};

// Interface space of the form files and of 2D positions.
inline constexpr float kInterfaceWidth = 1024.0f;
inline constexpr float kInterfaceHeight = 768.0f;

struct SGUIRect {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    float CenterX() const { return (left + right) * 0.5f; }
    float CenterY() const { return (top + bottom) * 0.5f; }
    bool Contains(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// p' = (p.x * sx + tx, p.y * sy + ty): scale and move, which is all a form
// and its children ever do.
struct SGUITransform {
    float sx = 1.0f, sy = 1.0f, tx = 0.0f, ty = 0.0f;

    float X(float x) const { return x * sx + tx; }
    float Y(float y) const { return y * sy + ty; }
    // This placement applied after `inner`.
    SGUITransform After(const SGUITransform& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    // False for a placement scaled to nothing.
    bool Invert(float x, float y, float& outX, float& outY) const {
        if (sx == 0.0f || sy == 0.0f) return false;
        outX = (x - tx) / sx;
        outY = (y - ty) / sy;
        return true;
    }
    SGUIRect Apply(const SGUIRect& r) const {
        SGUIRect out{X(r.left), Y(r.top), X(r.right), Y(r.bottom)};
        if (out.left > out.right) std::swap(out.left, out.right);
        if (out.top > out.bottom) std::swap(out.top, out.bottom);
        return out;
    }
};

// Colour 0xAARRGGBB with its alpha multiplied by `alpha` (0..1).
inline uint32_t GuiFadeColor(uint32_t color, float alpha) {
    if (alpha >= 1.0f) return color;
    if (alpha <= 0.0f) return color & 0x00FFFFFFu;
    const auto a = static_cast<uint32_t>(static_cast<float>(color >> 24) * alpha + 0.5f);
    return (color & 0x00FFFFFFu) | (a << 24);
}

}  // namespace qrngame
