// The code and order locks played headless: the two symbol locks, the
// strongbox keypad, the toggle panel and the two rows, each opened by its
// answer, refused on a wrong input, and deaf until armed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/LockScenes.h"
#include "Scripts/Locks/Keypad.h"
#include "Scripts/Locks/TogglePanel.h"
#include "Scripts/PuzzlePlay.h"
#include "Scripts/Solvers/TwoRows.h"
#include "Support/LogCatcher.h"

namespace {

using scripttest::CScriptHarness;
using scripttest::Plays;
using scripttest::Runs;

using scripttest::ClickHit;
using scripttest::Named;

struct SSymbolCase {
    scripttest::SSceneSpec scene;
    const wchar_t* hit;
    const wchar_t* arm;
    const wchar_t* pressAction;
    const wchar_t* right;
    const wchar_t* wrong;
};

void ClickRow(CScriptHarness& harness, int button) {
    ClickHit(harness, qrncore::FormatWide(L"T_%s_%.2d", button < 3 ? L"L1" : L"R1", button % 3 + 1));
}

}  // namespace

TEST(SymbolLocks, TheAnswerOpensOnceAWrongOrderRefusesAndEachTryNeedsArming) {
    const SSymbolCase cases[] = {
        {scripttest::SymbolScene7(), L"T_Knopka%d", L"a_buttons_go_go_b7r5", L"a_blabla_b7golozamok", L"a_final_buttons_b7r5",
         L"a_off_buttons_b7r5"},
        {scripttest::SymbolScene44(), L"TM_B44R4Simvol%d", L"a_buttons_go_go_b44r4", L"a_show_textB44R3", L"a_final_buttons_b44r4",
         L"a_off_buttons_b44r4"},
    };
    for (const SSymbolCase& c : cases) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.scene.file));
        CScriptHarness harness;
        ASSERT_TRUE(harness.Load(c.scene));
        // Not armed: presses do nothing.
        ClickHit(harness, Named(c.hit, 1));
        EXPECT_EQ(Runs(harness, c.pressAction), 0);

        harness.Act(c.arm);
        // A button goes down once a try.
        ClickHit(harness, Named(c.hit, lockanswers::kSymbolSequence[0] + 1));
        ClickHit(harness, Named(c.hit, lockanswers::kSymbolSequence[0] + 1));
        EXPECT_EQ(Runs(harness, c.pressAction), 1);
        for (size_t i = 1; i + 1 < lockanswers::kSymbolSequence.size(); ++i)
            ClickHit(harness, Named(c.hit, lockanswers::kSymbolSequence[i] + 1));
        // The fifth press is judged in the frame after it.
        harness.MoveTo(scripttest::HitAt(harness, Named(c.hit, lockanswers::kSymbolSequence.back() + 1)));
        harness.Press();
        harness.Frame();
        EXPECT_EQ(Runs(harness, c.right), 0);
        harness.Release();
        harness.Frames(5);
        EXPECT_EQ(Runs(harness, c.right), 1);
        EXPECT_EQ(Runs(harness, c.pressAction), 5);

        // Judged, it waits for its arming action; then a wrong order refuses.
        ClickHit(harness, Named(c.hit, 1));
        EXPECT_EQ(Runs(harness, c.pressAction), 5);
        harness.Act(c.arm);
        for (int button = 1; button <= 5; ++button) ClickHit(harness, Named(c.hit, button));
        harness.Frames(5);
        EXPECT_EQ(Runs(harness, c.wrong), 1);
        EXPECT_EQ(Runs(harness, c.right), 1);
    }
}

