// The main menu in the whole program, run headless: the start screen waits
// for a click with the loading loop playing, the intro video runs with its
// sound and cannot be skipped on a first run, the menu comes up with its
// music and ambience started once each, and its buttons and Esc lead on.
// With a saved profile a click skips the intro and the greeting names the
// player; back from play the menu draws its harbour and stones again. A
// click that brings the window's focus back counts like any other.
#include "FlowRunSupport.h"

#include "Interface/Windows.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GUILabel.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"

using flowtest::FlowRun;

namespace {

class MainMenuRun : public FlowRun {
public:
    // Sound starts seen so far, by name (the events are taken every turn).
    std::map<std::wstring, int> starts;
    std::vector<std::wstring> drawn;

    MainMenuRun() { passIntro = false; }
    void TakeSoundEvents() {
        for (const auto& e : g_soundSys->GetEvents())
            if (e.kind == qrngame::SoundEventKind::Start) ++starts[e.name];
        g_soundSys->ClearEvents();
    }
    void TakeDrawn() {
        drawn.clear();
        for (const auto& record : g_renderSys->GetDrawRecord()) drawn.push_back(record.what);
    }
    int VideoFrame() const {
        for (const std::wstring& what : drawn)
            if (what.rfind(L"video:MM:", 0) == 0) return std::stoi(what.substr(9));
        return -1;
    }
    bool Drew(const std::wstring& prefix) const {
        return std::any_of(drawn.begin(), drawn.end(), [&](const std::wstring& w) { return w.rfind(prefix, 0) == 0; });
    }
    // A profile "Mara" saved by an earlier run.
    bool SaveMara() const {
        g_saveDir = qrncore::WidePath((SaveFolder()).string());
        CUserList users;
        users.Load();
        SUserInfo mara;
        mara.Name = L"Mara";
        return users.SaveCurrent(mara);
    }
    static void Button(bool down) {
        g_windowSys->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, down});
    }
    static void PointAt(const wchar_t* child) {
        const qrngame::SGUIRect r = g_mainMenu->GetChild(child)->GetRect();
        g_windowSys->InjectEvent({qrncore::EPlatformEvent::MouseInside, 0, 0, true});
        g_windowSys->InjectEvent(
            {qrncore::EPlatformEvent::MouseMove, static_cast<int>(r.CenterX()), static_cast<int>(r.CenterY()), false});
    }
};

}  // namespace

