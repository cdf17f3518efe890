/*
 * Provides the storage for the shell's shared pointers, counters and flags, and the functions that
 * put them back to null or zero between runs of the shell's objects. They are plain variables
 * without any locking.
 */
#include "AppGlobals.h"

#include "VideoSettings.h"

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this source.
const wchar_t* const g_appName = L"AmberHarborTale";

qrngame::CGameCore* mGameCore = nullptr;
qrncore::CWindowSystem* mWindowSys = nullptr;
qrncore::CInputSystem* mInputSys = nullptr;
qrncore::CRenderSystem* mRenderSys = nullptr;
qrngame::CTextManager* mTextManager = nullptr;
qrngame::CGameSoundSystem* mSoundSys = nullptr;
qrnvideo::CVideoPlayer* mVideoPlayer = nullptr;
qrnfile::CFileSystem* mFileSystem = nullptr;
qrngame::CParticleStateManager* mParticleStateManager = nullptr;
qrngame::CAnimModelManager* mAnimModelManager = nullptr;
qrngame::CGameLight* mGameLight = nullptr;
qrngame::CMouseCursor* mMouseCursor = nullptr;
qrngame::CCamera* mCamera = nullptr;
CLoadProgress* mLoadProgress = nullptr;
qrngame::CStaticObject3D* mWideBack = nullptr;

int g_loading = 0;
int g_closing = 0;
int g_frameCount = 0;
float g_fpsTime = 0.0f;
int g_displayChangeRequest = 0;
int g_displayChangeResult = 0;
std::wstring g_pendingWallpaper;

// Only forgets the addresses, so owned objects must be deleted first. A pointer added above needs
// its line here too, or it would dangle after shutdown.
void ClearEnginePointers() {
    mGameCore = nullptr;
    mWindowSys = nullptr;
    mInputSys = nullptr;
    mRenderSys = nullptr;
    mTextManager = nullptr;
    mSoundSys = nullptr;
    mVideoPlayer = nullptr;
    mFileSystem = nullptr;
    mParticleStateManager = nullptr;
    mAnimModelManager = nullptr;
    mGameLight = nullptr;
    mMouseCursor = nullptr;
    mCamera = nullptr;
    mLoadProgress = nullptr;
    mWideBack = nullptr;
}

void ResetGlobals() {
    ClearEnginePointers();
    g_closing = 0;
    g_frameCount = 0;
    g_fpsTime = 0.0f;
    g_displayChangeRequest = 0;
    g_displayChangeResult = 0;
    g_pendingWallpaper.clear();
    ResetVideoGlobals();
}