TEST(Keypad, SixDigitsAreJudgedRightOrWrongAndAKeyTakesAPressAgainAfterItPopsUp) {
    CScriptHarness harness;
    auto* keypad = scripttest::LoadScript<CRegion_21_3>(harness, scripttest::KeypadScene());
    ASSERT_NE(keypad, nullptr);
    harness.Act(L"a_start_boxB21R3");

    // A key stays down 0.2 s, 12 frames, from its press: pressed again in
    // the 11th frame it counts once, in the 15th twice.
    ClickHit(harness, Named(L"T_KnopkaDown%d", 5));
    harness.Frames(8);
    ClickHit(harness, Named(L"T_KnopkaDown%d", 5));
    EXPECT_EQ(keypad->PressCount(), 1);
    harness.Frames(2);
    ClickHit(harness, Named(L"T_KnopkaDown%d", 5));
    EXPECT_EQ(keypad->PressCount(), 2);
    for (int key : {1, 2, 3}) {
        harness.Frames(12);
        ClickHit(harness, Named(L"T_KnopkaDown%d", key));
    }
    EXPECT_EQ(Runs(harness, L"a_error_codeB21R3"), 0);
    // The sixth press is judged at once, and the frame still ends with the base hook.
    harness.Frames(12);
    harness.MoveTo(scripttest::HitAt(harness, L"T_KnopkaDown4"));
    harness.Press();
    const int baseRuns = harness.BaseHookRuns();
    harness.Frame();
    harness.Release();
    harness.Frame();
    EXPECT_EQ(harness.BaseHookRuns(), baseRuns + 2);
    EXPECT_EQ(Runs(harness, L"a_error_codeB21R3"), 1);
    EXPECT_EQ(keypad->PressCount(), 0);
    EXPECT_FALSE(keypad->IsArmed());

    // Switched on again, the diary's code opens the box once.
    harness.Act(L"a_start_boxB21R3");
    for (const int digit : lockanswers::kKeypadCode) {
        harness.Frames(12);
        ClickHit(harness, Named(L"T_KnopkaDown%d", digit));
    }
    EXPECT_EQ(Runs(harness, L"a_open_boxB21R3"), 1);
    // The last key pops up though the keypad is idle now.
    EXPECT_TRUE(scripttest::Shown(harness, Named(L"S_KnopkaDown%d", lockanswers::kKeypadCode.back())));
    harness.Frames(20);
    EXPECT_FALSE(scripttest::Shown(harness, Named(L"S_KnopkaDown%d", lockanswers::kKeypadCode.back())));
    EXPECT_EQ(Runs(harness, L"a_open_boxB21R3"), 1);
    ClickHit(harness, Named(L"T_KnopkaDown%d", 1));
    EXPECT_EQ(keypad->PressCount(), 0);
}

// Five digits of the code right and one wrong is a wrong code, whichever
// digit is the wrong one; the code itself then opens the box.
TEST(Keypad, EachDigitWrongInTurnIsAWrongCode) {
    CScriptHarness harness;
    ASSERT_NE(scripttest::LoadScript<CRegion_21_3>(harness, scripttest::KeypadScene()), nullptr);
    const auto enter = [&](const std::array<int, 6>& digits) {
        harness.Act(L"a_start_boxB21R3");
        for (const int digit : digits) {
            harness.Frames(12);
            ClickHit(harness, Named(L"T_KnopkaDown%d", digit));
        }
        harness.Frames(2);
    };
    for (size_t wrong = 0; wrong < lockanswers::kKeypadCode.size(); ++wrong) {
        std::array<int, 6> digits = lockanswers::kKeypadCode;
        digits[wrong] = digits[wrong] % 9 + 1;
        enter(digits);
        EXPECT_EQ(Runs(harness, L"a_error_codeB21R3"), static_cast<int>(wrong) + 1) << wrong;
        EXPECT_EQ(Runs(harness, L"a_open_boxB21R3"), 0) << wrong;
    }
    enter(lockanswers::kKeypadCode);
    EXPECT_EQ(Runs(harness, L"a_open_boxB21R3"), 1);
}

