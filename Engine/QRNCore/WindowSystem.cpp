// The window, its events and the desktop metrics, over a backend.
#include "QRNCore/WindowSystem.h"

#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"

#include <cmath>

namespace qrncore {

// Turns what a window backend reports into calls on the input system and messages to the program's
// window procedure, and keeps the requested mode, focus and minimised state. PeekMessageWindow
// drains the backend first and the injected queue second, and both pass through Handle. A close
// goes from SendCloseMessage through the procedure's answer to DestroyWnd, which sets the quit
// flag the pump reports. The stored width and height are the requested mode, not the client area,
// so pointer positions are scaled between the two in both directions. The backend must not be
// null: it is queried at once.
CWindowSystem::CWindowSystem(std::unique_ptr<IWindowBackend> backend)
    : backend_(std::move(backend)) {
    desktop_ = backend_->QueryDesktop();
}

CWindowSystem::~CWindowSystem() {
    if (backend_->IsCreated()) backend_->Destroy();
}

bool CWindowSystem::Init(const std::wstring& title, const std::wstring&, int, int width, int height,
                         int fullScreen, WindowProc proc, void*) {
    if (width <= 0 || height <= 0) {
        QRN_LOG_ERROR(L"Window size %i x %i is not valid.", width, height);
        return false;
    }
    // A window still open is dropped directly through the backend, so the earlier procedure gets
    // no WINMSG_DESTROY.
    if (backend_->IsCreated()) backend_->Destroy();
    title_ = title;
    proc_ = std::move(proc);
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen != 0;
    deleted_ = false;
    quit_ = false;
    minimized_ = false;
    active_ = true;
    if (!backend_->Create(title, width, height, fullScreen_)) {
        QRN_LOG_ERROR(L"Cannot open the window %i x %i (%S).", width, height, backend_->Name());
        return false;
    }
    return true;
}

bool CWindowSystem::ReInit(int width, int height, int fullScreen, int, void*) {
    if (!backend_->IsCreated() || width <= 0 || height <= 0) {
        QRN_LOG_ERROR(L"Window re-init %i x %i without a window.", width, height);
        return false;
    }
    if (!backend_->Resize(width, height, fullScreen != 0)) {
        QRN_LOG_ERROR(L"Cannot resize the window to %i x %i.", width, height);
        return false;
    }
    // The mode is recorded only after the backend accepted it. After a failed resize the old
    // values stay, so CorrectSizeWindow still sees a difference and tries again on its next call.
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen != 0;
    return true;
}

void CWindowSystem::CorrectSizeWindow(int width, int height, int fullScreen) {
    // A mode change asked for while minimised is put off: the stored mode stays as it was, so a
    // later call after the restore applies it.
    if (!backend_->IsCreated() || minimized_) return;
    // Only a change of the requested mode is applied; a window manager that
    // tiles or resizes the window is not fought every frame (the picture is
    // scaled into whatever size the window has).
    if (width == width_ && height == height_ && (fullScreen != 0) == fullScreen_) return;
    ReInit(width, height, fullScreen, 0, nullptr);
}

void CWindowSystem::DestroyWnd() {
    if (!backend_->IsCreated()) {
        deleted_ = true;
        return;
    }
    // Sent before the backend destroys the window, so the procedure can still use the native
    // handle.
    CallProc(WINMSG_DESTROY, 0);
    backend_->Destroy();
    deleted_ = true;
    quit_ = true;
}

void CWindowSystem::SetTitle(const std::wstring& title) {
    title_ = title;
    backend_->SetTitle(title);
}

void CWindowSystem::GetClientSize(int& width, int& height) const {
    width = height = 0;
    if (backend_->IsCreated()) backend_->GetClientSize(width, height);
}

namespace {

// The window coordinate that Handle's floor(c * size / client) takes to
// `target`: the first of the window pixels that reach it; when the window
// is smaller than the mode some targets are reached by none, and the pixel
// just before is taken.
int ClientCoordinate(int target, int size, int client) {
    const double scale = static_cast<double>(client) / size;
    // The small subtraction keeps a rounding excess from lifting an exact product to the next
    // pixel. With size 800 and client 1920, target 1 gives 2.4, so pixel 3, and floor(3 * 800 /
    // 1920) is 1 again.
    int c = static_cast<int>(std::ceil(target * scale - 1e-9));
    // With size 1920 and client 800, target 1 gives pixel 1, which maps back to 2; the fallback
    // then takes floor(0.42), pixel 0.
    if (static_cast<int>(std::floor(static_cast<double>(c) * size / client)) != target)
        c = static_cast<int>(std::floor(target * scale));
    return c;
}

}  // namespace

void CWindowSystem::ClientPointFor(int x, int y, int& clientX, int& clientY) const {
    int w = 0;
    int h = 0;
    if (backend_->IsCreated()) backend_->GetClientSize(w, h);
    clientX = x;
    clientY = y;
    // Without a usable size there is nothing to scale by, and the test also keeps zero out of the
    // divisions; the point is then returned unchanged.
    if (w <= 0 || h <= 0 || width_ <= 0 || height_ <= 0 || (w == width_ && h == height_)) return;
    clientX = ClientCoordinate(x, width_, w);
    clientY = ClientCoordinate(y, height_, h);
}

bool CWindowSystem::CanMovePointer() const {
    return backend_->IsCreated() && (platformInputIgnored_ || backend_->CanWarpPointer());
}

bool CWindowSystem::MovePointer(int x, int y) {
    if (!CanMovePointer()) return false;
    if (!platformInputIgnored_) {
        int clientX = 0;
        int clientY = 0;
        ClientPointFor(x, y, clientX, clientY);
        backend_->WarpPointer(clientX, clientY);
    }
    // The input system takes back-buffer pixels, so it gets the unscaled point, not the client
    // one.
    if (input_) input_->OnMouseMove(x, y);
    return true;
}

void CWindowSystem::UpdateSizeDesktop(int) { desktop_ = backend_->QueryDesktop(); }

void CWindowSystem::SetHeadlessDesktop(const SDesktopInfo& desktop) {
    if (backend_->SetDesktop(desktop)) desktop_ = backend_->QueryDesktop();
}

bool CWindowSystem::CallProc(EWindowMessage message, int param) {
    // Without a procedure the default handling runs, so a close request destroys the window.
    if (!proc_) return true;
    return proc_(*this, message, param);
}

void CWindowSystem::SetActive(bool active) {
    // Repeated reports of the same state stop here, so the procedure hears only of changes.
    if (active == active_) return;
    active_ = active;
    // The input system learns of the lost focus before the procedure runs.
    if (!active && input_) input_->OnFocusLost();
    CallProc(WINMSG_ACTIVATEAPP, active ? 1 : 0);
}

void CWindowSystem::SetMinimized(bool minimized) {
    if (minimized == minimized_) return;
    minimized_ = minimized;
    CallProc(WINMSG_SIZE, minimized ? 1 : 0);
}

void CWindowSystem::SendCloseMessage() {
    // Once the window is gone, further close requests no longer reach the procedure.
    if (deleted_) return;
    if (CallProc(WINMSG_CLOSE, 0)) DestroyWnd();
}

void CWindowSystem::Handle(const SPlatformEvent& event) {
    handled_ = true;
    switch (event.kind) {
    case EPlatformEvent::Key:
        if (input_) input_->OnKey(event.a, event.b, event.down);
        break;
    case EPlatformEvent::Button:
        if (input_) input_->OnButton(event.a, event.down);
        break;
    case EPlatformEvent::MouseMove: {
        // Window pixels to back-buffer pixels: in full screen the chosen
        // resolution is stretched over the whole window.
        int w = 0;
        int h = 0;
        backend_->GetClientSize(w, h);
        int x = event.a;
        int y = event.b;
        if (w > 0 && h > 0 && width_ > 0 && height_ > 0 && (w != width_ || h != height_)) {
            // On a 1920 wide window with an 800 wide mode, x 1919 becomes 799. Flooring, unlike a
            // plain cast, keeps points left of the window negative: -1 stays -1 instead of
            // becoming 0.
            x = static_cast<int>(std::floor(static_cast<double>(x) * width_ / w));
            y = static_cast<int>(std::floor(static_cast<double>(y) * height_ / h));
        }
        if (input_) input_->OnMouseMove(x, y);
        break;
    }
    case EPlatformEvent::MouseWheel:
        if (input_) input_->OnMouseWheel(event.a);
        break;
    case EPlatformEvent::MouseInside:
        if (input_) input_->OnMouseInside(event.down);
        break;
    case EPlatformEvent::Text:
        if (input_) input_->OnText(event.text);
        break;
    case EPlatformEvent::CloseRequest:
        SendCloseMessage();
        break;
    case EPlatformEvent::FocusGained:
        SetActive(true);
        break;
    case EPlatformEvent::FocusLost:
        SetActive(false);
        break;
    case EPlatformEvent::Minimized:
        SetMinimized(true);
        break;
    case EPlatformEvent::Restored:
        SetMinimized(false);
        break;
    case EPlatformEvent::DesktopChanged:
        CallProc(WINMSG_SETTINGCHANGE, 0);
        break;
    case EPlatformEvent::Expose:
        CallProc(WINMSG_PAINT, 0);
        break;
    case EPlatformEvent::WindowLost:
        // The same orderly end as a close: the game saves and releases;
        // what it still draws meanwhile goes nowhere.
        lost_ = true;
        // The loss is flagged beforehand, so IsLost already answers true while the procedure
        // handles this close.
        SendCloseMessage();
        break;
    case EPlatformEvent::Quit:
        // The system asks the application to end: close the window the
        // usual way, so the program's close handling runs.
        if (!deleted_) {
            SendCloseMessage();
        } else {
            // SendCloseMessage does nothing once the window is deleted, so the end has to be
            // flagged directly.
            quit_ = true;
        }
        break;
    }
}

namespace {

// Must name the same kinds that Handle passes to the input system; one left out would still get
// through while platform input is ignored.
bool IsInputEvent(EPlatformEvent kind) {
    return kind == EPlatformEvent::Key || kind == EPlatformEvent::Button || kind == EPlatformEvent::MouseMove ||
           kind == EPlatformEvent::MouseWheel || kind == EPlatformEvent::MouseInside || kind == EPlatformEvent::Text;
}

}  // namespace

int CWindowSystem::PeekMessageWindow() {
    handled_ = false;
    if (!quit_) {
        backend_->Pump([this](const SPlatformEvent& event) {
            // The filter applies to platform events alone; injected ones below go to Handle
            // unfiltered.
            if (!platformInputIgnored_ || !IsInputEvent(event.kind)) Handle(event);
        });
        // The quit flag is tested again for each event, since handling one may end the
        // application; the rest then stay queued.
        while (!injected_.empty() && !quit_) {
            const SPlatformEvent event = injected_.front();
            // Copied and removed before handling, so a handler may inject further events; those
            // are handled in this same loop.
            injected_.pop_front();
            Handle(event);
        }
    }
    // Quitting outranks the handled flag, so the pump that handles the final close already returns
    // PUMP_QUIT.
    if (quit_) return PUMP_QUIT;
    return handled_ ? PUMP_HANDLED : PUMP_IDLE;
}

}  // namespace qrncore
