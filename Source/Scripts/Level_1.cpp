#include "Scripts/Level_1.h"

#include <algorithm>

#include "AppGlobals.h"
#include "Interface/Windows.h"
#include "Save/UserInfo.h"

CLevel_1::CLevel_1() : CBaseLevel() {}

CLevel_1::CLevel_1(qrngame::CGameCore* core) : CBaseLevel(core) {}

int CLevel_1::OnScriptEvent(const std::wstring& name, int type) {
    // A test run (the hint search asking) never sets anything off.
    if (type == 1) return 1;
    if (name == L"a_back_start") startTimer_ = 0.0f;
    return CBaseLevel::OnScriptEvent(name, type);
}

int CLevel_1::UpdateLevel(float dt, qrngame::CMouseCursor* cursor) {
    if (startTimer_ < kTimerDone) {
        startTimer_ = std::min(startTimer_ + dt, kTimerDone);
        if (startTimer_ >= 0.1f && startTimer_ <= 5.0f) {
            startTimer_ = kTimerDone;
            RunAction(L"test_hint_find_leyka", 0, nullptr, -1);
            if (g_currentUser.Difficulty == 0 && g_selectDifficultyMenu) g_selectDifficultyMenu->OpenWindow();
        }
    }
    return CBaseLevel::UpdateLevel(dt, cursor);
}