// Off, after the scene's "a_EmptyClickB21R3", a click says why the keys do
// nothing; switched on (which clears it) and off again, it says nothing.
TEST(Keypad, AClickWhileItIsOffSaysWhyOnlyAfterTheSceneAsks) {
    CScriptHarness harness;
    ASSERT_NE(scripttest::LoadScript<CRegion_21_3>(harness, scripttest::KeypadScene()), nullptr);
    ClickHit(harness, Named(L"T_KnopkaDown%d", 1));
    EXPECT_EQ(Runs(harness, L"a_tekst_B21R3"), 0);
    harness.Act(L"a_EmptyClickB21R3");
    ClickHit(harness, Named(L"T_KnopkaDown%d", 1));
    EXPECT_EQ(Runs(harness, L"a_tekst_B21R3"), 1);
    harness.Act(L"a_start_boxB21R3");
    ClickHit(harness, Named(L"T_KnopkaDown%d", 1));
    harness.Act(L"a_stop_boxB21R3");
    ClickHit(harness, Named(L"T_KnopkaDown%d", 1));
    EXPECT_EQ(Runs(harness, L"a_tekst_B21R3"), 1);
}

TEST(TogglePanel, TheFinalPatternOpensOnlyWhileTheEndIsEnabledAndOnce) {
    CScriptHarness harness;
    auto* panel = scripttest::LoadScript<CRegion_26_1>(harness, scripttest::ToggleScene());
    ASSERT_NE(panel, nullptr);
    harness.Act(L"a_start_simvoly_b26r1");
    // A button clicked twice stands as it stood.
    ClickHit(harness, Named(L"B_SimvokDef%.2d_T", 1 + 1));
    EXPECT_EQ(panel->Button(1).up, 0);
    ClickHit(harness, Named(L"B_SimvokDef%.2d_T", 1 + 1));
    EXPECT_EQ(panel->Button(1).up, 1);
    // The pattern, before the end is enabled, opens nothing.
    for (size_t i = 0; i < lockanswers::kTogglePattern.size(); ++i)
        if (!lockanswers::kTogglePattern[i]) ClickHit(harness, Named(L"B_SimvokDef%.2d_T", static_cast<int>(i) + 1));
    EXPECT_EQ(Runs(harness, L"a_final_effect_b26r1"), 0);
    // Enabled, it is tested at the next click that leaves it standing.
    harness.Act(L"a_enable_end_simvoly_b26r1");
    ClickHit(harness, Named(L"B_SimvokDef%.2d_T", 1 + 1));
    EXPECT_EQ(Runs(harness, L"a_final_effect_b26r1"), 0);
    ClickHit(harness, Named(L"B_SimvokDef%.2d_T", 1 + 1));
    EXPECT_EQ(Runs(harness, L"a_final_effect_b26r1"), 1);
    EXPECT_TRUE(panel->IsSolved());
    // Solved, neither clicks nor a skip open it again.
    ClickHit(harness, Named(L"B_SimvokDef%.2d_T", 1 + 1));
    ClickHit(harness, Named(L"B_SimvokDef%.2d_T", 1 + 1));
    harness.Act(L"a_skip");
    EXPECT_EQ(Runs(harness, L"a_final_effect_b26r1"), 1);

    // Unsolved, the skip opens it, once.
    CScriptHarness skipped;
    ASSERT_TRUE(skipped.Load(scripttest::ToggleScene()));
    skipped.Act(L"a_start_simvoly_b26r1");
    skipped.Act(L"a_skip");
    skipped.Act(L"a_skip");
    EXPECT_EQ(Runs(skipped, L"a_final_effect_b26r1"), 1);
}

// With the end enabled, five buttons in the pattern and one the other way
// open nothing, whichever is the one; clicked once more, it opens the
// panel. (That button is clicked first when it goes down, so that no
// click before the last leaves the pattern standing.)
TEST(TogglePanel, EachButtonTheWrongWayInTurnKeepsThePanelShut) {
    for (int off = 0; off < CRegion_26_1::kButtons; ++off) {
        SCOPED_TRACE(off + 1);
        CScriptHarness harness;
        ASSERT_NE(scripttest::LoadScript<CRegion_26_1>(harness, scripttest::ToggleScene()), nullptr);
        harness.Act(L"a_start_simvoly_b26r1");
        harness.Act(L"a_enable_end_simvoly_b26r1");
        const auto click = [&](int button) { ClickHit(harness, Named(L"B_SimvokDef%.2d_T", button + 1)); };
        if (lockanswers::kTogglePattern[static_cast<size_t>(off)]) click(off);
        for (int button = 0; button < CRegion_26_1::kButtons; ++button)
            if (button != off && !lockanswers::kTogglePattern[static_cast<size_t>(button)]) click(button);
        EXPECT_EQ(Runs(harness, L"a_final_effect_b26r1"), 0);
        click(off);
        EXPECT_EQ(Runs(harness, L"a_final_effect_b26r1"), 1);
    }
}

