/*
 * Turns the stored settings, the desktop's metrics and the list of display modes into the
 * parameters that the window, the render system and the interface use. The functions share the
 * globals below, so their order matters. UpdateDesktopMetrics comes first, because
 * ReadVideoSettings takes the desktop size as its default. FindGlobalMode then fills g_modeList,
 * FindBestFullscreenMode chooses a fallback from it, and InitRenderParams needs both to validate a
 * size. ApplyOrthoSize passes the resulting shape to the render system and the interface, before
 * the camera and the cursor are set up from it.
 */
#include "Shell/VideoSettings.h"

#include <algorithm>

#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameLight.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/MouseCursor.h"
#include "Shell/AppGlobals.h"

using qrncore::SDevInitParams;
using qrncore::SDisplayModeI;

SDevInitParams g_videoParams;
SDevInitParams g_pendingVideoParams;
SDevInitParams g_backupVideoParams;
SDisplayModeI g_modeList;
SBestMode g_bestFullscreenMode;
int g_desktopWidth = 0;
int g_desktopHeight = 0;
int g_savedDesktopWidth = 0;
int g_savedDesktopHeight = 0;
float g_densityX = 1.0f;
float g_densityY = 1.0f;
qrncore::SRect g_workArea;
float g_orthoWidth = 1024.0f;
float g_orthoHeight = 768.0f;
bool g_saveVideoSettings = true;

namespace {

// A usual window frame (side borders, caption) in 96-dpi pixels, for the
// time before the window exists and its real borders can be asked for.
constexpr int kFrameSide = 2 * (2 + 1);
constexpr int kFrameCaption = 23;

}  // namespace

// The values here match the initialisers above, so a global added there needs a line here too, or
// its old value survives a reset.
void ResetVideoGlobals() {
    g_videoParams = SDevInitParams();
    g_pendingVideoParams = SDevInitParams();
    g_backupVideoParams = SDevInitParams();
    g_modeList.Modes.clear();
    g_bestFullscreenMode = SBestMode();
    g_desktopWidth = g_desktopHeight = 0;
    g_savedDesktopWidth = g_savedDesktopHeight = 0;
    g_densityX = g_densityY = 1.0f;
    g_workArea = qrncore::SRect();
    g_orthoWidth = 1024.0f;
    g_orthoHeight = 768.0f;
    g_saveVideoSettings = true;
}

// The desktop metrics have to be read beforehand: a missing Width or Height key falls back to
// them, and before that they are 0. RefreshRate is not read; InitRenderParams takes it from the
// mode list.
void ReadVideoSettings() {
    std::wstring ini;
    GetIniPath(ini);
    g_videoParams = SDevInitParams();
    g_videoParams.Antialising = IniReadInt(ini, kIniSectionVideo, kIniKeyAntialising, kIniDefaultAntialising);
    g_videoParams.FullScreen = IniReadInt(ini, kIniSectionVideo, kIniKeyFullScreen, kIniDefaultFullScreen);
    g_videoParams.Width = IniReadInt(ini, kIniSectionVideo, kIniKeyWidth, g_desktopWidth);
    g_videoParams.Height = IniReadInt(ini, kIniSectionVideo, kIniKeyHeight, g_desktopHeight);
    g_videoParams.Wide = IniReadInt(ini, kIniSectionVideo, kIniKeyWide, kIniDefaultWide);
    g_videoParams.Valid = 1;
    g_videoParams.Format = qrncore::D3DFMT_X8R8G8B8;
    g_videoParams.Spare = 0;
}

void SetConfig() {
    if (!g_saveVideoSettings) return;
    std::wstring ini;
    GetIniPath(ini);
    // The batch object lives until the function returns, so it spans all six writes below.
    const CIniWriteBatch batch(ini);
    IniWriteInt(ini, kIniSectionVideo, kIniKeyAntialising, g_videoParams.Antialising);
    IniWriteInt(ini, kIniSectionVideo, kIniKeyFullScreen, g_videoParams.FullScreen);
    IniWriteInt(ini, kIniSectionVideo, kIniKeyWidth, g_videoParams.Width);
    IniWriteInt(ini, kIniSectionVideo, kIniKeyHeight, g_videoParams.Height);
    IniWriteInt(ini, kIniSectionVideo, kIniKeyRefreshRate, g_videoParams.RefreshRate);
    IniWriteInt(ini, kIniSectionVideo, kIniKeyWide, g_videoParams.Wide);
}

