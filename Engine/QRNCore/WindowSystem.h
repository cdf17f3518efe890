// The program's one window: creation and re-creation (size, full screen), the
// message pump, the window events the program's window procedure handles,
// and the desktop's size, work area and pixel density.
//
// Full screen is a desktop-sized window in which the chosen resolution is
// scaled; the real display mode is never changed, so nothing has to be put
// back at exit.
#pragma once

#include "QRNCore/PlatformEvent.h"
#include "QRNCore/RenderTypes.h"
#include "QRNCore/WindowBackend.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace qrncore {

class CInputSystem;

// Window messages handed to the program's window procedure.
enum EWindowMessage {
    WINMSG_CLOSE,          // close asked; the procedure returns false to keep the window
    WINMSG_DESTROY,        // the window is being destroyed
    WINMSG_SIZE,           // param 1 = minimised, 0 = restored
    WINMSG_ACTIVATEAPP,    // param 1 = the application became active, 0 = inactive
    WINMSG_SETTINGCHANGE,  // the desktop changed (size, rotation, panels)
    WINMSG_PAINT,          // the window needs drawing (also while inactive)
};

class CWindowSystem;
// Returns true to let the default handling run (for WINMSG_CLOSE: destroy
// the window and end the application); false when it handled the message.
using WindowProc = std::function<bool(CWindowSystem& window, EWindowMessage message, int param)>;

// Results of PeekMessageWindow.
enum EPumpResult { PUMP_IDLE = 0, PUMP_HANDLED = 1, PUMP_QUIT = 3 };

class CWindowSystem {
public:
    explicit CWindowSystem(std::unique_ptr<IWindowBackend> backend);
    ~CWindowSystem();
    CWindowSystem(const CWindowSystem&) = delete;
    CWindowSystem& operator=(const CWindowSystem&) = delete;

    // Creates the window. The class name and icon are kept for the callers'
    // sake; the title is shown. False (logged) when it cannot be opened.
    bool Init(const std::wstring& title, const std::wstring& className, int icon, int width,
              int height, int fullScreen, WindowProc proc, void* parent);
    // New size or full-screen state for the existing window.
    bool ReInit(int width, int height, int fullScreen, int flags, void* parent);
    // Keeps the window at the requested size (called every frame).
    void CorrectSizeWindow(int width, int height, int fullScreen);
    void DestroyWnd();
    // True once the window has been destroyed.
    bool IsDelete() const { return deleted_; }
    // The window went away from outside (destroyed by another program, or
    // the display closed); the close that follows is that loss.
    bool IsLost() const { return lost_; }
    bool IsCreated() const { return backend_->IsCreated(); }

    // Handles every waiting event: input goes to the input system, window
    // events to the window procedure. PUMP_QUIT once the application ends.
    int PeekMessageWindow();
    // The program's own close request (runs the close handling at once).
    void SendCloseMessage();
    // Asks the application to end (the next pump returns PUMP_QUIT).
    void PostQuit() { quit_ = true; }

    void* GetHWND() const { return backend_->NativeHandle(); }
    const char* GetBackendName() const { return backend_->Name(); }
    void SetTitle(const std::wstring& title);
    void ShowCursor(bool show) { backend_->ShowSystemCursor(show); }
    // Whether MovePointer can move the pointer: the display server lets a
    // program move it, or a replay owns the input (the pointer it plays is
    // the one moved, and the player's own is left alone).
    bool CanMovePointer() const;
    // Moves the pointer to back-buffer pixel (x, y) and tells the input at
    // once (the platform's own report of the move comes with a later pump).
    // False, and nothing moved, where it cannot.
    bool MovePointer(int x, int y);
    void BringToFront() { backend_->Raise(); }

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // The window's drawing area as it is on the screen (a full-screen
    // window covers the desktop whatever mode was asked for); 0 without one.
    void GetClientSize(int& width, int& height) const;
    // The window pixel to name in a MouseMove event so that the pointer
    // lands on back-buffer pixel (x, y): the inverse of the stretch such
    // events get when the drawing area is not the mode's size (a full-screen
    // window covers the desktop whatever mode was asked for).
    void ClientPointFor(int x, int y, int& clientX, int& clientY) const;
    bool IsFullScreen() const { return fullScreen_; }
    bool IsMinimized() const { return minimized_; }
    bool IsActive() const { return active_; }

    // Desktop metrics, re-read by UpdateSizeDesktop (the rotated flag is
    // accepted; the desktop is read as it now stands either way).
    void UpdateSizeDesktop(int rotated);
    int GetDesktopWidth() const { return desktop_.Width; }
    int GetDesktopHeight() const { return desktop_.Height; }
    SRect GetWorkArea() const { return desktop_.WorkArea; }
    float GetDensityX() const { return desktop_.DensityX; }
    float GetDensityY() const { return desktop_.DensityY; }
    const SDesktopInfo& GetDesktop() const { return desktop_; }
    void ListDisplaySizes(std::vector<SDisplayMode>& modes) { backend_->ListDisplaySizes(modes); }
    // The window's decoration (left, top, right, bottom); false when unknown.
    bool GetBorderSizes(int& left, int& top, int& right, int& bottom) const {
        return backend_->GetBorderSizes(left, top, right, bottom);
    }

    // The input system that receives keys and mouse (set by the game core).
    void SetInput(CInputSystem* input) { input_ = input; }

    // Queues an event as if the platform had sent it (headless runs and
    // tests); it is handled by the next PeekMessageWindow.
    void InjectEvent(const SPlatformEvent& event) { injected_.push_back(event); }
    // While on, the platform's own keys, mouse (also its entering and leaving
    // the window) and text are dropped and only
    // injected input reaches the input system (a replay plays); window
    // events such as a close still pass.
    void SetPlatformInputIgnored(bool ignored) { platformInputIgnored_ = ignored; }
    // Headless backend: the desktop it reports (ignored by a real display).
    void SetHeadlessDesktop(const SDesktopInfo& desktop);

private:
    void Handle(const SPlatformEvent& event);
    bool CallProc(EWindowMessage message, int param);
    void SetActive(bool active);
    void SetMinimized(bool minimized);

    std::unique_ptr<IWindowBackend> backend_;
    std::deque<SPlatformEvent> injected_;
    WindowProc proc_;
    CInputSystem* input_ = nullptr;
    SDesktopInfo desktop_;
    std::wstring title_;
    int width_ = 0;
    int height_ = 0;
    bool fullScreen_ = false;
    bool minimized_ = false;
    bool active_ = true;
    bool deleted_ = false;
    bool quit_ = false;
    bool lost_ = false;
    bool handled_ = false;
    bool platformInputIgnored_ = false;
};

}  // namespace qrncore
