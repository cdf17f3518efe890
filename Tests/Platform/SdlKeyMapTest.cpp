// SDL's physical keys onto the virtual-key and scan-code numbers the game
// tests (no display needed: the table alone).
#include "QRNCore/Backend/SdlKeyMap.h"
#include "QRNCore/KeyCodes.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

// Letters and digits use their character code as the virtual key. The scan codes of keys such as
// Home, Left and Page Up are those of their keypad twins plus 128: Left is 75 + 128 = 203. The
// right Ctrl key reports the general VK_CONTROL, but keeps its own scan code.
TEST(SdlKeyMap, KeysTheGameTestsGetBothNumbers) {
    struct Case {
        SDL_Scancode sdl;
        int vk;
        int scan;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 27, 1},   {SDL_SCANCODE_RETURN, 13, 28},
        {SDL_SCANCODE_F1, 112, 59},     {SDL_SCANCODE_F12, 123, 88},
        {SDL_SCANCODE_A, 'A', 30},      {SDL_SCANCODE_F, 'F', 33},
        {SDL_SCANCODE_L, 'L', 38},      {SDL_SCANCODE_P, 'P', 25},
        {SDL_SCANCODE_Z, 'Z', 44},      {SDL_SCANCODE_1, '1', 2},
        {SDL_SCANCODE_9, '9', 10},      {SDL_SCANCODE_0, '0', 11},
        {SDL_SCANCODE_KP_5, 0x65, 76},  {SDL_SCANCODE_KP_0, 0x60, 82},
        {SDL_SCANCODE_PAGEUP, 33, 201}, {SDL_SCANCODE_PAGEDOWN, 34, 209},
        {SDL_SCANCODE_HOME, 36, 199},   {SDL_SCANCODE_LEFT, 37, 203},
        {SDL_SCANCODE_SPACE, 32, 57},   {SDL_SCANCODE_RCTRL, qrncore::VK_CONTROL, 157},
    };
    for (const Case& c : cases) {
        // No row expects -1, so a number the mapping fails to write shows up as a mismatch.
        int vk = -1;
        int scan = -1;
        qrncore::MapSdlScancode(c.sdl, vk, scan);
        EXPECT_EQ(vk, c.vk) << "scancode " << static_cast<int>(c.sdl);
        EXPECT_EQ(scan, c.scan) << "scancode " << static_cast<int>(c.sdl);
    }
    int vk = -1;
    int scan = -1;
    qrncore::MapSdlScancode(SDL_SCANCODE_APPLICATION, vk, scan);
    // A key outside the table must overwrite both outputs with 0 and not leave the old values
    // standing.
    EXPECT_EQ(vk, 0);
    EXPECT_EQ(scan, 0);
}
