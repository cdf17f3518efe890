#include "RunGame.h"

#include <csignal>
#include <ctime>
#include <unistd.h>

#include "AppConfig.h"
#include "AppGlobals.h"
#include "AppSettingKeys.h"
#include "GameApp.h"
#include "GameRandom.h"
#include "LoadProgress.h"
#include "LoadScreenHooks.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/SingleInstance.h"
#include "QRNCore/Timer.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameLight.h"
#include "QRNGame/MouseCursor.h"
#include "QRNSound/SoundLog.h"
#include "QRNVideoPlayer/VideoLog.h"
#include "SaveFolder.h"
#include "VideoSettings.h"

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;

const wchar_t* const kConfigFile = L"DataLoc\\config.xml";
constexpr int kStartFailed = 1;

std::wstring CurrentFolder() {
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return qrncore::WidePath(buffer.c_str());
}

bool ChangeFolder(const std::wstring& folder) { return ::chdir(qrncore::NativePath(folder).c_str()) == 0; }

// The folder of the running executable, from /proc/self/exe.
std::wstring ExecutableFolder() {
    std::string buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    buffer.resize(static_cast<size_t>(length));
    const size_t slash = buffer.rfind('/');
    if (slash == std::string::npos) return {};
    buffer.resize(slash == 0 ? 1 : slash);
    return qrncore::WidePath(buffer.c_str());
}

// The working folder: the one given, else the current one when the
// configuration is reachable from it, else the executable's.
bool ChooseDataFolder(const std::wstring& wanted) {
    if (!wanted.empty()) return ChangeFolder(wanted);
    if (::access(qrncore::NativePath(kConfigFile).c_str(), R_OK) == 0) return true;
    const std::wstring exeFolder = ExecutableFolder();
    return !exeFolder.empty() && ChangeFolder(exeFolder);
}

void CreateEngineObjects(qrncore::EPlatformBackend backend, std::function<void()> onLoadStep) {
    mGameCore = new qrngame::CGameCore(backend);
    mWindowSys = mGameCore->GetWindow();
    mInputSys = mGameCore->GetInput();
    mRenderSys = mGameCore->GetRender();
    mSoundSys = mGameCore->GetSound();
    mTextManager = mGameCore->GetTextManager();
    mFileSystem = mGameCore->GetFileSystem();
    mLoadProgress = new CLoadProgress(mGameCore);
    mLoadProgress->SetShell(MakeLoadScreenHooks(std::move(onLoadStep)));
    mGameLight = new qrngame::CGameLight(mGameCore);
    mMouseCursor = new qrngame::CMouseCursor(mGameCore);
    mCamera = new qrngame::CCamera(mGameCore);
}

// A headless core's clock stands still unless moved: without a test moving
// it, it follows the real time so the game runs at its real pace.
std::function<void(GameApp&)> RealTimeForHeadless() {
    auto realClock = std::make_shared<qrncore::CMonotonicClock>();
    auto last = std::make_shared<double>(realClock->Now());
    return [realClock, last](GameApp&) {
        const double now = realClock->Now();
        if (mGameCore) mGameCore->AdvanceTime(now - *last);
        *last = now;
    };
}

void CloseLogs() {
    qrnvideo::ReleaseDebugSystemVideo();
    qrnsound::ReleaseDebugSystemSound();
    qrncore::ReleaseDebugSystem();
}

}  // namespace

void RequestQuit() { g_quitSignal = 1; }
bool IsQuitRequested() { return g_quitSignal != 0; }
void ResetQuitRequest() { g_quitSignal = 0; }

