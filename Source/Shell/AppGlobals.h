// Process-wide values of the application shell that the rest of the game
// reads: where the game keeps its files, the game core and the shell's copies
// of its services, the objects the shell owns for the whole run, and the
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
struct SUserInfo;

// The built-in application name, also the fallback window title.
extern const wchar_t* const g_appName;

// The current player, alive for the whole run (Save/UserInfo.h); an empty
// `Name` means nobody is signed in. Here rather than beside its type so that
// a scene script cannot reach it: scripts get their player from the context.
extern SUserInfo g_currentUser;

// The engine game core: created first, deleted last.
extern qrngame::CGameCore* g_gameCore;
// The shell's own copies of the game core's services, taken once at start;
// not owned. The game's code fetches services from the core where it uses
// them (Common/CoreServices.h), never from these.
extern qrncore::CWindowSystem* g_windowSys;
extern qrncore::CInputSystem* g_inputSys;
extern qrncore::CRenderSystem* g_renderSys;
extern qrngame::CTextManager* g_textManager;
extern qrngame::CGameSoundSystem* g_soundSys;
extern qrnvideo::CVideoPlayer* g_videoPlayer;
extern qrnfile::CFileSystem* g_fileSystem;
extern qrngame::CParticleStateManager* g_particleStateManager;
extern qrngame::CAnimModelManager* g_animModelManager;
// Created by the shell with the game core; owned.
extern qrngame::CGameLight* g_gameLight;
extern qrngame::CMouseCursor* g_mouseCursor;
extern qrngame::CCamera* g_camera;
// The loading screen; owned (null until the loading screen exists).
extern CLoadProgress* g_loadProgress;
// The frame drawn over the picture in full screen; owned, null when absent.
extern qrngame::CStaticObject3D* g_wideBack;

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
