// The pop-ups of the teaching scenes, one row a pop-up: shown by its action
// where the table puts it, holding back what it holds back, hidden by its
// own action with its follow-up; nothing at all with the tutorial off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "QRNCore/Utf.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/ScriptFixture.h"

using scripttest::CScriptHarness;

namespace {

// Region scenes record their pop-ups in the panel's menu, all others in the scene's own, so a
// check against the wrong one would see no Show call at all. The reference is into the harness and
// lives no longer than it.
testsupport::CRecordingHintMenu& WindowOf(CScriptHarness& harness) {
    return harness.Spec().region ? harness.panelHints : harness.sceneHints;
}

// No field may be null: the tests read the first character of own, hiddenBy and followUp to see
// whether there is anything to run, so "none" has to be an empty literal.
struct STutorialCase {
    const wchar_t* file;
    const wchar_t* hint;
    const wchar_t* shownBy;
    const wchar_t* show;       // the window's Show call
    const wchar_t* own;        // an own action that passes without hiding; "" when all wait
    const wchar_t* hiddenBy;   // "" for none
    const wchar_t* followUp;   // run when it went; "" for none
};

// Each row feeds both parameterised tests. A row with an empty hiddenBy, such as HintRed, is
// checked only up to its gate; how that pop-up goes away is tested separately below.
const STutorialCase kTutorials[] = {
    {L"Back_02.xml", L"HintRegion", L"a_test_show_for_region", L"10 0 -20,1,1,0,0.000000,2.000000,2,8", L"mm_TR_B2R1",
     L"mc_region_B2R1", L""},
    {L"Back_02.xml", L"HintHint", L"a_HintHint", L"428 0 -307,1,1,0,0.000000,2.000000,2,8", L"", L"a_end_HintHint", L""},
    {L"Back_02.xml", L"HintHog", L"a_HintHog", L"126 0 60,1,1,0,0.000000,2.000000,2,8", L"mm_TH_B2HogPodnoje",
     L"mc_hog_B2HogPodnoje", L"a_end_HintHog"},
    {L"Back_2_Hog.xml", L"HintHogSpisok", L"a_HintHogSpisok", L"160 0 -217,1,1,0,0.000000,2.000000,2,8",
     L"mm_THK_Medalyon_03", L"del_THK_Medalyon_03", L""},
    {L"Back_2_Hog.xml", L"HintHintHOG", L"a_HintHintHOG", L"443 0 -315,1,1,0,0.000000,2.000000,2,8", L"",
     L"a_end_HintHintHOG", L""},
    {L"Back_2_Hog.xml", L"HintRed", L"a_HintRed", L"-240 0 -326,1,1,0,0.000000,2.000000,0,8", L"", L"", L""},
    {L"Back_2_Hog.xml", L"HintMolotok", L"a_HintMolotok", L"353 0 -74,1,1,0,0.000000,2.000000,2,8",
     L"mm_TSF_H2Molotok", L"del_sfind_H2Molotok", L""},
    {L"Back_8.xml", L"HintMorph", L"a_HintMorph", L"327 0 109,1,1,0,0.000000,2.000000,2,0", L"mm_TMO_B8",
     L"del_morph_B8", L""},
    {L"Back_2_reg_1.xml", L"HintKrestik", L"a_HintKrestik", L"290 0 178,1,1,0,0.000000,2.000000,2,0", L"", L"", L""},
    {L"Back_2_reg_1.xml", L"HintVoronkaPush", L"a_HintVoronkaPush", L"120 0 75,1,1,0,0.000000,2.000000,2,0",
     L"mm_TFP_B2Voronka", L"del_push_B2Voronka", L""},
    {L"Back_7_reg_3.xml", L"HintKarta", L"a_HintMap", L"450 0 -295,1,1,0,0.000000,2.000000,2,8", L"",
     L"a_end_HintKarta", L""},
};

}  // namespace

// The fixture holds no state: each test builds its own harness, since the tutorial switch and the
// scene file differ from run to run.
class Tutorials : public ::testing::TestWithParam<STutorialCase> {};

