// The nested weights played by drags in the harness: a short solution
// over drags that take the grabbed weight to the middle or to a track end
// (its group stops at the first member held by an end), found by a model of
// the rules and replayed, completes once, and not with any one weight
// loose; ranks carry their groups; a group stops at a member's end with one
// sound and sparks at the weight's edge; a bare click and a group held by a
// member told; the fixing margin and where a fixed weight is drawn; the
// progress bars under the depth test; the scene's start test on every
// start; the skip before and after the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Sliding/Level_47_MG7.h"
#include "Scripts/PopUpBox.h"
#include "Scripts/Solvers/NestedWeights.h"

namespace {

constexpr const wchar_t* kComplete = L"a_Back_47_MG7_complete";
constexpr float kLow[5] = {-42, -141, -148, -130, -241};
constexpr float kHigh[5] = {159, 264, 275, 43, 157};
constexpr std::array<float, 5> kStart = {59, -126, 229, -120, -30};

class NestedWeights : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Load(scripttest::WeightsScene()));
        weights = dynamic_cast<CLevel_47_MG7*>(harness.Level());
        ASSERT_NE(weights, nullptr);
    }
    float X(int w) const { return weights->GetWeights()[static_cast<size_t>(w)].weight->GetPosition3D().x; }
    // Pressed on the weight's middle and pulled by `by` along x.
    void Pull(int w, float by) {
        const qrnmath::Vec3f at{X(w), 0.0f, scripttest::WeightTrackZ(w)};
        harness.Drag(at, at + qrnmath::Vec3f{by, 0.0f, 0.0f}, 20);
    }
    // The draws of the last frame.
    const std::vector<qrncore::SDrawRecord>& Drawn() const { return harness.core.GetRender()->GetDrawRecord(); }
    // Where the script drew the named object in the last frame (its world
    // x): its first draw; the scene's own pass draws the records again.
    float DrawnX(const std::wstring& name) const {
        for (const qrncore::SDrawRecord& draw : Drawn())
            if (draw.what == name) return draw.world.m[3][0];
        return NAN;
    }
    long Played(const wchar_t* name) const {
        const std::vector<std::wstring> sounds = harness.Sounds();
        return std::count(sounds.begin(), sounds.end(), name);
    }

    scripttest::CScriptHarness harness;
    CLevel_47_MG7* weights = nullptr;
};

TEST_F(NestedWeights, TheSolverCompletesOnce) {
    harness.Act(L"a_start_minigame_b47mg7");
    ASSERT_TRUE(solvers::SolveNestedWeights(harness));
    EXPECT_EQ(harness.Runs(kComplete), 1);
    EXPECT_EQ(Played(L"47_Vse_sobrano_pravilno"), 1);
    // Done: no more grabs.
    const float before = X(0);
    Pull(0, 30.0f);
    EXPECT_EQ(X(0), before);
    harness.Act(L"a_skip");
    harness.Frames(5);
    EXPECT_EQ(harness.Runs(kComplete), 1);
}

// Each weight in turn is left the only loose one, by drags along a way that
// never passes the solved frame: no completion; the drags that then fix it
// complete once.
TEST_F(NestedWeights, WithAnyOneWeightLooseItDoesNotComplete) {
    for (int loose = 0; loose < 5; ++loose) {
        SCOPED_TRACE(testing::Message() << "weight " << loose << " loose");
        harness.Act(L"a_back_start");
        harness.Act(L"a_start_minigame_b47mg7");
        harness.Frame();
        const int completions = harness.Runs(kComplete);
        const solvers::CWeightsSearch search(*weights);
        // Clear of the fixing margin either way, so that the replay's
        // rounding cannot tip a weight over it.
        const std::vector<solvers::SWeightDrag> drags = search.Solve([&](const solvers::CWeightsSearch::SPlaces& x) {
            for (int j = 0; j < 5; ++j)
                if (j == loose ? std::fabs(x[j]) < 10.0f : std::fabs(x[j]) > 4.5f) return false;
            return true;
        });
        ASSERT_FALSE(drags.empty());
        solvers::CWeightsSearch::SPlaces model = search.Start();
        for (const solvers::SWeightDrag& drag : drags) {
            Pull(drag.grabbed, drag.by);
            model = search.Moved(model, drag);
        }
        harness.Frames(3);
        for (int j = 0; j < 5; ++j) ASSERT_NEAR(X(j), model[static_cast<size_t>(j)], 0.05f) << "weight " << j;
        EXPECT_EQ(harness.Runs(kComplete), completions);
        EXPECT_FALSE(weights->IsDone());
        ASSERT_TRUE(solvers::SolveNestedWeights(harness));
        EXPECT_EQ(harness.Runs(kComplete), completions + 1);
    }
}

