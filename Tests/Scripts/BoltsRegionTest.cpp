// The bolts close-up, played by clicks: each bolt carried to a socket and
// set, then screwed with the key, waiting out its busy second (the
// solver), also from a visit restored by the state actions; the hint
// texts of empty-handed clicks; a bolt put down flies home and lands
// before it can be taken again; where the hint button points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "Scripts/Carry/Region_9_2.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/ScriptFixture.h"
#include "Solvers/Bolts.h"

namespace {

class BoltsRegion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Load(scripttest::BoltsScene()));
        bolts = dynamic_cast<CRegion_9_2*>(harness.Scene());
        ASSERT_NE(bolts, nullptr);
        for (int n = 1; n <= 4; ++n) harness.Act(L"a_bolt_lejit_b9_r2_" + std::to_wstring(n));
        harness.Act(L"a_bolti_b9_r2_start");
    }
    // A click (or a right click) on a place of the region, seen through its view.
    void ClickAt(const qrnmath::Vec3f& local, int button = 0) {
        const qrnmath::Vec3f at = harness.Region()->ViewMatrix.TransformPoint(local);
        harness.Click(at.x, at.z, button);
    }
    void SetBolt(int bolt, int socket) {
        ClickAt(scripttest::BoltAt(bolt));
        ClickAt(scripttest::BoltSocketAt(socket));
    }
    int Runs(const std::wstring& name) const {
        return static_cast<int>(std::count_if(harness.actions.begin(), harness.actions.end(),
                                              [&](const scripttest::SActionRun& run) { return run.name == name; }));
    }
    // The panel's hint calls as (x, z, slot), rounded to whole units.
    std::vector<std::wstring> Hints() const {
        std::vector<std::wstring> hints;
        for (const std::wstring& call : harness.panel.calls) {
            float x = 0.0f, y = 0.0f, z = 0.0f;
            int slot = -1;
            if (std::swscanf(call.c_str(), L"ShowHintAtPoint(%f,%f,%f,null,%d)", &x, &y, &z, &slot) == 4)
                hints.push_back(HintAt({x, y, z}, slot));
        }
        return hints;
    }
    static std::wstring HintAt(const qrnmath::Vec3f& at, int slot) {
        return std::to_wstring(std::lround(at.x)) + L"," + std::to_wstring(std::lround(at.z)) + L" slot " +
               std::to_wstring(slot);
    }

    scripttest::CScriptHarness harness;
    CRegion_9_2* bolts = nullptr;
};

TEST_F(BoltsRegion, EveryBoltSetThenScrewedWithTheKeyFinishesOnce) {
    ASSERT_TRUE(solvers::SolveBolts(harness));
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(Runs(L"a_b9_postavit_bolt_" + std::to_wstring(n + 1)), 1);
        EXPECT_EQ(Runs(L"a_b9_zakrutit_bolt_" + std::to_wstring(n + 1)), 1);
        EXPECT_FALSE(bolts->Socket(n).loose);
        // The lying bolt went at once, with no fade.
        const int record = harness.Scene()->GetObjectIndex(NumberedName(L"S_BoltLejit_%.2d", n + 1));
        EXPECT_EQ(harness.Scene()->Objects[static_cast<size_t>(record)].Visible, 0);
    }
    EXPECT_EQ(bolts->Screwed(), 4);
    EXPECT_EQ(Runs(L"a_bolti_final_b9_r2"), 1);
    EXPECT_FALSE(bolts->IsArmed());
    const auto sounds = harness.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), L"09_Vstavlyaem_vint"), 4);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), L"09_Klyuchom_zakruchivaem_vint"), 4);
}

