// Choice of the platform backends when the game core is made: SDL2 + OpenGL
// when a display can be opened, headless otherwise (or when asked for).
#pragma once

#include "QRNCore/RenderBackend.h"
#include "QRNCore/WindowBackend.h"

#include <memory>

namespace qrncore {

enum class EPlatformBackend {
    Auto,      // SDL2 + OpenGL; headless (logged) without a display or with SDL_VIDEODRIVER=dummy
    Headless,  // no window, no OpenGL: events, desktop and time are injected
};

struct SPlatformBackends {
    std::unique_ptr<IWindowBackend> window;
    std::unique_ptr<IRenderBackend> render;
    bool headless = true;
};

SPlatformBackends CreatePlatformBackends(EPlatformBackend wanted);

}  // namespace qrncore
