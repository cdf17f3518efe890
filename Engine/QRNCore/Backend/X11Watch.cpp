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
// The window watched last, after the program let it go: the errors of its
// own release once it was lost say nothing new.
std::atomic<unsigned long> g_released{0};
std::atomic_bool g_lost{false};
std::atomic_bool g_reported{false};
std::atomic_int g_errorsLogged{0};
constexpr int kMaxErrorsLogged = 20;

int OnXError(Display* display, XErrorEvent* error) {
    const unsigned long window = g_window.load();
    // Whatever refers to the window once it is gone (drawing to it, GLX
    // calls on it, destroying it) fails with an error about its id.
    if (window != 0 && error->resourceid == window) {
        g_lost = true;
        if (!g_reported.exchange(true))
            QRN_LOG_WARNING(L"The game's window is gone (X error %i).", error->error_code);
        return 0;
    }
    if (error->resourceid != 0 && error->resourceid == g_released.load()) return 0;
    if (g_errorsLogged.fetch_add(1) < kMaxErrorsLogged) {
        char text[256] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        QRN_LOG_WARNING(L"X error %S (request %i.%i, resource 0x%lx) ignored.", text, error->request_code,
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
    g_reported = false;
    g_window = window;
}

void WatchSdlWindowOnX11(void* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (sdlWindow && SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) &&
        info.subsystem == SDL_SYSWM_X11)
        WatchX11Window(info.info.x11.display, info.info.x11.window);
}

void ForgetX11Window() { g_released = g_window.exchange(0); }

bool TakeX11WindowLost() { return g_window.load() != 0 && g_lost.exchange(false); }

}  // namespace qrncore
