#include "Scripts/Plain/Level_1.h"

#include <algorithm>

#include "Common/PlayWindowsView.h"
#include "Save/UserInfo.h"

namespace {

// The quay's two pop-ups, each at its fixed place: the funnel's from the
// left, the portal's just left of the middle, where the quay shows its way
// out (the scene data puts the way's sign there).
const STutorialHint kTutorials[] = {
    {.hint = L"HintLeyka",
     .shownBy = L"a_test_find_leyka",
     .point = {350.0f, 0.0f, -190.0f},
     .hSide = 2,
     .vSide = 8,
     .gate = EGate::Filter,
     .category = L"simple",
     .kind = L"find",
     .object = L"B2Voronka",
     .hitMesh = L"TF_B2Voronka",
     .hiddenBy = L"del_find_B2Voronka",
     .afterHidden = L"test_hint_show_for_portal"},
    {.hint = L"HintPortal",
     .shownBy = L"a_test_show_for_portal",
     .point = {-25.0f, 0.0f, 0.0f},
     .hSide = 2,
     .vSide = 0,
     .gate = EGate::Filter,
     .category = L"simple",
     .kind = L"portal",
     .object = L"B1Back2",
     .hitMesh = L"TPO_B1Back2",
     .hiddenBy = L"mc_portal_B1Back2",
     .afterOwnEnd = L"a_end_HintPortal"},
};

}  // namespace

CLevel_1::CLevel_1(qrngame::CGameCore* core) : CScriptLevel(core) { SetTutorials(kTutorials); }

int CLevel_1::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") startTimer_ = 0.0f;
    return 1;
}

void CLevel_1::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (startTimer_ >= kTimerDone) return;
    startTimer_ = std::min(startTimer_ + dt, kTimerDone);
    if (startTimer_ >= 0.1f && startTimer_ <= 5.0f) {
        startTimer_ = kTimerDone;
        Run(L"test_hint_find_leyka");
        if (Player().Difficulty == kDifficultyNotChosen && Context().windows) Context().windows->OpenDifficultyChoice();
    }
}
