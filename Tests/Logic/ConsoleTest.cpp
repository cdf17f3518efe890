// The developer console: its switch, its box and hot keys, the commands and
// the jumps between steps, "reload" in an episode, and the episode's own
// developer command.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "Logic/StoryDoubles.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Support/TempFolder.h"

using namespace testsupport;

namespace {

class Console : public StoryFixture {
protected:
    Console() {
        core.GetWindow()->Init(L"Console test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr);
        context.core = &core;
        g_inputSys = core.GetInput();
        ConfigApp.Debug = 1;
        g_gameState = kGameStateInGame;
        TiXmlDocument doc;
        doc.Parse("<EditBox Name='Console' X='10' Y='10' Width='400' Height='30' Color='0xC0000000'/>");
        logic.LoadConsole(doc.RootElement());
        logic.Steps = {
            LogicStep(kStepRolik, L"Step_001", L"Intro"),
            LogicStep(kStepLevel, L"Step_002", L"Ep1", L"InitEpisod"),
            LogicStep(kStepLevel, L"Step_003", L"Ep1", L"CalculateEpisod"),
            LogicStep(kStepRolik, L"Step_004", L"FinalLoop"),
        };
    }
    ~Console() override {
        logic.Release();
        ConfigApp.Debug = 0;
        g_gameState = kGameStateMainMenu;
        g_inputSys = nullptr;
        context.core = nullptr;
    }

    void Enter() {
        ASSERT_EQ(logic.StartGame(), 1);
        Frame(1.0f);
    }
    // Keys: held ones go down before the frame, pressed ones go down and up.
    void Keys(std::initializer_list<int> held, std::initializer_list<int> pressed) {
        for (int key : held) core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Key, key, 0, true});
        for (int key : pressed) core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Key, key, 0, true});
        Input();
        for (int key : held) core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Key, key, 0, false});
        for (int key : pressed) core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Key, key, 0, false});
    }
    void Input() {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
    }
    // A line typed into the box and sent with Enter.
    // The box stays open after a line was sent.
    void Type(const std::string& line) {
        if (!logic.Console->GetVisible()) {
            Keys({}, {qrncore::VK_F1});
            logic.UpdateConsole(0.1f, nullptr);
        }
        qrncore::SPlatformEvent text;
        text.kind = qrncore::EPlatformEvent::Text;
        text.text = line;
        core.GetWindow()->InjectEvent(text);
        Input();
        logic.UpdateConsole(0.1f, nullptr);
        Keys({}, {qrncore::VK_RETURN});
        logic.UpdateConsole(0.1f, nullptr);
        Input();
    }
    // Moves the story to a step by the step machine itself.
    void At(int index) {
        logic.StepIndex = index;
        logic.RunStep();
        Frames(30);
    }

    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
};

TEST_F(Console, WithoutTheSwitchF1AndEnterDoNothing) {
    Enter();
    ConfigApp.Debug = 0;
    Keys({}, {qrncore::VK_F1});
    EXPECT_EQ(logic.UpdateConsole(0.1f, nullptr), 0);
    EXPECT_FALSE(logic.Console->GetVisible());
    Keys({qrncore::VK_F1}, {qrncore::VK_ADD});
    EXPECT_EQ(logic.UpdateConsole(0.1f, nullptr), 0);
    EXPECT_EQ(logic.StepIndex, 0);
    // With it, F1 shows and hides the box; Esc empties and hides it.
    ConfigApp.Debug = 1;
    Keys({}, {qrncore::VK_F1});
    EXPECT_EQ(logic.Update(0.1f, nullptr), 1) << "the console took the frame: the update's answer is 1";
    EXPECT_TRUE(logic.Console->GetVisible());
    EXPECT_TRUE(logic.Console->GetFocus());
    logic.Console->SetText(L"next");
    Keys({}, {qrncore::VK_ESCAPE});
    logic.UpdateConsole(0.1f, nullptr);
    EXPECT_FALSE(logic.Console->GetVisible());
    EXPECT_EQ(logic.Console->GetText(), L"");
    EXPECT_EQ(logic.StepIndex, 0);
    // Outside the game state nothing either.
    g_gameState = kGameStateMainMenu;
    Keys({}, {qrncore::VK_F1});
    EXPECT_EQ(logic.UpdateConsole(0.1f, nullptr), 0);
    EXPECT_FALSE(logic.Console->GetVisible());
}

