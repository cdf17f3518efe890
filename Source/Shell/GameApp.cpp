/*
 * Brings up the window, renderer, input, sound and video, runs the frame loop around the game
 * object and takes it all down again. Each active turn of the loop measures the time, updates the
 * game, then draws it or carries out a display change. Between turns it pumps window messages,
 * whose handler pauses, resumes, closes or releases the game. Display changes are requested
 * through a global and answered through another, which the game can read in its next update. Init
 * has to succeed before the loop starts, since the loop uses the window and renderer it created.
 */
#include "Shell/GameApp.h"

#include <chrono>
#include <memory>
#include <thread>

#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Common/AppSetting.h"
#include "Shell/FrameTimer.h"
#include "Shell/Game.h"
#include "Shell/GameStates.h"
#include "Interface/ExtrasMenu.h"
#include "Shell/LoadProgress.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/QuitSignals.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/SingleInstance.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameLight.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "QRNVideoPlayer/VideoPlayer.h"
#include "Shell/ShellObjects.h"
#include "Shell/VideoSettings.h"

GameApp* g_gameApp = nullptr;

namespace {

// Longest step the game is given, in seconds. A frame that took 0.2 s advances the game by 0.05 s,
// so a hitch slows it down instead of making it jump.
constexpr float kMaxFrameTime = 0.05f;
constexpr int kVkF1 = 112;
constexpr int kVkF = 70;
constexpr int kVkP = 80;

// A wallpaper the extras asked for while the game ran full screen is set
// when the game loses the focus or ends.
void ApplyPendingWallpaper() {
    // An empty path means that nothing is waiting.
    if (g_pendingWallpaper.empty()) return;
    const std::wstring path = g_pendingWallpaper;
    SetDesktopWallpaper(path, 0, 1);
}

}  // namespace

GameApp::GameApp() {
    QRN_LOG_INFO(L"GameApp Constructor");
    game = new CGame();
    QRN_LOG_INFO(L"New Game Ok.");
    // Paired with the Stop in Destroy; the loop waits on this timer only while waitFrameTimer is
    // 1.
    g_frameTimer.Start(60);
    UpdateDesktopMetrics(0);
    // Taken before this program opens its window. The saved size is what later desktop sizes are
    // compared with to detect a rotated screen.
    SaveDesktopSize();
}

GameApp::~GameApp() {
    // Both ReleaseNoWindow and ReleaseApp delete the game and set the pointer to null, in which
    // case this delete does nothing.
    delete game;
    game = nullptr;
}

// ---------------------------------------------------------------------------
// Start-up

int GameApp::Init(const std::wstring& iniName) {
    QRN_LOG_INFO(L"Init. Beg");
    if (!ConfigApp.MountFileSystem(g_fileSystem)) {
        QRN_LOG_ERROR(L"Init FileSystem from ConfigApp.");
        return 0;
    }
    g_iniName = iniName;
    QRN_LOG_INFO(L"Read info for ini. Beg");
    ReadVideoSettings();
    QRN_LOG_INFO(L"Read info for ini. OK.");
    if (!FindGlobalMode()) {
        QRN_LOG_ERROR(L"Find global mode.");
        return 0;
    }
    ResetBestMode();
    FindBestFullscreenMode();
    if (!InitRenderParams(g_videoParams)) {
        QRN_LOG_ERROR(L"No init render params.");
        return 0;
    }
    QRN_LOG_INFO(L"FindMode. OK.");
    SetConfig();
    // Runs left to right and stops at the first failure. The order matters: the renderer and the
    // input both need the window handle that InitWindow creates. InitSound and InitVideo return 1
    // in every case, so they do not stop the start-up.
    if (!InitTextManager() || !InitWindow() || !InitRender() || !InitInput() || !InitSound() ||
        !InitVideo())
        return 0;
    // The result is ignored on purpose of the flow: without the label the game runs on and shows
    // no frame count.
    LoadFpsLabel();
    QRN_LOG_INFO(L"Init. OK.");
    if (!g_loadProgress || !g_loadProgress->Init()) {
        QRN_LOG_ERROR(L"Init load progress");
        return 0;
    }
    QRN_LOG_INFO(L"Init Load Progress. OK.");
    return 1;
}

