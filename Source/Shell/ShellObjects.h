// The engine objects of the shell, held in the globals of AppGlobals.h: the
// game core with the services taken from it, and the objects the shell owns
// (the loading screen, the light, the mouse cursor, the camera, the
// full-screen frame). They are made in one order and released by one path,
// in the reverse order, each deleted once and its global nulled; the
// release on the window's destroy message and the one at the end of the
// program share it, and so do the tests.
#pragma once

#include <functional>

#include "QRNCore/PlatformBackends.h"

namespace qrngame {
class CGameCore;
}

// Sets g_gameCore and takes the window, input, render, sound, text, video
// and file services from it.
void TakeEngineServices(qrngame::CGameCore* core);

// Creates the game core (owned) and takes its services, then the loading
// screen (its steps call `onLoadStep`), the light, the mouse cursor and the
// camera.
void CreateEngineObjects(qrncore::EPlatformBackend backend, std::function<void()> onLoadStep);

// Deletes the shell's own objects that still exist, newest first (the
// full-screen frame, the camera, the mouse cursor, the light, the loading
// screen after releasing its objects), and nulls their globals.
void DeleteShellObjects();

// Releases the services through their own Release (the input after
// unacquiring it, the render system after logging its buffers and freeing
// the mode list, the sound, the texts, the file system) and nulls them: the
// window is gone and the devices go with it.
void ReleaseEngineServices();

// How the game core ends: the program's own core is destroyed and deleted;
// one that a test lent stays its owner's.
enum class ECoreRelease { Destroy, Borrowed };

// The end of everything: the shell's objects, then the game core; every
// engine global is null afterwards (ClearEnginePointers).
void ReleaseEngineObjects(ECoreRelease core);