TEST_F(Console, HotKeysGiveTheirCommandsTheFirstMatchWinning) {
    struct Case {
        std::initializer_list<int> held;
        std::initializer_list<int> pressed;
        const wchar_t* command;
    };
    const Case cases[] = {
        {{qrncore::VK_F1, 'E'}, {qrncore::VK_ADD}, L"next episod"},
        {{qrncore::VK_F1, 'R'}, {qrncore::VK_ADD}, L"next rolik"},
        {{qrncore::VK_F1, 'E'}, {qrncore::VK_SUBTRACT}, L"prew episod"},
        {{qrncore::VK_F1, 'R'}, {qrncore::VK_SUBTRACT}, L"prew rolik"},
        {{qrncore::VK_F1}, {qrncore::VK_ADD}, L"next"},
        {{qrncore::VK_F1}, {qrncore::VK_SUBTRACT}, L"prew"},
        {{qrncore::VK_F1}, {qrncore::VK_NUMPAD0}, L"beg"},
        {{qrncore::VK_F1}, {'L'}, L"reload"},
        {{}, {qrncore::VK_ADD}, L""},
        {{qrncore::VK_F1}, {}, L""},
    };
    for (const Case& c : cases) {
        Keys(c.held, c.pressed);
        std::wstring command = L"stale";
        EXPECT_EQ(logic.PollConsoleHotKeys(command), *c.command != 0) << qrncore::WideToUtf8(c.command);
        EXPECT_EQ(command, c.command);
        Input();
    }
}

TEST_F(Console, TypedCommandsMoveTheStoryByKindAndByName) {
    Enter();
    Type("NEXT ROLIK");
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(logic.Clip, &finalClip());
    EXPECT_EQ(logic.Console->GetText(), L"");
    EXPECT_EQ(intro().Count(L"StopClip"), 1);
    // Back: the CalculateEpisod step is passed over, and so, once, is the
    // InitEpisod step of the episode being left.
    Type("prew");
    EXPECT_EQ(logic.StepIndex, 0);
    EXPECT_EQ(logic.Clip, &intro());
    // An InitEpisod step runs on into its CalculateEpisod step.
    Type("episod ep1");
    EXPECT_EQ(logic.StepIndex, 2);
    EXPECT_EQ(logic.Mode, kLogicEpisode);
    Type("rolik finalloop");
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(logic.Clip, &finalClip());
    // Three words: nothing but the overlay clip cleared.
    logic.SetOverlayClip(&intro());
    EXPECT_EQ(logic.ExecuteConsoleCommand(L"episod Ep1 more", 0), 1);
    EXPECT_EQ(logic.OverlayClip(), nullptr);
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(logic.ExecuteConsoleCommand(L"   ", 0), 0);
    // "beg" starts the current step again from its beginning.
    g_currentUser.CollectibleCount = 4;
    const int starts = finalClip().Count(L"Start");
    EXPECT_EQ(logic.ExecuteConsoleCommand(L"beg", 0), 1);
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(finalClip().Count(L"Start"), starts + 1);
    EXPECT_EQ(g_currentUser.CollectibleCount, 0);
}

TEST_F(Console, JumpsWithoutATargetLeaveTheStoryStoppedWhereItWas) {
    Enter();
    // Back from the first step: the clip is stopped, the story stays.
    EXPECT_EQ(logic.ExecuteConsoleCommand(L"prew", 0), 1);
    EXPECT_EQ(logic.StepIndex, 0);
    EXPECT_EQ(intro().Count(L"StopClip"), 1);
    EXPECT_EQ(intro().Count(L"UnLoad"), 1);
    // Forward past the last clip: no step beyond the list is read.
    At(3);
    EXPECT_EQ(logic.ExecuteConsoleCommand(L"next rolik", 0), 1);
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(logic.ExecuteConsoleCommand(L"next mini", 0), 1);
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(logic.ExecuteConsoleCommand(L"next nothing", 0), 1);  // no such kind: nothing
    EXPECT_EQ(logic.StepIndex, 3);
}

