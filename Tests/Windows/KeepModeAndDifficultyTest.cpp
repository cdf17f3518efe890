// The keep-video-mode question (its countdown, its expiry as "No", Esc, and
// a "Yes" in the frame the countdown ends) and the difficulty choice over
// play (its values, no state change, Esc ignored).
#include "WindowTestSupport.h"

#include "Interface/GamePanel.h"
#include "Shell/AppGlobals.h"
#include "Support/SceneDoubles.h"

using windowtest::WindowTest;

namespace {

// Opens the keep-mode window as it stands after a switch: the live mode is 1024x768, the pending
// one 1280x720 wide. With the two differing in width, height and the wide flag, a test can tell
// from the globals alone whether an answer kept the new mode or left the old one for the revert.
class KeepMode : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        Make(g_saveOptionsMenu, "SaveOptionsMenu.xml");
        // The name decides which profile file a "Yes" writes, Greta.dat.
        g_currentUser.Name = L"Greta";
        g_videoParams.Width = 1024;
        g_videoParams.Height = 768;
        g_videoParams.FullScreen = 1;
        // Copied before the changes, so the pending mode differs only in the fields set below and
        // stays full screen.
        g_pendingVideoParams = g_videoParams;
        g_pendingVideoParams.Width = 1280;
        g_pendingVideoParams.Height = 720;
        g_pendingVideoParams.Wide = 1;
        g_returnGameState = kGameStateMainMenu;
        g_gameState = g_requestedGameState = kGameStateKeepVideoMode;
        g_saveOptionsMenu->OpenWindow();
    }
    std::wstring Text(const wchar_t* key) { return core.GetTextManager()->GetText(L"k_save_options_menu", key); }
    // Builds the expected text from the same text entries the game loads, so no wording is fixed
    // here. The separator is a plain space in the opening pose and a line break with a space once
    // the clock runs.
    std::wstring Line(int seconds, const wchar_t* separator) {
        return Text(L"t_text1") + separator + std::to_wstring(seconds) + L" " + Text(L"t_text2");
    }
};

}  // namespace

TEST_F(KeepMode, CountsDownOnTwoLinesAndRevertsWhenNobodyAnswers) {
    // The opening pose: the whole time on one line.
    EXPECT_EQ(g_saveOptionsMenu->GetText(), Line(15, L" "));
    Settle(*g_saveOptionsMenu);
    EXPECT_FLOAT_EQ(g_saveOptionsMenu->GetCountdown(), 15.0f) << "the clock starts once the window stands";
    // 14.75 s are left and 15 is shown, while 14.25 s below shows 14: the number is rounded to the
    // nearest second, neither up nor down.
    Frame(*g_saveOptionsMenu, 0.25f);
    EXPECT_EQ(g_saveOptionsMenu->GetText(), Line(15, L"\n "));
    Frame(*g_saveOptionsMenu, 0.5f);  // 14.25 left
    EXPECT_EQ(g_saveOptionsMenu->GetText(), Line(14, L"\n "));
    // Fifteen frames of 1 s outlast the 14.25 s left. The loop ends early once the window leaves
    // its standing state, and the bound keeps a stuck countdown from hanging the test.
    for (int i = 0; i < 15 && g_saveOptionsMenu->GetAnimState() == 0; ++i) Frame(*g_saveOptionsMenu, 1.0f);
    Settle(*g_saveOptionsMenu);
    EXPECT_EQ(g_requestedGameState, kGameStateRevertVideoMode);
    EXPECT_EQ(g_videoParams.Width, 1024) << "the live mode is left for the revert";
}

TEST_F(KeepMode, YesInTheFrameTheCountdownEndsKeepsNothing) {
    Settle(*g_saveOptionsMenu);
    const qrngame::SGUIRect yes = g_saveOptionsMenu->GetChild(L"BYes")->GetRect2D();
    Inject({qrncore::EPlatformEvent::MouseMove, static_cast<int>(yes.CenterX()), static_cast<int>(yes.CenterY()),
            false});
    // The press gets a frame of its own before the release, so that the button is already held
    // when the last frame begins.
    Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, true});
    Frame(*g_saveOptionsMenu, 0.1f);
    // The release that would click "Yes" comes in the frame the time runs out.
    Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, false});
    // 20 s is more than the 14.9 s left, so the expiry and the release fall into this one frame.
    Frame(*g_saveOptionsMenu, 20.0f);
    Settle(*g_saveOptionsMenu);
    EXPECT_EQ(g_requestedGameState, kGameStateRevertVideoMode);
    EXPECT_EQ(g_videoParams.Width, 1024);
    // SetUp gives the profile no width, so 0 shows that nothing was stored.
    EXPECT_EQ(g_currentUser.Width, 0);
    EXPECT_TRUE(ProfileFiles().empty());
}

