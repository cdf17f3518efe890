// The hint button's search: the stage that answers for each kind of work
// and the order of the stages, the pick, the item in hand, the search inside
// an open region and the way out of a level with nothing left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Logic/Logic.h"
#include "Regions/LevelFixture.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"

using namespace leveltest;

namespace {

// A hint world with the story's push items: "Funnel" with a tip key,
// "Rope" without.
struct SHintWorld : SLevelWorld {
    // A second region of the level, behind the "Hatch".
    static constexpr const wchar_t* kHatchRegion = L"Back_1_reg_2.xml";

    SHintWorld() : savedLogic(g_logic) {
        logic.PushPredmets[L"Funnel"].KeyTextTips = L"t_funnel";
        logic.PushPredmets[L"Rope"];
        logic.PushPredmets[L"Hook"];
        g_logic = &logic;
        context.story = &logic;
        hatch.SetContext(&context);
        g_currentUser.EpisodState.Progress[kLevel].RegionEnd[kHatchRegion] = 1;
        hatch.InitBack(&episode, &level);
        level.SubScenes.emplace(kHatchRegion, &hatch);
        SeedNextDraw(0);
    }
    ~SHintWorld() { g_logic = savedLogic; }

    // An open, clickable entry of the level or a region.
    template <class Scene>
    int OpenEntry(Scene& scene, const std::wstring& kind, const std::wstring& name, const std::wstring& text = {}) {
        const int index = scene.AddEntry(kind, name, true);
        OpenTask(kind, name, text);
        scene.clickable.insert(index);
        return index;
    }
    // "Funnel" held and the scene's place for it, which starts a puzzle.
    template <class Scene>
    int PuzzleStarter(Scene& scene) {
        Hold(L"Funnel");
        const int filler = scene.AddEntry(L"push", L"Funnel", true);
        OpenTask(L"push", L"Funnel");
        scene.miniGameClicks.insert(filler);
        return filler;
    }
    // "Gull", something to click in the scene, with its tip "t_gull".
    template <class Scene>
    int TippedClick(Scene& scene) {
        const int gull = scene.AddEntry(L"mouse", L"Gull");
        OpenTask(L"mouse", L"Gull", L"t_gull");
        return gull;
    }
    // The level's region object "Crate" opens the region.
    int CrateOpensTheRegion(const std::wstring& text = {}) { return DoorOpens(false, text); }
    // The region object ("Crate", or "Hatch" when `toHatch`) that opens its
    // region.
    int DoorOpens(bool toHatch, const std::wstring& text = {}) {
        const std::wstring name = toHatch ? L"Hatch" : L"Crate";
        const int index = level.AddEntry(L"region", name, true);
        OpenTask(L"region", name, text);
        LevelActions()[L"mc_region_" + name] =
            Action(L"mc_region_" + name, {Step(kCommandRun, kTypeRegion, toHatch ? kHatchRegion : kRegion)});
        return index;
    }
    CTestRegion& RegionBehind(bool toHatch) { return toHatch ? hatch : region; }
    void Hold(const std::wstring& item) { g_currentUser.Counters.push_back({item, 1}); }
    void Carry(const std::wstring& item) { panel.texts[L"GetCursorItemName"] = item; }
    // What the scene's search showed: its slots, its tips, the items in the strip.
    template <class Scene>
    std::vector<std::wstring> HintsOf(const Scene& scene) {
        std::vector<std::wstring> shown = scene.Calls(L"slot");
        for (const std::wstring& tip : scene.Calls(L"tip")) shown.push_back(tip);
        for (const std::wstring& call : panel.calls)
            if (call.rfind(L"ShowHintOnItem", 0) == 0) shown.push_back(call);
        return shown;
    }
    std::vector<std::wstring> Hints() { return HintsOf(level); }

    CLogic logic;
    CStoryLogicLink* savedLogic;
    CTestRegion hatch{kHatchRegion};
};

std::wstring Slot(int slot, int index) { return L"slot" + std::to_wstring(slot) + L" " + std::to_wstring(index); }

}  // namespace