TEST_F(NestedWeights, EachSearchedDragMovesTheWeightsAsTheRulesSay) {
    harness.Act(L"a_start_minigame_b47mg7");
    const solvers::CWeightsSearch search(*weights);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(search.Start()[static_cast<size_t>(j)], kStart[static_cast<size_t>(j)]);
    const std::vector<solvers::SWeightDrag> drags = search.Solve();
    ASSERT_FALSE(drags.empty());
    solvers::CWeightsSearch::SPlaces model = search.Start();
    for (const solvers::SWeightDrag& drag : drags) {
        Pull(drag.grabbed, drag.by);
        model = search.Moved(model, drag);
        // The last pull completes the puzzle, and so ends, as soon as all five are within 5.
        if (weights->IsDone()) break;
        for (int j = 0; j < 5; ++j)
            ASSERT_NEAR(X(j), model[static_cast<size_t>(j)], 0.05f) << "weight " << j << " after a pull of " << drag.grabbed << " by " << drag.by;
    }
    EXPECT_TRUE(solvers::CWeightsSearch::Solved(model));
    EXPECT_TRUE(weights->IsDone());
}

TEST_F(NestedWeights, RanksCarryTheirGroupsAndAGroupStopsAtTheFirstEnd) {
    harness.Act(L"a_start_minigame_b47mg7");
    // Rank 5 carries all five; rank 1 only itself.
    Pull(2, -8.0f);
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(X(j), kStart[j] - 8.0f, 0.01f) << j;
    Pull(0, 20.0f);
    EXPECT_NEAR(X(0), kStart[0] + 12.0f, 0.01f);
    for (int j = 1; j < 5; ++j) EXPECT_NEAR(X(j), kStart[j] - 8.0f, 0.01f) << j;

    // Weight 0 to its low end, then weight 3's group (3, 0, 4) pulled far
    // right: weight 3 stops at 43 and holds the others; the cursor is
    // pulled back onto weight 3; one sound of the stop.
    Pull(0, kLow[0] - X(0));
    EXPECT_NEAR(X(0), kLow[0], 0.01f);
    harness.ClearSounds();
    const float x0 = X(0), x4 = X(4);
    const float shift = kHigh[3] - X(3);
    Pull(3, 300.0f);
    EXPECT_NEAR(X(3), 43.0f, 0.01f);
    EXPECT_NEAR(X(0), x0 + shift, 0.01f);
    EXPECT_NEAR(X(4), x4 + shift, 0.01f);
    EXPECT_NEAR(X(1), kStart[1] - 8.0f, 0.01f);
    EXPECT_NEAR(harness.cursor.GetPosition3D(1).x, 43.0f, 0.5f);
    EXPECT_EQ(Played(L"47_Gruzik_upersya"), 1);
}

// The sparks fly where the weight meets the end it ran into: at the high or
// low edge of its box, not at its middle.
TEST_F(NestedWeights, TheSparksFlyAtTheEdgeThatMetTheEnd) {
    harness.Act(L"a_start_minigame_b47mg7");
    const auto& weight = weights->GetWeights()[0];
    ASSERT_NE(weight.sparks, nullptr);
    const qrngame::SModelBox box = weight.weight->GetAABBox();
    ASSERT_LT(box.min.z, box.max.z);
    const float middle = scripttest::WeightTrackZ(0);
    struct SCase {
        const char* end;
        float by, x, z;
    };
    for (const SCase& c : {SCase{"high", 300.0f, kHigh[0], middle + box.max.z},
                           SCase{"low", -400.0f, kLow[0], middle + box.min.z}}) {
        Pull(0, c.by);
        EXPECT_NEAR(weight.sparks->GetPosition3D().x, c.x, 0.01f) << c.end;
        EXPECT_NEAR(weight.sparks->GetPosition3D().z, c.z, 0.01f) << c.end;
    }
}

