#include "Shell/RunGame.h"

#include <csignal>
#include <cstdio>
#include <ctime>

#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Common/AppSettingKeys.h"
#include "Shell/Game.h"
#include "Shell/GameApp.h"
#include "Common/GameRandom.h"
#include "Common/GameSeed.h"
#include "Shell/LoadProgress.h"
#include "QRNCore/DisplayLoss.h"
#include "QRNCore/Log.h"
#include "QRNCore/QuitSignals.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/SingleInstance.h"
#include "QRNCore/SystemFolders.h"
#include "QRNCore/Timer.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNSound/SoundLog.h"
#include "QRNVideoPlayer/VideoLog.h"
#include "Save/UserList.h"
#include "Shell/SaveFolder.h"
#include "Shell/ShellObjects.h"
#include "Shell/VideoSettings.h"

namespace {

const wchar_t* const kConfigFile = L"DataLoc\\config.xml";
constexpr int kStartFailed = 1;

// The working folder: the one given, else the current one when the
// configuration is reachable from it, else the executable's.
bool ChooseDataFolder(const std::wstring& wanted) {
    if (!wanted.empty()) return qrncore::SetCurrentFolder(wanted);
    if (qrncore::IsFileReadable(kConfigFile)) return true;
    const std::wstring exeFolder = qrncore::GetExecutableFolder();
    return !exeFolder.empty() && qrncore::SetCurrentFolder(exeFolder);
}

// A headless core's clock stands still unless moved: without a test moving
// it, it follows the real time so the game runs at its real pace.
std::function<void(GameApp&)> RealTimeForHeadless() {
    auto realClock = std::make_shared<qrncore::CMonotonicClock>();
    auto last = std::make_shared<double>(realClock->Now());
    return [realClock, last](GameApp&) {
        const double now = realClock->Now();
        if (g_gameCore) g_gameCore->AdvanceTime(now - *last);
        *last = now;
    };
}

void CloseLogs() {
    qrnvideo::ReleaseDebugSystemVideo();
    qrnsound::ReleaseDebugSystemSound();
    qrncore::ReleaseDebugSystem();
}

// The display is gone for good: only saving is still possible.
void SaveWithoutDisplay() {
    if (g_gameApp && g_gameApp->game) g_gameApp->game->SaveWithoutDisplay();
    QRN_LOG_INFO(L"Quit: the display was lost.");
    CloseLogs();
}


}  // namespace

void RequestQuit() { qrncore::SetQuitSignal(SIGTERM); }
bool IsQuitRequested() { return qrncore::GetQuitSignal() != 0; }
void ResetQuitRequest() { qrncore::SetQuitSignal(0); }