TEST(HintSearch, EachKindOfWorkIsFoundByItsStage) {
    struct SCase {
        const char* what;
        std::function<std::vector<std::wstring>(SHintWorld&)> build;  // answers the hints expected
        bool target = true;  // what the map's question answers for the same level
    };
    const SCase cases[] = {
        // Stages 1, 2 and 12 show no tip, even for a task with a text.
        {"1: an item to find",
         [](SHintWorld& w) { return std::vector{Slot(0, w.OpenEntry(w.level, L"find", L"Funnel", L"t_funnel"))}; }},
        {"2: a hidden-object door, clickable or not",
         [](SHintWorld& w) {
             const int door = w.level.AddEntry(L"hog", L"Loft");
             OpenTask(L"hog", L"Loft", L"t_loft");
             return std::vector{Slot(0, door)};
         }},
        {"3: an item to take and where it goes",
         [](SHintWorld& w) {
             const int take = w.OpenEntry(w.level, L"sfind", L"Plank");
             const int place = w.OpenEntry(w.level, L"spush", L"Plank");
             return std::vector{Slot(0, take), Slot(1, place)};
         }},
        {"3: the item in hand: only where it goes",
         [](SHintWorld& w) {
             const int take = w.level.AddEntry(L"sfind", L"Plank");
             OpenTask(L"sfind", L"Plank");
             w.Carry(L"Plank");
             (void)take;
             return std::vector{Slot(0, w.OpenEntry(w.level, L"spush", L"Plank"))};
         },
         false},  // the map's question leaves the hand out
        {"4: a region with things to find, with its tip",
         [](SHintWorld& w) {
             w.region.findTasks = 1;
             return std::vector{Slot(0, w.CrateOpensTheRegion(L"t_crate")), std::wstring(L"tip t_crate")};
         }},
        {"6: an item to use: the place, and the item in the strip",
         [](SHintWorld& w) {
             w.Hold(L"Rope");
             return std::vector{Slot(1, w.OpenEntry(w.level, L"push", L"Rope")), std::wstring(L"ShowHintOnItem(Rope)")};
         },
         false},  // the map's question wants items with a tip key
        {"7: an item that starts a puzzle",
         [](SHintWorld& w) {
             return std::vector{Slot(1, w.PuzzleStarter(w.level)), std::wstring(L"ShowHintOnItem(Funnel)")};
         }},
        {"7: an item that starts a puzzle, in hand: still in the strip",
         [](SHintWorld& w) {
             w.Carry(L"Funnel");
             return std::vector{Slot(1, w.PuzzleStarter(w.level)), std::wstring(L"ShowHintOnItem(Funnel)")};
         }},
        {"8: a region with an item to use",
         [](SHintWorld& w) {
             w.Hold(L"Rope");
             w.OpenEntry(w.region, L"push", L"Rope");
             return std::vector{Slot(0, w.CrateOpensTheRegion())};
         }},
        {"9: a region with a place for an item",
         [](SHintWorld& w) {
             w.OpenEntry(w.region, L"spush", L"Oar");
             return std::vector{Slot(0, w.CrateOpensTheRegion())};
         }},
        {"10: a region whose task has a tip", [](SHintWorld& w) {
             return std::vector{Slot(0, w.CrateOpensTheRegion(L"t_locked")), std::wstring(L"tip t_locked")};
         }},
        {"11: something to click with a tip",
         [](SHintWorld& w) {
             return std::vector{Slot(0, w.TippedClick(w.level)), std::wstring(L"tip t_gull")};
         }},
        {"12: something to click", [](SHintWorld& w) { return std::vector{Slot(0, w.OpenEntry(w.level, L"mouse", L"Gull"))}; }},
        {"13: a region with something to click",
         [](SHintWorld& w) {
             w.OpenEntry(w.region, L"mouse", L"Lamp");
             return std::vector{Slot(0, w.CrateOpensTheRegion())};
         }},
        {"1: an item to find, its task with a tip, before something to click with one",
         [](SHintWorld& w) {
             w.TippedClick(w.level);
             return std::vector{Slot(0, w.OpenEntry(w.level, L"free", L"Coin", L"t_coin"))};
         }},
        {"two kinds of work: the earlier stage answers",
         [](SHintWorld& w) {
             w.OpenEntry(w.level, L"mouse", L"Gull");
             return std::vector{Slot(0, w.OpenEntry(w.level, L"find", L"Funnel"))};
         }},
    };
    for (const SCase& c : cases) {
        SHintWorld w;
        const std::vector<std::wstring> expected = c.build(w);
        EXPECT_EQ(w.level.ShowHint(0), 1) << c.what;
        EXPECT_EQ(w.Hints(), expected) << c.what;
        EXPECT_EQ(w.level.HasHintTarget(), c.target) << c.what;
    }
}

