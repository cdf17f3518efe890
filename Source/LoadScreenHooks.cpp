/*
 * Builds the set of callbacks a load screen drives while the game loads. The callbacks capture no
 * engine object: they read the globals at each call, so the set can be made before the window, the
 * cursor or the renderer exists. The display callback compares the current desktop size with the
 * saved one and swaps the saved sides when the screen was turned.
 */
#include "LoadScreenHooks.h"

#include <utility>

#include "AppGlobals.h"
#include "GameApp.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "VideoSettings.h"

namespace {

void SwapSavedDesktopSize() {
    std::swap(g_savedDesktopWidth, g_savedDesktopHeight);
    if (mWindowSys) mWindowSys->UpdateSizeDesktop(1);
}

}  // namespace

// Answers 0 when there was nothing to correct, 1 after a correction and -1 when CorrectDisplay
// failed.
int CorrectRotatedDisplayWhileLoading() {
    if (!g_gameApp || !mWindowSys) return 0;
    mWindowSys->UpdateSizeDesktop(0);
    const int width = mWindowSys->GetDesktopWidth();
    const int height = mWindowSys->GetDesktopHeight();
    QRN_LOG_INFO(L"LoadProgres. w = %i h = %i wb = %i hb = %i", width, height, g_savedDesktopWidth,
                 g_savedDesktopHeight);
    if (!IsScreenRotated(width, height, g_savedDesktopWidth, g_savedDesktopHeight)) return 0;
    QRN_LOG_INFO(L"LoadProgres. Correct display");
    SwapSavedDesktopSize();
    if (g_gameApp->CorrectDisplay()) return 1;
    // A second swap undoes the first: 1080 x 1920 goes back to 1920 x 1080.
    SwapSavedDesktopSize();
    return -1;
}

SLoadProgressShell MakeLoadScreenHooks(std::function<void()> onStep) {
    SLoadProgressShell shell;
    shell.isAppActive = [] { return g_gameApp && g_gameApp->IsActive() == 1; };
    shell.prepareCursor = [onStep = std::move(onStep)] {
        // Runs before the cursor test, so the step is reported even without a cursor.
        if (onStep) onStep();
        if (!mMouseCursor) return;
        mMouseCursor->SetWindowsCursor(1);
        mMouseCursor->SetCursor(L"cur_def", 0);
        mMouseCursor->SetVisible(1);
        mMouseCursor->UpdatePosition();
    };
    shell.updateCursor = [](float dt) {
        if (mMouseCursor) mMouseCursor->Update(dt);
    };
    shell.setupCamera = [] { InitCamera(); };
    shell.correctRotatedDisplay = CorrectRotatedDisplayWhileLoading;
    shell.drawWideBack = [] {
        if (mWideBack && mRenderSys && mRenderSys->IsFullScreen()) mWideBack->Render();
    };
    return shell;
}
