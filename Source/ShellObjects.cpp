/*
 * Creates and tears down the game core and the objects the shell builds on it, all kept in shared
 * globals. CreateEngineObjects takes the services of a new core first, then builds the load
 * progress, light, cursor and camera from that core. ReleaseEngineObjects goes the other way: the
 * shell's objects go while the service pointers are still set, then the mode list, and the core
 * last.
 */
#include "ShellObjects.h"

#include "AppGlobals.h"
#include "LoadProgress.h"
#include "LoadScreenHooks.h"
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
#include "VideoSettings.h"

namespace {

// Takes the pointer by reference so that the global itself becomes null; a second call then
// deletes null, which does nothing.
template <class T>
void DeleteGlobal(T*& object) {
    delete object;
    object = nullptr;
}

}  // namespace

// The services are borrowed from the core, so nothing is deleted here; a null core sets each of
// these pointers to null.
void TakeEngineServices(qrngame::CGameCore* core) {
    mGameCore = core;
    mWindowSys = core ? core->GetWindow() : nullptr;
    mInputSys = core ? core->GetInput() : nullptr;
    mRenderSys = core ? core->GetRender() : nullptr;
    mSoundSys = core ? core->GetSound() : nullptr;
    mAnimModelManager = core ? core->GetAnimModelManager() : nullptr;
    mTextManager = core ? core->GetTextManager() : nullptr;
    mVideoPlayer = core ? core->GetVideoPlayer() : nullptr;
    mParticleStateManager = core ? core->GetParticleStateManager() : nullptr;
    mFileSystem = core ? core->GetFileSystem() : nullptr;
}

void CreateEngineObjects(qrncore::EPlatformBackend backend, std::function<void()> onLoadStep) {
    // The globals must be filled first, because the constructors below are given mGameCore.
    TakeEngineServices(new qrngame::CGameCore(backend));
    mLoadProgress = new CLoadProgress(mGameCore);
    mLoadProgress->SetShell(MakeLoadScreenHooks(std::move(onLoadStep)));
    mGameLight = new qrngame::CGameLight(mGameCore);
    mMouseCursor = new qrngame::CMouseCursor(mGameCore);
    mCamera = new qrngame::CCamera(mGameCore);
}

void DeleteShellObjects() {
    DeleteGlobal(mWideBack);
    QRN_LOG_INFO(L"WideBack Release OK.");
    DeleteGlobal(mCamera);
    DeleteGlobal(mMouseCursor);
    DeleteGlobal(mGameLight);
    // Needs mInputSys still set: once ReleaseEngineServices has nulled it, this call is skipped.
    if (mInputSys) mInputSys->Unacquire();
    if (mLoadProgress) mLoadProgress->Release();
    DeleteGlobal(mLoadProgress);
    QRN_LOG_INFO(L"LoadProgress Release OK.");
}

void ReleaseEngineServices() {
    if (mInputSys) mInputSys->Release();
    mInputSys = nullptr;
    if (mRenderSys) {
        mRenderSys->AddLogInfoForBuffers();
        // Goes through the render system, so it has to come before that system is released and
        // nulled.
        mRenderSys->ReleaseMode(g_modeList);
    }
    QRN_LOG_INFO(L"InputSys Release OK.");
    if (mRenderSys) mRenderSys->Release();
    mRenderSys = nullptr;
    QRN_LOG_INFO(L"RenderSys Release OK.");
    mVideoPlayer = nullptr;  // the game core deletes it before the sound system
    if (mSoundSys) mSoundSys->Release();
    mSoundSys = nullptr;
    QRN_LOG_INFO(L"SoundSys Release OK.");
    // The window itself is being destroyed by the caller of this message.
    QRN_LOG_INFO(L"WindowSys Release OK.");
    if (mTextManager) mTextManager->Release();
    mTextManager = nullptr;
    QRN_LOG_INFO(L"TextManager Release OK.");
    if (mFileSystem) mFileSystem->Release();
    mFileSystem = nullptr;
    QRN_LOG_INFO(L"FileSystem Release OK.");
}

void ReleaseEngineObjects(ECoreRelease core) {
    DeleteShellObjects();
    // Skipped when the render system is already null, as it is after ReleaseEngineServices.
    if (mRenderSys) {
        mRenderSys->AddLogInfoForBuffers();
        mRenderSys->ReleaseMode(g_modeList);
        QRN_LOG_INFO(L"AddLogInfoForBuffers OK.");
    }
    // With a value other than Destroy the core object is not deleted here.
    if (mGameCore && core == ECoreRelease::Destroy) {
        mGameCore->Destroy();
        delete mGameCore;
        QRN_LOG_INFO(L"GameCore Release OK.");
    }
    ClearEnginePointers();
}
