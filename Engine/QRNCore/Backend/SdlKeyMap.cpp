// The table from SDL scancodes to virtual keys and DirectInput scan codes.
#include "QRNCore/Backend/SdlKeyMap.h"

#include "QRNCore/KeyCodes.h"

#include <SDL.h>

namespace qrncore {

namespace {

// Turns an SDL scancode into a virtual key and a DirectInput scan code. Letters, the digit row and
// F1 to F12 are worked out from their offset within a continuous SDL range, while the remaining
// known keys are found by searching a table of triples. All the tables are constant, so a lookup
// depends on nothing but its argument.
struct SKeyMapping {
    SDL_Scancode sdl;
    int vk;
    int dik;
};

// Several SDL keys may share one virtual key and differ only in scan code: both Ctrl keys give
// VK_CONTROL, but DIK_LCONTROL or DIK_RCONTROL. Code that must tell left from right, or Enter from
// keypad Enter, needs the scan code.
constexpr SKeyMapping kKeys[] = {
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_RETURN, VK_RETURN, DIK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, DIK_NUMPADENTER},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, DIK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB, DIK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE, DIK_SPACE},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, DIK_EQUALS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, DIK_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, DIK_RBRACKET},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, DIK_BACKSLASH},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, DIK_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, DIK_GRAVE},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, DIK_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, DIK_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2, DIK_SLASH},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, DIK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, DIK_SYSRQ},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, DIK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, DIK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT, DIK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME, DIK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, DIK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE, DIK_DELETE},
    {SDL_SCANCODE_END, VK_END, DIK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, DIK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, DIK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT, DIK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN, DIK_DOWN},
    {SDL_SCANCODE_UP, VK_UP, DIK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, DIK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, DIK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, DIK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, DIK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, DIK_ADD},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, DIK_DECIMAL},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, DIK_NUMPAD0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1, DIK_NUMPAD1},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, DIK_NUMPAD2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3, DIK_NUMPAD3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, DIK_NUMPAD4},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5, DIK_NUMPAD5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, DIK_NUMPAD6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7, DIK_NUMPAD7},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, DIK_NUMPAD8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9, DIK_NUMPAD9},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, DIK_LCONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, DIK_RCONTROL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, DIK_RSHIFT},
    {SDL_SCANCODE_LALT, VK_MENU, DIK_LMENU},
    {SDL_SCANCODE_RALT, VK_MENU, DIK_RMENU},
};

// Scan codes of the letter keys in alphabetical order.
constexpr int kLetterScan[26] = {
    DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I, DIK_J, DIK_K, DIK_L, DIK_M,
    DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R, DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z,
};
// DirectInput numbers F11 and F12 apart from F1 to F10, so adding an offset to DIK_F1 would go
// wrong for the last two.
constexpr int kFunctionScan[12] = {DIK_F1, DIK_F2, DIK_F3, DIK_F4,  DIK_F5,  DIK_F6,
                                   DIK_F7, DIK_F8, DIK_F9, DIK_F10, DIK_F11, DIK_F12};

}  // namespace

void MapSdlScancode(int sdlScancode, int& virtualKey, int& scanCode) {
    // Both results are cleared first, so a key that no branch below recognises leaves with 0 and
    // 0.
    virtualKey = 0;
    scanCode = 0;
    const int sc = sdlScancode;
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        // Virtual keys for letters equal their capital ASCII codes, but scan codes follow the
        // keyboard rows and need the table. For SDL_SCANCODE_D the offset is 3, which gives 'D'
        // and DIK_D.
        virtualKey = 'A' + (sc - SDL_SCANCODE_A);
        scanCode = kLetterScan[sc - SDL_SCANCODE_A];
        return;
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
        // SDL numbers the digit row 1..9, 0, as the keyboard does.
        const int index = sc - SDL_SCANCODE_1;  // 0 for '1', 9 for '0'
        // The zero key needs its own case because '1' + 9 would be ':' and not '0'.
        virtualKey = index == 9 ? '0' : '1' + index;
        // DirectInput orders this row 1 to 9 and then 0, as SDL does, so index 9 reaches DIK_0
        // without a special case.
        scanCode = DIK_1 + index;
        return;
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
        virtualKey = VK_F1 + (sc - SDL_SCANCODE_F1);
        scanCode = kFunctionScan[sc - SDL_SCANCODE_F1];
        return;
    }
    // A linear search is enough for a table this short; the first matching row wins.
    for (const SKeyMapping& key : kKeys) {
        if (key.sdl == sc) {
            virtualKey = key.vk;
            scanCode = key.dik;
            return;
        }
    }
}

}  // namespace qrncore
