// The jumper-switch close-ups, played by presses: each group's shortest
// presses to its target found over the turn tables; no completion before
// the start action, once after it; presses while a group turns; the inner
// bar's lock; the tables themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Answers/JumperTargets.h"
#include "Scripts/Rotate/JumperRegion.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Solvers/Jumpers.h"

namespace {

using State = std::pair<int, int>;  // (outer, inner)

// The presses (true: outer bar) that bring a group from `from` to `to`, fewest first.
std::vector<bool> ShortestPresses(State from, State to) { return solvers::JumperPresses(from, to); }

struct SRegionCase {
    int region;
    const wchar_t* start;
    const wchar_t* end;
    std::array<SJumperTarget, 4> targets;
    std::array<State, 4> starts;  // where each group stands as the region opens
};
const SRegionCase kRegions[] = {
    {1, L"a_start_B28R1", L"a_end_B28R1", g_jumperTargets28_1, {State{3, 3}, {2, 1}, {2, 1}, {3, 3}}},
    {2, L"a_start_B28R2", L"a_end_B28R2", g_jumperTargets28_2, {State{2, 1}, {2, 2}, {3, 3}, {2, 1}}}};

class JumperRegions : public ::testing::Test {
protected:
    // A fresh harness with the region open.
    bool Open(int region) {
        made_ = std::make_unique<scripttest::CScriptHarness>();
        if (!H().Load(scripttest::JumperScene(region))) return false;
        jumpers = dynamic_cast<CJumperRegion*>(H().Scene());
        return jumpers != nullptr;
    }
    void Press(int group, bool outer) {
        // The open region lies under its view: the trigger's place on screen.
        const qrnmath::Vec3f at = H().Region()->ViewMatrix.TransformPoint(scripttest::JumperTriggerAt(group, outer));
        H().Click(at.x, at.z);
    }
    State StateOf(int group) const {
        const CJumperRegion::SGroup* g = jumpers->Group(group);
        return {g->outer->state, g->inner->state};
    }
    int Runs(const std::wstring& name) const {
        return static_cast<int>(std::count_if(H().actions.begin(), H().actions.end(),
                                              [&](const scripttest::SActionRun& run) { return run.name == name; }));
    }

    scripttest::CScriptHarness& H() const { return *made_; }

    CJumperRegion* jumpers = nullptr;

private:
    std::unique_ptr<scripttest::CScriptHarness> made_;
};

TEST_F(JumperRegions, ShortestPressesSolveEveryGroupAndTheStartActionCompletesOnce) {
    for (const SRegionCase& c : kRegions) {
        SCOPED_TRACE(c.region);
        ASSERT_TRUE(Open(c.region));
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(StateOf(g), c.starts[static_cast<size_t>(g)]) << "group " << g << " at the start";
            const State target = {c.targets[static_cast<size_t>(g)].outer, c.targets[static_cast<size_t>(g)].inner};
            const std::vector<bool> presses = ShortestPresses(StateOf(g), target);
            ASSERT_FALSE(presses.empty()) << "group " << g;
            for (bool outer : presses) {
                Press(g, outer);
                H().Frames(35);
            }
            EXPECT_EQ(StateOf(g), target) << "group " << g;
        }
        H().Frames(5);
        EXPECT_EQ(Runs(c.end), 0);  // solved, but not started
        H().Act(c.start);
        H().Frame();
        EXPECT_EQ(Runs(c.end), 1);
        H().Frames(30);
        EXPECT_EQ(Runs(c.end), 1);
    }
}