TEST_F(Console, ReloadOnAClipRestartsItAndInAnEpisodeUnloadsItsBackBeforeRestartingIt) {
    Enter();
    At(3);
    const int starts = finalClip().Count(L"Start");
    Type("reload");
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(finalClip().Count(L"Start"), starts + 1);
    // In the episode, on its CalculateEpisod step, with the quay shown.
    At(1);
    logic.StepIndex = 2;
    ASSERT_NE(logic.Episode, nullptr);
    ASSERT_TRUE(quay().loaded);
    quay().calls.clear();
    LogCatcher log;
    g_currentUser.CollectibleCount = 3;
    EXPECT_EQ(logic.ExecuteConsoleCommand(L"reload", 0), 1);
    EXPECT_TRUE(quay().Called(L"UnLoad(3)")) << "the shown back was unloaded before the episode went";
    // "Data\Logic\Logic.xml" is not there: the episodes stay as they were.
    EXPECT_GE(log.Count(L"Data\\Logic\\Logic.xml"), 1);
    EXPECT_EQ(logic.Episodes.count(L"Ep1"), 1u);
    EXPECT_EQ(logic.StepIndex, 2) << "restarted from its InitEpisod step";
    EXPECT_EQ(logic.Mode, kLogicEpisode);
    EXPECT_NE(logic.Episode, nullptr);
    EXPECT_EQ(g_currentUser.CollectibleCount, 0);
    Frames(30);
    EXPECT_TRUE(quay().loaded) << "entered again";
}

TEST_F(Console, TheLogicFileIsFoundWhateverTheCaseOfItsName) {
    TempFolder folder;
    ASSERT_TRUE(folder.Write("data/logic/logic.xml", "<Logic><Episodes/></Logic>"));
    qrnfile::CFileSystem files(folder.Wide());
    EXPECT_EQ(logic.ReloadLogic(L"Data\\Logic\\Logic.xml"), 1);
    EXPECT_EQ(logic.ReloadLogic(L"Data\\Logic\\Absent.xml"), 0);
}

TEST_F(Console, ALineGoesToTheEpisodeFirstWhichRunsItsDeveloperAction) {
    SActionInfo open;
    open.Name = L"a_open_back_crate";
    open.Steps.push_back(OpenLevel(L"pier.xml"));
    logic.Episodes[L"Ep1"].State.Actions.Actions[L"a_open_back_crate"] = open;
    Enter();
    At(1);
    ASSERT_EQ(logic.Mode, kLogicEpisode);
    ASSERT_TRUE(quay().loaded);
    Type("crate");
    Frames(30);
    EXPECT_TRUE(pier().loaded) << "a_open_back_crate ran in the episode";
    EXPECT_EQ(logic.StepIndex, 2) << "not a console command";
    // The scene's F1 chords stay its own: the hot keys are not polled in a scene.
    Keys({qrncore::VK_F1}, {qrncore::VK_ADD});
    EXPECT_EQ(logic.UpdateConsole(0.1f, nullptr), 0);
    EXPECT_EQ(logic.StepIndex, 2);
}

TEST_F(Console, WithoutAnEditBoxTheHotKeysStillWork) {
    CLogic other;
    other.LoadConsole(nullptr);
    EXPECT_EQ(other.Console, nullptr);
    Enter();
    delete logic.Console;
    logic.Console = nullptr;
    Keys({qrncore::VK_F1}, {qrncore::VK_ADD});
    EXPECT_EQ(logic.UpdateConsole(0.1f, nullptr), 1);
    EXPECT_EQ(logic.StepIndex, 2);
    Keys({}, {qrncore::VK_F1});
    EXPECT_EQ(logic.UpdateConsole(0.1f, nullptr), 0);
}

}  // namespace
