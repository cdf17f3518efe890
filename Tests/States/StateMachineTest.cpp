// The game flow's state machine driven frame by frame: when requests are
// applied and with which actions, the exit dialog, the pause menu, and the
// saves when the program leaves.
#include "StateMachineFixture.h"

#include <functional>
#include <memory>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Shell/VideoSettings.h"

TEST_F(StateMachine, ARequestIsAppliedOnceAfterRenderingWithItsEnteringActions) {
    g_requestedGameState = kGameStatePauseMenu;
    core.GetInput()->Update();
    game->Update(1.0f / 60.0f);
    EXPECT_EQ(g_gameState, kGameStateMainMenu) << "the update must not apply the request";
    EXPECT_EQ(g_escMenu->GetAnimState(), 0);
    game->Render();
    EXPECT_EQ(g_gameState, kGameStatePauseMenu);
    EXPECT_EQ(g_escMenu->GetAnimState(), 1);
    EXPECT_TRUE(Playing(L"Otkrytie_okna"));

    // Asking for the state that is applied does nothing: the menu is not
    // opened again.
    FramesUntilIdle(g_escMenu);
    g_requestedGameState = kGameStatePauseMenu;
    Frame();
    EXPECT_EQ(g_escMenu->GetAnimState(), 0);
}

TEST_F(StateMachine, PassingStatesRunTheirActionsAndSettleOnTheNextOne) {
    struct SCase {
        EGameState from, request, settles;
        std::function<void(StateMachine&)> check;
    };
    g_backupVideoParams.Width = 800;
    const std::vector<SCase> cases = {
        {kGameStatePauseMenu, kGameStateLeavePlay, kGameStateInGame,
         [](StateMachine& t) { EXPECT_EQ(t.logic.pauses, 1); EXPECT_EQ(t.logic.starts, 0); }},
        {kGameStatePauseMenu, kGameStateContinuePlay, kGameStateInGame,
         [](StateMachine& t) { EXPECT_EQ(t.logic.resumes, 1); EXPECT_EQ(t.logic.starts, 0); }},
        {kGameStateInGame, kGameStateExtrasOverGame, kGameStateInGame,
         [](StateMachine&) { EXPECT_EQ(g_extrasMenu->GetVisible(), 1); }},
        {kGameStateOptions, kGameStateStartWideChange, kGameStateDisplayChangeWide,
         [](StateMachine&) { EXPECT_EQ(g_displayChangeRequest, 2); }},
        {kGameStateOptions, kGameStateStartFullChange, kGameStateDisplayChangeFull,
         [](StateMachine&) { EXPECT_EQ(g_displayChangeRequest, 1); }},
        {kGameStateKeepVideoMode, kGameStateRevertVideoMode, kGameStateRevertRunning,
         [](StateMachine&) { EXPECT_EQ(g_displayChangeRequest, 3); EXPECT_EQ(g_pendingVideoParams.Width, 800); }},
        {kGameStateIntro, kGameStateSettleAfterIntro, kGameStateMainMenu,
         [](StateMachine& t) { EXPECT_EQ(g_mainMenu->GetShownCount(), 1); EXPECT_TRUE(t.Playing(L"MusicMenu")); }},
        {kGameStateInGame, kGameStateMainMenu, kGameStateMainMenu,
         [](StateMachine& t) { EXPECT_EQ(t.logic.saves, 1); EXPECT_TRUE(t.Playing(L"AS_Main_menu")); }},
        {kGameStatePauseMenu, kGameStateOptions, kGameStateOptions,
         [](StateMachine&) { EXPECT_EQ(g_optionsMenu->IsFromGame(), 1); }},
        {kGameStateMainMenu, kGameStateInGame, kGameStateInGame,
         [](StateMachine& t) { EXPECT_EQ(t.logic.starts, 1); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.request);
        logic = CCountingLogic{};
        g_displayChangeRequest = 0;
        g_gameState = c.from;
        g_requestedGameState = c.request;
        game->ApplyStateChange();
        EXPECT_EQ(g_gameState, c.settles);
        EXPECT_EQ(g_requestedGameState, c.settles);
        c.check(*this);
    }
}

TEST_F(StateMachine, TheExitDialogHoldsRequestsAndNoReturnsToTheStateUnderIt) {
    g_gameState = g_requestedGameState = kGameStatePauseMenu;
    FramesUntilIdle(g_escMenu);
    g_quitRequest = 2;
    Frame();
    EXPECT_EQ(g_exitDialogShown, 1);
    EXPECT_EQ(g_stateUnderExitDialog, kGameStatePauseMenu);
    EXPECT_EQ(g_quitRequest, 0);
    FramesUntilIdle(g_exitMenu);
    EXPECT_NEAR(g_exitMenu->GetShadeAlpha(), 0.7f, 1e-6f);

    // A request made while the dialog is up waits; the game under it is
    // held in its paused update, not run.
    g_requestedGameState = kGameStateCredits;
    const int updatesBefore = logic.updates;
    Frame();
    EXPECT_EQ(g_gameState, kGameStatePauseMenu);
    EXPECT_EQ(logic.updates, updatesBefore);
    EXPECT_GT(logic.pausedUpdates, 0);

    Click(L"ExitBCNo");
    EXPECT_EQ(g_exitMenu->GetAnimState(), -1);
    FramesUntilIdle(g_exitMenu);
    EXPECT_EQ(g_exitDialogShown, 0);
    EXPECT_EQ(g_gameState, kGameStatePauseMenu);
    EXPECT_EQ(g_exitMenu->GetShadeAlpha(), 0.0f);
    EXPECT_EQ(Frame(), 1);
}

TEST_F(StateMachine, YesQuitsAndEscInTheDialogMeansNo) {
    g_quitRequest = 2;
    Frame();
    FramesUntilIdle(g_exitMenu);
    PressEsc();
    Frame();
    EXPECT_EQ(g_exitMenu->GetAnimState(), -1) << "Esc closes the dialog";
    FramesUntilIdle(g_exitMenu);
    EXPECT_EQ(g_gameState, kGameStateMainMenu);

    g_quitRequest = 2;
    Frame();
    FramesUntilIdle(g_exitMenu);
    Click(L"ExitBCYes");
    int going = 1;
    for (int i = 0; i < 100 && going; ++i) going = Frame();
    EXPECT_EQ(going, 0);
    EXPECT_EQ(g_gameState, kGameStateQuit);
}

// A child whose update fires a command, as a clicked button does.
class CFiringChild : public qrngame::CGUIBaseObject {
public:
    CFiringChild(qrngame::CGameCore* core, const wchar_t* command) : CGUIBaseObject(core), command_(command) {}
    int Update(float, qrngame::CMouseCursor*) override {
        GetCore()->GetScript()->RunCommand(command_);
        return 0;
    }

private:
    const wchar_t* command_;
};

TEST_F(StateMachine, EscIsTestedAfterTheFormUpdateEvenWhenAButtonWasClicked) {
    g_gameState = g_requestedGameState = kGameStateOptions;
    g_quitRequest = 2;
    Frame();
    FramesUntilIdle(g_exitMenu);
    g_exitMenu->AddChild(std::make_unique<CFiringChild>(&core, L"ExitBCYes"));
    PressEsc();
    Frame();
    // Yes asked for the quit, then Esc in the same frame cancelled it.
    EXPECT_EQ(g_exitMenu->GetAnimState(), -1);
    EXPECT_EQ(g_pendingGameState, kGameStateOptions);
}

TEST_F(StateMachine, EscOpensAndClosesThePauseMenuAndIsIgnoredWhileItMoves) {
    g_gameState = g_requestedGameState = kGameStateInGame;
    g_requestedGameState = kGameStatePauseMenu;  // the story logic's answer to Esc
    Frame();
    ASSERT_EQ(g_gameState, kGameStatePauseMenu);
    PressEsc();
    Frame();
    EXPECT_EQ(g_escMenu->GetAnimState(), 1) << "Esc during the opening is ignored";
    FramesUntilIdle(g_escMenu);
    PressEsc();
    Frame();
    EXPECT_EQ(g_escMenu->GetAnimState(), -1);
    EXPECT_TRUE(Playing(L"Zakrytie_okna"));
    PressEsc();
    Frame();
    EXPECT_EQ(g_escMenu->GetAnimState(), -1) << "Esc during the close is ignored";
    FramesUntilIdle(g_escMenu);
    EXPECT_EQ(g_gameState, kGameStateInGame);
    EXPECT_EQ(logic.resumes, 1);
    EXPECT_EQ(logic.starts, 0) << "resuming does not start the story again";
}

TEST_F(StateMachine, EscOnTheFrameThePauseMenuFinishesOpeningResumes) {
    g_gameState = g_requestedGameState = kGameStatePauseMenu;
    g_escMenu->OpenWindow();
    PressEsc();
    Frame(1.0f);
    EXPECT_EQ(g_escMenu->GetAnimState(), -1);
    FramesUntilIdle(g_escMenu);
    EXPECT_EQ(g_gameState, kGameStateInGame);
}

TEST_F(StateMachine, OpeningAndClosingTakeTheirPhaseSpeeds) {
    // 0.1 s frames: opening gains 0.5 rad a frame (7 frames to pass pi),
    // closing 0.7 (5 frames).
    g_exitMenu->OpenWindow();
    for (int i = 0; i < 6; ++i) g_exitMenu->Update(0.1f, nullptr);
    EXPECT_EQ(g_exitMenu->GetAnimState(), 1);
    EXPECT_NEAR(g_exitMenu->GetPhase(), 3.0f, 1e-5f);
    g_exitMenu->Update(0.1f, nullptr);
    EXPECT_EQ(g_exitMenu->GetAnimState(), 0);
    EXPECT_FLOAT_EQ(g_exitMenu->GetAlphaInTree(), 1.0f);

    g_exitMenu->CloseWindow();
    for (int i = 0; i < 4; ++i) g_exitMenu->Update(0.1f, nullptr);
    EXPECT_EQ(g_exitMenu->GetAnimState(), -1);
    g_exitMenu->Update(0.1f, nullptr);
    EXPECT_EQ(g_exitMenu->GetAnimState(), 0);
}

TEST_F(StateMachine, AFrameLongEnoughEndsTheCloseAndHandsOverTheStateInThatFrame) {
    g_gameState = g_requestedGameState = kGameStatePauseMenu;
    Frame(1.0f);
    ASSERT_EQ(g_escMenu->GetAnimState(), 0);
    Click(L"EscBCOptions");
    Frame(1.0f);
    EXPECT_EQ(g_gameState, kGameStateOptions);
    EXPECT_EQ(g_returnGameState, kGameStatePauseMenu);
    EXPECT_FLOAT_EQ(g_escMenu->GetAlphaInTree(), 0.0f);
    EXPECT_FLOAT_EQ(g_escMenu->GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(g_escMenu->GetPosition2D().x, 0.0f);
    EXPECT_FLOAT_EQ(g_escMenu->GetPosition2D().y, 380.0f);
}

// The mended fault: the design lets the main menu come up silent when the
// story cannot start; it is entered with its own actions, music included.
TEST_F(StateMachine, WhenTheStoryCannotStartTheMainMenuComesBackWithItsMusic) {
    for (const bool logicExists : {true, false}) {
        SCOPED_TRACE(logicExists ? "story fails to start" : "no story logic");
        core.GetSound()->Stop(L"MusicMenu", 0.0f);
        core.GetSound()->Stop(L"AS_Main_menu", 0.0f);
        core.GetSound()->Update(0.0f);
        logic.startResult = 0;
        g_logic = logicExists ? &logic : nullptr;
        const int shown = g_mainMenu->GetShownCount();
        g_gameState = kGameStateMainMenu;
        g_requestedGameState = kGameStateInGame;
        game->ApplyStateChange();
        EXPECT_EQ(g_gameState, kGameStateMainMenu);
        EXPECT_EQ(g_requestedGameState, kGameStateMainMenu);
        EXPECT_EQ(g_mainMenu->GetShownCount(), shown + 1);
        EXPECT_TRUE(Playing(L"MusicMenu"));
        EXPECT_TRUE(Playing(L"AS_Main_menu"));
    }
}

// The mended fault: the story position is saved whenever a game is behind
// the applied state, and leaving saves once whichever path gets there first.
TEST_F(StateMachine, LeavingSavesTheStoryOnceWhenAGameIsBehind) {
    CUserList users;
    g_userList = &users;
    g_currentUser.Name = L"Ada";
    struct SCase {
        EGameState state, returnState, underDialog;
        bool storySaved;
    };
    const SCase cases[] = {
        {kGameStateInGame, kGameStateMainMenu, kGameStateMainMenu, true},
        {kGameStatePauseMenu, kGameStateMainMenu, kGameStateMainMenu, true},
        {kGameStateOptions, kGameStatePauseMenu, kGameStateMainMenu, true},
        // The display change in progress must not override the quit.
        {kGameStateDisplayChangeFull, kGameStatePauseMenu, kGameStateMainMenu, true},
        {kGameStateKeepVideoMode, kGameStatePauseMenu, kGameStateMainMenu, true},
        {kGameStateOptions, kGameStateMainMenu, kGameStateMainMenu, false},
        // A dialog that once opened over the game does not count later.
        {kGameStateMainMenu, kGameStateMainMenu, kGameStateInGame, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " return " << c.returnState);
        ResetQuitSave();
        logic = CCountingLogic{};
        g_gameState = g_requestedGameState = c.state;
        g_returnGameState = c.returnState;
        g_stateUnderExitDialog = c.underDialog;
        EXPECT_FALSE(game->OnClose());
        Frame();
        SaveProgressOnQuit();  // the release path after the loop
        EXPECT_EQ(logic.saves, c.storySaved ? 1 : 0);
        EXPECT_TRUE(IsQuitSaveDone());
        EXPECT_EQ(g_gameState, kGameStateQuit);
    }
    EXPECT_TRUE(std::filesystem::exists(saveFolder.NativeFile("Users")));
}

TEST_F(StateMachine, YesOverTheGameSavesTheStoryOnceAndResumesNothing) {
    CUserList users;
    g_userList = &users;
    g_currentUser.Name = L"Ada";
    g_gameState = g_requestedGameState = kGameStateInGame;
    g_quitRequest = 2;
    Frame();
    FramesUntilIdle(g_exitMenu);
    Click(L"ExitBCYes");
    FramesUntilIdle(g_exitMenu);
    Frame();
    SaveProgressOnQuit();
    EXPECT_EQ(logic.saves, 1);
    EXPECT_EQ(g_gameState, kGameStateQuit);
}

// A save that fails is told over whatever is shown: once, with the folder and
// the reason; the game behind stands still until the notice is closed, then
// goes on; a failure that follows a success is told again; a quit save that
// fails says so on the terminal, and quitting is not held up by the notice.
TEST_F(StateMachine, AFailedSaveIsToldOnceOverTheGameAndAgainAfterASuccess) {
    CUserList users;
    g_userList = &users;
    g_currentUser.Name = L"Ada";
    const std::string usersFolder = saveFolder.NativeFile("Users");
    auto breakSaves = [&] {
        std::filesystem::remove_all(usersFolder);
        ASSERT_TRUE(saveFolder.Write("Users", "a file"));
    };
    auto mendSaves = [&] { std::filesystem::remove(usersFolder); };
    g_gameState = g_requestedGameState = kGameStateInGame;

    breakSaves();
    EXPECT_FALSE(users.SaveCurrent(g_currentUser));
    Frame();
    ASSERT_TRUE(g_saveFailedMenu->GetVisible());
    EXPECT_NE(g_saveFailedMenu->GetMessage().find(CUserList::UsersFolder()), std::wstring::npos);
    EXPECT_NE(g_saveFailedMenu->GetMessage().find(L"not a folder"), std::wstring::npos);
    const int updates = logic.updates;
    EXPECT_FALSE(users.SaveCurrent(g_currentUser));  // retried: not told again
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(logic.updates, updates) << "the game went on under the notice";
    EXPECT_GT(logic.renders, 30);
    g_saveFailedMenu->Close();
    FramesUntilIdle(g_saveFailedMenu);
    Frame();
    EXPECT_FALSE(g_saveFailedMenu->GetVisible());
    EXPECT_GT(logic.updates, updates);
    EXPECT_FALSE(users.SaveCurrent(g_currentUser));
    Frame();
    EXPECT_FALSE(g_saveFailedMenu->GetVisible()) << "a retry that fails is told again";

    mendSaves();
    EXPECT_TRUE(users.SaveCurrent(g_currentUser));
    breakSaves();
    EXPECT_FALSE(users.SaveCurrent(g_currentUser));
    Frame();
    ASSERT_TRUE(g_saveFailedMenu->GetVisible()) << "a new failure after a success is not told";

    // Closing the window with the notice up quits, and the failed quit save
    // is told on the terminal.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game->OnClose());
    int frames = 0;
    while (Frame() != 0 && frames < 100) ++frames;
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_gameState, kGameStateQuit);
    EXPECT_NE(terminal.find("could not be saved"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("not a folder"), std::string::npos) << terminal;
    mendSaves();
}