int GameApp::InitTextManager() {
    // A missing text manager counts as success; InitWindow then titles the window with g_appName.
    if (!g_textManager) return 1;
    g_textManager->Release();
    if (!ConfigApp.InitText(g_textManager)) {
        QRN_LOG_ERROR(L"Init TextManager from ConfigApp");
        return 0;
    }
    return 1;
}

int GameApp::InitWindow() {
    std::wstring title;
    if (g_textManager) {
        title = g_textManager->GetText(L"window_app_name");
        title = g_textManager->GetText(L"window_app_name_CE");
    }
    if (title.empty()) title = g_appName;
    // A second start never gets here: the single-instance lock sent it away
    // before it touched anything.
    g_windowSys->UpdateSizeDesktop(0);
    if (!g_windowSys->Init(title, L"QRN Class name", 101, g_videoParams.Width, g_videoParams.Height,
                          g_videoParams.FullScreen,
                          [this](qrncore::CWindowSystem& window, qrncore::EWindowMessage message, int param) {
                              // The handler captures this object's pointer, so the object has to
                              // outlive every message the window can still deliver.
                              return WindowProc(window, message, param);
                          },
                          nullptr)) {
        QRN_LOG_ERROR(L"Init window.");
        return 0;
    }
    g_windowSys->ShowCursor(false);
    QRN_LOG_INFO(L"Init window [OK].");
    return 1;
}

int GameApp::InitRender() {
    ComputeOrthoSize(g_orthoWidth, g_orthoHeight, g_videoParams);
    g_renderSys->Set2DOrthoInfo(g_orthoWidth, g_orthoHeight);
    // The renderer's calls report failure with a negative value, while the window, input and file
    // system calls report it with zero. Keep the two kinds of test apart when changing this chain.
    if (g_renderSys->Init(g_windowSys->GetHWND(), g_videoParams) < 0) {
        QRN_LOG_ERROR(L"Init render.");
        return 0;
    }
    SetConfig();
    g_renderSys->SetZEnable(0);
    // Scenes and their effects reach past the 1024 x 768 picture; the bands
    // a wider or taller screen shows beside it stay black.
    g_renderSys->SetClipToPicture(true);
    if (g_renderSys->LoadSetingsFromXml(L"BaseSetings.xml", 1) < 0) {
        QRN_LOG_ERROR(L"Init render setings.");
        return 0;
    }
    CalculateInterfaceKoefs();
    if (!ConfigApp.InitRender(g_renderSys, g_gameCore->GetFontManager())) {
        QRN_LOG_ERROR(L"Init RenderSystem from ConfigApp");
        return 0;
    }
    g_renderSys->AddInfoBuffer(0, 322, 1, 30196080);
    g_renderSys->AddInfoBuffer(0, 258, 1, 10058904);
    g_renderSys->AddInfoBuffer(0, 18, 1, 24191160);
    g_renderSys->AddInfoBuffer(0, 256, 1, 9029904);
    g_renderSys->AddInfoBuffer(0, 64, 1, 288000);
    g_wideBack = new qrngame::CStaticObject3D(g_gameCore);
    // A missing model is not fatal. The pointer goes back to null, which CGame::Render tests
    // before drawing it, whereas a failure of the light or the cursor below ends the start-up.
    if (g_wideBack->LoadModel(L"obrezka_screen.qrnm", 0, 15, 0)) {
        g_wideBack->SetPosition3D(0.0f, 490.0f, 0.0f);
    } else {
        QRN_LOG_ERROR(L"Load Wide Back model.");
        delete g_wideBack;
        g_wideBack = nullptr;
    }
    if (!InitLight()) {
        QRN_LOG_ERROR(L"Init light.");
        return 0;
    }
    if (!InitCursor()) {
        QRN_LOG_ERROR(L"init mouse cursor.");
        return 0;
    }
    InitCamera();
    QRN_LOG_INFO(L"Init render [OK].");
    return 1;
}