// A later visit: the state actions put back what the scene shows (bolts 1
// and 3 gone from the rack, a bolt loose in hole 2 and one screwed in hole
// 4) before the start; only the rest is left to do.
TEST(BoltsRegionVisit, TheStateActionsRestoreAnEarlierVisit) {
    scripttest::CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::BoltsScene()));
    for (const wchar_t* state : {L"a_bolt_lejit_b9_r2_2", L"a_bolt_lejit_b9_r2_4", L"a_bolt_stoit_b9r2_2",
                                 L"a_bolt_zakruchen_b9r2_4", L"a_bolti_b9_r2_start"})
        harness.Act(state);
    auto* bolts = dynamic_cast<CRegion_9_2*>(harness.Scene());
    ASSERT_NE(bolts, nullptr);
    EXPECT_EQ(bolts->Screwed(), 1);
    EXPECT_FALSE(bolts->Bolt(0).available);
    EXPECT_TRUE(bolts->Socket(1).loose);
    ASSERT_TRUE(solvers::SolveBolts(harness));
    EXPECT_EQ(harness.Runs(L"a_bolti_final_b9_r2"), 1);
    // Holes 1 and 3 took the two bolts left; holes 2 and 4 were not set again.
    EXPECT_EQ(harness.Runs(L"a_b9_postavit_bolt_1") + harness.Runs(L"a_b9_postavit_bolt_3"), 2);
    EXPECT_EQ(harness.Runs(L"a_b9_postavit_bolt_2") + harness.Runs(L"a_b9_postavit_bolt_4"), 0);
    EXPECT_EQ(harness.Runs(L"a_b9_zakrutit_bolt_4"), 0);
    EXPECT_EQ(harness.Runs(L"a_b9_zakrutit_bolt_2"), 1);
}

// Before its start the close-up is no puzzle yet: the hint asks the
// region's plain search, which finds nothing here (-1: the game looks on
// elsewhere) and points at none of the bolts lying ready.
TEST(BoltsRegionVisit, BeforeItsStartTheHintIsThePlainSearchs) {
    scripttest::CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::BoltsScene()));
    auto* bolts = dynamic_cast<CRegion_9_2*>(harness.Scene());
    ASSERT_NE(bolts, nullptr);
    for (int n = 1; n <= 4; ++n) harness.Act(L"a_bolt_lejit_b9_r2_" + std::to_wstring(n));
    harness.panel.calls.clear();
    EXPECT_EQ(bolts->ShowRegionHint(0), -1);
    EXPECT_EQ(harness.panel.Count(L"ShowHintAtPoint"), 0);
    harness.Act(L"a_bolti_b9_r2_start");
    EXPECT_EQ(bolts->ShowRegionHint(0), 1);
    EXPECT_EQ(harness.panel.Count(L"ShowHintAtPoint"), 2);
}

TEST_F(BoltsRegion, AHintSearchProbeOfAStateActionChangesNothing) {
    SetBolt(0, 0);
    EXPECT_EQ(harness.Scene()->OnScriptEvent(L"a_bolt_zakruchen_b9r2_1", ERunType::Test), 1);
    EXPECT_EQ(bolts->Screwed(), 0);
    EXPECT_TRUE(bolts->Socket(0).loose);
}

TEST_F(BoltsRegion, EmptyHandedClicksOnSocketsTellWhatTheyNeed) {
    ClickAt(scripttest::BoltSocketAt(0));
    EXPECT_EQ(Runs(L"a_b9_r2_bolt_text"), 1);
    SetBolt(0, 0);
    ClickAt(scripttest::BoltSocketAt(0));
    EXPECT_EQ(Runs(L"a_b9_r2_klyuch_text"), 1);
    EXPECT_EQ(Runs(L"a_b9_r2_bolt_text"), 1);
}

// Screwed on a click's release; the key is busy for the next 60 frames:
// a click released 56 frames on screws nothing, one 62 frames on does.
TEST_F(BoltsRegion, TheKeyScrewsNoSecondBoltWithinASecond) {
    SetBolt(0, 0);
    SetBolt(1, 1);
    ClickAt(scripttest::BoltsKeyAt());
    ClickAt(scripttest::BoltSocketAt(0));
    ClickAt(scripttest::BoltSocketAt(1));
    EXPECT_EQ(bolts->Screwed(), 1);
    harness.Frames(52);
    ClickAt(scripttest::BoltSocketAt(1));
    EXPECT_EQ(bolts->Screwed(), 1);
    harness.Frames(4);
    ClickAt(scripttest::BoltSocketAt(1));
    EXPECT_EQ(bolts->Screwed(), 2);
}

