// The completion record (see GameCompletion.h).
#include "Logic/GameCompletion.h"

#include "QRNCore/Log.h"
#include "Save/UserInfo.h"

namespace {
bool g_completionRecorded = false;
}

bool RecordGameCompletion() {
    // A second call before ResetGameCompletion changes nothing, so progress made since the first
    // one is not cleared again.
    if (g_completionRecorded) return false;
    g_completionRecorded = true;
    g_currentUser.Clear();
    // Written after Clear, so that the mark stands in the cleared record.
    g_currentUser.GameCompleted = 1;
    ++g_currentUser.BonusUnlockCount;
    QRN_LOG_INFO(L"Game completed by %s", g_currentUser.Name.c_str());
    return true;
}

void ResetGameCompletion() { g_completionRecorded = false; }

bool IsGameCompletionRecorded() { return g_completionRecorded; }
