// CLevel_1, the script of the first level, Amber Quay ("Back_1.xml").
//
// The start timer: shortly after the player arrives (the first frame between
// 0.1 and 5 seconds after "a_back_start") it runs "test_hint_find_leyka" and,
// while the player has not chosen a difficulty yet, opens the difficulty
// window over the quay. The timer then rests at 10, so this happens once per
// visit.
//
// The two tutorial pop-ups of the quay: "HintLeyka" over the funnel (the data
// relays "test_hint_find_leyka" to "a_test_find_leyka" while the funnel
// lies there) and, when it goes, "HintPortal" over the arrow to Harbour
// Street ("test_hint_show_for_portal" relayed to "a_test_show_for_portal").
// While one of them is up, only the actions of the object it points at get
// through; that object's own action ends the pop-up.
#pragma once

#include "Scripts/ScriptFrame.h"

class CLevel_1 : public CScriptLevel {
public:
    explicit CLevel_1(qrngame::CGameCore* core);

    // Seconds since "a_back_start"; 10 once the timer has fired.
    float GetStartTimer() const { return startTimer_; }

    static constexpr float kTimerDone = 10.0f;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    float startTimer_ = 0.0f;
};
