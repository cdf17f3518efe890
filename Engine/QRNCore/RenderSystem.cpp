// Device life, frames, modes and the interface's space of the render system.
// State, settings, resources and draws are in RenderSystemDraw.cpp.
#include "QRNCore/RenderSystem.h"

#include "QRNCore/ImageDecode.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderBackend.h"
#include "QRNCore/WindowSystem.h"

#include <algorithm>
#include <cmath>

namespace qrncore {

namespace {
// Vertical field of view of the scene camera; the horizontal one follows
// from the picture's aspect (the 1024 x 768 space).
constexpr float kBaseFovY = 0.785398163f;  // pi / 4
constexpr float kPictureAspect = 1024.0f / 768.0f;

// Sizes offered besides the screen's own: full screen scales the chosen
// size into a desktop-sized window, so any of them works on any screen.
constexpr int kStandardSizes[][2] = {
    {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},
    {1280, 960},  {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},
    {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440},
};
}  // namespace

// The backend is owned and must not be null, as methods here call it unchecked. The window is
// borrowed and may be null, but must stay alive while FindMode or UpdateSizeDesktop can be called.
CRenderSystem::CRenderSystem(std::unique_ptr<IRenderBackend> backend, CWindowSystem* window)
    : backend_(std::move(backend)), window_(window), state_(SPipelineState::Defaults()) {
    // Without a window both desktop sizes stay 0, which FindMode reads as 1024 x 768.
    if (window_) {
        desktopWidth_ = window_->GetDesktopWidth();
        desktopHeight_ = window_->GetDesktopHeight();
    }
    // The wide coefficients are still 1 here, so this call serves to give the fields of view their
    // values before Init.
    ReWide(SDevInitParams{1, 0, 1024, 768, 60, D3DFMT_X8R8G8B8, 0, 0, 0});
}

// Defined here because the header only forward-declares IRenderBackend, and unique_ptr needs the
// full type to delete it.
CRenderSystem::~CRenderSystem() { Release(); }

const char* CRenderSystem::GetBackendName() const { return backend_->Name(); }

// Compared as a string, since comparing two char pointers would compare addresses. The device-loss
// simulation hangs on this exact name.
bool CRenderSystem::HasPixels() const { return std::string(backend_->Name()) != "headless"; }

// A running device is released before the new size is checked, so a failed call leaves the system
// uninitialised even if it was drawing before.
long CRenderSystem::Init(void* window, const SDevInitParams& params) {
    if (initialised_) Release();
    if (params.Width <= 0 || params.Height <= 0) {
        QRN_LOG_ERROR(L"Render init with size %i x %i.", params.Width, params.Height);
        return E_FAIL;
    }
    if (!backend_->Init(window, params.Width, params.Height, params.FullScreen != 0,
                        params.Antialising)) {
        QRN_LOG_ERROR(L"Render backend %S cannot start.", backend_->Name());
        return E_FAIL;
    }
    params_ = params;
    initialised_ = true;
    lostMark_ = false;
    simulatedLoss_ = QRN_OK;
    // A new device starts from default states, so nothing bound for the previous one may carry
    // over: setting, declaration and vertex stream are dropped too.
    state_ = SPipelineState::Defaults();
    boundSeting_ = -1;
    declaration_ = -1;
    stream_.reset();
    QRN_LOG_INFO(L"Render %S: %i x %i, full screen %i.", backend_->Name(), params.Width,
                 params.Height, params.FullScreen);
    return QRN_OK;
}

// The window and the flags are ignored. On failure the old parameters and any loss code stay, so
// the caller can try again. Pipeline state and textures are kept, unlike in Init.
long CRenderSystem::ReInit(void*, const SDevInitParams& params, int) {
    if (!initialised_) {
        QRN_LOG_ERROR(L"Render re-init before init.");
        return E_FAIL;
    }
    if (params.Width <= 0 || params.Height <= 0) {
        QRN_LOG_ERROR(L"Render re-init with size %i x %i.", params.Width, params.Height);
        return E_FAIL;
    }
    if (!backend_->Resize(params.Width, params.Height, params.FullScreen != 0)) {
        QRN_LOG_ERROR(L"Render backend %S cannot change to %i x %i.", backend_->Name(), params.Width,
                      params.Height);
        return E_FAIL;
    }
    params_ = params;
    lostMark_ = false;
    simulatedLoss_ = QRN_OK;
    // A frame left open is abandoned without EndFrame; the next Begin would fail if this stayed
    // set.
    inFrame_ = false;
    return QRN_OK;
}

// Does nothing the second time, so the destructor may follow an explicit call. Only this object's
// references to textures and stream are dropped; the data lives on while others share it.
void CRenderSystem::Release() {
    if (!initialised_) return;
    backend_->Release();
    initialised_ = false;
    inFrame_ = false;
    for (auto& texture : state_.textures) texture.reset();
    stream_.reset();
}

long CRenderSystem::TestCooperativeLevel() const {
    if (simulatedLoss_ != QRN_OK) return simulatedLoss_;
    return QRN_OK;
}

// With pixels this is always false, because no path sets simulatedLoss_ then and the mark is
// disregarded.
bool CRenderSystem::IsDeviceLost() const { return simulatedLoss_ != QRN_OK || (lostMark_ && !HasPixels()); }

// Passing false clears only the mark: a headless device that needs a reset keeps refusing to draw
// until Init or ReInit.
void CRenderSystem::SetDeviceLost(bool lost) {
    lostMark_ = lost;
    // Nothing is ever lost in OpenGL. Headless plays the original's part:
    // a marked device needs a reset before it draws again.
    if (lost && !HasPixels() && simulatedLoss_ == QRN_OK) simulatedLoss_ = D3DERR_DEVICENOTRESET;
}

void CRenderSystem::SimulateDeviceLoss() {
    if (HasPixels()) return;
    simulatedLoss_ = D3DERR_DEVICELOST;
}

void CRenderSystem::SimulateDeviceRestored() {
    // Only a lost device moves on; one that is working or already waiting for its reset is
    // unchanged.
    if (simulatedLoss_ == D3DERR_DEVICELOST) simulatedLoss_ = D3DERR_DEVICENOTRESET;
}

long CRenderSystem::Clear(unsigned long flags, uint32_t color, float z) {
    // E_FAIL before Init, else the loss code. An open frame is not required.
    if (!initialised_ || simulatedLoss_ != QRN_OK) return initialised_ ? simulatedLoss_ : E_FAIL;
    backend_->Clear(flags, color, z);
    return QRN_OK;
}

long CRenderSystem::Begin() {
    if (!initialised_) return E_FAIL;
    if (simulatedLoss_ != QRN_OK) return simulatedLoss_;
    if (inFrame_) return E_FAIL;
    inFrame_ = true;
    // The record and the kept picture belong to the previous frame and end here; until End,
    // screenshots read the backend directly.
    record_.clear();
    lastFrameKept_ = false;
    backend_->BeginFrame();
    return QRN_OK;
}

long CRenderSystem::End() {
    if (!inFrame_) return E_FAIL;
    inFrame_ = false;
    // Reading a frame back stalls the pipeline and copies the whole picture:
    // only the frames asked for are.
    if (keepLastFrame_ || keepNextFrame_) {
        // The single request is used up even when the read fails, while keepLastFrame_ goes on for
        // later frames.
        keepNextFrame_ = false;
        lastFrameKept_ = backend_->ReadFrame(lastFrame_, lastFrameWidth_, lastFrameHeight_);
    }
    backend_->EndFrame();
    return QRN_OK;
}

bool CRenderSystem::FindMode(const SFindModeParams& request, SDisplayModeI& modes) {
    modes.Modes.clear();
    // An empty list accepts any format; otherwise one supported entry is enough.
    if (!request.Formats.empty() &&
        std::none_of(request.Formats.begin(), request.Formats.end(), [](int f) {
            return f == D3DFMT_X8R8G8B8 || f == D3DFMT_A8R8G8B8;
        })) {
        return false;
    }
    if (request.Bits != 0 && request.Bits != 32 && request.Bits != 24) return false;
    std::vector<SDisplayMode> found;
    int refresh = 60;
    if (window_) {
        window_->ListDisplaySizes(found);
        // At least 1, because rates of 0 or less are dropped when the lists are merged below.
        refresh = std::max(1, window_->GetDesktop().RefreshRate);
    }
    const int deskW = desktopWidth_ > 0 ? desktopWidth_ : 1024;
    const int deskH = desktopHeight_ > 0 ? desktopHeight_ : 768;
    if (request.AddStandardSizes) {
        for (const auto& size : kStandardSizes) found.push_back({size[0], size[1], {refresh}});
        found.push_back({deskW, deskH, {refresh}});
    }
    for (SDisplayMode& mode : found) {
        if (mode.Width < request.MinWidth || mode.Height < request.MinHeight) continue;
        // Either orientation of the desktop will do.
        if (request.FitDesktop && (mode.Width * mode.Height > deskW * deskH ||
                                   std::max(mode.Width, mode.Height) > std::max(deskW, deskH))) {
            continue;
        }
        // A size found several times, such as a listed one that is also standard, becomes one
        // entry with the rates of all its sources, each once.
        auto same = std::find_if(modes.Modes.begin(), modes.Modes.end(), [&](const SDisplayMode& m) {
            return m.Width == mode.Width && m.Height == mode.Height;
        });
        if (same == modes.Modes.end()) {
            modes.Modes.push_back({mode.Width, mode.Height, {}});
            // Taken again after push_back, which may move the elements and leave the old iterator
            // invalid.
            same = modes.Modes.end() - 1;
        }
        for (int rate : mode.RefreshRates) {
            if (rate > 0 && std::find(same->RefreshRates.begin(), same->RefreshRates.end(), rate) ==
                                same->RefreshRates.end()) {
                same->RefreshRates.push_back(rate);
            }
        }
    }
    for (SDisplayMode& mode : modes.Modes) std::sort(mode.RefreshRates.begin(), mode.RefreshRates.end());
    std::sort(modes.Modes.begin(), modes.Modes.end(), [](const SDisplayMode& a, const SDisplayMode& b) {
        return a.Width != b.Width ? a.Width < b.Width : a.Height < b.Height;
    });
    return !modes.Modes.empty();
}

// A size that is not positive asks the window again; without a window the old size stays.
void CRenderSystem::UpdateSizeDesktop(int width, int height) {
    if (width > 0 && height > 0) {
        desktopWidth_ = width;
        desktopHeight_ = height;
    } else if (window_) {
        desktopWidth_ = window_->GetDesktopWidth();
        desktopHeight_ = window_->GetDesktopHeight();
    }
}

void CRenderSystem::Set2DOrthoInfo(float width, float height) {
    if (width > 0 && height > 0) {
        orthoWidth_ = width;
        orthoHeight_ = height;
    }
}

void CRenderSystem::UpdateTempWideKoef(float koefX, float koefY) {
    // Zero or negative falls back to 1, which keeps later divisions by the coefficient valid.
    tempWideKoefX_ = koefX > 0 ? koefX : 1.0f;
    tempWideKoefY_ = koefY > 0 ? koefY : 1.0f;
}

void CRenderSystem::ReWide(const SDevInitParams& /*params*/) {
    wideKoefX_ = tempWideKoefX_;
    wideKoefY_ = tempWideKoefY_;
    // The fields of view are those of the 1024 x 768 picture whatever the
    // mode: the wide coefficients widen the view for the screen's shape, so
    // the scene is never squeezed.
    fovY_ = kBaseFovY;
    // Scaled through the tangent, since angles do not grow in proportion to width: tan(22.5
    // degrees) = 0.414, times 4/3 = 0.552, whose arctangent doubled is about 57.8 degrees, not 60.
    fovX_ = 2.0f * std::atan(std::tan(fovY_ * 0.5f) * kPictureAspect);
}

SClipRect CRenderSystem::GetPictureRect() const {
    // The interface spans 1024 x 768 units times the wide coefficients
    // across the whole back buffer, the picture in its middle.
    const float halfWidth = 0.5f / std::max(wideKoefX_, 1.0f);
    const float halfHeight = 0.5f / std::max(wideKoefY_, 1.0f);
    return SClipRect{0.5f - halfWidth, 0.5f - halfHeight, 0.5f + halfWidth, 0.5f + halfHeight};
}

bool CRenderSystem::ReadScreenshot(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (inFrame_) return backend_->ReadFrame(pixels, width, height);
    // After End there is a picture only if that frame was kept; otherwise the caller's outputs are
    // untouched.
    if (!lastFrameKept_) return false;
    pixels = lastFrame_;
    width = lastFrameWidth_;
    height = lastFrameHeight_;
    return true;
}

bool CRenderSystem::SaveScreenshot(const std::wstring& path) {
    SImage image;
    if (!ReadScreenshot(image.pixels, image.width, image.height)) {
        QRN_LOG_ERROR(L"No picture for the screenshot %s (%S backend).", path.c_str(),
                      backend_->Name());
        return false;
    }
    if (!WritePng(path, image)) {
        QRN_LOG_ERROR(L"Cannot write the screenshot %s.", path.c_str());
        return false;
    }
    return true;
}

}  // namespace qrncore