TEST_P(Tutorials, ShownWhereTheTableSaysHoldingBackOthersAndHiddenByItsOwnAction) {
    const STutorialCase& row = GetParam();
    CScriptHarness harness;
    harness.player.TutorialHints = 1;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(row.file)));
    CBaseBack& scene = *harness.Scene();
    testsupport::CRecordingHintMenu& window = WindowOf(harness);
    // Forget whatever loading the scene recorded, so that the checks below see only calls made by
    // the row's show action.
    window.calls.clear();

    harness.Act(row.shownBy);
    ASSERT_TRUE(scene.IsTutorialHintShown());
    EXPECT_EQ(scene.TutorialHintName, row.hint);
    // Called compares the whole call with its arguments, so the row's show text must match to the
    // last digit, "2.000000" included.
    EXPECT_TRUE(window.Called(std::wstring(L"SelectHint(") + row.hint + L")"));
    EXPECT_TRUE(window.Called(std::wstring(L"Show(") + row.show + L")")) << qrncore::WideToUtf8(window.calls.back());

    // Act's result tells whether the action got through: 0 when the pop-up held it back, 1 when it
    // ran. This action belongs to no row, which makes it a plain probe of the gate.
    EXPECT_EQ(harness.Act(L"mc_TS_Fon"), 0);  // the backdrop waits
    if (*row.own) {
        EXPECT_EQ(harness.Act(row.own), 1);
    }
    // Letting its own action through must not close the pop-up; only hiddenBy does that.
    EXPECT_TRUE(scene.IsTutorialHintShown());
    if (!*row.hiddenBy) return;
    EXPECT_EQ(harness.Act(row.hiddenBy), 1);
    // Another pop-up may already have taken this one's place: del_sfind_H2Molotok hides
    // HintMolotok and brings up Hintvaza. So the check is that this row's hint is gone, not that
    // nothing is shown. With nothing up, the empty string stands in, and no row's hint is empty.
    EXPECT_NE(scene.IsTutorialHintShown() ? scene.TutorialHintName : std::wstring(), row.hint);
    if (*row.followUp) {
        EXPECT_EQ(harness.Runs(row.followUp), 1);
    }
    // The probe again: it passes once nothing is up, but a successor such as Hintvaza holds it
    // back in its turn.
    EXPECT_EQ(harness.Act(L"mc_TS_Fon"), scene.IsTutorialHintShown() ? 0 : 1);
}

TEST_P(Tutorials, WithTheTutorialOffNothingShowsAndNothingWaits) {
    const STutorialCase& row = GetParam();
    CScriptHarness harness;
    harness.player.TutorialHints = 0;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(row.file)));
    testsupport::CRecordingHintMenu& window = WindowOf(harness);
    window.calls.clear();
    harness.Act(row.shownBy);
    EXPECT_FALSE(harness.Scene()->IsTutorialHintShown());
    // Count goes by the call's name alone, so a Show with any arguments would fail this.
    EXPECT_EQ(window.Count(L"Show"), 0);
    EXPECT_EQ(harness.Act(L"mc_TS_Fon"), 1);
}

// Eleven rows through two tests make 22 runs, and a row added to the table is picked up by both
// without further code.
INSTANTIATE_TEST_SUITE_P(Plain, Tutorials, ::testing::ValuesIn(kTutorials));

TEST(TutorialStreetHog, WithTheTutorialOffTheSceneDoesTheWorkOfThePopUps) {
    for (int tutorial : {0, 1}) {
        CScriptHarness harness;
        harness.player.TutorialHints = tutorial;
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_2_Hog.xml")));
        harness.Act(L"del_hog_Medalyon_kus");
        // With the tutorial off (0) the action runs this work once, 1 - 0; with it on (1) the work
        // must not have run yet, 1 - 1 = 0.
        EXPECT_EQ(harness.Runs(L"Molotok_kuvshin_work"), 1 - tutorial);
        EXPECT_EQ(harness.Runs(L"derevo_topor_work"), 1 - tutorial);
    }
}

TEST(TutorialStreetHog, TheRedPopUpIgnoresPressesForItsFirstSecond) {
    CScriptHarness harness;
    harness.player.TutorialHints = 1;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_2_Hog.xml")));
    CBaseBack& scene = *harness.Scene();
    harness.Act(L"a_HintRed");
    // At 60 frames a second this is half a second, so the click below comes too early. The 30
    // frames after it bring the next click past the full second.
    harness.Frames(30);
    harness.Click(0.0f, 0.0f);
    EXPECT_TRUE(scene.IsTutorialHintShown());
    EXPECT_EQ(harness.Runs(L"a_end_HintRed"), 0);
    harness.Frames(30);
    harness.Click(0.0f, 0.0f);
    EXPECT_FALSE(scene.IsTutorialHintShown());
    EXPECT_EQ(harness.Runs(L"a_end_HintRed"), 1);
    // Shown again, its second starts over.
    harness.Act(L"a_HintRed");
    // Well over 60 frames have passed since the first showing but only about 20 since this one, so
    // a timer that was not set back would let this click close the pop-up.
    harness.Frames(20);
    harness.Click(0.0f, 0.0f);
    EXPECT_TRUE(scene.IsTutorialHintShown());
}