int GameApp::InitInput() {
    if (!g_inputSys->Init(g_windowSys->GetHWND())) {
        QRN_LOG_ERROR(L"Init input.");
        return 0;
    }
    if (!g_inputSys->Acquire()) {
        QRN_LOG_ERROR(L"Acquire input.");
        return 0;
    }
    QRN_LOG_INFO(L"Init input [OK].");
    return 1;
}

int GameApp::InitSound() {
    // Without sound the game still runs.
    if (g_soundSys->Init(4) == 0) QRN_LOG_ERROR(L"Init sound.");
    for (int group = 0; group < 4; ++group) g_soundSys->SetGroupVolume(group, 1.0f);
    QRN_LOG_INFO(L"Init sound [OK].");
    return 1;
}

int GameApp::InitVideo() {
    if (g_videoPlayer) {
        // The player is given the address of the sound system's own mixer, which is why the sound
        // is set up first. Without a sound system it gets null.
        g_videoPlayer->Init(g_soundSys ? &g_soundSys->GetMixer() : nullptr);
        g_videoPlayer->SetDefaultVolumeIndex(0);
        for (int channel : {0, 2, 1, 3}) g_videoPlayer->SetVolume(channel, 1.0f);
    }
    QRN_LOG_INFO(L"Init video [OK].");
    return 1;
}

int GameApp::InitGame() {
    if (g_inputSys) g_inputSys->Update();
    // The constructor already made a game, so this creates one only after a release has set the
    // pointer to null.
    if (!game) game = new CGame();
    if (!game->Init()) {
        QRN_LOG_ERROR(L"Init game.");
        return 0;
    }
    QRN_LOG_INFO(L"Game init [OK].");
    // Restarts the time measurement, so the time spent initialising does not count as part of a
    // frame.
    ZeroTimer();
    return 1;
}

// ---------------------------------------------------------------------------
// Frames-per-second label ("Data/fps.xml"): shown only while showFps is 1.

int GameApp::LoadFpsLabel() {
    // Switched off first, so every failure below leaves the counter hidden and no label behind.
    // Calling this again is possible because the old label is deleted before the new one is made.
    showFps = 0;
    DeleteFpsLabel();
    TiXmlDocument doc;
    const TiXmlElement* element = nullptr;
    // The element belongs to doc and is valid only until this function returns, so the label has
    // to be loaded from it here.
    if (LoadXmlDocument(doc, L"Data/fps.xml")) element = FirstChildElementUpper(doc.RootElement(), "Label");
    fpsLabel = new qrngame::CGUILabel(g_gameCore, nullptr);
    if (!element || fpsLabel->Load(const_cast<TiXmlElement*>(element), 3) < 0) {
        QRN_LOG_ERROR(L"Load info label fps.");
        DeleteFpsLabel();
        return 0;
    }
    // With the developer aids on, the counter starts shown (F1 + F toggles it).
    showFps = ConfigApp.IsDebug() ? 1 : 0;
    return 1;
}

void GameApp::DeleteFpsLabel() {
    delete fpsLabel;
    fpsLabel = nullptr;
}

void GameApp::ShowFps(int count) {
    fpsCount = count;
    // The text is refreshed only while the counter is shown. After it is switched on, the label
    // keeps its old text until the next full second has been counted.
    if (showFps == 1 && fpsLabel) fpsLabel->SetText(count);
}

void GameApp::RenderFps() {
    if (showFps == 1 && fpsLabel) fpsLabel->Render();
}

void GameApp::ReInitFps() {
    if (fpsLabel) fpsLabel->ReInit();
}

// ---------------------------------------------------------------------------
// Frame loop