// The list is cleared before the render system is checked, so a failed call leaves no modes of an
// earlier search behind. The request carries g_videoParams.FullScreen, so the settings must be
// read first. Indices into the old list mean nothing after this call.
bool FindGlobalMode() {
    g_modeList.Modes.clear();
    if (!g_renderSys) return false;
    qrncore::SFindModeParams request;
    request.PushFormat(qrncore::D3DFMT_X8R8G8B8);
    request.Bits = 32;
    request.MinWidth = 800;
    request.MinHeight = 600;
    request.FullScreen = g_videoParams.FullScreen;
    request.AddStandardSizes = 1;
    request.FitDesktop = 1;
    return g_renderSys->FindMode(request, g_modeList);
}

void ResetBestMode() { g_bestFullscreenMode = SBestMode(); }

// The result is cleared first, so when neither size is found its Width stays 0, which is how
// InitRenderParams recognises that there is no fallback. If a size is listed twice, the later
// entry with refresh rates wins.
int FindBestFullscreenMode(const SDisplayModeI& modes, SBestMode& best) {
    best = SBestMode();
    SBestMode mode1024;
    SBestMode mode800;
    for (const qrncore::SDisplayMode& mode : modes.Modes) {
        // A mode without rates is passed over, because back() on an empty list is undefined.
        if (mode.RefreshRates.empty()) continue;
        // The last rate is taken as the highest, which relies on the rates being in ascending
        // order: from 60, 75 the candidate gets 75.
        const SBestMode candidate{mode.Width, mode.Height, mode.RefreshRates.back(),
                                  qrncore::D3DFMT_X8R8G8B8};
        if (mode.Width == 1024 && mode.Height == 768) mode1024 = candidate;
        if (mode.Width == 800 && mode.Height == 600) mode800 = candidate;
    }
    if (mode1024.Width != 0) {
        best = mode1024;
        return 1;
    }
    QRN_LOG_INFO(L"No find mode 1024 x 768.");
    if (mode800.Width != 0) {
        best = mode800;
        return 1;
    }
    QRN_LOG_INFO(L"No find mode 800 x 600.");
    return 0;
}

int FindBestFullscreenMode() { return FindBestFullscreenMode(g_modeList, g_bestFullscreenMode); }

// Both sides must match exactly, so 768 x 1024 does not find 1024 x 768. The index holds only
// until the list is filled again.
int FindModeIndex(const SDisplayModeI& modes, int width, int height) {
    for (int i = 0; i < modes.GetCount(); ++i) {
        if (modes[i].Width == width && modes[i].Height == height) return i;
    }
    return -1;
}

int FindModeIndex(int width, int height) { return FindModeIndex(g_modeList, width, height); }

// Both failures return before anything is written, so the caller's parameters are then unchanged.
// As an example, take an unlisted 1000 x 700 with a best mode of 1024 x 768 and a desktop of 1920
// x 1080: the fallback switches to full screen and picks 1024 x 768, then TakeDesktopSize makes it
// 1920 x 1080.
bool InitRenderParams(SDevInitParams& params) {
    int index = FindModeIndex(params.Width, params.Height);
    if (index == -1) {
        if (g_bestFullscreenMode.Width == 0) {
            QRN_LOG_ERROR(L"Init Render Params. No find video mode.");
            return false;
        }
        // The best mode is looked up again because it is stored as a size, not an index, and the
        // list may have been refilled since it was chosen.
        index = FindModeIndex(g_bestFullscreenMode.Width, g_bestFullscreenMode.Height);
        if (index == -1) {
            QRN_LOG_ERROR(L"Init Render Params. No find best fullscreen video mode.");
            return false;
        }
        params.FullScreen = 1;
        params.Wide = 1;
    } else if (!params.FullScreen && WindowDoesNotFit(params.Width, params.Height)) {
        // The size is a listed one but too large for a window. Only the flag changes here;
        // TakeDesktopSize below replaces the size if the desktop is known.
        params.FullScreen = 1;
    }
    const qrncore::SDisplayMode& mode = g_modeList[index];
    params.Width = mode.Width;
    params.Height = mode.Height;
    // A mode that lists no rates gets 60, so the field is filled in either case.
    params.RefreshRate = mode.RefreshRates.empty() ? 60 : mode.RefreshRates.back();
    // The size may now differ from the mode found above, so the rate is looked up again for the
    // desktop's size. If that size is not listed or has no rates, the rate of the first mode
    // stays.
    if (TakeDesktopSize(params)) {
        const int desktop = FindModeIndex(params.Width, params.Height);
        if (desktop >= 0 && !g_modeList[desktop].RefreshRates.empty())
            params.RefreshRate = g_modeList[desktop].RefreshRates.back();
    }
    return true;
}