// A group counts only with both its bars right: three groups at their
// targets and the fourth elsewhere do not complete, whichever group it is:
// left at its start, with its outer bar right but its inner bar not (the
// one such state each of the first three rows' groups can reach; region
// 1's group 4 could stand so only at (2, 1), where the harness's presses
// do not bring it), or with its inner bar right but its outer bar not.
TEST_F(JumperRegions, EachGroupOffItsTargetInTurnKeepsTheRegionOpen) {
    const struct {
        int region, group;
        State decoy;
    } kCases[] = {
        {1, 1, {3, 3}}, {2, 0, {3, 2}}, {2, 2, {2, 2}},                   // outer bar right
        {1, 0, {3, 3}}, {1, 1, {2, 1}}, {1, 2, {2, 1}}, {1, 3, {3, 3}},  // left at its start
        {2, 0, {2, 1}}, {2, 1, {2, 2}}, {2, 2, {3, 3}}, {2, 3, {2, 1}},
        {1, 0, {2, 1}}, {1, 1, {2, 2}}, {1, 2, {3, 3}}, {1, 3, {3, 2}},  // inner bar right
        {2, 0, {4, 3}}, {2, 1, {2, 1}}, {2, 2, {1, 1}}, {2, 3, {3, 3}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "region " << c.region << ", group " << c.group);
        const SRegionCase& region = kRegions[c.region - 1];
        ASSERT_TRUE(Open(c.region));
        H().Act(region.start);
        const auto bring = [&](int g, State to) {
            for (bool outer : ShortestPresses(StateOf(g), to)) {
                Press(g, outer);
                H().Frames(35);
            }
            ASSERT_EQ(StateOf(g), to);
        };
        for (int g = 0; g < 4; ++g) {
            const SJumperTarget& target = region.targets[static_cast<size_t>(g)];
            ASSERT_TRUE(g != c.group || c.decoy != State(target.outer, target.inner));
            bring(g, g == c.group ? c.decoy : State{target.outer, target.inner});
        }
        H().Frames(10);
        EXPECT_EQ(Runs(region.end), 0);
        const SJumperTarget& target = region.targets[static_cast<size_t>(c.group)];
        bring(c.group, {target.outer, target.inner});
        H().Frames(10);
        EXPECT_EQ(Runs(region.end), 1);
    }
}

TEST_F(JumperRegions, TheWorkshopSolverCompletesEachRegionOnce) {
    for (const SRegionCase& c : kRegions) {
        SCOPED_TRACE(c.region);
        ASSERT_TRUE(Open(c.region));
        H().Act(c.start);
        EXPECT_TRUE(solvers::SolveJumpers(H()));
        H().Frames(30);
        EXPECT_EQ(Runs(c.end), 1);
    }
}

// A turn takes half a second, 30 frames: the group takes no press in the
// 29th frame from the one that turned it, and takes one in the 33rd.
TEST_F(JumperRegions, APressWhileItsGroupTurnsDoesNothing) {
    ASSERT_TRUE(Open(1));
    H().ClearSounds();
    Press(1, true);  // group 2 starts at (2, 1): the outer bar goes to 1
    Press(1, false);
    H().Frames(24);
    Press(1, true);
    EXPECT_EQ(StateOf(1), State(1, 1));
    EXPECT_EQ(H().Sounds().size(), 1u);
    H().Frames(2);
    Press(1, true);  // back to 2
    H().Frames(35);
    EXPECT_EQ(StateOf(1), State(2, 1));
    EXPECT_EQ(H().Sounds().size(), 2u);
}

TEST_F(JumperRegions, TheInnerBarIsLockedWhileItsOuterBarStandsAtOneOrFour) {
    ASSERT_TRUE(Open(1));
    Press(0, true);  // group 1 starts at (3, 3): the outer bar goes to 4
    H().Frames(35);
    ASSERT_EQ(StateOf(0), State(4, 3));
    Press(0, false);
    H().Frames(35);
    EXPECT_EQ(StateOf(0), State(4, 3));
    Press(1, true);  // group 2 to (1, 1)
    H().Frames(35);
    Press(1, false);
    H().Frames(35);
    EXPECT_EQ(StateOf(1), State(1, 1));
}

// The angle between the bar's own x axis before and after (radians, 0 to pi).
float TurnedBy(const qrnmath::Mat4f& before, const qrngame::CBaseGeometryObject& bar) {
    const qrnmath::Mat4f after = bar.GetLocationMatrix3D();
    const float dot = before.m[0][0] * after.m[0][0] + before.m[0][1] * after.m[0][1] + before.m[0][2] * after.m[0][2];
    return std::acos(std::clamp(dot, -1.0f, 1.0f));
}

