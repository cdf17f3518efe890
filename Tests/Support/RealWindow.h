// What the tests that open a window share: whether a real one can be opened
// here, and opening one with its render system the way the game does.
#pragma once

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/InterfaceKoef.h"

namespace testsupport {

// Why no real window can be opened here (no X display, or SDL's dummy video
// driver), or null when one can.
inline const char* RealWindowMissing() {
    if (!std::getenv("DISPLAY")) return "no X display (run under xvfb-run)";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) return "SDL_VIDEODRIVER=dummy";
    return nullptr;
}

// Opens `core`'s window at `width` x `height` with its render system and
// sets the interface factor. The draw record is on: the tests read what was
// drawn.
inline ::testing::AssertionResult OpenWindow(qrngame::CGameCore& core, const wchar_t* title, int width = 1024,
                                             int height = 768) {
    if (!core.GetWindow()->Init(title, L"QRN Class name", 101, width, height, 0, nullptr, nullptr))
        return ::testing::AssertionFailure() << "the window did not open";
    qrncore::SDevInitParams params;
    params.Width = width;
    params.Height = height;
    if (core.GetRender()->Init(core.GetWindow()->GetHWND(), params) != qrncore::QRN_OK)
        return ::testing::AssertionFailure() << "the render system did not start";
    core.GetRender()->SetRecordDraws(true);
    qrngame::CalculateInterfaceKoef(&core);
    return ::testing::AssertionSuccess();
}

// OpenWindow for a core that has a real window, then its first events.
inline ::testing::AssertionResult OpenRealWindow(qrngame::CGameCore& core, const wchar_t* title, int width = 1024,
                                                 int height = 768) {
    if (core.IsHeadless()) return ::testing::AssertionFailure() << "the core is headless";
    if (::testing::AssertionResult opened = OpenWindow(core, title, width, height); !opened) return opened;
    core.GetWindow()->PeekMessageWindow();
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
