// Process entry of the game: no command line is read. SIGINT and SIGTERM
// ask for the same orderly quit as closing the window, so the player's
// progress is saved.
#include <csignal>

#include "RunGame.h"

namespace {

void OnQuitSignal(int) { RequestQuit(); }

void InstallQuitSignals() {
    // Installed before the window library starts, which then leaves them be.
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main() {
    InstallQuitSignals();
    return RunGame(SRunOptions());
}