int GameApp::Run() {
    if (!game || !game->StartGame()) {
        QRN_LOG_ERROR(L"Start game.");
        return 0;
    }
    QRN_LOG_INFO(L"Start game [OK].");
    // From here a close message goes to the game instead of aborting the loading, and a paint
    // message may draw a frame.
    g_loading = 0;
    const double loopStart = GetTotalTime();
    // A local object whose destructor writes the summary, so each way out of the function from
    // here on logs it, early returns included.
    struct SLoopReport {
        const GameApp& app;
        double start;
        ~SLoopReport() {
            QRN_LOG_INFO(L"Frame loop: %i frames in %.1f s.", app.framesRun_, app.GetTotalTime() - start);
        }
    } report{*this, loopStart};
    if (g_windowSys->PeekMessageWindow() == qrncore::PUMP_QUIT) {
        ZeroTimer();
        return 1;
    }
    for (;;) {
        if (hooks.onTurn) hooks.onTurn(*this);
        if (!RunsFrames()) {
            // Idle time must not reach the first active frame.
            ZeroTimer();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ShowSystemCursor();
        } else {
            if (waitFrameTimer == 1) g_frameTimer.Wait();
            float dt = GetElapsedTime();
            // A fixed step replaces the measured time, so updates no longer depend on how fast the
            // machine runs. The cap below still applies to it.
            if (fixedFrameTime > 0.0f) dt = fixedFrameTime;
            // Added before the cap, so the frame counter works with the full frame time even when
            // the game is given less.
            g_fpsTime += dt;
            if (dt > kMaxFrameTime) dt = kMaxFrameTime;
            frameTime = dt;
            ++framesRun_;
            ++g_frameCount;
            // A loop rather than a single test, because one frame can last longer than a second:
            // 2.5 s runs it twice and leaves 0.5 s for the next count.
            while (g_fpsTime >= 1.0f) {
                g_fpsTime -= 1.0f;
                ShowFps(g_frameCount);
                g_frameCount = 0;
            }
            if (g_inputSys) g_inputSys->Update();
            // Every video advances here, once per frame, by the frame time.
            if (g_videoPlayer) g_videoPlayer->Update(dt);
            if (g_soundSys) g_soundSys->Update(dt);
            if (g_windowSys)
                g_windowSys->CorrectSizeWindow(g_videoParams.Width, g_videoParams.Height,
                                              g_videoParams.FullScreen);
            if (!UpdateFrame(dt)) break;
            // Reset only after the update has had its chance to read the last answer, and before
            // CarryOutDisplayChange may write a new one.
            g_displayChangeResult = kDisplayChangeDone;
            // While a display change is pending the frame is not drawn. As CGame::Render also
            // applies the requested game state, that state change waits for the next drawn frame
            // too.
            if (g_displayChangeRequest == kDisplayChangeNone && !RenderFrame(dt)) break;
            if (!CarryOutDisplayChange()) break;
        }
        // Outside the branch above, so quit signals and calls for the window are answered even
        // while no frames run.
        ServiceRequests();
        if (g_windowSys->PeekMessageWindow() == qrncore::PUMP_QUIT) {
            ZeroTimer();
            // Returns past the closing steps below, which serve a loop that ended by a break and
            // whose window still has to be told to close.
            return 1;
        }
    }
    ApplyPendingWallpaper();
    if (g_closing == 0) {
        // Set before the close message is sent, so WindowProc neither logs a second quit reason
        // nor passes the close on to the game. The pump that follows gives the message a chance to
        // be handled before the function returns.
        g_closing = 1;
        if (g_windowSys) {
            g_windowSys->SendCloseMessage();
            g_windowSys->PeekMessageWindow();
            g_windowSys->ShowCursor(true);
        }
    }
    return 1;
}

void GameApp::LogQuitReason(const wchar_t* reason) {
    // The first reason is the one: the close that follows a signal or the
    // game's own end is part of the same quit.
    if (quitReasonLogged_) return;
    quitReasonLogged_ = true;
    QRN_LOG_INFO(L"Quit: %s.", reason);
}

void GameApp::ServiceRequests() {
    // A later start is asked after every 15 turns (a quarter of a second at
    // most): each ask is a system call, and an idle menu spends its time in
    // little else than its frames and its sleep.
    constexpr int kTurnsPerRaisePoll = 15;
    if (--turnsToRaisePoll_ <= 0) {
        turnsToRaisePoll_ = kTurnsPerRaisePoll;
        if (hooks.instance && hooks.instance->PollRaiseRequest()) {
            QRN_LOG_INFO(L"Another start asked for the window.");
            ActivateExistingWindow(g_windowSys, 1);
        }
    }
    if (!quitSignalHandled_ && hooks.quitRequested && hooks.quitRequested()) {
        // The same orderly quit as closing the window, so progress is saved.
        quitSignalHandled_ = true;
        QRN_LOG_INFO(L"Quit requested by the system.");
        LogQuitReason(qrncore::QuitSignalName(qrncore::GetQuitSignal()));
        if (g_windowSys) g_windowSys->SendCloseMessage();
    }
}