// What one press turns: the outer bar a quarter with its inner bar in state 2
// and an eighth otherwise; the inner bar an eighth, carrying its ball round
// the fixed one, and the outer bar hangs on at that ball.
TEST_F(JumperRegions, APressTurnsItsBarAnEighthOrAQuarterAndTheInnerBarCarriesItsBall) {
    constexpr float kEighth = 0.7853982f, kQuarter = 1.5707964f;
    ASSERT_TRUE(Open(1));
    const CJumperRegion::SGroup& group = *jumpers->Group(1);  // starts at (2, 1)
    struct SCase {
        const char* what;
        bool outer;
        State after;
        float outerTurn, innerTurn;
    };
    // The outer bar follows an inner turn by an eighth, or stays.
    const SCase cases[] = {
        {"inner, its outer bar in state 2", false, {2, 2}, kEighth, kEighth},
        {"outer, its inner bar in state 2", true, {3, 2}, kQuarter, 0.0f},
        {"outer back, its inner bar in state 2", true, {2, 2}, kQuarter, 0.0f},
        {"outer again", true, {3, 2}, kQuarter, 0.0f},
        {"inner, its outer bar in state 3", false, {3, 3}, kEighth, kEighth},
        {"outer, its inner bar in state 3", true, {4, 3}, kEighth, 0.0f},
        {"inner, its outer bar in state 4: locked", false, {4, 3}, 0.0f, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const qrnmath::Mat4f outerBefore = group.outer->bar->GetLocationMatrix3D();
        const qrnmath::Mat4f innerBefore = group.inner->bar->GetLocationMatrix3D();
        const qrnmath::Vec3f pivot = group.inner->fixed->GetPosition3D();
        const qrnmath::Vec3f ballBefore = group.inner->carried->GetPosition3D() - pivot;
        Press(1, c.outer);
        H().Frames(35);
        EXPECT_EQ(StateOf(1), c.after);
        EXPECT_NEAR(TurnedBy(outerBefore, *group.outer->bar), c.outerTurn, 1e-3f);
        EXPECT_NEAR(TurnedBy(innerBefore, *group.inner->bar), c.innerTurn, 1e-3f);
        // The ball keeps its distance from the fixed ball and turns with the bar.
        const qrnmath::Vec3f ball = group.inner->carried->GetPosition3D() - pivot;
        EXPECT_NEAR(std::hypot(ball.x, ball.z), std::hypot(ballBefore.x, ballBefore.z), 1e-2f);
        const float ballTurn = std::acos(std::clamp((ball.x * ballBefore.x + ball.z * ballBefore.z) /
                                                        (std::hypot(ball.x, ball.z) * std::hypot(ballBefore.x, ballBefore.z)),
                                                    -1.0f, 1.0f));
        EXPECT_NEAR(ballTurn, c.innerTurn, 1e-3f);
        const qrnmath::Vec3f hinge = group.outer->bar->GetPosition3D() - pivot;
        EXPECT_NEAR(hinge.x, ball.x, 1e-2f);
        EXPECT_NEAR(hinge.z, ball.z, 1e-2f);
    }
}

TEST(JumperTables, EachRow) {
    struct SRow {
        int own, other, next;
    };
    const SRow outerRows[] = {{1, 1, 2}, {2, 1, 1}, {2, 2, 3}, {3, 2, 2}, {3, 3, 4}, {4, 3, 3}};
    for (const SRow& row : outerRows)
        EXPECT_EQ(CJumperRegion::NextOuter(row.own, row.other), row.next) << row.own << row.other;
    const SRow innerRows[] = {{1, 2, 2}, {2, 2, 1}, {3, 3, 2}, {2, 3, 3}, {1, 1, 1}, {3, 4, 3}};
    for (const SRow& row : innerRows)
        EXPECT_EQ(CJumperRegion::NextInner(row.own, row.other), row.next) << row.own << row.other;
    // Every target differs from its start and is one of the six reachable states.
    for (const SRegionCase& region : kRegions)
        for (size_t g = 0; g < 4; ++g) {
            const State to{region.targets[g].outer, region.targets[g].inner};
            EXPECT_NE(to, region.starts[g]);
            EXPECT_FALSE(ShortestPresses(region.starts[g], to).empty());
        }
}

}  // namespace