TEST_F(MainMenuRun, FirstRunWaitsForAClickPlaysTheIntroAndLeadsOnFromTheMenu) {
    int introTurn = -1, clickTurn = -1, menuTurn = -1;
    int stageBeforeClick = -1, loadingState = -1;
    int frameEarly = -1, frameLate = -1;
    float timeAfterVideoClick = -1.0f, timeAtMenu = -1.0f;
    int playRequest = -1, changeRequest = -1, exitShown = 0;
    onTurn = [&](GameApp&, int turn) {
        TakeSoundEvents();
        if (introTurn < 0 && g_gameState == kGameStateIntro) introTurn = turn;
        if (introTurn < 0) return;
        const int t = turn - introTurn;
        if (t == 30) {
            stageBeforeClick = g_mainMenu->GetStage();
            loadingState = g_soundSys->GetState(L"Loading");
            Button(true);
            clickTurn = turn;
        }
        if (t == 31) Button(false);
        // A second of fade, then the video's pictures.
        if (t == 130) TakeDrawn(), frameEarly = VideoFrame();
        if (t == 190) TakeDrawn(), frameLate = VideoFrame();
        // A click in the video without a player does nothing.
        if (t == 200) Button(true);
        if (t == 201) Button(false);
        if (t == 203) timeAfterVideoClick = g_mainMenu->GetMenuTime();
        if (menuTurn < 0 && g_gameState == kGameStateMainMenu) {
            menuTurn = turn;
            timeAtMenu = g_mainMenu->GetMenuTime();
        }
        if (menuTurn < 0) return;
        const int m = turn - menuTurn;
        // Events reach the game one frame after they are sent; a request
        // is applied after the frame that made it.
        auto leadsTo = [&](int from, const wchar_t* button, int& state) {
            if (m == from) PointAt(button);
            if (m == from + 2) Button(true);
            if (m == from + 3) Button(false);
            if (m > from + 3 && m < from + 20 && state < 0 && g_gameState != kGameStateMainMenu) {
                state = g_gameState;
                g_requestedGameState = kGameStateMainMenu;
            }
        };
        leadsTo(10, L"B_play", playRequest);
        leadsTo(40, L"B_changePlayer", changeRequest);
        if (m == 70) {
            g_windowSys->InjectEvent({qrncore::EPlatformEvent::Key, qrncore::VK_ESCAPE, 0, true});
            g_windowSys->InjectEvent({qrncore::EPlatformEvent::Key, qrncore::VK_ESCAPE, 0, false});
        }
        if (m == 80) exitShown = g_exitDialogShown;
    };
    EXPECT_EQ(Run(1650), 0);
    ASSERT_GE(clickTurn, 0) << "the start screen came";
    EXPECT_EQ(stageBeforeClick, CMainMenu::kStageWaitClick);
    EXPECT_EQ(loadingState, qrngame::SOUND_STATE_PLAYING);
    ASSERT_GE(frameEarly, 0) << "the video is drawn";
    EXPECT_GT(frameLate, frameEarly) << "its pictures advance";
    EXPECT_GT(timeAfterVideoClick, 0.5f);
    EXPECT_LT(timeAfterVideoClick, 4.0f) << "not skipped";
    ASSERT_GE(menuTurn, 0) << "the menu came up";
    EXPECT_GT(timeAtMenu, CMainMenu::kIntroEnd);
    EXPECT_EQ(starts[L"MM"], 1);
    EXPECT_EQ(starts[L"MusicMenu"], 1);
    EXPECT_EQ(starts[L"AS_Main_menu"], 1);
    EXPECT_EQ(playRequest, kGameStateUserNameFromPlay);
    EXPECT_EQ(changeRequest, kGameStateUserNameNoProfile);
    EXPECT_EQ(exitShown, 1) << "Esc opens the exit dialog";
    EXPECT_EQ(log.CountProblems(), 0) << qrncore::WideToUtf8(log.ProblemTexts().front());
}

TEST_F(MainMenuRun, ASavedPlayerSkipsTheIntroIsGreetedAndComesBackFromPlayToAWholeMenu) {
    ASSERT_TRUE(SaveMara());
    int introTurn = -1, menuTurn = -1, playTurn = -1, backTurn = -1, skipTurn = -1;
    float timeAfterSkip = -1.0f;
    std::wstring greeting;
    int hello = -1;
    bool backDrawn = false, stonesDrawn = false;
    onTurn = [&](GameApp&, int turn) {
        if (introTurn < 0 && g_gameState == kGameStateIntro) introTurn = turn;
        if (introTurn < 0) return;
        const int t = turn - introTurn;
        if (t == 5) Button(true);
        if (t == 6) Button(false);
        // Five seconds into the intro.
        if (skipTurn < 0 && g_mainMenu->GetStage() == CMainMenu::kStageDone && g_mainMenu->GetMenuTime() > 5.0f) {
            Button(true);
            skipTurn = turn;
        }
        if (turn == skipTurn + 1) Button(false);
        if (turn == skipTurn + 2) timeAfterSkip = g_mainMenu->GetMenuTime();
        if (menuTurn < 0 && g_gameState == kGameStateMainMenu) {
            menuTurn = turn;
            greeting = dynamic_cast<qrngame::CGUILabel*>(g_mainMenu->GetChild(L"NameUser"))->GetText();
            hello = g_mainMenu->GetChild(L"Privet")->GetVisible();
            g_requestedGameState = kGameStateInGame;
        }
        if (menuTurn < 0) return;
        if (playTurn < 0 && g_gameState == kGameStateInGame) playTurn = turn;
        if (playTurn >= 0 && turn == playTurn + 30) g_requestedGameState = kGameStateMainMenu;
        if (backTurn < 0 && turn > menuTurn + 2 && g_gameState == kGameStateMainMenu) backTurn = turn;
        if (backTurn >= 0 && turn == backTurn + 5) {
            TakeDrawn();
            backDrawn = Drew(L"Main_menu_back");
            stonesDrawn = Drew(L"A_kamen");
        }
    };
    EXPECT_EQ(Run(900), 0);
    ASSERT_GE(menuTurn, 0);
    EXPECT_GT(timeAfterSkip, CMainMenu::kSkipTo);
    EXPECT_LT(menuTurn - introTurn, 500) << "the intro was skipped";
    EXPECT_EQ(greeting, L"Mara");
    EXPECT_EQ(hello, 1);
    ASSERT_GE(backTurn, 0) << "back at the menu";
    EXPECT_TRUE(backDrawn);
    EXPECT_TRUE(stonesDrawn);
}

