// Process entry of the game: no command line is read. SIGINT, SIGTERM and
// SIGHUP ask for the same orderly quit as closing the window, so the
// player's progress is saved.
#include "QRNCore/QuitSignals.h"
#include "RunGame.h"

int main() {
    qrncore::InstallQuitSignals();
    return RunGame(SRunOptions());
}
