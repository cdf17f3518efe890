// A close-up region's cycle over its level: how long opening and closing
// take for each close code, what runs at the end (once), and that the level
// unblocks its picking on every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Regions/LevelFixture.h"
#include "Shell/AppGlobals.h"

using namespace leveltest;

namespace {

// Matches the whole text, unlike the fixture's prefix search, so a hook called with another run
// type is not counted.
int CountOf(const std::vector<std::wstring>& calls, const std::wstring& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The text the scene double records for a hook: the action name, here ending in the region's file
// name, then the run type as a number.
const std::wstring kCloseAction = L"hook close_region_Back_1_reg_1.xml:0";

// Runs the close step on the region itself, with the code in par_i1. The level acts on it in its
// next UpdateOpenRegion, so callers run a frame before they look at the mode.
void RequestClose(CTestRegion& region, int code) {
    SActionStep step = Step(kCommandClose, kTypeRegion, L"", code);
    region.ExecuteActionStep(step, ERunType::Plain, 1);
}

}  // namespace

TEST(RegionCycle, EachCloseCodeTakesItsTimeAndEndsOnce) {
    struct SCase {
        int code;
        int closingMode;   // the level's front mode while it shrinks; 0 none
        int minFrames, maxFrames;
        int deletes;       // the opener's task deleted
        int regionClose;   // the region's own "close_region" ran
    };
    // Frames last 0.05 s and the one that reads the request is counted. Code 3 waits one second
    // more than the animated close, which is 20 frames: 11 to 13 becomes 31 to 33.
    const SCase cases[] = {
        {0, kBackModeRegionClosing, 11, 13, 0, 1},   // a step without a code asks for the animated close
        {1, kBackModeRegionClosing, 11, 13, 0, 1},
        {2, 0, 1, 1, 0, 0},                          // at once, in the frame it is read
        {3, kBackModeRegionDone, 31, 33, 1, 1},      // a second at full size first
        {7, kBackModeRegionClosing, 11, 13, 0, 1},   // unknown: taken as a close request
    };
    for (const SCase& c : cases) {
        SLevelWorld w;
        ASSERT_TRUE(w.Open());
        EXPECT_EQ(w.level.PickBlockCount, 1);
        w.RunUntilOpen();
        ASSERT_EQ(w.region.AnimState, 0) << c.code;
        RequestClose(w.region, c.code);
        // Code 2 would close in a single frame, so if it replaced the first request the longer
        // rows would fall below their minimum.
        RequestClose(w.region, 2);  // the first request wins
        w.level.UpdateOpenRegion(0.05f, nullptr);
        // Code 2 has already emptied the queue by now, and front() must not be called on an empty
        // queue.
        if (c.closingMode) {
            ASSERT_FALSE(w.level.ModeQueue.empty()) << c.code;
            EXPECT_EQ(w.level.ModeQueue.front(), c.closingMode) << c.code;
        }
        // RunUntilClosed gives -1 when the region stays open, which makes 0 frames here and fails
        // every row's minimum.
        const int frames = w.level.ModeQueue.empty() ? 1 : 1 + w.RunUntilClosed();
        EXPECT_GE(frames, c.minFrames) << c.code;
        EXPECT_LE(frames, c.maxFrames) << c.code;
        // The level's hook runs for all the codes, while the region's own close_region hook below
        // is skipped by the immediate close.
        EXPECT_EQ(CountOf(w.level.calls, kCloseAction), 1) << c.code;
        EXPECT_EQ(w.episode.Count(L"DeleteSimpleTask"), c.deletes) << c.code;
        if (c.deletes) {
            EXPECT_TRUE(w.episode.Called(L"DeleteSimpleTask(region,Crate)"));
        }
        EXPECT_EQ(CountOf(w.region.calls, L"hook close_region:0"), c.regionClose) << c.code;
        EXPECT_EQ(w.level.PickBlockCount, 0) << c.code;
        EXPECT_EQ(w.level.ActiveRegion, nullptr) << c.code;
    }
}

TEST(RegionCycle, ARegionWithNoWorkLeftClosesAsFinished) {
    SLevelWorld w;
    w.SetRegionEnd(0);
    ASSERT_TRUE(w.Open());
    w.RunUntilOpen();
    // No close is requested here: the counter at 0 is enough to start the same mode as code 3.
    w.level.UpdateOpenRegion(0.05f, nullptr);
    ASSERT_FALSE(w.level.ModeQueue.empty());
    EXPECT_EQ(w.level.ModeQueue.front(), kBackModeRegionDone);

    // Opening a region whose counter is done counts the tasks left in it.
    SLevelWorld again;
    // Building the second world reset the global player and set the counter to 1 again, so it has
    // to be zeroed once more. From here on the saved state belongs to this world.
    again.SetRegionEnd(0);
    again.region.findTasks = 2;
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(g_currentUser.EpisodState.Progress.at(SLevelWorld::kLevel).RegionEnd.at(SLevelWorld::kRegion), 2);
}

TEST(RegionCycle, CloseOnRequestClosesAtOnceInEveryRegionMode) {
    struct SCase {
        const char* what;
        int code;      // close code read before the request; 0 none (still open)
        int endLeft;   // the region's End counter
        int deletes;
    };
    // The opener's task is deleted when the counter is 0 or the region was already closing as
    // finished. A plain close with work left keeps it.
    const SCase cases[] = {
        {"open, work left", 0, 1, 0},
        {"open, all done", 0, 0, 1},
        {"closing after a request, all done", 1, 0, 1},
        {"closing after a request, work left", 1, 1, 0},
        {"closing as finished", 3, 1, 1},
    };
    for (const SCase& c : cases) {
        SLevelWorld w;
        ASSERT_TRUE(w.Open());
        w.RunUntilOpen();
        if (c.code) {
            RequestClose(w.region, c.code);
            // One frame is enough to read the code and start closing, but too few to finish, so
            // the request below arrives halfway.
            w.level.UpdateOpenRegion(0.05f, nullptr);
        }
        // Set only after the opening: with a counter of 0 from the start the region would begin to
        // close as finished by itself.
        w.SetRegionEnd(c.endLeft);
        w.level.CloseOnRequest(0);
        EXPECT_TRUE(w.level.ModeQueue.empty()) << c.what;
        EXPECT_EQ(w.level.ActiveRegion, nullptr) << c.what;
        EXPECT_EQ(w.level.PickBlockCount, 0) << c.what;
        // The hook must run once in total, also when a close was already under way.
        EXPECT_EQ(CountOf(w.level.calls, kCloseAction), 1) << c.what;
        EXPECT_EQ(w.episode.Count(L"DeleteSimpleTask"), c.deletes) << c.what;
    }
}

TEST(RegionCycle, OnlyOneRegionOpensAndOnlyTheLevelsOwn) {
    SLevelWorld w;
    EXPECT_EQ(w.level.OpenRegion(L"Back_7_reg_1.xml", 1, 1, 0, 0), 0);
    EXPECT_EQ(w.level.ActiveRegion, nullptr);
    ASSERT_TRUE(w.Open());
    // The name is valid this time, but a region is already open, so the call is refused and no
    // second mode is queued.
    EXPECT_EQ(w.level.OpenRegion(SLevelWorld::kRegion, 1, 1, 0, 0), 0);
    EXPECT_EQ(w.level.ModeQueue.size(), 1u);
}

TEST(RegionCycle, TheRegionGrowsFromTheObjectThatOpenedIt) {
    SLevelWorld w;
    w.level.AddEntry(L"region", L"Crate", true, {120.0f, 0.0f, -80.0f});
    SActionStep open = Step(kCommandRun, kTypeRegion, SLevelWorld::kRegion);
    // The step names its opener itself, and that object has a hit mesh, so the region starts from
    // the mesh's position.
    open.par2 = L"Crate";
    w.level.ExecuteActionStep(open, ERunType::Plain, 1);
    ASSERT_EQ(w.level.ActiveRegion, &w.region);
    EXPECT_EQ(w.region.GetOpenerName(), L"Crate");
    EXPECT_EQ(w.region.AnimState, 1) << "no wait for the mouse";
    w.level.UpdateOpenRegion(0.05f, nullptr);
    // After one 0.05 s frame s is about 0.149. Position runs from the opener to x 0, z 50 and
    // scale from 0.5 to 1, so x is about 102.07, z about -60.57 and scale about 0.575.
    const float s = std::sin(0.15f);
    EXPECT_NEAR(w.region.ViewMatrix.m[3][0], 120.0f * (1.0f - s), 1e-3f);
    EXPECT_NEAR(w.region.ViewMatrix.m[3][2], -80.0f * (1.0f - s) + 50.0f * s, 1e-3f);
    EXPECT_NEAR(w.region.ViewMatrix.m[0][0], 0.5f + 0.5f * s, 1e-4f);
}

TEST(RegionCycle, ADelayedOpeningKeepsItsOpenerThroughHovers) {
    SLevelWorld w;
    SActionStep open = Step(kCommandRun, kTypeRegion, SLevelWorld::kRegion);
    open.time = 1.0f;
    w.level.ClickedRegionName = L"Crate";
    w.level.ExecuteActionStep(open, ERunType::Plain, 1);
    EXPECT_EQ(w.level.ActiveRegion, nullptr) << "it waits";
    // The opener must have been kept with the waiting step by now, because this hover empties the
    // level's clicked name before the delay is over.
    w.level.RunMmActions(3, L"simple", L"find", L"Funnel");  // a hover clears the clicked object
    EXPECT_TRUE(w.level.ClickedRegionName.empty());
    w.level.UpdateDelayedSteps(1.5f);
    ASSERT_EQ(w.level.ActiveRegion, &w.region);
    EXPECT_EQ(w.region.GetOpenerName(), L"Crate");
    // This world has no Crate record, so there is no hit mesh to give a start point.
    EXPECT_EQ(w.region.StartPointSet, 0) << "still grows out of the mouse";
    EXPECT_TRUE(open.par4.empty()) << "the action keeps its step as read";
}

TEST(RegionCycle, AProbeNamesTheRegionAndOpensNothing) {
    SLevelWorld w;
    SActionStep open = Step(kCommandRun, kTypeRegion, SLevelWorld::kRegion);
    // RegionHasWork finds the region through the object's click action: the step in
    // mc_region_Crate names it, and the task counts of that region give the answer.
    w.LevelActions()[L"mc_region_Crate"] = Action(L"mc_region_Crate", {open});
    w.region.findTasks = 1;
    EXPECT_TRUE(w.level.RegionHasWork(L"Crate", 0));
    EXPECT_EQ(w.level.ActiveRegion, nullptr);
    EXPECT_TRUE(w.level.ModeQueue.empty());
    // The saved counter is still 1 from the fixture, so the answer comes from the live task
    // counts.
    w.region.findTasks = 0;
    EXPECT_FALSE(w.level.RegionHasWork(L"Crate", 0));
    EXPECT_FALSE(w.level.RegionHasWork(L"Barrel", 0)) << "no action opens a region";
}