// The six buttons stand drawn up over the backing from the close-up's first
// frame on, before the start action arms them (the story runs it a moment
// after the close-up has opened).
TEST(TogglePanel, TheButtonsAreDrawnFromTheFirstFrameBeforeTheStartAction) {
    CScriptHarness harness;
    ASSERT_NE(scripttest::LoadScript<CRegion_26_1>(harness, scripttest::ToggleScene()), nullptr);
    harness.DrawOnly();
    const std::vector<std::wstring> draws = harness.Draws();
    EXPECT_EQ(std::count(draws.begin(), draws.end(), L"S_Podlojka"), 1);
    for (int button = 1; button <= 6; ++button) {
        const std::wstring look = qrncore::FormatWide(L"B_SimvokDef%.2d_def", button);
        EXPECT_EQ(std::count(draws.begin(), draws.end(), look), 1) << qrncore::WideToUtf8(look);
    }
}

TEST(TwoRows, EachButtonGoesDownOnceAndSixPressesAreJudged) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::TwoRowsScene()));
    harness.Act(L"a_start_buttons_b50");
    // The press order the answer gives: the button of place 0 first.
    std::vector<int> order(6);
    for (int button = 0; button < 6; ++button) order[static_cast<size_t>(lockanswers::kRowPressPlaces[static_cast<size_t>(button)])] = button;
    harness.ClearSounds();
    ClickRow(harness, order[0]);
    ClickRow(harness, order[0]);
    EXPECT_EQ(Runs(harness, L"a_klik_tekst_b50"), 1);
    EXPECT_TRUE(solvers::SolveTwoRows(harness));  // the other five in their turns
    harness.Frames(3);
    EXPECT_EQ(Runs(harness, L"a_all_down_test_b50"), 1);
    EXPECT_EQ(Runs(harness, L"a_reset_buttons_b50"), 0);
    EXPECT_EQ(Plays(harness.Sounds(), L"50_Najimaem_na_levuyu_knopku"), 3);
    EXPECT_EQ(Plays(harness.Sounds(), L"50_Najimaem_na_pravuyu_knopku"), 3);

    // Another try in row order is wrong.
    harness.Act(L"a_start_buttons_b50");
    for (int button = 0; button < 6; ++button) ClickRow(harness, button);
    harness.Frames(3);
    EXPECT_EQ(Runs(harness, L"a_reset_buttons_b50"), 1);
    EXPECT_EQ(Runs(harness, L"a_all_down_test_b50"), 1);

    // Armed again and skipped: a press goes nowhere.
    harness.Act(L"a_start_buttons_b50");
    harness.Act(L"a_skip");
    ClickRow(harness, order[0]);
    EXPECT_EQ(Runs(harness, L"a_klik_tekst_b50"), 12);
}

TEST(SymbolLocks, AMissingButtonIsToldOnceAndTheLockNeverOpens) {
    testsupport::LogCatcher log;
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::WithoutHitMesh(scripttest::SymbolScene7(), L"T_Knopka3")));
    harness.Act(L"a_back_start");
    EXPECT_EQ(log.Count(L"T_Knopka3"), 1);
    harness.Act(L"a_buttons_go_go_b7r5");
    for (const int button : lockanswers::kSymbolSequence) ClickHit(harness, Named(L"T_Knopka%d", button + 1));
    harness.Frames(5);
    EXPECT_EQ(Runs(harness, L"a_final_buttons_b7r5"), 0);
    EXPECT_EQ(Runs(harness, L"a_off_buttons_b7r5"), 0);
}
