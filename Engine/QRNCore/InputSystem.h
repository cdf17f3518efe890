// Keyboard and mouse state as the game reads it: each key and button can be
// asked whether it went down in this frame (mode 1), is held (2) or was
// released in this frame (4); modes may be or-ed. The window system feeds it
// the events of the platform (or a test injects them); Update, once per
// frame, turns the events since the last frame into these states.
//
// Clearing consumes a state: a cleared press is gone for the rest of the
// frame; a cleared hold stays consumed until the key goes up; clearing the
// release of a key still held swallows the release to come, so a click that
// opened something does not also act inside it.
#pragma once

#include "QRNCore/KeyCodes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrncore {

enum EInputMode { INPUT_PRESSED = 1, INPUT_HELD = 2, INPUT_RELEASED = 4 };
enum EMouseButton { MOUSE_LEFT = 0, MOUSE_RIGHT = 1, MOUSE_MIDDLE = 2 };

class CInputSystem {
public:
    CInputSystem();

    // The window handle is accepted for the callers' sake; events come from
    // the window system the game core connected this input to.
    bool Init(void* window);
    bool Acquire();
    void Unacquire();
    void Release();
    bool IsAcquired() const { return acquired_; }

    // Once per frame, before the game reads the states.
    void Update();

    bool IsButton(int button, int mode) const;
    bool IsVKey(int virtualKey, int mode) const;
    bool IsKey(int scanCode, int mode) const;

    // The button is down, or went up in this frame, whatever of its states
    // were cleared: a press lasts to the end of the frame that ends it.
    bool IsButtonInPress(int button) const;

    void ClearStateButton(int button, int mode);
    void ClearStateKey(int scanCode, int mode);
    void ClearStateVKey(int virtualKey, int mode);
    void ClearAllState();

    // Cursor in back-buffer pixels (0,0 top left) and the wheel turned in
    // this frame (positive away from the user, in notches).
    int GetMouseX() const { return mouseX_; }
    int GetMouseY() const { return mouseY_; }
    int GetMouseWheel() const { return wheel_; }
    bool IsMouseInWindow() const { return mouseInside_; }

    // Characters typed since the last frame, in order, as the keyboard
    // layout makes them (so accents and other scripts arrive whole), with
    // "\b" for Backspace and "\r" for Enter, repeated while held. Text
    // boxes read it; ClearTypedText consumes it for the rest of the frame.
    const std::wstring& GetTypedText() const { return typed_; }
    void ClearTypedText() { typed_.clear(); }

    // Events from the platform or a test. A key event carries both numbers;
    // 0 means the key has no number in that table.
    void OnKey(int virtualKey, int scanCode, bool down);
    void OnButton(int button, bool down);
    void OnMouseMove(int x, int y);
    void OnMouseWheel(int notches);
    void OnMouseInside(bool inside);
    void OnText(std::string_view utf8);
    // Focus went away: every key and button is let go without a release
    // event, so nothing stays stuck down.
    void OnFocusLost();

private:
    struct SKeyState {
        bool down = false;            // physical state
        bool pendingPress = false;    // events since the last Update
        bool pendingRelease = false;
        bool pressed = false;         // states of this frame
        bool released = false;
        bool holdConsumed = false;
        bool releaseConsumed = false;
        bool wentUp = false;  // released in this frame, consumed or not
        bool live = false;    // in live_
        bool AtRest() const {
            return !(down || pendingPress || pendingRelease || pressed || released || holdConsumed ||
                     releaseConsumed || wentUp);
        }
    };
    using KeyTable = std::array<SKeyState, 256>;
    enum ETable : uint16_t { kVKeys, kScanKeys, kButtons };

    static void Event(SKeyState& key, bool down);
    static void Step(SKeyState& key);
    static bool Test(const SKeyState& key, int mode);
    static void Clear(SKeyState& key, int mode);
    static void ClearAll(KeyTable& table);
    static const SKeyState* Find(const KeyTable& table, int index);
    static SKeyState* Find(KeyTable& table, int index);
    // An event reached the key: it is stepped by Update until it rests.
    void Event(ETable table, int index, bool down);
    SKeyState& KeyOf(uint16_t live);

    KeyTable vkeys_{};
    KeyTable scanKeys_{};
    KeyTable buttons_{};
    // The keys Update steps (table * 256 + index): a key at rest (no state
    // set) stays as it is, so only the keys events reached are stepped.
    std::vector<uint16_t> live_;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int wheel_ = 0;
    int pendingWheel_ = 0;
    bool mouseInside_ = false;
    std::wstring typed_;
    std::wstring pendingTyped_;
    bool acquired_ = false;
};

}  // namespace qrncore