bool TakeDesktopSize(SDevInitParams& params) {
    // A window made at another size would crop the picture, which full
    // screen lays out for the desktop.
    if (!params.FullScreen || g_desktopWidth <= 0 || g_desktopHeight <= 0) return false;
    params.Width = g_desktopWidth;
    params.Height = g_desktopHeight;
    return true;
}

// The comparison is strict, so a window that fills the work area exactly still fits. With a frame
// of 6 x 29 and a work area of 1920 x 1040, a 1024 x 768 client needs 1030 x 797 and fits, while
// 1920 x 1080 needs 1926 x 1109 and does not.
bool WindowDoesNotFit(int width, int height, const SWindowFrame& frame, const qrncore::SRect& workArea) {
    const long workWidth = workArea.right - workArea.left;
    const long workHeight = workArea.bottom - workArea.top;
    if (width > height) return width + frame.Width > workWidth || height + frame.Height > workHeight;
    return height + frame.Width > workWidth || width + frame.Height > workHeight;
}

SWindowFrame CurrentWindowFrame() {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (g_windowSys && g_windowSys->GetBorderSizes(left, top, right, bottom))
        return SWindowFrame{left + right, top + bottom};
    // Used without a window system or when it cannot give the borders. The products are cut to
    // whole pixels: at density 1.5 the width is 6 * 1.5 = 9 and the height 29 * 1.5 = 43.5, so 43.
    return SWindowFrame{static_cast<int>(kFrameSide * g_densityX),
                        static_cast<int>((kFrameSide + kFrameCaption) * g_densityY)};
}

bool WindowDoesNotFit(int width, int height) {
    return WindowDoesNotFit(width, height, CurrentWindowFrame(), g_workArea);
}

// Without a window system the earlier values stay as they are.
void UpdateDesktopMetrics(int) {
    if (!g_windowSys) return;
    g_desktopWidth = g_windowSys->GetDesktopWidth();
    g_desktopHeight = g_windowSys->GetDesktopHeight();
    g_densityX = std::max(1.0f, g_windowSys->GetDensityX());
    g_densityY = std::max(1.0f, g_windowSys->GetDensityY());
    g_workArea = g_windowSys->GetWorkArea();
    // An empty work area is replaced by the whole desktop. Otherwise WindowDoesNotFit would
    // compare against 0 and InitRenderParams would send every window to full screen.
    if (g_workArea.right <= g_workArea.left || g_workArea.bottom <= g_workArea.top)
        g_workArea = qrncore::SRect{0, 0, g_desktopWidth, g_desktopHeight};
}

void SaveDesktopSize() {
    g_savedDesktopWidth = g_desktopWidth;
    g_savedDesktopHeight = g_desktopHeight;
}

void RestoreDesktopMode() {}

// Only the orientation is compared, not the sizes: 1080 x 1920 against a saved 1920 x 1080 is
// rotated. A square size on either side never counts as rotated.
bool IsScreenRotated(int width, int height, int savedWidth, int savedHeight) {
    return (width < height && savedWidth > savedHeight) || (width > height && savedWidth < savedHeight);
}

// On a 1920 x 1080 screen the ratio is 1.778, so koefA becomes 1.778 / 1.333 = 1.333 and koefB
// stays 1. On 1280 x 1024 the ratio is 1.25, so koefB becomes 1.333 / 1.25 = 1.067 and koefA stays
// 1.
void ComputeWideKoef(int desktopWidth, int desktopHeight, const SDevInitParams& params, float& koefA,
                     float& koefB) {
    koefA = 1.0f;
    koefB = 1.0f;
    // The picture is drawn into the whole window: the desktop in full
    // screen (a desktop-sized window), the mode's size otherwise.
    const int screenWidth = params.FullScreen ? desktopWidth : params.Width;
    const int screenHeight = params.FullScreen ? desktopHeight : params.Height;
    if (screenWidth <= 0 || screenHeight <= 0 || params.Width <= 0 || params.Height <= 0) return;
    // Dividing the longer side by the shorter keeps the ratio at 1 or more, so a portrait screen
    // gets the same coefficients as the landscape one with its sides exchanged.
    const float screenRatio = static_cast<float>(std::max(screenWidth, screenHeight)) /
                              static_cast<float>(std::min(screenWidth, screenHeight));
    // The 1024 x 768 space keeps its shape: the wider (or taller) side of
    // the screen shows more around it, never a stretched picture.
    constexpr float kPictureRatio = 4.0f / 3.0f;
    if (screenRatio > kPictureRatio) {
        koefA = screenRatio / kPictureRatio;
    } else {
        koefB = kPictureRatio / screenRatio;
    }
}