void GameApp::ShowSystemCursor() {
    if (g_windowSys) g_windowSys->ShowCursor(true);
}

// Returns false only when the program has to end. A failed apply is reported as
// kDisplayChangeFailed, so the game flow can ask for a revert; a revert that fails has nothing
// left to fall back on and ends the loop.
bool GameApp::CarryOutDisplayChange() {
    const int request = g_displayChangeRequest;
    if (request == kDisplayChangeInterfaceOnly) {
        g_displayChangeRequest = kDisplayChangeNone;
        ApplyOrthoSize(g_pendingVideoParams);
        return true;
    }
    if (request != kDisplayChangeApply && request != kDisplayChangeRevert) return true;

    std::wstring ini;
    GetIniPath(ini);  // makes sure the settings file exists
    // These three fields are not part of the requested change, so they are carried over from the
    // live parameters before the pending ones are checked.
    g_pendingVideoParams.Valid = g_videoParams.Valid;
    g_pendingVideoParams.Antialising = g_videoParams.Antialising;
    g_pendingVideoParams.Spare = g_videoParams.Spare;
    const wchar_t* const renderFailure =
        request == kDisplayChangeRevert ? L"mRenderSys re ReInit." : L"mRenderSys ReInit.";
    if (!InitRenderParams(g_pendingVideoParams)) {
        QRN_LOG_ERROR(L"%s", renderFailure);
        if (request == kDisplayChangeRevert) return false;
        g_displayChangeResult = kDisplayChangeFailed;
    } else {
        // Read before the renderer is rebuilt, since afterwards it reports the new mode. The test
        // below needs both to notice a change from full screen to a window, after which the
        // desktop is measured again and its mode restored.
        const bool wasFullScreen = g_renderSys->IsFullScreen();
        ComputeOrthoSize(g_orthoWidth, g_orthoHeight, g_pendingVideoParams);
        g_renderSys->Set2DOrthoInfo(g_orthoWidth, g_orthoHeight);
        if (!g_windowSys->ReInit(g_pendingVideoParams.Width, g_pendingVideoParams.Height,
                                g_pendingVideoParams.FullScreen, 1, nullptr)) {
            QRN_LOG_ERROR(L"mWindowSys ReInit.");
            return false;
        }
        if (g_renderSys->ReInit(g_windowSys->GetHWND(), g_pendingVideoParams, 1) < 0) {
            QRN_LOG_ERROR(L"%s", renderFailure);
            if (request == kDisplayChangeRevert) return false;
            g_displayChangeResult = kDisplayChangeFailed;
        } else {
            CalculateInterfaceKoefs();
            ReInitFps();
            if (wasFullScreen && !g_renderSys->IsFullScreen()) {
                g_windowSys->UpdateSizeDesktop(0);
                g_renderSys->UpdateSizeDesktop(0, 0);
                UpdateDesktopMetrics(0);
                RestoreDesktopMode();
            }
        }
    }
    if (request == kDisplayChangeRevert) g_displayChangeResult = kDisplayChangeReverted;
    // Cleared after a failed apply as well, so the same change is not tried again on every turn.
    g_displayChangeRequest = kDisplayChangeNone;
    return true;
}

int GameApp::UpdateFrame(float dt) {
    // A lost device skips the whole game update but returns 1, so the loop goes on to RenderFrame,
    // where the device can be recovered.
    if (!g_renderSys || g_renderSys->IsDeviceLost()) return 1;
    if (IsActive()) DebugKeys();
    if (!game) return 1;
    if (!game->Update(dt)) {
        // The game's own end is a normal quit, not an error.
        if (g_gameState == kGameStateQuit) {
            QRN_LOG_INFO(L"Game quit.");
            LogQuitReason(L"chosen in the game");
        } else {
            QRN_LOG_ERROR(L"Update game.");
        }
        return 0;
    }
    return 1;
}

