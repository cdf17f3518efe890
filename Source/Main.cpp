// Process entry of the game: no command line is read. SIGINT, SIGTERM and
// SIGHUP ask for the same orderly quit as closing the window, so the
// player's progress is saved. AMBERHARBOR_REPLAY plays a script
// (Replay/ReplayRun.h).
#include "QRNCore/QuitSignals.h"
#include "Replay/ReplayRun.h"

int main() {
    qrncore::InstallQuitSignals();
    return RunFromEnvironment();
}