// Work of every stage in one level: each stage of the search answers
// before the next one, whichever work was added first. Each stage's work
// is built for a door of its own (a stage that looks into a region gets the
// hatch's region when `hatch`), and answers what the stage shows.
TEST(HintSearch, EachStageAnswersBeforeTheNextWhicheverWorkCameFirst) {
    struct SStage {
        const char* what;
        std::function<std::vector<std::wstring>(SHintWorld&, bool hatch)> build;
    };
    const SStage stages[] = {
        {"1: an item to find",
         [](SHintWorld& w, bool) { return std::vector{Slot(0, w.OpenEntry(w.level, L"find", L"Anchor"))}; }},
        {"2: a hidden-object door",
         [](SHintWorld& w, bool) {
             const int door = w.level.AddEntry(L"hog", L"Loft");
             OpenTask(L"hog", L"Loft");
             return std::vector{Slot(0, door)};
         }},
        {"3: an item to take and where it goes",
         [](SHintWorld& w, bool) {
             const int take = w.OpenEntry(w.level, L"sfind", L"Plank");
             return std::vector{Slot(0, take), Slot(1, w.OpenEntry(w.level, L"spush", L"Plank"))};
         }},
        {"4: a region with things to find",
         [](SHintWorld& w, bool hatch) {
             w.RegionBehind(hatch).findTasks = 1;
             return std::vector{Slot(0, w.DoorOpens(hatch))};
         }},
        {"6: an item to use",
         [](SHintWorld& w, bool) {
             w.Hold(L"Rope");
             return std::vector{Slot(1, w.OpenEntry(w.level, L"push", L"Rope")), std::wstring(L"ShowHintOnItem(Rope)")};
         }},
        {"7: an item that starts a puzzle",
         [](SHintWorld& w, bool) {
             return std::vector{Slot(1, w.PuzzleStarter(w.level)), std::wstring(L"ShowHintOnItem(Funnel)")};
         }},
        {"8: a region with an item to use",
         [](SHintWorld& w, bool hatch) {
             w.Hold(L"Hook");
             w.OpenEntry(w.RegionBehind(hatch), L"push", L"Hook");
             return std::vector{Slot(0, w.DoorOpens(hatch))};
         }},
        {"9: a region with a place for an item",
         [](SHintWorld& w, bool hatch) {
             w.OpenEntry(w.RegionBehind(hatch), L"spush", L"Oar");
             return std::vector{Slot(0, w.DoorOpens(hatch))};
         }},
        {"10: a region whose task has a tip",
         [](SHintWorld& w, bool hatch) {
             return std::vector{Slot(0, w.DoorOpens(hatch, L"t_locked")), std::wstring(L"tip t_locked")};
         }},
        {"11: something to click with a tip",
         [](SHintWorld& w, bool) {
             return std::vector{Slot(0, w.TippedClick(w.level)), std::wstring(L"tip t_gull")};
         }},
        {"12: something to click",
         [](SHintWorld& w, bool) { return std::vector{Slot(0, w.OpenEntry(w.level, L"mouse", L"Bell"))}; }},
        {"13: a region with something to click",
         [](SHintWorld& w, bool hatch) {
             w.OpenEntry(w.RegionBehind(hatch), L"mouse", L"Lamp");
             return std::vector{Slot(0, w.DoorOpens(hatch))};
         }},
    };
    for (size_t i = 0; i + 1 < std::size(stages); ++i) {
        SCOPED_TRACE(std::string(stages[i].what) + " before " + stages[i + 1].what);
        SHintWorld w;
        stages[i + 1].build(w, true);
        const std::vector<std::wstring> expected = stages[i].build(w, false);
        EXPECT_EQ(w.level.ShowHint(0), 1);
        EXPECT_EQ(w.Hints(), expected);
    }
}

