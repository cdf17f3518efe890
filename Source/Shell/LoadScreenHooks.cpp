/*
 * Builds the callbacks through which the loading screen reaches the application's globals. The
 * activity, cursor and wide-back hooks look their objects up at each call, so a null one just
 * gives false or no action. The rotation hook is polled while the device waits for a reset, and
 * its result decides whether that wait goes on.
 */
#include "Shell/LoadScreenHooks.h"

#include <utility>

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/AppGlobals.h"
#include "Shell/GameApp.h"
#include "Shell/VideoSettings.h"

namespace {

// Its own inverse: 1920 x 1080 becomes 1080 x 1920, and a second call restores it.
void SwapSavedDesktopSize() {
    std::swap(g_savedDesktopWidth, g_savedDesktopHeight);
    if (g_windowSys) g_windowSys->UpdateSizeDesktop(1);
}

}  // namespace

int CorrectRotatedDisplayWhileLoading() {
    if (!g_gameApp || !g_windowSys) return 0;
    g_windowSys->UpdateSizeDesktop(0);
    const int width = g_windowSys->GetDesktopWidth();
    const int height = g_windowSys->GetDesktopHeight();
    QRN_LOG_INFO(L"LoadProgres. w = %i h = %i wb = %i hb = %i", width, height, g_savedDesktopWidth,
                 g_savedDesktopHeight);
    if (!IsScreenRotated(width, height, g_savedDesktopWidth, g_savedDesktopHeight)) return 0;
    QRN_LOG_INFO(L"LoadProgres. Correct display");
    SwapSavedDesktopSize();
    if (g_gameApp->CorrectDisplay()) return 1;
    // Without this undo the next try would compare against the swapped size, find no rotation and
    // end the wait uncorrected.
    SwapSavedDesktopSize();
    return -1;
}

SLoadProgressShell MakeLoadScreenHooks(std::function<void()> onStep) {
    SLoadProgressShell shell;
    // A play script plays on while the window is inactive: so does the logo.
    shell.isAppActive = [] { return g_gameApp && g_gameApp->RunsFrames(); };
    shell.prepareCursor = [onStep = std::move(onStep)] {
        // Runs even without a cursor, and before Step tests the abort flag, so an abort set here
        // stops that same step.
        if (onStep) onStep();
        if (!g_mouseCursor) return;
        g_mouseCursor->SetWindowsCursor(1);
        g_mouseCursor->SetCursor(L"cur_def", 0);
        g_mouseCursor->SetVisible(1);
        g_mouseCursor->UpdatePosition();
    };
    shell.updateCursor = [](float dt) {
        if (g_mouseCursor) g_mouseCursor->Update(dt);
    };
    shell.setupCamera = [] { InitCamera(); };
    shell.correctRotatedDisplay = CorrectRotatedDisplayWhileLoading;
    shell.drawWideBack = [] {
        if (g_wideBack && g_renderSys && g_renderSys->IsFullScreen()) g_wideBack->Render();
    };
    return shell;
}
