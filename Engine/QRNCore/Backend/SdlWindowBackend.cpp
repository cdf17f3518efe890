// Window, events and desktop through SDL2.
#include "QRNCore/Backend/SdlWindowBackend.h"

#include "QRNCore/Backend/SdlKeyMap.h"
#include "QRNCore/Backend/X11Watch.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace qrncore {

namespace {

// Wayland's own protocol has no way for a client to move the pointer (SDL's
// warp does nothing there); X11, XWayland included, moves it.
bool PointerMovable() {
    // SDL returns null when no video driver is running, and that counts as movable here.
    const char* driver = SDL_GetCurrentVideoDriver();
    return !(driver && std::strcmp(driver, "wayland") == 0);
}

// Owns at most one SDL window and passes its pointer out as the native handle. Pump drains SDL's
// queue, and Translate turns each event into a platform event or rejects it. Methods that need the
// window check window_ first, so they can be called before Create and after Destroy.
class CSdlWindow final : public IWindowBackend {
public:
    ~CSdlWindow() override { Destroy(); }

    const char* Name() const override { return "sdl"; }

    bool Create(const std::wstring& title, int width, int height, bool fullScreen) override {
        // Calling Create again replaces the existing window, so handles obtained earlier become
        // invalid, even if the new window then fails to open.
        Destroy();
        // SDL reads these attributes when it creates an OpenGL window and its context, so they
        // have to be set before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Uint32 flags = SDL_WINDOW_OPENGL;
        // This flavour of full screen covers the desktop at its current resolution instead of
        // switching the display mode, so width and height do not select a mode.
        if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(WideToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) {
            QRN_LOG_ERROR(L"SDL_CreateWindow: %S", SDL_GetError());
            return false;
        }
        // Typed text (the layout's characters) for the game's text boxes.
        SDL_StartTextInput();
        WatchWindow();
        return true;
    }

    bool Resize(int width, int height, bool fullScreen) override {
        if (!window_) return false;
        if (fullScreen) {
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                QRN_LOG_ERROR(L"SDL_SetWindowFullscreen: %S", SDL_GetError());
                return false;
            }
            return true;
        }
        // Full screen is left before the size and position are set, so that both apply to an
        // ordinary window. The window is then centred again, wherever it stood before.
        if (SDL_SetWindowFullscreen(window_, 0) != 0) {
            QRN_LOG_ERROR(L"SDL_SetWindowFullscreen: %S", SDL_GetError());
            return false;
        }
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return true;
    }

    void Destroy() override {
        if (window_) {
            // The X11 watch lets go of the window before it is destroyed, so that it is not left
            // watching one that is gone.
            ForgetX11Window();
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }

    bool IsCreated() const override { return window_ != nullptr; }

    void Pump(const std::function<void(const SPlatformEvent&)>& sink) override {
        SDL_Event e;
        // The queue is emptied completely on each call, and one SDL event can reach the sink
        // twice: first as a key, then as text.
        while (SDL_PollEvent(&e)) {
            SPlatformEvent out;
            if (Translate(e, out)) sink(out);
            // Backspace and Enter also reach text boxes as typed characters,
            // repeated while held, as a text box expects them.
            if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN ||
                                          e.key.keysym.sym == SDLK_KP_ENTER)) {
                // Translate drops repeats, but this branch does not. Holding Backspace for one
                // press and three repeats sends one Key event and four Text events. Both Enter
                // keys type a carriage return.
                SPlatformEvent typed;
                typed.kind = EPlatformEvent::Text;
                typed.text.assign(1, e.key.keysym.sym == SDLK_BACKSPACE ? '\b' : '\r');
                sink(typed);
            }
        }
        // A window destroyed from outside sends no event of its own; the
        // X errors about it are what tells.
        if (window_ && TakeX11WindowLost()) {
            SPlatformEvent lost;
            lost.kind = EPlatformEvent::WindowLost;
            sink(lost);
        }
    }

    void* NativeHandle() const override { return window_; }

    SDesktopInfo QueryDesktop() override {
        SDesktopInfo info;
        // SDL gives a negative index on failure; that falls back to display 0, which is also used
        // while there is no window.
        const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            info.Width = mode.w;
            info.Height = mode.h;
            // SDL reports 0 for an unknown refresh rate, so 60 is assumed.
            info.RefreshRate = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        }
        // The whole desktop is the fallback work area in case SDL cannot tell the usable part.
        info.WorkArea = {0, 0, info.Width, info.Height};
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // SDL gives a position and a size, while WorkArea holds edges. A usable area at (0,
            // 30) sized 1920 by 1050 becomes {0, 30, 1920, 1080}.
            info.WorkArea = {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
        }
        float hdpi = 0;
        float vdpi = 0;
        if (SDL_GetDisplayDPI(display, nullptr, &hdpi, &vdpi) == 0) {
            // 96 dots per inch counts as density 1. A 144 DPI display gives 1.5, and 72 DPI would
            // give 0.75 but is raised to 1.
            info.DensityX = std::max(1.0f, hdpi / 96.0f);
            info.DensityY = std::max(1.0f, vdpi / 96.0f);
        }
        info.PointerMovable = PointerMovable();
        return info;
    }

    void GetClientSize(int& width, int& height) const override {
        width = height = 0;
        if (window_) SDL_GetWindowSize(window_, &width, &height);
    }

    void SetTitle(const std::wstring& title) override {
        if (window_) SDL_SetWindowTitle(window_, WideToUtf8(title).c_str());
    }

    void ShowSystemCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

    bool CanWarpPointer() const override { return window_ && PointerMovable(); }

    void WarpPointer(int clientX, int clientY) override {
        // X11 moves the pointer at once and reports the move as a motion
        // event, which comes after every motion made before it.
        if (CanWarpPointer()) SDL_WarpMouseInWindow(window_, clientX, clientY);
    }

    void Raise() override {
        if (window_) SDL_RaiseWindow(window_);
    }

    bool GetBorderSizes(int& left, int& top, int& right, int& bottom) const override {
        left = top = right = bottom = 0;
        // SDL takes the borders in the order top, left, bottom, right, which differs from this
        // method's parameters. Without a window the result is false and the sizes stay zero.
        return window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0;
    }

    void ListDisplaySizes(std::vector<SDisplayMode>& modes) override {
        // Modes are read from display 0, and a negative count on failure simply skips the loop.
        // Modes that share a size but differ in refresh rate are added as separate entries.
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0) continue;
            modes.push_back({mode.w, mode.h, {mode.refresh_rate > 0 ? mode.refresh_rate : 60}});
        }
    }