// The size is the same for every screen; the screen's shape goes only into the coefficients.
// Without a render system the size is still set, but the coefficients are dropped.
void ComputeOrthoSize(float& width, float& height, const SDevInitParams& params) {
    width = 1024.0f;
    height = 768.0f;
    float koefA = 1.0f;
    float koefB = 1.0f;
    ComputeWideKoef(g_desktopWidth, g_desktopHeight, params, koefA, koefB);
    if (!g_renderSys) return;
    g_renderSys->UpdateTempWideKoef(koefA, koefB);
    // The sides are exchanged in a copy, so ReWide gets 1024 x 768 for a 768 x 1024 request while
    // the caller's parameters keep their orientation.
    SDevInitParams landscape = params;
    if (landscape.Width < landscape.Height) std::swap(landscape.Width, landscape.Height);
    g_renderSys->ReWide(landscape);
}

void CalculateInterfaceKoefs() { qrngame::CalculateInterfaceKoef(g_gameCore); }

// The interface coefficients are recomputed last, once the new size and wide coefficients are in
// place.
void ApplyOrthoSize(const SDevInitParams& params) {
    ComputeOrthoSize(g_orthoWidth, g_orthoHeight, params);
    if (g_renderSys) g_renderSys->Set2DOrthoInfo(g_orthoWidth, g_orthoHeight);
    CalculateInterfaceKoefs();
}

// The field of view and the wide coefficients are copied from the render system at this moment, so
// run this after ApplyOrthoSize, and again when they change.
int InitCamera() {
    if (!g_camera || !g_renderSys) return 0;
    g_camera->SetProjectionType(qrngame::CCamera::kPerspective);
    g_camera->SetFov(g_renderSys->GetFovX(), g_renderSys->GetFovY());
    g_camera->SetWideKoef(g_renderSys->GetWideKoefX(), g_renderSys->GetWideKoefY());
    g_camera->SetFarDistance(1110.0f);
    g_camera->SetNearDistance(0.1f);
    // The camera stands at y = 1010 and looks straight down, so the far distance of 1110 reaches
    // to y = -100 and the plane y = 0 lies inside the view.
    g_camera->SetPosition({0.0f, 1010.0f, 0.0f});
    g_camera->SetDirection({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    // The camera is updated before its matrices are read, so that they reflect the values set
    // above.
    g_camera->Update(0.0f, nullptr);
    g_renderSys->SetTransform(qrncore::D3DTS_VIEW, g_camera->GetViewMatrix());
    g_renderSys->SetTransform(qrncore::D3DTS_PROJECTION, g_camera->GetProjectionMatrix(1));
    return 1;
}

bool InitLight() {
    if (!g_gameLight) return false;
    g_gameLight->Init(L"Light");
    g_gameLight->SetType(qrngame::kLightDirectional);
    g_gameLight->SetDiffuse(1.0f, 1.0f, 1.0f, 1.0f);
    g_gameLight->SetAmbient(0.0f, 0.0f, 0.0f, 1.0f);
    g_gameLight->SetSpecular(1.0f, 1.0f, 1.0f, 1.0f);
    g_gameLight->SetDirection({0.0f, -1.0f, 0.0f});
    g_gameLight->SetRange(1000.0f);
    g_gameLight->SetAttenuation(1.0f, 0.0f, 0.0f);
    g_gameLight->SetEnable(1);
    // The light's own ambient part is black; the even base brightness comes from this render
    // state, 254 of 255 in each channel.
    if (g_renderSys) g_renderSys->SetRenderState(qrncore::D3DRS_AMBIENT, 0xFEFEFEFEu);
    return true;
}

// A missing cursor object and a failed load end the same way, with one logged error and false.
// ApplyOrthoSize should have run before, since the start position is half the orthographic size:
// (512, 384) for 1024 x 768.
bool InitCursor() {
    if (!g_mouseCursor || !g_mouseCursor->Load(L"Data\\Cursors\\Cursors.xml")) {
        QRN_LOG_ERROR(L"Load info for mouse cursor.");
        return false;
    }
    // The cursor lives in the interface space: its centre is the screen's.
    g_mouseCursor->SetPosition({g_orthoWidth * 0.5f, g_orthoHeight * 0.5f});
    g_mouseCursor->SetVisible(1);
    g_mouseCursor->SetWindowsCursor(1);
    g_mouseCursor->UpdateVisibleSysCursor();
    return true;
}

// The result tells whether a created window exists, not whether it was raised: a minimised window
// with restore 0 is left alone and still gives true.
bool ActivateExistingWindow(qrncore::CWindowSystem* window, int restore) {
    if (!window || !window->IsCreated()) return false;
    if (window->IsMinimized() && !restore) return true;
    window->BringToFront();
    return true;
}
