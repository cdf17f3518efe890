/*
 * Runs a hint action and may open the difficulty window once, a tenth of a second after the
 * scene's start event zeroes the timer.
 */
#include "Levels/Level_1.h"

#include <algorithm>

#include "Interface/SelectDifficultyMenu.h"
#include "Interface/Windows.h"
#include "Logic/Factories.h"
#include "Save/UserInfo.h"

int CLevel_1::OnScriptEvent(const std::wstring& name, int type) {
    if (name == L"a_back_start") StartTimer = 0.0f;
    return CBaseLevel::OnScriptEvent(name, type);
}

int CLevel_1::Update(float dt, qrngame::CMouseCursor* cursor) {
    const int result = CBaseLevel::Update(dt, cursor);
    StartTimer = std::min(StartTimer + dt, kStartTimerDone);
    if (StartTimer > 0.1f && StartTimer < 5.0f) {
        // 10 lies outside the range tested above, so later frames skip this block until the timer
        // is zeroed again.
        StartTimer = kStartTimerDone;
        RunAction(L"test_hint_find_leyka", 0, nullptr, -1);
        if (g_currentUser.Difficulty == 0 && g_selectDifficultyMenu) g_selectDifficultyMenu->OpenWindow();
    }
    return result;
}

void RegisterLevelScripts() {
    // Being static, it is constructed on the first call only.
    static const CLevelClass<CLevel_1> level1(L"Back_1.xml");
}