private:
    // On X11, errors about the window mark it lost instead of ending the
    // process (X11Watch.h).
    void WatchWindow() { WatchSdlWindowOnX11(window_); }

    // The numbering differs from SDL's, where the middle button comes before the right one. Other
    // buttons give -1, which makes Translate drop the event.
    static int Button(Uint8 sdlButton) {
        switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
        }
    }

    // A false result means the event is to be ignored. The output may be partly filled by then, so
    // it must not be used.
    bool Translate(const SDL_Event& e, SPlatformEvent& out) const {
        switch (e.type) {
        case SDL_QUIT: out.kind = EPlatformEvent::Quit; return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return false;
            out.kind = EPlatformEvent::Key;
            MapSdlScancode(e.key.keysym.scancode, out.a, out.b);
            out.down = e.type == SDL_KEYDOWN;
            // A key is passed on if either table knows it; only a key with neither code is
            // dropped.
            return out.a != 0 || out.b != 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.kind = EPlatformEvent::Button;
            out.a = Button(e.button.button);
            out.down = e.type == SDL_MOUSEBUTTONDOWN;
            return out.a >= 0;
        case SDL_MOUSEMOTION:
            out.kind = EPlatformEvent::MouseMove;
            out.a = e.motion.x;
            out.b = e.motion.y;
            return true;
        case SDL_TEXTINPUT:
            out.kind = EPlatformEvent::Text;
            out.text = e.text.text;
            return !out.text.empty();
        case SDL_MOUSEWHEEL:
            out.kind = EPlatformEvent::MouseWheel;
            // With flipped scrolling SDL reports the opposite sign, so it is turned back: a y of
            // -1 becomes 1. Purely horizontal scrolling has y 0 and is dropped.
            out.a = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            return out.a != 0;
        case SDL_DISPLAYEVENT: out.kind = EPlatformEvent::DesktopChanged; return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: out.kind = EPlatformEvent::CloseRequest; return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = EPlatformEvent::FocusGained; return true;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = EPlatformEvent::FocusLost; return true;
            case SDL_WINDOWEVENT_MINIMIZED: out.kind = EPlatformEvent::Minimized; return true;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: out.kind = EPlatformEvent::Restored; return true;
            case SDL_WINDOWEVENT_EXPOSED: out.kind = EPlatformEvent::Expose; return true;
            // Enter and leave share one event kind, with down telling whether the pointer is now
            // inside.
            case SDL_WINDOWEVENT_ENTER:
                out.kind = EPlatformEvent::MouseInside;
                out.down = true;
                return true;
            case SDL_WINDOWEVENT_LEAVE:
                out.kind = EPlatformEvent::MouseInside;
                out.down = false;
                return true;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED: out.kind = EPlatformEvent::DesktopChanged; return true;
            default: return false;
            }
        default: return false;
        }
    }

    SDL_Window* window_ = nullptr;
};

}  // namespace

std::unique_ptr<IWindowBackend> CreateSdlWindowBackend(std::string& reason) {
    // SDL's video is started once and stays up until the process ends:
    // closing it closes the display connection, and the OpenGL driver is
    // unloaded with it while still holding small allocations of its own,
    // which the leak checker then can no longer tell from ours.
    static bool videoStarted = false;
    if (!videoStarted) {
        // The game closes its window itself; SDL must not end the
        // application behind the close handling's back.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            reason = SDL_GetError();
            return nullptr;
        }
        // The flag is set only after success, so a failed start is tried again on the next call.
        videoStarted = true;
    }
    // The displays are counted on every call, even when video is already running; a negative error
    // result is also treated as no display.
    if (SDL_GetNumVideoDisplays() < 1) {
        reason = "no display";
        return nullptr;
    }
    return std::make_unique<CSdlWindow>();
}

}  // namespace qrncore
