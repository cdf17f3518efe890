// The program's life from start to exit, callable in-process: working
// folder, configuration, save folder, single-instance lock, logs, engine
// objects, the application object's start-up, the frame loop and release.
// The process entry calls it; tests drive it with a headless core.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "QRNCore/PlatformBackends.h"
#include "QRNCore/WindowBackend.h"

class GameApp;

struct SRunOptions {
    qrncore::EPlatformBackend backend = qrncore::EPlatformBackend::Auto;
    // The data folder to run from. Empty: the current folder when it holds
    // "DataLoc/config.xml", else the executable's folder.
    std::wstring dataFolder;
    // The folder the save folder is made in. Empty: $XDG_DATA_HOME, else
    // ~/.local/share.
    std::wstring saveBase;
    // The loop waits for the frame timer (tests switch it off).
    bool waitFrameTimer = true;
    // Called at the start of every turn of the frame loop. Without it a
    // headless core's clock follows the real time.
    std::function<void(GameApp&)> onTurn;
    // Called at every step of the loading screen while the game loads
    // (before the frame loop runs). Without it a headless core's clock
    // follows the real time there too, unless onTurn is given.
    std::function<void()> onLoadStep;
    // The desktop a headless core reports (default: the backend's own),
    // for tests of screens of other sizes. A real display reports its own.
    std::optional<qrncore::SDesktopInfo> headlessDesktop;
    // A play script drives the game: frames run while the window is inactive.
    bool playsWhileInactive = false;
    // The random generator's seed when AMBERHARBOR_SEED is unset (empty:
    // the clock).
    std::optional<uint32_t> seed;
};

// Exit status: 0 after a normal end (also when the player closed the window
// while the game was loading, and for a second start, which only asks the
// running copy to raise its window), nonzero when start-up failed.
int RunGame(const SRunOptions& options);

// Asks the running game to quit as if its window had been closed. Safe to
// call from a signal handler.
void RequestQuit();
bool IsQuitRequested();
void ResetQuitRequest();
