// What the window system asks of a backend (SDL or headless). The public
// CWindowSystem holds one and keeps every platform type out of its header.
#pragma once

#include "QRNCore/PlatformEvent.h"
#include "QRNCore/RenderTypes.h"

#include <functional>
#include <string>

namespace qrncore {

// The desktop as the window system reports it.
struct SDesktopInfo {
    int Width = 1920;
    int Height = 1080;
    SRect WorkArea{0, 0, 1920, 1080};  // the desktop without panels and docks
    float DensityX = 1.0f;             // logical pixels per inch / 96, at least 1
    float DensityY = 1.0f;
    int RefreshRate = 60;
    // The display server lets a program move the pointer (X11 does, also
    // through XWayland while the pointer is hidden; Wayland's own protocol
    // does not).
    bool PointerMovable = true;
};

class IWindowBackend {
public:
    virtual ~IWindowBackend() = default;

    virtual const char* Name() const = 0;
    // Opens the window; full screen means a desktop-sized window.
    virtual bool Create(const std::wstring& title, int width, int height, bool fullScreen) = 0;
    virtual bool Resize(int width, int height, bool fullScreen) = 0;
    virtual void Destroy() = 0;
    virtual bool IsCreated() const = 0;
    // Hands every waiting platform event to the sink.
    virtual void Pump(const std::function<void(const SPlatformEvent&)>& sink) = 0;
    // Opaque handle the render backend understands (null without a window).
    virtual void* NativeHandle() const = 0;
    virtual SDesktopInfo QueryDesktop() = 0;
    // The window's client size in window coordinates.
    virtual void GetClientSize(int& width, int& height) const = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    virtual void ShowSystemCursor(bool show) = 0;
    // Whether the display server lets a program move the system pointer,
    // and the move to a point of the client area (window coordinates),
    // which does nothing where it does not.
    virtual bool CanWarpPointer() const = 0;
    virtual void WarpPointer(int clientX, int clientY) = 0;
    virtual void Raise() = 0;
    // Display sizes the backend's screen offers (may be empty).
    virtual void ListDisplaySizes(std::vector<SDisplayMode>& modes) = 0;
    // The window's decoration around its client area; false when unknown
    // (no window yet, or the window manager does not tell).
    virtual bool GetBorderSizes(int& left, int& top, int& right, int& bottom) const {
        left = top = right = bottom = 0;
        return false;
    }
    // Headless only: the desktop to report. False where a real one exists.
    virtual bool SetDesktop(const SDesktopInfo&) { return false; }
};

}  // namespace qrncore