// The same inside an open region, whose own order differs: an item to take
// comes right after the items to find, and only something to click follows
// the items.
TEST(HintSearch, InARegionEachStageAnswersBeforeTheNext) {
    struct SStage {
        const char* what;
        std::function<std::vector<std::wstring>(SHintWorld&)> build;
    };
    const SStage stages[] = {
        {"an item to find", [](SHintWorld& w) { return std::vector{Slot(0, w.OpenEntry(w.region, L"find", L"Key"))}; }},
        {"an item to take", [](SHintWorld& w) { return std::vector{Slot(0, w.OpenEntry(w.region, L"sfind", L"Plank"))}; }},
        {"an item to use",
         [](SHintWorld& w) {
             w.Hold(L"Rope");
             return std::vector{Slot(1, w.OpenEntry(w.region, L"push", L"Rope")), std::wstring(L"ShowHintOnItem(Rope)")};
         }},
        {"an item that starts a puzzle",
         [](SHintWorld& w) {
             return std::vector{Slot(1, w.PuzzleStarter(w.region)), std::wstring(L"ShowHintOnItem(Funnel)")};
         }},
        {"something to click with a tip",
         [](SHintWorld& w) {
             return std::vector{Slot(0, w.TippedClick(w.region)), std::wstring(L"tip t_gull")};
         }},
        {"something to click", [](SHintWorld& w) { return std::vector{Slot(0, w.OpenEntry(w.region, L"mouse", L"Bell"))}; }},
    };
    for (size_t i = 0; i + 1 < std::size(stages); ++i) {
        SCOPED_TRACE(std::string(stages[i].what) + " before " + stages[i + 1].what);
        SHintWorld w;
        w.region.mouseTasks = 1;  // the region has work left
        stages[i + 1].build(w);
        const std::vector<std::wstring> expected = stages[i].build(w);
        EXPECT_EQ(w.region.ShowRegionHint(0), 1);
        EXPECT_EQ(w.HintsOf(w.region), expected);
    }
}

TEST(HintSearch, APickOfOneTakesTheLastAndTheItemInHandWins) {
    {
        SHintWorld w;
        w.OpenEntry(w.level, L"find", L"Funnel");
        const int last = w.OpenEntry(w.level, L"find", L"Anchor");
        SeedNextDraw(kGameRandMax);
        EXPECT_EQ(w.level.ShowHint(0), 1);
        EXPECT_EQ(w.Hints(), std::vector{Slot(0, last)});
        EXPECT_EQ(w.level.HintTargetIndex, last);
    }
    {
        // Of several places for items, the one whose item is in hand, in
        // slot 0 and without the strip; an unknown item is never pointed at.
        SHintWorld w;
        w.Hold(L"Rope");
        w.Hold(L"Funnel");
        w.Hold(L"Stone");
        const int rope = w.OpenEntry(w.level, L"push", L"Rope");
        w.OpenEntry(w.level, L"push", L"Funnel");
        w.OpenEntry(w.level, L"push", L"Stone");
        w.Carry(L"Rope");
        SeedNextDraw(kGameRandMax);
        EXPECT_EQ(w.level.ShowHint(0), 1);
        EXPECT_EQ(w.Hints(), std::vector{Slot(0, rope)});
    }
}

