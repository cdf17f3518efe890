// Picks SDL2 + OpenGL or headless.
#include "QRNCore/PlatformBackends.h"

#include "QRNCore/Backend/GlRenderBackend.h"
#include "QRNCore/Backend/HeadlessBackends.h"
#include "QRNCore/Backend/SdlWindowBackend.h"
#include "QRNCore/Log.h"

#include <cstdlib>
#include <cstring>

namespace qrncore {

// The headless pair at the end serves three cases: it was asked for, the dummy driver is set, or
// no window could be made.
SPlatformBackends CreatePlatformBackends(EPlatformBackend wanted) {
    SPlatformBackends out;
    if (wanted == EPlatformBackend::Auto) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        // getenv gives null for an unset variable, which strcmp must not receive.
        if (driver && std::strcmp(driver, "dummy") == 0) {
            QRN_LOG_INFO(L"SDL_VIDEODRIVER=dummy: running headless.");
        } else {
            std::string reason;
            out.window = CreateSdlWindowBackend(reason);
            if (out.window) {
                // The OpenGL renderer is created only once a window exists, so a failed window
                // never leaves a mixed pair.
                out.render = CreateGlRenderBackend();
                out.headless = false;
                return out;
            }
            QRN_LOG_WARNING(L"No display can be opened (%S): running headless.", reason.c_str());
        }
    }
    out.window = CreateHeadlessWindowBackend();
    out.render = CreateHeadlessRenderBackend();
    out.headless = true;
    return out;
}

}  // namespace qrncore
