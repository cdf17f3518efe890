#include "Scripts/Level_1.h"

#include <algorithm>
#include <iterator>

#include "Interface/HintMenu.h"
#include "Interface/SelectDifficultyMenu.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Save/UserInfo.h"

namespace {

// One tutorial pop-up of the quay: the object it points at (the point is
// the object's place in the scene; `point` only when the scene lacks it),
// which side of the box faces that point (chosen so that the box stays on
// screen: right of the funnel, under the arrow at the top edge), the action
// that ends it and what runs once it has gone.
struct STutorial {
    const wchar_t* hint;
    const wchar_t* shownBy;
    qrnmath::Vec3f point;
    int hSide, vSide;
    const wchar_t* kind;
    const wchar_t* object;
    const wchar_t* model;
    const wchar_t* hitMesh;
    const wchar_t* hiddenBy;
    const wchar_t* afterHidden;  // run once the pop-up has gone, however it went
    const wchar_t* afterOwnEnd;  // run when its object's action ended it
};

const STutorial kTutorials[] = {
    {L"HintLeyka", L"a_test_find_leyka", {350.0f, 0.0f, -190.0f}, 0, 8, L"find", L"B2Voronka", L"B2Voronka",
     L"TF_B2Voronka", L"del_find_B2Voronka", L"test_hint_show_for_portal", L""},
    {L"HintPortal", L"a_test_show_for_portal", {-25.0f, 0.0f, 0.0f}, 1, 0, L"portal", L"B1Back2", L"TPO_B1Back2",
     L"TPO_B1Back2", L"mc_portal_B1Back2", L"", L"a_end_HintPortal"},
};

const STutorial* FindTutorial(const std::wstring& hint) {
    const auto found = std::find_if(std::begin(kTutorials), std::end(kTutorials),
                                    [&](const STutorial& t) { return hint == t.hint; });
    return found == std::end(kTutorials) ? nullptr : &*found;
}

}  // namespace

CLevel_1::CLevel_1(qrngame::CGameCore* core) : CBaseLevel(core) {}

int CLevel_1::OnScriptEvent(const std::wstring& name, ERunType type) {
    // A test run (the hint search asking) never sets anything off.
    if (type == ERunType::Test) return 1;
    if (name == L"a_back_start") startTimer_ = 0.0f;
    for (const STutorial& tutorial : kTutorials) {
        if (name != tutorial.shownBy) continue;
        ShowTutorialHint(tutorial.hint);
        return CBaseLevel::OnScriptEvent(name, type);
    }

    // The gate of a shown pop-up: only its object's own actions act.
    if (IsTutorialHintShown()) {
        if (const STutorial* shown = FindTutorial(TutorialHintName)) {
            if (!IsObjectActionName(name, L"simple", shown->kind, shown->object, shown->hitMesh)) return 0;
            if (name == shown->hiddenBy) {
                HideTutorialHint(TutorialHintName);
                if (*shown->afterOwnEnd) RunAction(shown->afterOwnEnd, ERunType::Plain, nullptr, -1);
            }
        }
    }
    return CBaseLevel::OnScriptEvent(name, type);
}

int CLevel_1::ShowTutorialHint(const std::wstring& name) {
    if (Player().TutorialHints == 0) return 0;
    if (const STutorial* tutorial = FindTutorial(name); tutorial && TutorialHintWindow) {
        qrnmath::Vec3f point = tutorial->point;
        const int index = GetObjectIndex(tutorial->model);
        if (index >= 0)
            if (auto* model = dynamic_cast<qrngame::CBaseGeometryObject*>(Objects[static_cast<size_t>(index)].Object))
                point = model->GetPosition3D();
        TutorialHintWindow->SelectHint(name);
        TutorialHintWindow->Show(&point, 1, 1, 0, 0.0f, 2.0f, tutorial->hSide, tutorial->vSide);
    }
    return CBaseLevel::ShowTutorialHint(name);
}

void CLevel_1::HideTutorialHint(const std::wstring& name) {
    const bool wasShown = IsTutorialHintShown();
    const std::wstring hint = TutorialHintName;
    CBaseLevel::HideTutorialHint(name);
    if (!wasShown) return;
    if (const STutorial* tutorial = FindTutorial(hint); tutorial && *tutorial->afterHidden)
        RunAction(tutorial->afterHidden, ERunType::Plain, nullptr, -1);
}

int CLevel_1::UpdateLevel(float dt, qrngame::CMouseCursor* cursor) {
    if (startTimer_ < kTimerDone) {
        startTimer_ = std::min(startTimer_ + dt, kTimerDone);
        if (startTimer_ >= 0.1f && startTimer_ <= 5.0f) {
            startTimer_ = kTimerDone;
            RunAction(L"test_hint_find_leyka", ERunType::Plain, nullptr, -1);
            if (Player().Difficulty == 0 && Context().difficultyMenu) Context().difficultyMenu->OpenWindow();
        }
    }
    return CBaseLevel::UpdateLevel(dt, cursor);
}
