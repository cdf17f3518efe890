// Process-wide values of the application shell that the rest of the game
// reads: where the game keeps its files, the engine services taken from the
// game core at start, the objects the shell owns for the whole run, and the
// flags the frame loop shares with the game flow.
#pragma once

#include <string>

#include "Common/GameFolders.h"

namespace qrncore {
class CInputSystem;
class CRenderSystem;
class CWindowSystem;
}  // namespace qrncore
namespace qrnfile {
class CFileSystem;
}
namespace qrngame {
class CCamera;
class CAnimModelManager;
class CGameCore;
class CGameLight;
class CGameSoundSystem;
class CMouseCursor;
class CParticleStateManager;
class CStaticObject3D;
class CTextManager;
}  // namespace qrngame
namespace qrnvideo {
class CVideoPlayer;
}
class CLoadProgress;

// The built-in application name, also the fallback window title.
extern const wchar_t* const g_appName;

// The engine game core: created first, deleted last.
extern qrngame::CGameCore* mGameCore;
// Services taken from the game core once at start; not owned.
extern qrncore::CWindowSystem* mWindowSys;
extern qrncore::CInputSystem* mInputSys;
extern qrncore::CRenderSystem* mRenderSys;
extern qrngame::CTextManager* mTextManager;
extern qrngame::CGameSoundSystem* mSoundSys;
extern qrnvideo::CVideoPlayer* mVideoPlayer;
extern qrnfile::CFileSystem* mFileSystem;
extern qrngame::CParticleStateManager* mParticleStateManager;
extern qrngame::CAnimModelManager* mAnimModelManager;
// Created by the shell with the game core; owned.
extern qrngame::CGameLight* mGameLight;
extern qrngame::CMouseCursor* mMouseCursor;
extern qrngame::CCamera* mCamera;
// The loading screen; owned (null until the loading screen exists).
extern CLoadProgress* mLoadProgress;
// The frame drawn over the picture in full screen; owned, null when absent.
extern qrngame::CStaticObject3D* mWideBack;

// 1 from process start until the frame loop begins.
extern int g_loading;
// 1 once the frame loop has sent its own close message.
extern int g_closing;
// Frames counted in the current second, and the unclamped time summed for it.
extern int g_frameCount;
extern float g_fpsTime;
// Display change asked by the game flow (EDisplayChangeRequest, Game.h).
extern int g_displayChangeRequest;
// Its outcome (EDisplayChangeResult, Game.h).
extern int g_displayChangeResult;
// A desktop wallpaper asked for while the game ran full screen; set when the
// game loses the focus or ends.
extern std::wstring g_pendingWallpaper;

// Nulls the service pointers and the owned objects' pointers (without
// deleting; ShellObjects.h deletes them).
void ClearEnginePointers();
// ClearEnginePointers, and zeroes the loop's counters and flags and the
// video parameters.
void ResetGlobals();