void GameApp::ResetDevice() {
    // A device that needs a reset gets one; the program never ends over it.
    QRN_LOG_INFO(L"RenderFrame. Device reset.");
    if (g_renderSys->ReInit(g_windowSys->GetHWND(), g_videoParams, 1) < 0) {
        QRN_LOG_ERROR(L"RenderFrame. Device reset failed; trying again next frame.");
        return;
    }
    // The interface factors are recomputed once the renderer has its new size and before the label
    // and the game's windows are initialised again.
    CalculateInterfaceKoefs();
    ReInitFps();
    if (game && !game->ReInit()) QRN_LOG_ERROR(L"RenderFrame. ReInit Game!!!");
    InitCamera();
}

int GameApp::RenderFrame(float) {
    if (!g_renderSys) return 1;
    const long level = g_renderSys->TestCooperativeLevel();
    if (level < 0) {
        // Any other failure means the device cannot be reset yet. The frame is skipped and the
        // loop tries again next turn.
        if (level != qrncore::D3DERR_DEVICENOTRESET) return 1;
        g_windowSys->UpdateSizeDesktop(0);
        const int width = g_windowSys->GetDesktopWidth();
        const int height = g_windowSys->GetDesktopHeight();
        QRN_LOG_INFO(L"RenderFrame. w = %i h = %i wb = %i hb = %i", width, height, g_savedDesktopWidth,
                     g_savedDesktopHeight);
        const bool rotated = IsScreenRotated(width, height, g_savedDesktopWidth, g_savedDesktopHeight);
        // A rotated desktop under a full-screen game needs a new mode, not just a reset, so
        // CorrectDisplay takes over. Nothing is drawn in this call; the next one starts again with
        // the device test.
        if (rotated && g_videoParams.FullScreen) {
            g_windowSys->UpdateSizeDesktop(1);
            g_renderSys->UpdateSizeDesktop(0, 0);
            UpdateDesktopMetrics(1);
            if (!CorrectDisplay()) QRN_LOG_ERROR(L"RenderFrame. Correct display failed.");
            return 1;
        }
        ResetDevice();
        return 1;
    }
    if (g_renderSys->Clear() < 0 || g_renderSys->Begin() < 0) return 1;
    if (game) {
        if (!game->Render()) {
            QRN_LOG_ERROR(L"Render game.");
            // Begin has succeeded by now, so End is called on this way out as well.
            g_renderSys->End();
            return 0;
        }
        g_renderSys->SetZEnable(0);
    }
    // Drawn last and before End, so the counter lies on top of the game's picture.
    RenderFps();
    g_renderSys->End();
    return 1;
}

