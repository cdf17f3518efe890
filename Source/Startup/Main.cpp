// Process entry of the game: no command line is read. SIGINT, SIGTERM and
// SIGHUP ask for the same orderly quit as closing the window, so the
// player's progress is saved. AMBERHARBOR_REPLAY plays a script
// (Replay/ReplayRun.h). The class lists the data names are filled first.
#include "QRNCore/QuitSignals.h"
#include "Replay/ReplayRun.h"
#include "Startup/GameClasses.h"

int main() {
    RegisterGameClasses();
    qrncore::InstallQuitSignals();
    return RunFromEnvironment();
}