// The window loses its focus at the start screen (a window manager's shuffle
// at start-up, or the player looking elsewhere) and the player's click brings
// it back. That click must count: on the start screen it leads on, in the
// intro of a saved player it skips. The press and the focus arrive in either
// order, in one batch of events or one after the other.
TEST_F(MainMenuRun, TheClickThatGivesTheWindowItsFocusIsNotLost) {
    ASSERT_TRUE(SaveMara());
    enum class EOrder { PressThenFocus, PressThenFocusLater, FocusThenPress };
    struct Case {
        const char* name;
        EOrder order;
    };
    const Case cases[] = {
        {"press, then focus", EOrder::PressThenFocus},
        {"press while away, focus a frame later", EOrder::PressThenFocusLater},
        {"focus, then press", EOrder::FocusThenPress},
    };
    const auto focus = [](bool gained) {
        g_windowSys->InjectEvent(
            {gained ? qrncore::EPlatformEvent::FocusGained : qrncore::EPlatformEvent::FocusLost, 0, 0, false});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int introTurn = -1, secondAt = -1, stageAfterFirst = -1;
        float timeAfterSecond = -1.0f;
        onTurn = [&](GameApp&, int turn) {
            if (introTurn < 0 && g_gameState == kGameStateIntro) introTurn = turn;
            if (introTurn < 0) return;
            const int t = turn - introTurn;
            // Focus goes at `at`; 20 turns later the click brings it back.
            const auto focusingClick = [&](int at) {
                if (t == at) focus(false);
                if (t == at + 20) {
                    if (c.order == EOrder::FocusThenPress) focus(true);
                    Button(true);
                    if (c.order == EOrder::PressThenFocus) focus(true);
                }
                if (t == at + 21 && c.order == EOrder::PressThenFocusLater) focus(true);
                if (t == at + 22) Button(false);
            };
            // Four seconds on the start screen, then six into the intro.
            focusingClick(220);
            if (t == 250) stageAfterFirst = g_mainMenu->GetStage();
            if (secondAt < 0 && g_mainMenu->GetStage() == CMainMenu::kStageDone && g_mainMenu->GetMenuTime() > 6.0f)
                secondAt = t;
            if (secondAt >= 0) focusingClick(secondAt);
            if (secondAt >= 0 && t == secondAt + 25) timeAfterSecond = g_mainMenu->GetMenuTime();
        };
        EXPECT_EQ(Run(1000), 0);
        EXPECT_NE(stageAfterFirst, CMainMenu::kStageWaitClick) << "the start screen's click was lost";
        ASSERT_GE(secondAt, 0);
        EXPECT_GT(timeAfterSecond, CMainMenu::kSkipTo) << "the intro's skip was lost";
    }
}
