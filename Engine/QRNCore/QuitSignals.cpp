/*
 * Keeps the last quit request in one flag, written by the signal handler or SetQuitSignal and
 * polled through GetQuitSignal.
 */
#include "QRNCore/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace qrncore {

namespace {

// The language lets a signal handler write an object of this type.
volatile std::sig_atomic_t g_quitSignal = 0;

void OnQuitSignal(int number) { g_quitSignal = number; }

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restartable system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

int GetQuitSignal() { return g_quitSignal; }

void SetQuitSignal(int number) { g_quitSignal = number; }

const wchar_t* QuitSignalName(int number) {
    switch (number) {
    case SIGINT: return L"SIGINT";
    case SIGTERM: return L"SIGTERM";
    case SIGHUP: return L"SIGHUP";
    default: return L"signal";
    }
}

}  // namespace qrncore