int RunGame(const SRunOptions& options) {
    // Pinning the main thread to one processor is not needed: the clock is
    // monotonic on every processor.
    g_loading = 1;
    ResetGlobals();

    const std::wstring startFolder = qrncore::GetCurrentFolder();
    if (!ChooseDataFolder(options.dataFolder))
        QRN_LOG_WARNING(L"The data folder cannot be entered; staying in %s.", startFolder.c_str());
    g_workDir = qrncore::GetCurrentFolder();

    const bool configLoaded = ConfigApp.Load(kConfigFile);

    const std::wstring saveBase = options.saveBase.empty() ? qrncore::GetUserDataFolder() : options.saveBase;
    // A save folder that may not be used ends nothing: the game plays on
    // without saving (no lock, logs or settings file), and the player is told.
    SSaveFailure saveRefusal;
    const bool saveFolderUsable = CreateSaveFolder(saveBase, ConfigApp.SaveDir, kConfigFile, g_saveDir, saveRefusal);
    if (!saveFolderUsable) g_saveDir.clear();

    // One copy per save folder, decided before any log or settings file of
    // the running copy is touched.
    qrncore::CSingleInstance instance;
    const qrncore::CSingleInstance::Result lock =
        saveFolderUsable ? instance.Acquire(g_saveDir, g_appName) : qrncore::CSingleInstance::Result::Failed;
    switch (lock) {
    case qrncore::CSingleInstance::Result::AlreadyRunning:
        instance.SendRaiseRequest();
        // Said on the terminal: an exit without a word looks like a failure.
        std::fprintf(stdout, "%s is already running; its window was brought to the front.\n",
                     qrncore::WideToUtf8(g_appName).c_str());
        std::fflush(stdout);
        if (!options.dataFolder.empty()) qrncore::SetCurrentFolder(startFolder);
        return 0;
    case qrncore::CSingleInstance::Result::Failed:
        if (saveFolderUsable) QRN_LOG_WARNING(L"No single-instance lock in %s; going on without it.", g_saveDir.c_str());
        break;
    case qrncore::CSingleInstance::Result::Acquired:
        break;
    }

    // Without a save folder the logs have no file: their errors and
    // warnings go to standard error only.
    if (saveFolderUsable) {
        qrncore::InitDebugSystem(g_saveDir, L"log.html");
        qrnsound::InitDebugSystemSound(g_saveDir, L"soundlog.html");
        qrnvideo::InitDebugSystemVideo(g_saveDir, L"videolog.html");
    }
    QRN_LOG_INFO(L"WinMain. Beg.");
    // Another copy without the lock could be in the middle of a save.
    if (lock == qrncore::CSingleInstance::Result::Acquired) RemoveInterruptedSaves(g_saveDir, kIniFileName);
    if (!configLoaded)
        QRN_LOG_ERROR(L"Load config %s: missing or not a configuration. Going on without packs, search folders, "
                      L"render-settings files, fonts or texts; start-up fails if the data needs them.",
                      kConfigFile);
    QRN_LOG_INFO(L"Developer aids %s (AMBERHARBOR_DEBUG=1 switches them on).", ConfigApp.IsDebug() ? L"on" : L"off");
    qrncore::SetDisplayLostHandler(SaveWithoutDisplay);

    // While the game loads the frame loop's turns do not run: the loading
    // screen's steps move a headless clock (following the real time when no
    // test moves it), and a quit asked by the system aborts the loading as
    // a closed window does.
    const auto followRealTime = RealTimeForHeadless();
    const bool testMovesTime = options.onTurn || options.onLoadStep;
    CreateEngineObjects(options.backend, [&options, followRealTime, testMovesTime] {
        if (options.onLoadStep) options.onLoadStep();
        if (!testMovesTime && g_gameApp && g_gameCore && g_gameCore->IsHeadless()) followRealTime(*g_gameApp);
        if (IsQuitRequested() && g_loadProgress) g_loadProgress->SetAbort();
    });

    g_saveVideoSettings = !g_gameCore->IsHeadless();
    if (options.headlessDesktop && g_windowSys) {
        g_windowSys->SetHeadlessDesktop(*options.headlessDesktop);
        if (g_renderSys) g_renderSys->UpdateSizeDesktop(0, 0);
    }

    const uint32_t seed = ChooseGameSeed(options.seed.value_or(static_cast<uint32_t>(std::time(nullptr))));
    SeedGameRand(seed);
    QRN_LOG_INFO(L"Random seed %u.", seed);
    g_fpsTime = 0.0f;
    g_frameCount = 0;

    g_gameApp = new GameApp();
    QRN_LOG_INFO(L"New App. OK.");
    g_gameApp->waitFrameTimer = options.waitFrameTimer ? 1 : 0;
    g_gameApp->hooks.onTurn = options.onTurn;
    if (!g_gameApp->hooks.onTurn && g_gameCore->IsHeadless()) g_gameApp->hooks.onTurn = followRealTime;
    g_gameApp->hooks.quitRequested = IsQuitRequested;
    g_gameApp->hooks.playsWhileInactive = options.playsWhileInactive;
    if (instance.IsOwner()) g_gameApp->hooks.instance = &instance;

    int status = 0;
    if (g_gameApp->Init(kIniFileName)) {
        if (g_gameApp->InitGame()) {
            if (!saveFolderUsable && g_userList) g_userList->RefuseSaving(saveRefusal);
            // The player closing the window while the game loads is an
            // ordinary end, not a failure.
            if (!g_gameApp->Run() && !(g_loadProgress && g_loadProgress->IsAbort())) status = kStartFailed;
        } else {
            QRN_LOG_ERROR(L"Init game!!!");
            // A close during the first loading step is the player's end.
            if (!(g_loadProgress && g_loadProgress->IsAbort())) status = kStartFailed;
        }
        g_gameApp->ReleaseGame();
    } else {
        QRN_LOG_ERROR(L"Init game app!!!");
        status = kStartFailed;
    }

    g_gameApp->Destroy();
    delete g_gameApp;
    g_gameApp = nullptr;
    QRN_LOG_INFO(L"WinApp. OK.");

    RestoreDesktopMode();
    g_saveVideoSettings = true;
    CloseLogs();
    instance.Release();
    if (!options.dataFolder.empty()) qrncore::SetCurrentFolder(startFolder);
    return status;
}
