/*
 * Builds the engine core and the shell's helper objects, publishes them through globals, and takes
 * them down again. Creation starts with the core because the helpers are constructed with it;
 * release deletes the helpers first, while the core still exists. ReleaseEngineObjects does the
 * whole teardown, whereas ReleaseEngineServices lets go of the services one at a time and leaves
 * the core object and the helpers alone.
 */
#include "Shell/ShellObjects.h"

#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameLight.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "Shell/AppGlobals.h"
#include "Shell/LoadProgress.h"
#include "Shell/LoadScreenHooks.h"
#include "Shell/VideoSettings.h"

namespace {

// Takes the pointer by reference so the global itself becomes null; a repeated call then deletes
// null, which does nothing.
template <class T>
void DeleteGlobal(T*& object) {
    delete object;
    object = nullptr;
}

}  // namespace

// Keeps the service globals in step with the core: a null core sets them all to null.
void TakeEngineServices(qrngame::CGameCore* core) {
    g_gameCore = core;
    g_windowSys = core ? core->GetWindow() : nullptr;
    g_inputSys = core ? core->GetInput() : nullptr;
    g_renderSys = core ? core->GetRender() : nullptr;
    g_soundSys = core ? core->GetSound() : nullptr;
    g_animModelManager = core ? core->GetAnimModelManager() : nullptr;
    g_textManager = core ? core->GetTextManager() : nullptr;
    g_videoPlayer = core ? core->GetVideoPlayer() : nullptr;
    g_particleStateManager = core ? core->GetParticleStateManager() : nullptr;
    g_fileSystem = core ? core->GetFileSystem() : nullptr;
}

void CreateEngineObjects(qrncore::EPlatformBackend backend, std::function<void()> onLoadStep) {
    TakeEngineServices(new qrngame::CGameCore(backend));
    g_loadProgress = new CLoadProgress(g_gameCore);
    g_loadProgress->SetShell(MakeLoadScreenHooks(std::move(onLoadStep)));
    g_gameLight = new qrngame::CGameLight(g_gameCore);
    g_mouseCursor = new qrngame::CMouseCursor(g_gameCore);
    g_camera = new qrngame::CCamera(g_gameCore);
}

void DeleteShellObjects() {
    DeleteGlobal(g_wideBack);
    QRN_LOG_INFO(L"WideBack Release OK.");
    DeleteGlobal(g_camera);
    DeleteGlobal(g_mouseCursor);
    DeleteGlobal(g_gameLight);
    // Input is only unacquired here; its pointer stays set for the later release steps.
    if (g_inputSys) g_inputSys->Unacquire();
    if (g_loadProgress) g_loadProgress->Release();
    DeleteGlobal(g_loadProgress);
    QRN_LOG_INFO(L"LoadProgress Release OK.");
}

// The pointer of a released service is cleared at once, so a second call skips it.
void ReleaseEngineServices() {
    if (g_inputSys) g_inputSys->Release();
    g_inputSys = nullptr;
    if (g_renderSys) {
        g_renderSys->AddLogInfoForBuffers();
        // The mode list is handed back through the render system, so this must come before its
        // release.
        g_renderSys->ReleaseMode(g_modeList);
    }
    QRN_LOG_INFO(L"InputSys Release OK.");
    if (g_renderSys) g_renderSys->Release();
    g_renderSys = nullptr;
    QRN_LOG_INFO(L"RenderSys Release OK.");
    g_videoPlayer = nullptr;  // the game core deletes it before the sound system
    if (g_soundSys) g_soundSys->Release();
    g_soundSys = nullptr;
    QRN_LOG_INFO(L"SoundSys Release OK.");
    // The window itself is being destroyed by the caller of this message.
    QRN_LOG_INFO(L"WindowSys Release OK.");
    if (g_textManager) g_textManager->Release();
    g_textManager = nullptr;
    QRN_LOG_INFO(L"TextManager Release OK.");
    if (g_fileSystem) g_fileSystem->Release();
    g_fileSystem = nullptr;
    QRN_LOG_INFO(L"FileSystem Release OK.");
}

void ReleaseEngineObjects(ECoreRelease core) {
    DeleteShellObjects();
    if (g_renderSys) {
        g_renderSys->AddLogInfoForBuffers();
        g_renderSys->ReleaseMode(g_modeList);
        QRN_LOG_INFO(L"AddLogInfoForBuffers OK.");
    }
    // With another value the core object is not deleted here, though the shell objects are already
    // gone and ClearEnginePointers still runs.
    if (g_gameCore && core == ECoreRelease::Destroy) {
        g_gameCore->Destroy();
        delete g_gameCore;
        QRN_LOG_INFO(L"GameCore Release OK.");
    }
    ClearEnginePointers();
}
