// The story's clips in the whole program, run headless with the developer
// switch on: a new player enters play, a subtitle of the intro shows and a
// click on the skip button ends it, the first episode plays the quay, the
// console's "next rolik" jumps to the final clip, a click before its prompt
// is ignored and the first after it ends the game: the main menu is
// requested and the saved profile has the completion and no step.
#include <cstdlib>
#include <filesystem>

#include "FlowRunSupport.h"

#include "Interface/SelectDifficultyMenu.h"
#include "Interface/Windows.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/KeyCodes.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/ScriptFunctions.h"
#include "Roliki/RolikFinal.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/RealWindow.h"

using flowtest::FlowRun;

namespace {

class ClipFlow : public flowtest::StepRun {
public:
    void SetUp() override { setenv("AMBERHARBOR_DEBUG", "1", 1); }
    void TearDown() override { unsetenv("AMBERHARBOR_DEBUG"); }

    static CBaseRolik* PlayingClip(const wchar_t* name) {
        CLogic* logic = GetLogic();
        if (g_gameState != kGameStateInGame || !logic || logic->Mode != 1 || !logic->Clip) return nullptr;
        return logic->Clip->GetName() == name ? logic->Clip : nullptr;
    }
    static bool OnQuay() {
        CLogic* logic = GetLogic();
        if (g_gameState != kGameStateInGame || !logic || !logic->Episode) return false;
        CBaseBack* back = logic->Episode->GetCurrentBack();
        return logic->Episode->GetMode() == kEpisodBack && back && back->GetName() == L"Back_1.xml";
    }
    static void Inject(qrncore::SPlatformEvent event) { g_windowSys->InjectEvent(event); }
    static void Key(int key, bool down) { Inject({qrncore::EPlatformEvent::Key, key, 0, down}); }
    static void Button(bool down) { Inject({qrncore::EPlatformEvent::Button, 0, 0, down}); }
    static void MoveTo(float x, float y) {
        Inject({qrncore::EPlatformEvent::MouseMove, static_cast<int>(x), static_cast<int>(y), false});
    }
};

TEST_F(ClipFlow, TheIntroIsSkippedTheConsoleReachesTheFinalClipAndAClickEndsTheGame) {
    std::wstring subtitle;
    int wait = 0;
    bool unlockNotice = false;
    steps = flowtest::AfterNewPlayer({
        // The intro plays; its first subtitle shows under the picture.
        [&] {
            if (!PlayingClip(L"Intro") || !g_rolikInterfaceMenu) return false;
            subtitle = g_rolikInterfaceMenu->GetTextLabel()->GetText();
            return !subtitle.empty();
        },
        [] {
            const qrngame::SGUIRect r = g_rolikInterfaceMenu->GetSkipButton()->GetRect();
            MoveTo(r.CenterX(), r.CenterY());
            Button(true);
            return true;
        },
        [] {
            Button(false);
            return true;
        },
        [] { return g_rolikInterfaceMenu->IsFadingOut(); },
        [] { return OnQuay(); },
        // The quay asks a new player for the difficulty.
        [] { return g_selectDifficultyMenu->GetVisible() && g_selectDifficultyMenu->GetAnimState() == 0; },
        [] {
            EXPECT_TRUE(g_gameCore->GetScript()->RunCommand(L"BCasualClick"));
            return true;
        },
        [] { return !g_selectDifficultyMenu->GetVisible() && OnQuay(); },
        // The funnel's tutorial pop-up came up with the window.
        [] { return !g_selectDifficultyMenu->GetVisible() && flowtest::CloseQuayTutorialHint(); },
        // The console: F1, the line, Enter.
        [] {
            Key(qrncore::VK_F1, true);
            return true;
        },
        [] {
            Key(qrncore::VK_F1, false);
            return GetLogic()->Console && GetLogic()->Console->GetVisible();
        },
        [] {
            qrncore::SPlatformEvent event;
            event.kind = qrncore::EPlatformEvent::Text;
            event.text = "next rolik";
            Inject(event);
            return true;
        },
        [] {
            if (GetLogic()->Console->GetText() != L"next rolik") return false;
            Key(qrncore::VK_RETURN, true);
            return true;
        },
        [] {
            Key(qrncore::VK_RETURN, false);
            return true;
        },
        [] { return PlayingClip(L"FinalLoop") != nullptr; },
        // Before the prompt a click does nothing; the first after it ends the clip.
        [] {
            auto* final = dynamic_cast<CRolikFinal*>(PlayingClip(L"FinalLoop"));
            EXPECT_NE(final, nullptr);
            if (!final) return true;
            EXPECT_EQ(g_currentUser.GameCompleted, 1);
            final->SceneTime = 56.0f;
            MoveTo(512, 300);
            Button(true);
            return true;
        },
        [] {
            Button(false);
            return true;
        },
        [] {
            auto* final = dynamic_cast<CRolikFinal*>(PlayingClip(L"FinalLoop"));
            if (!final) return true;
            EXPECT_EQ(final->Clicked, 0);
            final->SceneTime = 56.4f;
            Button(true);
            return true;
        },
        [] {
            Button(false);
            return true;
        },
        [&] {
            if (auto* final = dynamic_cast<CRolikFinal*>(PlayingClip(L"FinalLoop"))) {
                EXPECT_EQ(final->Clicked, 1);
            }
            return true;
        },
        [&] {
            if (g_gameState != kGameStateMainMenu) return ++wait > 600;
            // The unlock notice opens only for a count of exactly 1.
            unlockNotice = g_winMenu && g_winMenu->GetVisible();
            return true;
        },
    });
    ASSERT_EQ(RunSteps(3000), 0);
    ASSERT_EQ(next, steps.size() + 1) << "stopped at step " << next;
    EXPECT_EQ(subtitle, L"Amber Harbor. The lighthouse has been dark for seven nights.");
    EXPECT_LT(wait, 600) << "the main menu was requested";
    const SUserInfo saved = SavedPlayer();
    EXPECT_EQ(saved.GameCompleted, 1);
    EXPECT_TRUE(unlockNotice) << "counted once, by the final clip";
    // The main menu's chooser then showed the unlock once (1 becomes 2).
    EXPECT_EQ(saved.BonusUnlockCount, 2);
    EXPECT_EQ(saved.StepName, L"");
    ExpectReleased();
}

TEST_F(ClipFlow, WithoutTheSwitchF1DoesNothingInGame) {
    unsetenv("AMBERHARBOR_DEBUG");
    steps = flowtest::AfterNewPlayer({
        [] { return PlayingClip(L"Intro") != nullptr; },
        [] {
            Key(qrncore::VK_F1, true);
            return true;
        },
        [] {
            Key(qrncore::VK_F1, false);
            return true;
        },
        [] {
            EXPECT_TRUE(GetLogic()->Console && !GetLogic()->Console->GetVisible());
            return true;
        },
    });
    ASSERT_EQ(RunSteps(3000), 0);
    ASSERT_EQ(next, steps.size() + 1) << "stopped at step " << next;
}

// Under a display, in a real window: the intro with a subtitle between its
// bars, and the final clip at "The End", saved into $QRN_SCREENSHOT_DIR:
//
//   QRN_SCREENSHOT_DIR=/tmp/shots xvfb-run -a -s "-screen 0 1280x1024x24"
//       build/test/Tests/TestFlow --gtest_filter='*ClipScreens*'
TEST_F(ClipFlow, ClipScreensOfTheIntroAndTheEnd) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    const char* outDir = std::getenv("QRN_SCREENSHOT_DIR");
    if (!outDir || !*outDir) GTEST_SKIP() << "QRN_SCREENSHOT_DIR names no folder for the pictures";
    backend = qrncore::EPlatformBackend::Auto;
    const std::string out = outDir;
    auto shot = [out](const char* name) { g_renderSys->SaveScreenshot(qrncore::WidePath(out + "/" + name)); };
    int wait = 0;
    steps = {
        [] {
            if (g_gameState != kGameStateMainMenu) return false;
            g_renderSys->SetKeepLastFrame(true);
            g_requestedGameState = kGameStateUserNameFromPlay;
            return true;
        },
        [] {
            if (g_gameState != kGameStateUserNameFromPlay || g_userNameMenu->GetAnimState() != 0) return false;
            qrncore::SPlatformEvent event;
            event.kind = qrncore::EPlatformEvent::Text;
            event.text = "Greta";
            Inject(event);
            return true;
        },
        [] {
            if (g_userNameMenu->GetEdit()->GetText().empty()) return false;
            EXPECT_TRUE(g_gameCore->GetScript()->RunCommand(L"UserNBCOk"));
            return true;
        },
        [] {
            return PlayingClip(L"Intro") && g_rolikInterfaceMenu->GetTextLabel()->GetAlpha() >= 1.0f &&
                   !g_rolikInterfaceMenu->GetTextLabel()->GetText().empty();
        },
        [&] {
            shot("intro_subtitle.png");
            GetLogic()->ExecuteConsoleCommand(L"next rolik", 0);
            return true;
        },
        [] { return PlayingClip(L"FinalLoop") != nullptr; },
        [] {
            if (auto* final = dynamic_cast<CRolikFinal*>(PlayingClip(L"FinalLoop"))) final->SceneTime = 57.0f;
            return true;
        },
        [&] { return ++wait > 30; },
        [&] {
            shot("final_the_end.png");
            return true;
        },
    };
    ASSERT_EQ(RunSteps(6000), 0);
    ASSERT_EQ(next, steps.size() + 1) << "stopped at step " << next;
    for (const char* name : {"intro_subtitle.png", "final_the_end.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + name)) << name;
}

}  // namespace