// Two moves that do nothing are told: a bare click on a weight beside the
// middle (a drag moves it), and a drag whose group a lighter member holds
// at its end, once a hold however long it pushes. A weight at its own end,
// a drag that moves, a click on a fixed weight tell nothing. Played in
// order in one visit: each hold is told on its own, so a click after a drag
// and a group held a second time are told again.
TEST_F(NestedWeights, AClickBesideThePlaceAndAGroupHeldByAMemberAreTold) {
    harness.Act(L"a_start_minigame_b47mg7");
    struct SMove {
        const char* what;
        int weight;
        float to;  // where it is pulled; NAN: clicked where it stands
        int drag, held;
    };
    const SMove moves[] = {
        {"weight 0 clicked beside the middle", 0, NAN, 1, 0},
        {"weight 0 dragged", 0, 79.0f, 0, 0},
        {"weight 0 clicked again after the drag", 0, NAN, 1, 0},
        {"weight 0 pulled into its own end", 0, 400.0f, 0, 0},
        // Weight 0 holds the group at once: the pull pushes on for 20 frames.
        {"weight 3's group held by weight 0 at its end", 3, -20.0f, 0, 1},
        {"the group pulled back, nothing held", 3, -125.0f, 0, 0},
        {"weight 3's group held again 5 along", 3, -20.0f, 0, 1},
        {"the group pulled back again", 3, -125.0f, 0, 0},
        {"weight 0 dragged to the middle", 0, 0.0f, 0, 0},
        {"weight 0 clicked in the middle", 0, NAN, 0, 0},
    };
    for (const SMove& move : moves) {
        const int drag = harness.Runs(CLevel_47_MG7::kTellDrag), held = harness.Runs(CLevel_47_MG7::kTellHeld);
        if (std::isnan(move.to))
            harness.Click(X(move.weight), scripttest::WeightTrackZ(move.weight));
        else
            Pull(move.weight, move.to - X(move.weight));
        EXPECT_EQ(harness.Runs(CLevel_47_MG7::kTellDrag) - drag, move.drag) << move.what;
        EXPECT_EQ(harness.Runs(CLevel_47_MG7::kTellHeld) - held, move.held) << move.what;
    }
    EXPECT_NEAR(X(0), 0.0f, 0.01f);
    EXPECT_NEAR(X(3), -125.0f, 0.01f);
}

TEST_F(NestedWeights, WithinFiveCountsAsFixed) {
    harness.Act(L"a_start_minigame_b47mg7");
    struct SCase {
        float x;
        bool fixed;
    };
    for (const SCase& c : {SCase{5.1f, false}, SCase{4.9f, true}, SCase{-4.9f, true}}) {
        harness.ClearSounds();
        Pull(0, c.x - X(0));
        harness.Frames(30);
        EXPECT_NEAR(X(0), c.x, 0.01f);
        EXPECT_EQ(weights->GetWeights()[0].fixed, c.fixed) << c.x;
        EXPECT_EQ(weights->GetProgress()[0], c.fixed ? 0.0f : 1.0f) << c.x;
        // A fixed weight and its lamp are drawn exactly in the middle, and
        // stay where they stand (the green lamp of a loose weight is not drawn).
        for (const wchar_t* name : {L"S_Begynok_01", L"S_Red_01"})
            EXPECT_NEAR(DrawnX(name), c.fixed ? 0.0f : c.x, 0.01f) << c.x;
        EXPECT_NEAR(X(0), c.x, 0.01f);
    }
    // Fixed twice in a row sounded once (from 4.9 to -4.9 it stayed fixed).
    EXPECT_EQ(Played(L"47_Gruzik_zafiksirovalsya"), 0);
}

