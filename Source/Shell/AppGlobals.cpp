/*
 * Holds the storage for the shell's shared variables and the two functions that put them back to
 * an empty state. Pointers start out null and are filled in elsewhere. Clearing them frees
 * nothing, so owned objects have to be deleted first, while their addresses are still known here.
 */
#include "Shell/AppGlobals.h"

#include "Save/UserInfo.h"
#include "Shell/VideoSettings.h"

const wchar_t* const g_appName = L"AmberHarborTale";

// The header only forward-declares this type; defining the object needs the full one from
// Save/UserInfo.h.
SUserInfo g_currentUser;

qrngame::CGameCore* g_gameCore = nullptr;
qrncore::CWindowSystem* g_windowSys = nullptr;
qrncore::CInputSystem* g_inputSys = nullptr;
qrncore::CRenderSystem* g_renderSys = nullptr;
qrngame::CTextManager* g_textManager = nullptr;
qrngame::CGameSoundSystem* g_soundSys = nullptr;
qrnvideo::CVideoPlayer* g_videoPlayer = nullptr;
qrnfile::CFileSystem* g_fileSystem = nullptr;
qrngame::CParticleStateManager* g_particleStateManager = nullptr;
qrngame::CAnimModelManager* g_animModelManager = nullptr;
qrngame::CGameLight* g_gameLight = nullptr;
qrngame::CMouseCursor* g_mouseCursor = nullptr;
qrngame::CCamera* g_camera = nullptr;
CLoadProgress* g_loadProgress = nullptr;
qrngame::CStaticObject3D* g_wideBack = nullptr;

int g_loading = 0;
int g_closing = 0;
int g_frameCount = 0;
float g_fpsTime = 0.0f;
int g_displayChangeRequest = 0;
int g_displayChangeResult = 0;
std::wstring g_pendingWallpaper;

void ClearEnginePointers() {
    g_gameCore = nullptr;
    g_windowSys = nullptr;
    g_inputSys = nullptr;
    g_renderSys = nullptr;
    g_textManager = nullptr;
    g_soundSys = nullptr;
    g_videoPlayer = nullptr;
    g_fileSystem = nullptr;
    g_particleStateManager = nullptr;
    g_animModelManager = nullptr;
    g_gameLight = nullptr;
    g_mouseCursor = nullptr;
    g_camera = nullptr;
    g_loadProgress = nullptr;
    g_wideBack = nullptr;
}

// The current player and g_loading are left untouched. A wallpaper still pending is forgotten, so
// it has to be applied before this call.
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
