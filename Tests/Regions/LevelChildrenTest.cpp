// A level and its regions: what reaches the regions (broadcast, by name, to
// the open region) and in which order an action is looked for.
#include <gtest/gtest.h>

#include "Logic/Logic.h"
#include "Regions/LevelFixture.h"
#include "Shell/AppGlobals.h"
#include "Support/LogCatcher.h"

using namespace leveltest;

namespace {

// Adds a second region beside the fixture's own and lets the level and both regions write to one
// shared list. Since every scene appends to the same vector, a test can compare the sequence of
// calls across scenes and not just what each one received.
struct SChildrenWorld : SLevelWorld {
    SChildrenWorld() : second(L"Back_1_reg_2.xml") {
        // The two links serve opposite directions: this one gives the region the level as its
        // parent, and the map entry below lets the level find the region by file name. The key has
        // to match the name the region was built with.
        second.InitBack(&episode, &level);
        level.SubScenes.emplace(L"Back_1_reg_2.xml", &second);
        for (CTestRegion* child : {&region, &second}) child->order = &order;
        level.order = &order;
    }
    CTestRegion second;
    std::vector<std::wstring> order;
};

}  // namespace

TEST(LevelChildren, BroadcastsSumAndAnswerInTheirOwnWay) {
    SChildrenWorld w;
    w.region.pushTasks = 2;
    w.second.pushTasks = 4;
    w.region.mouseTasks = 3;
    EXPECT_EQ(w.level.CountPushTasks(), 2 + 4) << "own (none) plus every child";
    // Only the first region was given clicks, so the sum is 3 with nothing added by its sister or
    // the level.
    EXPECT_EQ(w.level.CountMouseTasksAll(), 3);

    // Any child holding the action answers for the level.
    w.RegionActions()[L"r_only"] = Action(L"r_only");
    EXPECT_TRUE(w.level.HasAction(L"r_only"));
    EXPECT_FALSE(w.level.HasAction(L"nowhere"));

    // An object open only in the second region is open "anywhere".
    const int chest = w.second.AddObject(L"Chest", L"T_Chest");
    w.second.Objects[static_cast<size_t>(chest)].Open = 1;
    EXPECT_TRUE(w.level.IsObjectOpenAny(L"T_Chest"));
    // The plain query looks at the level's own objects, so the chest opened in the second region
    // doesn't count here.
    EXPECT_FALSE(w.level.IsObjectOpen(L"T_Chest"));

    // A region without children: every broadcast is the level's own call.
    w.level.SubScenes.clear();
    // The regions still hold their 2 and 4 push tasks; the 0 shows that the sum is taken from the
    // attached children at the time of the call.
    EXPECT_EQ(w.level.CountPushTasks(), 0);
    EXPECT_FALSE(w.level.HasAction(L"r_only"));
}

TEST(LevelChildren, InSceneOperationsGoToTheNamedSceneOnly) {
    SChildrenWorld w;
    // Both scenes get a lamp of the same name, so a change that lands in the wrong scene shows up
    // in the other lamp.
    const int own = w.level.AddObject(L"Lamp", L"T_Lamp");
    const int inRegion = w.second.AddObject(L"Lamp", L"T_Lamp");

    w.level.ApplyVisibleIn(L"Back_1_reg_2.xml", L"Lamp", 0, L"", 0);
    EXPECT_EQ(w.second.Objects[static_cast<size_t>(inRegion)].Visible, 0);
    EXPECT_EQ(w.level.Objects[static_cast<size_t>(own)].Visible, 1);

    w.level.ApplyVisibleIn(L"", L"Lamp", 0, L"", 0);
    EXPECT_EQ(w.level.Objects[static_cast<size_t>(own)].Visible, 0);

    // A name that is none of the level's regions does nothing and answers 0.
    w.level.ApplyVisibleIn(L"Back_9_reg_1.xml", L"Lamp", 1, L"", 0);
    // The lamp was hidden just before and the call asked for 1, so a fallback from the unknown
    // name to the level would have made it visible.
    EXPECT_EQ(w.level.Objects[static_cast<size_t>(own)].Visible, 0);
    EXPECT_FALSE(w.level.IsObjectVisibleIn(L"Back_9_reg_1.xml", L"Lamp"));
    EXPECT_EQ(w.level.RunActionIn(L"Back_9_reg_1.xml", L"a", ERunType::Plain, nullptr, -1), 0);

    // A step of a region naming its sister region reaches it through the level.
    w.second.Objects[static_cast<size_t>(inRegion)].Visible = 0;
    w.region.ApplyVisibleIn(L"Back_1_reg_2.xml", L"Lamp", 1, L"", 0);
    EXPECT_EQ(w.second.Objects[static_cast<size_t>(inRegion)].Visible, 1);
}

