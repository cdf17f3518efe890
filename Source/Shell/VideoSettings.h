// Video settings and display modes: the live, pending and backup video
// parameters, the display-mode list and the best full-screen mode, the
// desktop metrics, the choice of a valid mode, the interface's orthographic
// size and wide coefficients, and the camera, light and cursor set-up.
//
// Full screen is a desktop-sized window, whatever size game.ini names; the
// real display mode is never changed, so there is never a desktop mode to
// put back.
#pragma once

#include "QRNCore/RenderTypes.h"

namespace qrncore {
class CWindowSystem;
}

// The best full-screen mode (all 0 when none).
struct SBestMode {
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
    int Format = 0;
};

// The window's frame around its client area, in pixels.
struct SWindowFrame {
    int Width = 0;   // left + right border
    int Height = 0;  // caption + top + bottom border
};

// The live parameters the window and the render system run with.
extern qrncore::SDevInitParams g_videoParams;
// The parameters of a requested display change.
extern qrncore::SDevInitParams g_pendingVideoParams;
// The parameters before the last display change: the target of a revert.
extern qrncore::SDevInitParams g_backupVideoParams;
extern qrncore::SDisplayModeI g_modeList;
extern SBestMode g_bestFullscreenMode;
// The desktop as last read, and the copy saved at start and after changes.
extern int g_desktopWidth;
extern int g_desktopHeight;
extern int g_savedDesktopWidth;
extern int g_savedDesktopHeight;
// Logical pixels per inch / 96, at least 1.
extern float g_densityX;
extern float g_densityY;
// The desktop without panels and docks.
extern qrncore::SRect g_workArea;
// The interface's orthographic size (always 1024 x 768).
extern float g_orthoWidth;
extern float g_orthoHeight;
// Whether SetConfig writes game.ini's [Video] keys (true). A run without a
// display turns it off: it knows no real screen, and a later start in a
// window would take the made-up one's size.
extern bool g_saveVideoSettings;

void ResetVideoGlobals();

// Reads the [Video] keys of game.ini into g_videoParams: Antialising (0),
// FullScreen (1), Width and Height (the desktop size), Wide (1).
void ReadVideoSettings();
// Writes the [Video] keys from g_videoParams; nothing while
// g_saveVideoSettings is off.
void SetConfig();

// The display modes (32 bits, at least 800 x 600, no larger than the
// desktop) into g_modeList; false when none.
bool FindGlobalMode();
void ResetBestMode();
// 1024 x 768, else 800 x 600, with its highest refresh rate; 0 when neither
// is offered.
int FindBestFullscreenMode();
int FindBestFullscreenMode(const qrncore::SDisplayModeI& modes, SBestMode& best);
// The first mode of exactly that size, -1 when none.
int FindModeIndex(int width, int height);
int FindModeIndex(const qrncore::SDisplayModeI& modes, int width, int height);

// Makes the parameters valid against the mode list: an unknown size takes
// the best full-screen mode (full screen, wide); a window that does not fit
// the work area goes full screen; full screen takes the desktop's size (when
// the desktop is known); the refresh rate is the mode's highest.
bool InitRenderParams(qrncore::SDevInitParams& params);

// Full screen is a desktop-sized window whatever size was asked for (the
// display mode is never changed): the full-screen parameters take the
// desktop's size. False, nothing changed, when windowed or the desktop is
// unknown.
bool TakeDesktopSize(qrncore::SDevInitParams& params);

// Whether a window with that client size, plus its frame, exceeds the work
// area. Portrait and square sizes are tested with the sides exchanged.
bool WindowDoesNotFit(int width, int height);
bool WindowDoesNotFit(int width, int height, const SWindowFrame& frame,
                      const qrncore::SRect& workArea);
// The window's frame: the real borders once the window exists, else a
// usual frame scaled by the pixel density.
SWindowFrame CurrentWindowFrame();

// Re-reads the desktop's size, density and work area from the window system.
// The rotated flag is accepted for the callers' sake: the desktop is read as
// it now stands either way.
void UpdateDesktopMetrics(int rotated);
void SaveDesktopSize();
// Nothing to do: the display mode is never changed.
void RestoreDesktopMode();
// True when a landscape desktop meets a portrait size of the same screen or
// the other way round (the screen was rotated since the size was saved).
bool IsScreenRotated(int width, int height, int savedWidth, int savedHeight);

// The wide coefficients that fit the 1024 x 768 space, its shape kept, into
// the window: the desktop in full screen, the mode's size windowed. One is
// above 1 on a screen wider (or taller) than 4:3; both stay 1 on a 4:3
// screen or when any side is 0 (no correction rather than a division by
// zero).
void ComputeWideKoef(int desktopWidth, int desktopHeight, const qrncore::SDevInitParams& params,
                     float& koefA, float& koefB);
// The orthographic size (1024 x 768) and the wide coefficients for the
// parameters, handed to the render system (UpdateTempWideKoef, ReWide).
void ComputeOrthoSize(float& width, float& height, const qrncore::SDevInitParams& params);
// ComputeOrthoSize, Set2DOrthoInfo and the interface coefficients.
void ApplyOrthoSize(const qrncore::SDevInitParams& params);
// Recomputes the interface's coefficients after the orthographic size
// changed.
void CalculateInterfaceKoefs();

int InitCamera();
bool InitLight();
bool InitCursor();

// Brings the running window to the front (a second start asked for it).
bool ActivateExistingWindow(qrncore::CWindowSystem* window, int restore);