void GameApp::DebugKeys() {
    if (!ConfigApp.IsDebug() || !g_inputSys) return;
    if (!g_inputSys->IsVKey(kVkF1, 2)) return;
    if (g_inputSys->IsVKey(kVkF, 1)) showFps = showFps ? 0 : 1;
    if (g_inputSys->IsVKey(kVkP, 1)) waitFrameTimer = waitFrameTimer ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Window procedure and activation

bool GameApp::WindowProc(qrncore::CWindowSystem&, qrncore::EWindowMessage message, int param) {
    switch (message) {
    case qrncore::WINMSG_DESTROY:
        ReleaseNoWindow();
        return true;
    case qrncore::WINMSG_SIZE:
        minimized = param != 0 ? 1 : 0;
        OnActivate();
        return true;
    case qrncore::WINMSG_CLOSE:
        if (g_closing == 0)
            LogQuitReason(g_windowSys && g_windowSys->IsLost() ? L"the window was lost" : L"the window was closed");
        if (g_loading == 1) {
            // Loading cannot stop half-way: the loading screen's next step
            // reports the abort and start-up ends.
            if (g_loadProgress) g_loadProgress->SetAbort();
            return false;
        }
        if (g_closing == 0 && IsActive() && game) game->OnClose();
        return true;
    case qrncore::WINMSG_SETTINGCHANGE:
        // While the application is inactive, a changed desktop is simply recorded as the new
        // normal size. An active window reacts only to a rotation, and an active full-screen game
        // does nothing here, because RenderFrame looks for the rotation itself.
        if (!IsActive()) {
            g_windowSys->UpdateSizeDesktop(0);
            if (g_renderSys) g_renderSys->UpdateSizeDesktop(0, 0);
            UpdateDesktopMetrics(0);
            SaveDesktopSize();
        } else if (!g_videoParams.FullScreen) {
            g_windowSys->UpdateSizeDesktop(1);
            if (IsScreenRotated(g_windowSys->GetDesktopWidth(), g_windowSys->GetDesktopHeight(),
                                g_savedDesktopWidth, g_savedDesktopHeight)) {
                if (g_renderSys) g_renderSys->UpdateSizeDesktop(0, 0);
                UpdateDesktopMetrics(1);
                SaveDesktopSize();
                CorrectDisplay();
            }
        }
        return true;
    case qrncore::WINMSG_ACTIVATEAPP:
        active = param != 0 ? 1 : 0;
        OnActivate();
        return true;
    case qrncore::WINMSG_PAINT:
        // Draws only when the loop does not, so an idle window still gets its picture back when it
        // is uncovered. Loading and closing are left out, as the game may be incomplete then.
        if (g_loading == 0 && !RunsFrames() && g_closing == 0) RenderFrame(0.0f);
        return true;
    }
    return true;
}

// Input is cleared when the application goes inactive (the window system
// has already let every key go), never when it comes back: the click that
// gives the window its focus often arrives just before the focus itself,
// and it is the player's first click on the title screen.
void GameApp::OnActivate() {
    if (hooks.playsWhileInactive && IsActive() != scriptSawActive_) {
        // Nothing pauses: the script's waits count frames that must go on.
        scriptSawActive_ = IsActive();
        if (!scriptSawActive_) QRN_LOG_INFO(L"The window is inactive; the play script goes on.");
    }
    const int effective = RunsFrames() ? 1 : 0;
    // Size and activation messages can both report the same change, so only a real change of the
    // effective state goes further. Without this test sound and video could be paused or resumed
    // twice.
    if (effective == lastActive) return;
    lastActive = effective;
    QRN_LOG_INFO(L"Activate. Active = %i", active);
    if (effective) {
        Activate();
    } else {
        ApplyPendingWallpaper();
        Deactivate();
        ShowSystemCursor();
    }
}

int GameApp::Deactivate() {
    if (g_inputSys) g_inputSys->ClearAllState();
    if (g_soundSys) g_soundSys->PauseAll();
    if (g_videoPlayer) g_videoPlayer->Frozen();
    if (game) game->Deactivate();
    // OpenGL keeps its device: nothing to mark for a reset.
    return 1;
}

int GameApp::Activate() {
    if (g_soundSys) g_soundSys->UnPauseAll();
    if (g_videoPlayer) g_videoPlayer->UnFrozen();
    // The desktop may have changed while the application was away, so the display is corrected
    // before the game sets up its camera again.
    CorrectDisplay();
    if (game) game->Activate();
    return 1;
}

int GameApp::CorrectDisplay() {
    QRN_LOG_INFO(L"Begin Correct Display setings");
    QRN_LOG_INFO(L"Begin correct. w = %i h = %i", g_savedDesktopWidth, g_savedDesktopHeight);
    bool full = false;
    if (g_renderSys && g_renderSys->IsInit()) {
        ResetBestMode();
        const int targetWidth = g_renderSys->GetWidth();
        const int targetHeight = g_renderSys->GetHeight();
        if (g_videoParams.FullScreen) {
            const bool landscapeDesktop = g_desktopWidth > g_desktopHeight;
            // True when the picture's orientation contradicts the desktop's. On a 1920 x 1080
            // desktop a 768 x 1024 target gives 768 < 1024 and needs the full rebuild, while 1024
            // x 768 does not.
            full = landscapeDesktop ? targetWidth < targetHeight : targetWidth > targetHeight;
        } else {
            full = WindowDoesNotFit(g_videoParams.Width, g_videoParams.Height);
        }
    }
    // The light path: the size still fits, so only the interface space, the saved settings and the
    // camera are refreshed, without touching the window or the device. It is also taken while the
    // renderer is not initialised.
    if (!full) {
        ApplyOrthoSize(g_videoParams);
        SetConfig();
        InitCamera();
        QRN_LOG_INFO(L"End Correct Display setings");
        return 1;
    }
    QRN_LOG_INFO(L"Correct Display setings all");
    // The best mode was cleared above and is not searched again: the live
    // size must be in the mode list.
    if (!InitRenderParams(g_videoParams)) {
        QRN_LOG_ERROR(L"Correct Display InitRenderParams.");
        return 0;
    }
    ComputeOrthoSize(g_orthoWidth, g_orthoHeight, g_videoParams);
    g_renderSys->Set2DOrthoInfo(g_orthoWidth, g_orthoHeight);
    // Unlike in CarryOutDisplayChange, a failure here is logged and the remaining steps still run,
    // so the loop goes on with whatever could be set up.
    if (!g_windowSys->ReInit(g_videoParams.Width, g_videoParams.Height, g_videoParams.FullScreen, 0,
                            nullptr)) {
        QRN_LOG_ERROR(L"Correct Display mWindowSys ReInit.");
    }
    if (g_renderSys->ReInit(g_windowSys->GetHWND(), g_videoParams, 1) < 0) {
        QRN_LOG_ERROR(L"Correct Display mRenderSys ReInit.");
    }
    CalculateInterfaceKoefs();
    ReInitFps();
    if (game) {
        if (!game->ReInit()) QRN_LOG_ERROR(L"Correct Display ReInit Game!!!");
        InitCamera();
        // The mode the desktop forced is the player's now, so choosing the
        // player again does not start a display change.
        StoreVideoInCurrentPlayer(g_videoParams);
    }
    SetConfig();
    QRN_LOG_INFO(L"End Correct Display setings");
    return 1;
}

// ---------------------------------------------------------------------------
// Release

void GameApp::ReleaseNoWindow() {
    QRN_LOG_INFO(L"Release No Window Beg.");
    // Only the destruction of our window gets here, once.
    if (releasingNoWindow_ || !g_windowSys) return;
    releasingNoWindow_ = true;
    std::wstring ini;
    // The game's keys and the video keys go to the settings file in one write.
    auto settings = std::make_unique<CIniWriteBatch>(GetIniPath(ini));
    if (game) {
        if (!game->Release()) QRN_LOG_ERROR(L"Delete game.");
        delete game;
        game = nullptr;
        QRN_LOG_INFO(L"Game Release OK.");
    }
    DeleteFpsLabel();
    SetConfig();
    // Ends the batch by hand, once both the game's keys and those of SetConfig are in it and
    // before the shell objects and engine services go.
    settings.reset();
    QRN_LOG_INFO(L"SetConfig OK.");
    DeleteShellObjects();
    ReleaseEngineServices();
}

void GameApp::ReleaseGame() {
    // Releases the game's contents but keeps the object. ReleaseApp deletes the game without
    // calling Release, so this has to run before Destroy if the game is to be saved, unless the
    // destroy message has already released it.
    if (!game) return;
    QRN_LOG_INFO(L"Game Release Beg.");
    if (!game->Release()) QRN_LOG_ERROR(L"Delete game.");
    QRN_LOG_INFO(L"Game Release OK.");
}

void GameApp::Destroy() {
    ReleaseApp();
    // Stopped after the release, matching the Start in the constructor.
    g_frameTimer.Stop();
}

void GameApp::ReleaseApp() {
    QRN_LOG_INFO(L"App Release Beg.");
    if (game) {
        // Reached with a game only if ReleaseNoWindow did not run, since that sets the pointer to
        // null.
        delete game;
        game = nullptr;
        QRN_LOG_INFO(L"Game Release OK.");
    }
    DeleteFpsLabel();
    SetConfig();
    QRN_LOG_INFO(L"SetConfig OK.");
    // What the destroy message released is null by now and skipped.
    ReleaseEngineObjects(ECoreRelease::Destroy);
}
