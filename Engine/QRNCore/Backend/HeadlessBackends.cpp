// Window and render backends without a display.
#include "QRNCore/Backend/HeadlessBackends.h"

#include "QRNCore/GpuGraveyard.h"

namespace qrncore {

namespace {

// Stands in for a window and a renderer where there is no display. The window keeps only a created
// flag, a size and a desktop record; the renderer accepts calls and discards them. The two meet in
// the native handle: the window gives a non-null pointer only while it is created, and the
// renderer's Init succeeds only with such a pointer, so the window has to be created first.
class CHeadlessWindow final : public IWindowBackend {
public:
    const char* Name() const override { return "headless"; }
    bool Create(const std::wstring&, int width, int height, bool fullScreen) override {
        created_ = true;
        return Resize(width, height, fullScreen);
    }
    bool Resize(int width, int height, bool fullScreen) override {
        // Full screen ignores the requested size and copies the desktop's. The copy is made once,
        // so a later SetDesktop does not change the client size until Resize runs again.
        if (fullScreen) {
            width_ = desktop_.Width;
            height_ = desktop_.Height;
        } else {
            width_ = width;
            height_ = height;
        }
        return true;
    }
    void Destroy() override { created_ = false; }
    bool IsCreated() const override { return created_; }
    void Pump(const std::function<void(const SPlatformEvent&)>&) override {}
    // The object's own address serves as the handle. It is a token to test against null, not
    // something a window system could use.
    void* NativeHandle() const override { return created_ ? const_cast<CHeadlessWindow*>(this) : nullptr; }
    SDesktopInfo QueryDesktop() override { return desktop_; }
    void GetClientSize(int& width, int& height) const override {
        width = width_;
        height = height_;
    }
    void SetTitle(const std::wstring&) override {}
    void ShowSystemCursor(bool) override {}
    // The pointer is the one the caller's events name: moving it is taking
    // its new place, which the window system hands to the input.
    bool CanWarpPointer() const override { return created_ && desktop_.PointerMovable; }
    void WarpPointer(int, int) override {}
    void Raise() override {}
    void ListDisplaySizes(std::vector<SDisplayMode>& modes) override {
        modes.push_back({desktop_.Width, desktop_.Height, {desktop_.RefreshRate}});
    }
    bool SetDesktop(const SDesktopInfo& desktop) override {
        desktop_ = desktop;
        return true;
    }

private:
    SDesktopInfo desktop_;
    bool created_ = false;
    int width_ = 0;
    int height_ = 0;
};

class CHeadlessRender final : public IRenderBackend {
public:
    const char* Name() const override { return "headless"; }
    bool Init(void* window, int, int, bool, int) override { return window != nullptr; }
    bool Resize(int, int, bool) override { return true; }
    void Release() override {}
    void Clear(unsigned long, uint32_t, float) override {}
    void BeginFrame() override {}
    void EndFrame() override {}
    bool Draw(const SDrawCall&) override { return true; }
    // The false result means there are no pixels, and the output arguments are left untouched.
    bool ReadFrame(std::vector<uint32_t>&, int&, int&) override { return false; }
    // Callers get a null pointer here and must check it before use.
    std::shared_ptr<CGpuGraveyard> Graveyard() override { return nullptr; }
};

}  // namespace

std::unique_ptr<IWindowBackend> CreateHeadlessWindowBackend() { return std::make_unique<CHeadlessWindow>(); }

std::unique_ptr<IRenderBackend> CreateHeadlessRenderBackend() { return std::make_unique<CHeadlessRender>(); }

}  // namespace qrncore