TEST(TutorialStreetHog, TheHammerLeadsToTheVaseAndThePanelCallsTheHammerBack) {
    CScriptHarness harness;
    harness.player.TutorialHints = 1;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_2_Hog.xml")));
    CBaseBack& scene = *harness.Scene();
    harness.Act(L"a_HintMolotok");
    // The vase's pop-up comes up within this same action, with no frame needed in between.
    harness.Act(L"del_sfind_H2Molotok");
    ASSERT_TRUE(scene.IsTutorialHintShown());
    EXPECT_EQ(scene.TutorialHintName, L"Hintvaza");
    EXPECT_TRUE(harness.sceneHints.Called(L"Show(-387 0 -20,1,1,0,0.000000,2.000000,0,8)"));
    EXPECT_EQ(harness.Act(L"mm_TSF_H2Molotok"), 0);  // the vase's pop-up wants the hammer used
    EXPECT_EQ(harness.Act(L"mm_TSP_H2Molotok"), 1);
    // The panel's call back: the vase goes, the hammer shows again.
    EXPECT_EQ(harness.Act(L"a_rehint_panel_H2MOlotok"), 1);
    // The pop-up called back is looked for only after a frame has run, unlike the vase's above.
    harness.Frame();
    ASSERT_TRUE(scene.IsTutorialHintShown());
    EXPECT_EQ(scene.TutorialHintName, L"HintMolotok");
    // The refusal shows that the hammer's own gate is back in force, and not just its name.
    EXPECT_EQ(harness.Act(L"del_spush_H2Molotok"), 0);
}

TEST(TutorialFunnelCrate, ThePanelPopUpGivesWayToThePushOneAndOnlyThenTheFunnelEndsTheLesson) {
    CScriptHarness harness;
    harness.player.TutorialHints = 1;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_2_reg_1.xml")));
    CBaseBack& crate = *harness.Scene();
    crate.OnInventoryItem(L"B2Voronka");  // no pop-up up: nothing
    EXPECT_EQ(harness.Runs(L"a_del_Voronka"), 0);

    harness.Act(L"a_tutorial_b2r1_exist_leyka");
    ASSERT_TRUE(crate.IsTutorialHintShown());
    EXPECT_EQ(crate.TutorialHintName, L"HintVoronkaPanel");
    EXPECT_EQ(harness.panelHints.Count(L"Show"), 1);
    EXPECT_EQ(harness.Act(L"mc_TS_Fon"), 1);  // this one holds nothing back
    // The funnel ends the lesson only under the push pop-up: with the panel's one up, the same
    // item still runs nothing.
    crate.OnInventoryItem(L"B2Voronka");
    EXPECT_EQ(harness.Runs(L"a_del_Voronka"), 0);

    harness.Act(L"a_HintVoronkaPush");
    harness.Frame();
    ASSERT_TRUE(crate.IsTutorialHintShown());
    EXPECT_EQ(crate.TutorialHintName, L"HintVoronkaPush");
    // A different item under the right pop-up runs nothing either, so both the item and the pop-up
    // have to match.
    crate.OnInventoryItem(L"B2Lejka");
    EXPECT_EQ(harness.Runs(L"a_del_Voronka"), 0);
    crate.OnInventoryItem(L"B2Voronka");
    EXPECT_EQ(harness.Runs(L"a_del_Voronka"), 1);
}

// A pop-up's show action meets the gate of the pop-up that is up like any
// other action: refused, it shows nothing over it. Only a row that
// replaces the one up gets by (the hammer's call back above).
TEST(TutorialGates, AnotherPopUpsShowActionIsHeldBackByTheOneUp) {
    struct SCase {
        const wchar_t* file;
        const wchar_t* up;     // shows the pop-up that stays up
        const wchar_t* other;  // another pop-up's show action
    };
    // The last row is the reverse of the funnel lesson: there the push pop-up replaces the
    // panel's, here the panel's may not replace the push one.
    const SCase cases[] = {
        {L"Back_02.xml", L"a_HintHint", L"a_HintHog"},                   // a gate that holds all
        {L"Back_02.xml", L"a_test_show_for_region", L"a_HintHint"},      // a gate that filters
        {L"Back_2_Hog.xml", L"a_HintRed", L"a_HintMolotok"},
        {L"Back_2_reg_1.xml", L"a_HintKrestik", L"a_HintVoronkaPush"},
        {L"Back_2_reg_1.xml", L"a_HintVoronkaPush", L"a_tutorial_b2r1_exist_leyka"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qrncore::WideToUtf8(std::wstring(c.file) + L" " + c.up + L" " + c.other));
        CScriptHarness harness;
        harness.player.TutorialHints = 1;
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(c.file)));
        CBaseBack& scene = *harness.Scene();
        WindowOf(harness).calls.clear();
        harness.Act(c.up);
        ASSERT_TRUE(scene.IsTutorialHintShown());
        // A copy, taken before the second action, so that the comparison below would notice the
        // scene's name changing.
        const std::wstring up = scene.TutorialHintName;
        EXPECT_EQ(harness.Act(c.other), 0);
        // A replacement might show only in the next frame, so one is run before checking that the
        // first pop-up stayed.
        harness.Frame();
        EXPECT_TRUE(scene.IsTutorialHintShown());
        EXPECT_EQ(scene.TutorialHintName, up);
        // The single Show is that of the pop-up already up; the refused one must not have reached
        // the window even for a moment.
        EXPECT_EQ(WindowOf(harness).Count(L"Show"), 1);
    }
}