TEST(HintSearch, TheOpenRegionIsSearchedFirstAndClosedWhenItHasNothing) {
    {
        SHintWorld w;
        const int key = w.OpenEntry(w.region, L"find", L"Key");
        w.OpenEntry(w.level, L"find", L"Funnel");
        ASSERT_TRUE(w.Open());
        EXPECT_EQ(w.level.ShowHint(0), 1);
        EXPECT_EQ(w.region.Calls(L"slot"), std::vector{Slot(0, key)});
        EXPECT_TRUE(w.level.Calls(L"slot").empty());
    }
    {
        // An item to take with no place for it yet is still shown.
        SHintWorld w;
        const int plank = w.OpenEntry(w.region, L"sfind", L"Plank");
        ASSERT_TRUE(w.Open());
        EXPECT_EQ(w.level.ShowHint(0), 1);
        EXPECT_EQ(w.region.Calls(L"slot"), std::vector{Slot(0, plank)});
    }
    for (const bool inHand : {false, true}) {
        // With places for it: the last of them in slot 1, and the item in
        // slot 0 unless it is in hand.
        SHintWorld w;
        const int plank = w.OpenEntry(w.region, L"sfind", L"Plank");
        w.OpenEntry(w.region, L"spush", L"Plank");
        const int last = w.OpenEntry(w.region, L"spush", L"Plank");
        if (inHand) w.Carry(L"Plank");
        ASSERT_TRUE(w.Open());
        EXPECT_EQ(w.level.ShowHint(0), 1);
        const std::vector<std::wstring> expected =
            inHand ? std::vector{Slot(1, last)} : std::vector{Slot(0, plank), Slot(1, last)};
        EXPECT_EQ(w.region.Calls(L"slot"), expected) << (inHand ? "in hand" : "to take");
    }
    {
        // Nothing left: the region closes and the level answers in the same press.
        SHintWorld w;
        const int funnel = w.OpenEntry(w.level, L"find", L"Funnel");
        ASSERT_TRUE(w.Open());
        w.RunUntilOpen();
        EXPECT_EQ(w.level.ShowHint(0), 1);
        EXPECT_EQ(w.level.Calls(L"slot"), std::vector{Slot(0, funnel)});
        ASSERT_FALSE(w.level.ModeQueue.empty());
        EXPECT_EQ(w.level.ModeQueue.front(), kBackModeRegionClosing);
        EXPECT_GT(w.RunUntilClosed(), 0);
        EXPECT_EQ(w.level.Calls(L"hook close_region_Back_1_reg_1.xml").size(), 1u) << "once, when it has closed";
    }
    {
        // Still opening: it refuses to close, and the last open tip is shown.
        SHintWorld w;
        OpenTask(L"tips", L"t1", L"t_first");
        OpenTask(L"tips", L"t2", L"t_second");
        ASSERT_TRUE(w.Open());
        EXPECT_EQ(w.level.ShowHint(0), 0);
        EXPECT_EQ(w.level.Calls(L"tip"), std::vector<std::wstring>{L"tip t_second"});
    }
    {
        // A step waits in the region: nothing yet.
        SHintWorld w;
        ASSERT_TRUE(w.Open());
        w.RunUntilOpen();
        w.region.DelayedSteps.push_back(Step(kCommandRun, kTypeRegion));
        w.region.DelayedSteps.back().Delay = 5.0f;
        EXPECT_EQ(w.level.ShowHint(0), 0);
        EXPECT_EQ(w.region.AnimState, 0);
    }
}

