#include "QRNCore/Backend/X11Watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

#include "QRNCore/DisplayLoss.h"
#include "QRNCore/Log.h"

namespace qrncore {

namespace {

std::atomic<unsigned long> g_window{0};
std::atomic_bool g_lost{false};
std::atomic_int g_errorsLogged{0};
constexpr int kMaxErrorsLogged = 20;

int OnXError(Display* display, XErrorEvent* error) {
    const unsigned long window = g_window.load();
    // Whatever refers to the window once it is gone (drawing to it, GLX
    // calls on it) fails with one of these.
    const bool aboutWindow = window != 0 && error->resourceid == window;
    const bool noDrawable = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (window != 0 && (aboutWindow || noDrawable)) {
        if (!g_lost.exchange(true)) QRN_LOG_WARNING(L"The game's window is gone (X error %i).", error->error_code);
        return 0;
    }
    if (g_errorsLogged.fetch_add(1) < kMaxErrorsLogged) {
        char text[256] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        QRN_LOG_ERROR(L"X error %S (request %i.%i, resource 0x%lx) ignored.", text, error->request_code,
                      error->minor_code, error->resourceid);
    }
    return 0;
}

// Xlib ends the process when this returns, so it ends it itself, with 0.
int OnXIOError(Display*) {
    QRN_LOG_WARNING(L"The connection to the display is lost: saving and quitting.");
    RunDisplayLostHandler();
    _exit(0);
}

}  // namespace

void WatchX11Window(void* display, unsigned long window) {
    static bool installed = false;
    if (!installed && display) {
        XSetErrorHandler(OnXError);
        XSetIOErrorHandler(OnXIOError);
        installed = true;
    }
    g_lost = false;
    g_window = window;
}

void WatchSdlWindowOnX11(void* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (sdlWindow && SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) &&
        info.subsystem == SDL_SYSWM_X11)
        WatchX11Window(info.info.x11.display, info.info.x11.window);
}

void ForgetX11Window() { g_window = 0; }

bool TakeX11WindowLost() { return g_window.load() != 0 && g_lost.exchange(false); }

}  // namespace qrncore