int RunGame(const SRunOptions& options) {
    // Pinning the main thread to one processor is not needed: the clock is
    // monotonic on every processor.
    g_loading = 1;
    ResetGlobals();

    const std::wstring startFolder = CurrentFolder();
    if (!ChooseDataFolder(options.dataFolder))
        QRN_LOG_WARNING(L"The data folder cannot be entered; staying in %s.", startFolder.c_str());
    g_workDir = CurrentFolder();

    const bool configLoaded = ConfigApp.Load(kConfigFile);

    const std::wstring saveBase = options.saveBase.empty() ? UserDataFolder() : options.saveBase;
    if (!CreateSaveFolder(saveBase, ConfigApp.SaveDir, g_saveDir)) {
        if (!options.dataFolder.empty()) ChangeFolder(startFolder);
        return kStartFailed;
    }

    // One copy per save folder, decided before any log or settings file of
    // the running copy is touched.
    qrncore::CSingleInstance instance;
    const qrncore::CSingleInstance::Result lock = instance.Acquire(g_saveDir, g_appName);
    switch (lock) {
    case qrncore::CSingleInstance::Result::AlreadyRunning:
        instance.SendRaiseRequest();
        if (!options.dataFolder.empty()) ChangeFolder(startFolder);
        return 0;
    case qrncore::CSingleInstance::Result::Failed:
        QRN_LOG_WARNING(L"No single-instance lock in %s; going on without it.", g_saveDir.c_str());
        break;
    case qrncore::CSingleInstance::Result::Acquired:
        break;
    }

    qrncore::InitDebugSystem(g_saveDir, L"log.html");
    qrnsound::InitDebugSystemSound(g_saveDir, L"soundlog.html");
    qrnvideo::InitDebugSystemVideo(g_saveDir, L"videolog.html");
    QRN_LOG_INFO(L"WinMain. Beg.");
    // Another copy without the lock could be in the middle of a save.
    if (lock == qrncore::CSingleInstance::Result::Acquired) RemoveInterruptedSaves(g_saveDir, kIniFileName);
    if (!configLoaded)
        QRN_LOG_ERROR(L"Load config %s: missing or not a configuration. Going on without packs, search folders, "
                      L"render-settings files, fonts or texts; start-up fails if the data needs them.",
                      kConfigFile);

    // While the game loads the frame loop's turns do not run: the loading
    // screen's steps move a headless clock (following the real time when no
    // test moves it), and a quit asked by the system aborts the loading as
    // a closed window does.
    const auto followRealTime = RealTimeForHeadless();
    const bool testMovesTime = options.onTurn || options.onLoadStep;
    CreateEngineObjects(options.backend, [&options, followRealTime, testMovesTime] {
        if (options.onLoadStep) options.onLoadStep();
        if (!testMovesTime && g_gameApp && mGameCore && mGameCore->IsHeadless()) followRealTime(*g_gameApp);
        if (IsQuitRequested() && mLoadProgress) mLoadProgress->SetAbort();
    });

    SeedGameRand(static_cast<uint32_t>(std::time(nullptr)));
    g_fpsTime = 0.0f;
    g_frameCount = 0;

    g_gameApp = new GameApp();
    QRN_LOG_INFO(L"New App. OK.");
    g_gameApp->waitFrameTimer = options.waitFrameTimer ? 1 : 0;
    g_gameApp->hooks.onTurn = options.onTurn;
    if (!g_gameApp->hooks.onTurn && mGameCore->IsHeadless()) g_gameApp->hooks.onTurn = followRealTime;
    g_gameApp->hooks.quitRequested = IsQuitRequested;
    if (instance.IsOwner()) g_gameApp->hooks.instance = &instance;

    int status = 0;
    if (g_gameApp->Init(kIniFileName)) {
        if (g_gameApp->InitGame()) {
            // The player closing the window while the game loads is an
            // ordinary end, not a failure.
            if (!g_gameApp->Run() && !(mLoadProgress && mLoadProgress->IsAbort())) status = kStartFailed;
        } else {
            QRN_LOG_ERROR(L"Init game!!!");
            status = kStartFailed;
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
    CloseLogs();
    instance.Release();
    if (!options.dataFolder.empty()) ChangeFolder(startFolder);
    return status;
}