// Each bar is drawn right after its mask, both under the depth test, so
// that the mask cuts its share away; the weights then draw with it off.
TEST_F(NestedWeights, EachBarIsCutByItsMaskUnderTheDepthTest) {
    harness.Frame();
    const std::vector<qrncore::SDrawRecord>& draws = Drawn();
    for (int bar = 1; bar <= 6; ++bar) {
        const std::wstring mask = NumberedName(L"S_AlfaProgressa_%.2d", bar);
        const auto at = std::find_if(draws.begin(), draws.end(), [&](const auto& d) { return d.what == mask; });
        ASSERT_NE(at, draws.end()) << bar;
        ASSERT_NE(at + 1, draws.end()) << bar;
        EXPECT_EQ(at->colorWrite, 0u) << bar;
        EXPECT_EQ((at + 1)->what, NumberedName(L"S_Progress_%.2d", bar));
        EXPECT_TRUE((at + 1)->zEnable) << bar;
    }
    const auto weight = std::find_if(draws.begin(), draws.end(), [](const auto& d) { return d.what == L"S_Begynok_01"; });
    ASSERT_NE(weight, draws.end());
    EXPECT_FALSE(weight->zEnable);
}

// The pointer crosses a pop-up's box with a weight held: the weight stays
// where the last point left it (not at the scene's origin, where the
// middle would fix it, nor following the pointer over the box); let go
// over the box, the drag ends there.
TEST_F(NestedWeights, AHeldWeightStaysAtItsLastPointWhileThePointerIsOverAPopUpsBox) {
    harness.Act(L"a_start_minigame_b47mg7");
    const float z = scripttest::WeightTrackZ(0);
    harness.MoveTo(kStart[0], z);
    harness.Frame();
    harness.Press();
    harness.Frame();
    harness.MoveTo(kStart[0] + 10.0f, z);
    harness.Frame();
    ASSERT_NEAR(X(0), 69.0f, 0.01f);

    {
        scripttest::CPopUpBox box(*harness.Level());
        box.overBox = true;
        for (const float x : {kStart[0] + 60.0f, -200.0f}) {
            harness.MoveTo(x, z);
            harness.Frames(3);
            EXPECT_NEAR(X(0), 69.0f, 0.01f) << "the pointer over the box at " << x;
        }
        EXPECT_FALSE(weights->GetWeights()[0].fixed);
        EXPECT_NEAR(harness.cursor.GetPosition3D(1).x, -200.0f, 0.5f) << "the pointer is left where it is";
        harness.Release();
        harness.Frame();
    }
    harness.MoveTo(0.0f, z);
    harness.Frames(3);
    EXPECT_NEAR(X(0), 69.0f, 0.01f) << "the drag let go over the box went on";
}

// A weight the scene's start test has placed stays placed: the saved
// task states of the two weights may only add to what the test did.
TEST_F(NestedWeights, AWeightTheStartTestPlacedStaysPlaced) {
    const CScriptRunWatch placing([](CBaseBack& scene, const std::wstring& name, ERunType) {
        if (name == L"a_b47_mg7_test_start") scene.RunAction(L"a_b47mg7_stone_pushed_01", ERunType::Plain, nullptr, -1);
    });
    harness.Act(L"a_back_start");
    harness.Frame();
    const auto draws = [&](const wchar_t* name) {
        return std::count_if(Drawn().begin(), Drawn().end(), [&](const auto& draw) { return draw.what == name; });
    };
    EXPECT_EQ(draws(L"S_Begynok_02"), draws(L"S_Begynok_01")) << "weight 2, placed by the test, is not drawn";
    EXPECT_LT(draws(L"S_Begynok_03"), draws(L"S_Begynok_01")) << "weight 3, placed by nothing, is drawn";
}

// The scene's start test runs inside every start, before any frame.
TEST_F(NestedWeights, EveryStartRunsTheScenesStartTestOnce) {
    EXPECT_EQ(harness.Runs(L"a_b47_mg7_test_start"), 1);
    harness.Act(L"a_back_start");
    EXPECT_EQ(harness.Runs(L"a_b47_mg7_test_start"), 2);
    harness.Frames(3);
    EXPECT_EQ(harness.Runs(L"a_b47_mg7_test_start"), 2);
}

TEST_F(NestedWeights, ASkipBeforeTheStartCompletesOnlyAfterIt) {
    harness.Frame();
    harness.Act(L"a_skip");
    harness.Frames(10);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(X(j), 0.0f);
    EXPECT_EQ(harness.Runs(kComplete), 0);
    harness.Act(L"a_start_minigame_b47mg7");
    harness.Frames(2);
    EXPECT_EQ(harness.Runs(kComplete), 1);
    harness.Frames(10);
    EXPECT_EQ(harness.Runs(kComplete), 1);
}

}  // namespace