TEST(HintSearch, ALevelWithNothingLeftPointsOutOfIt) {
    SHintWorld w;
    w.context.windows = nullptr;
    EXPECT_EQ(w.level.ShowHint(0), 0) << "no map";

    w.context.windows = &w.windows;
    const int portal = w.level.AddEntry(L"portal", L"B1Back2", true, {40.0f, 0.0f, -60.0f});
    auto* arrow = new qrngame::CTriangleObject3D(nullptr);  // the portal's model, owned by the level
    arrow->SetPosition3D({5.0f, 0.0f, 5.0f});
    w.level.Objects[static_cast<size_t>(portal)].Object = arrow;
    w.windows.route.Portal = L"B1Back2";
    EXPECT_EQ(w.level.ShowHint(0), -1);
    // The effect follows the arrow, drawn at the hit mesh the player clicks.
    EXPECT_EQ(w.level.Calls(L"slot"), std::vector<std::wstring>{L"slot0 " + std::to_wstring(portal)});
    EXPECT_EQ(w.level.HintTargetIndex, portal);
    EXPECT_FLOAT_EQ(arrow->GetPosition3D().x, 40.0f);
    EXPECT_FLOAT_EQ(arrow->GetPosition3D().z, -60.0f);

    // The route names a portal by its entry; its object may be named
    // otherwise (the demo's "TPO_B1Back2").
    const int street = w.level.AddObject(L"TPO_B1Back3", L"TPO_B1Back3", true, {-70.0f, 0.0f, 300.0f});
    w.level.SimpleInfo[L"portal"].push_back({L"B1Back3", street, -1});
    auto* streetArrow = new qrngame::CTriangleObject3D(nullptr);
    w.level.Objects[static_cast<size_t>(street)].Object = streetArrow;
    w.windows.route.Portal = L"B1Back3";
    EXPECT_EQ(w.level.ShowHint(0), -1);
    EXPECT_EQ(w.level.Calls(L"slot").back(), L"slot0 " + std::to_wstring(street));
    EXPECT_EQ(w.level.HintTargetIndex, street);
    EXPECT_FLOAT_EQ(streetArrow->GetPosition3D().z, 300.0f);

    // A portal named by its hit mesh alone.
    w.windows.route.Portal = L"T_B1Back2";
    EXPECT_EQ(w.level.ShowHint(0), -1);
    EXPECT_EQ(w.level.Calls(L"slot").back(), L"slot0 " + std::to_wstring(portal));
    EXPECT_EQ(w.level.HintTargetIndex, portal);

    // The map, once unlocked, points at work a step or more beyond the
    // neighbours; otherwise the way out does.
    struct SMapCase {
        int unlocked;
        int routeSteps;
        bool opensMap;
    };
    w.windows.route.Portal = L"B1Back3";
    for (const SMapCase& c : {SMapCase{0, 2, false}, SMapCase{1, 0, false}, SMapCase{1, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << ", route steps " << c.routeSteps);
        g_currentUser.MapUnlocked = c.unlocked;
        w.windows.route.RouteSteps = c.routeSteps;
        w.episode.calls.clear();
        w.windows.calls.clear();
        w.level.calls.clear();
        EXPECT_EQ(w.level.ShowHint(0), -1);
        EXPECT_EQ(w.episode.Called(L"OpenMap()"), c.opensMap);
        EXPECT_EQ(!w.windows.calls.empty() && w.windows.calls.back() == L"StartMapHint()", c.opensMap);
        EXPECT_EQ(w.level.Calls(L"slot"),
                  c.opensMap ? std::vector<std::wstring>{} : std::vector{L"slot0 " + std::to_wstring(street)});
    }

    w.windows.route.RouteSteps = 0;
    w.windows.route.Portal = L"B1Nowhere";
    EXPECT_EQ(w.level.ShowHint(0), 0) << "an exit the level does not have";
}

TEST(HintSearch, AnItemToTakeAloneIsATargetButNoHint) {
    SHintWorld w;
    w.OpenEntry(w.level, L"sfind", L"Plank");
    EXPECT_TRUE(w.level.HasHintTarget());
    EXPECT_EQ(w.level.ShowHint(0), 0);
    EXPECT_EQ(w.level.HintTargetIndex, -1);
}