TEST_F(KeepMode, EscRevertsAndYesKeepsTheNewMode) {
    Settle(*g_saveOptionsMenu);
    Key(qrncore::VK_ESCAPE);
    Frame(*g_saveOptionsMenu);
    Settle(*g_saveOptionsMenu);
    EXPECT_EQ(g_requestedGameState, kGameStateRevertVideoMode);

    // A different return state than in SetUp, so the request checked below can come only from this
    // second answer, not from the revert before it.
    g_returnGameState = kGameStatePauseMenu;
    g_saveOptionsMenu->OpenWindow();
    Settle(*g_saveOptionsMenu);
    ClickOn(*g_saveOptionsMenu, L"BYes");
    Settle(*g_saveOptionsMenu);
    EXPECT_EQ(g_requestedGameState, kGameStatePauseMenu);
    EXPECT_EQ(g_videoParams.Width, 1280);
    EXPECT_EQ(g_videoParams.Wide, 1);
    EXPECT_EQ(g_currentUser.Width, 1280);
    EXPECT_EQ(g_currentUser.Height, 720);
    EXPECT_EQ(g_currentUser.Wide, 1);
    EXPECT_EQ(ProfileFiles(), std::vector<std::string>{"Greta.dat"});
    EXPECT_NE(Ini().find("Width=1280"), std::string::npos) << Ini();
}

namespace {

class Difficulty : public WindowTest {
public:
    // The fixture owns the panel and the global only borrows it, so TearDown has to clear the
    // pointer before the fixture goes.
    testsupport::CRecordingGamePanel panel;
    void SetUp() override {
        WindowTest::SetUp();
        Make(g_selectDifficultyMenu, "SelectDifficultyMenu.xml");
        g_gamePanel = &panel;
        // All three states start as play, so a state requested by the window would show up in the
        // check after each choice.
        g_gameState = g_requestedGameState = g_pendingGameState = kGameStateInGame;
    }
    void TearDown() override {
        g_gamePanel = nullptr;
        WindowTest::TearDown();
    }
};

}  // namespace

TEST_F(Difficulty, TheChoiceSetsTheProfileAndPlayGoesOn) {
    CSelectDifficultyMenu& menu = *g_selectDifficultyMenu;
    EXPECT_EQ(menu.GetVisible(), 0);
    EXPECT_NE(menu.GetShade().Get(), nullptr);
    struct Case {
        const wchar_t* button;
        int difficulty;
        int tutorials;
    };
    // Both choices go through the same window, so the second pass also covers reopening it after a
    // close.
    for (const Case& c : {Case{L"BExpert", kDifficultyExpert, 0}, Case{L"BCasual", kDifficultyCasual, 1}}) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.button));
        // Starts from the opposite value, 1 for Expert and 0 for Casual, so the check passes only
        // if the choice writes the flag.
        g_currentUser.TutorialHints = 1 - c.tutorials;
        menu.OpenWindow();
        EXPECT_EQ(menu.GetVisible(), 1);
        EXPECT_FLOAT_EQ(menu.GetPosition2D().y, -200.0f);
        Settle(menu);
        EXPECT_FLOAT_EQ(menu.GetShade().GetAlpha(), 0.7f);
        // The player must choose: Esc does nothing.
        Key(qrncore::VK_ESCAPE);
        Frame(menu);
        EXPECT_EQ(menu.GetAnimState(), 0);
        ClickOn(menu, c.button);
        Settle(menu);
        EXPECT_EQ(g_currentUser.Difficulty, c.difficulty);
        EXPECT_EQ(g_currentUser.TutorialHints, c.tutorials);
        EXPECT_EQ(menu.GetVisible(), 0);
        EXPECT_FLOAT_EQ(menu.GetShade().GetAlpha(), 0.0f);
        EXPECT_EQ(g_requestedGameState, kGameStateInGame);
    }
    // One call for each of the two choices; opening the window and Esc add none.
    EXPECT_EQ(panel.Count(L"ApplyDifficulty"), 2);
    // Without a panel the choice still counts.
    g_gamePanel = nullptr;
    menu.OpenWindow();
    Settle(menu);
    // Runs the command directly instead of clicking. The loop ended on Casual, so Expert here
    // proves the profile changed without a panel.
    Run(L"BExpertClick");
    EXPECT_EQ(g_currentUser.Difficulty, kDifficultyExpert);
}