TEST_F(BoltsRegion, ABoltPutDownFliesHomeAndIsTakenAgainOnlyOnceItLands) {
    ClickAt(scripttest::BoltAt(2));
    ASSERT_EQ(bolts->Held(), 2);
    EXPECT_FALSE(bolts->Bolt(2).flying);  // the click that took it did not put it down
    ClickAt({200.0f, 0.0f, 0.0f}, 1);
    EXPECT_EQ(bolts->Held(), -1);
    EXPECT_TRUE(bolts->Bolt(2).flying);
    // The flight lasts 1/1.2 s, 50 frames from the put-down's release:
    // clicked 44 frames on it is still on its way, 52 frames on it is home.
    harness.ClearSounds();
    harness.Frames(42);
    ClickAt(scripttest::BoltAt(2));
    EXPECT_EQ(bolts->Held(), -1);
    EXPECT_TRUE(bolts->Bolt(2).flying);
    harness.Frames(8);
    EXPECT_FALSE(bolts->Bolt(2).flying);
    EXPECT_EQ(harness.Sounds(), std::vector<std::wstring>{L"Popadanie_obekta_na_igrovuyu_panel"});
    ClickAt(scripttest::BoltAt(2));
    EXPECT_EQ(bolts->Held(), 2);
    // The key, carried and put back on its own place, flies home the same way.
    ClickAt(scripttest::BoltAt(2), 1);
    harness.Frames(50);
    ClickAt(scripttest::BoltsKeyAt());
    ASSERT_EQ(bolts->Held(), CRegion_9_2::kKey);
    ClickAt(scripttest::BoltsKeyAt());
    EXPECT_EQ(bolts->Held(), -1);
    EXPECT_TRUE(bolts->Key().flying);
}

TEST_F(BoltsRegion, TheHintPointsAtTheNextStep) {
    using scripttest::BoltAt;
    using scripttest::BoltSocketAt;
    // Bolt 1 set in socket 1, bolt 2 put in socket 2 and screwed.
    SetBolt(1, 1);
    SetBolt(0, 0);
    ClickAt(scripttest::BoltsKeyAt());
    ClickAt(BoltSocketAt(0));
    harness.Frames(61);
    ClickAt(scripttest::BoltsKeyAt());  // put back
    harness.Frames(50);
    struct SCase {
        const char* what;
        int take;  // -1 nothing, 0-3 a bolt, 4 the key
        std::vector<std::wstring> hints;
    };
    const SCase cases[] = {
        {"nothing held, a loose socket", -1, {HintAt(scripttest::BoltsKeyAt(), 0), HintAt(BoltSocketAt(1), 1)}},
        {"a bolt held", 2, {HintAt(BoltSocketAt(2), 0)}},
        {"the key held", 4, {HintAt(BoltSocketAt(1), 0)}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.take >= 0) ClickAt(c.take == 4 ? scripttest::BoltsKeyAt() : BoltAt(c.take));
        harness.panel.calls.clear();
        EXPECT_EQ(bolts->ShowRegionHint(0), 1);
        EXPECT_EQ(Hints(), c.hints);
        if (c.take >= 0) {
            ClickAt({200.0f, 0.0f, 0.0f}, 1);
            harness.Frames(50);
        }
    }
    // With no socket loose: the first bolt lying and the first empty socket.
    ClickAt(scripttest::BoltsKeyAt());
    ClickAt(BoltSocketAt(1));
    harness.Frames(61);
    ClickAt({200.0f, 0.0f, 0.0f}, 1);
    harness.Frames(50);
    harness.panel.calls.clear();
    bolts->ShowRegionHint(0);
    EXPECT_EQ(Hints(), (std::vector<std::wstring>{HintAt(BoltAt(2), 0), HintAt(BoltSocketAt(2), 1)}));
}

}  // namespace