TEST(LevelChildren, ActionsRunInTheRegionsFirstAndAZeroStopsTheSearch) {
    // `inRegion` and `regionHook` concern the first region only; the second never holds the
    // action. With a hook answer of 0 the list ends after the first region's entry: neither the
    // second region nor the level is asked, and the 0 becomes the level's result.
    struct SCase {
        const char* what;
        bool inLevel, inRegion;
        int regionHook;
        std::vector<std::wstring> order;
        int result;
    };
    const SCase cases[] = {
        {"in both: the region, then the level", true, true, 1,
         {L"Back_1_reg_1.xml:a", L"Back_1_reg_2.xml:a", L"Back_1.xml:a"}, 1},
        {"nowhere: every child, then the level's hook", false, false, 1,
         {L"Back_1_reg_1.xml:a", L"Back_1_reg_2.xml:a", L"Back_1.xml:a"}, 1},
        {"a region blocks it: the search stops", true, true, 0, {L"Back_1_reg_1.xml:a"}, 0},
        {"only the level: the regions' hooks still hear of it", true, false, 1,
         {L"Back_1_reg_1.xml:a", L"Back_1_reg_2.xml:a", L"Back_1.xml:a"}, 1},
    };
    for (const SCase& c : cases) {
        // Each case needs a fresh world, because the call list only grows and added actions would
        // stay for the next case.
        SChildrenWorld w;
        if (c.inLevel) w.LevelActions()[L"a"] = Action(L"a");
        if (c.inRegion) w.RegionActions()[L"a"] = Action(L"a");
        w.region.hookAnswer = c.regionHook;
        EXPECT_EQ(w.level.RunAction(L"a", ERunType::Plain, nullptr, -1), c.result) << c.what;
        EXPECT_EQ(w.order, c.order) << c.what;
    }
}

TEST(LevelChildren, ACountedActionRunsInTheLevelAloneAndQueriesNeverUseItUp) {
    SChildrenWorld w;
    SActionInfo counted = Action(L"mc_region_Crate");
    // With a count of 3, the query and the test leave 3 and the plain run leaves 2.
    counted.Ref = 3;
    w.LevelActions()[L"mc_region_Crate"] = counted;
    w.level.RunAction(L"mc_region_Crate", ERunType::Query, nullptr, -1);
    w.level.RunAction(L"mc_region_Crate", ERunType::Test, nullptr, -1);
    EXPECT_EQ(w.LevelActions()[L"mc_region_Crate"].Ref, 3) << "probes and tests";
    w.level.RunAction(L"mc_region_Crate", ERunType::Plain, nullptr, -1);
    EXPECT_EQ(w.LevelActions()[L"mc_region_Crate"].Ref, 2);
    // Checked after all three runs, so the query and the test must have been silent too.
    EXPECT_TRUE(w.order.empty()) << "no region and no hook takes part";
}

TEST(LevelChildren, TheOpenRegionHearsTheLevelsSoundsAndAnswersItsQuestions) {
    SLevelWorld w;
    w.level.SetNamedValue(L"v", 1.0f);
    EXPECT_FLOAT_EQ(w.level.GetNamedValue(L"v"), 1.0f) << "no region open";
    ASSERT_TRUE(w.Open());
    w.region.SetNamedValue(L"v", 2.0f);
    // The level's own value is still 1; the open region's 2 is what it answers with.
    EXPECT_FLOAT_EQ(w.level.GetNamedValue(L"v"), 2.0f);
    EXPECT_FLOAT_EQ(w.level.GetNamedValue(L"missing"), -1.0f);
    EXPECT_FALSE(w.level.CanClose()) << "the region still grows";
    // The growth has to run out first, as the idle check below expects an open region with nothing
    // in progress.
    w.RunUntilOpen();
    EXPECT_TRUE(w.level.IsIdle()) << "the open region is idle";
    // The mode is queued in the region alone, yet the level stops being idle.
    w.region.QueueMode(kBackModeTutorialHint, 0);
    EXPECT_FALSE(w.level.IsIdle());
}

TEST(LevelChildren, AnEpisodeStartAttachesTheRegionsTheLogicKnows) {
    testsupport::LogCatcher log;
    SLevelWorld w;
    testsupport::CStoryDouble story;
    story.regions.push_back(&w.region);
    w.context.story = &story;
    // This reference is valid only until the level's progress entry is erased below; don't use it
    // after that.
    SBackProgress& progress = g_currentUser.EpisodState.Progress[SLevelWorld::kLevel];
    progress.RegionEnd[L"Back_1_reg_9.xml"] = 1;  // listed, but no region of the story

    EXPECT_TRUE(w.level.InitBack(&w.episode, nullptr));
    EXPECT_EQ(w.level.SubScenes.size(), 1u);
    EXPECT_EQ(w.level.SubScenes.count(SLevelWorld::kRegion), 1u);
    EXPECT_EQ(w.region.ParentBack, &w.level);
    EXPECT_EQ(log.CountProblems(L"Back_1_reg_9.xml"), 1) << "the unknown region, skipped";

    // A back the live state does not have gets no regions and fails.
    g_currentUser.EpisodState.Progress.erase(SLevelWorld::kLevel);
    EXPECT_FALSE(w.level.InitBack(&w.episode, nullptr));
    // The first start had attached a region, so the failed one must also drop what was there
    // before.
    EXPECT_TRUE(w.level.SubScenes.empty());
    EXPECT_TRUE(log.HasProblem(L"No find info sadanies back Back_1.xml"));

}
