// The levels' answers to the map's "is there something to hint at here",
// kept for one state of play: over a row of real levels, after each kind of
// change, every level answers what a fresh search answers, and the route
// follows the work.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Levels/HintStateKey.h"
#include "Logic/ActionKeywords.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/TriangleObject3D.h"
#include "Regions/BaseRegion.h"
#include "Save/CounterReads.h"
#include "Save/UserInfo.h"
#include "Support/LogCatcher.h"
#include "Support/MapRow.h"

namespace {

constexpr int kLevels = 6;

std::wstring BackName(int n) { return L"Back_row_" + std::to_wstring(n) + L".xml"; }

// An object in play with a hit mesh, its entry in the group `kind`.
int AddEntry(CBaseBack& scene, const std::wstring& kind, const std::wstring& name) {
    SBackObject record;
    record.NameModel = name;
    record.TriangleModel = L"T_" + name;
    record.State = 1;
    record.Open = 1;
    record.HitMesh = new qrngame::CTriangleObject3D(nullptr);
    const int index = static_cast<int>(scene.Objects.size());
    scene.Objects.push_back(record);
    scene.NameModelIndex.emplace(name, index);
    scene.TriangleModelIndex.emplace(record.TriangleModel, index);
    scene.SimpleInfo[kind].push_back({name, index, -1});
    return index;
}

SActionInfo Action(const std::wstring& name, int ret, std::vector<SActionStep> steps = {}) {
    SActionInfo action;
    action.Name = name;
    action.Ret = ret;
    action.Steps = std::move(steps);
    return action;
}

// A level that counts its searches and may have a script that answers the
// click tests of its "Box".
class CCountedLevel : public CBaseLevel {
public:
    CCountedLevel() : CBaseLevel(nullptr) {}
    bool HasHintTarget() override {
        ++searches;
        return CBaseLevel::HasHintTarget();
    }
    int OnScriptEvent(const std::wstring& name, ERunType type) override {
        if (boxScript && name.starts_with(L"mc_T_Box")) return boxScript() ? 1 : 0;
        return CBaseLevel::OnScriptEvent(name, type);
    }

    int searches = 0;
    std::function<bool()> boxScript;
};

// A level whose "Box" waits behind a blocking click, and whose "Crate"
// opens a region with a "Gull" to click.
struct SRowLevel {
    explicit SRowLevel(int n, CBaseEpisod* episode) : region(nullptr) {
        const std::wstring back = BackName(n);
        const std::wstring regionName = L"Back_row_" + std::to_wstring(n) + L"_reg.xml";
        level.SetName(back);
        level.ScenePath = L"Data\\Level\\" + back;
        level.Episod = episode;
        region.SetName(regionName);
        region.ParentBack = &level;
        region.Episod = episode;
        level.SubScenes.emplace(regionName, &region);
        SEpisodState& state = g_currentUser.EpisodState;
        state.Progress[back].RegionEnd[regionName] = 1;
        SActionMap& actions = state.Actions.Backs[back].Actions;

        box = AddEntry(level, L"find", Box(n));
        state.PutSimpleTask(L"find", SSimpleTask{Box(n), kTaskStateDeleted, {}});
        actions[L"mc_T_" + Box(n)] = Action(L"mc_T_" + Box(n), 0);

        const int crate = AddEntry(level, L"region", L"Crate" + std::to_wstring(n));
        state.PutSimpleTask(L"region", SSimpleTask{L"Crate" + std::to_wstring(n), kTaskStateOpen, {}});
        SActionStep open;
        open.Command = kCommandRun;
        open.Type = kTypeRegion;
        open.par1 = regionName;
        actions[L"mc_region_Crate" + std::to_wstring(n)] = Action(L"mc_region_Crate" + std::to_wstring(n), 1, {open});
        (void)crate;

        gull = AddEntry(region, L"mouse", Gull(n));
        state.PutSimpleTask(L"mouse", SSimpleTask{Gull(n), kTaskStateDeleted, {}});
        // In play and saved so, as when their tasks opened; the tasks decide.
        level.OpenSimpleObject(L"find", Box(n), L"", 0);
        level.OpenSimpleObject(L"region", L"Crate" + std::to_wstring(n), L"", 0);
        region.OpenSimpleObject(L"mouse", Gull(n), L"", 0);
    }
    static std::wstring Box(int n) { return L"Box" + std::to_wstring(n); }
    static std::wstring Gull(int n) { return L"Gull" + std::to_wstring(n); }

    // The box's task opens, as the story opens it: its state, then its object.
    void OpenBox(int n) {
        g_currentUser.EpisodState.SetSimpleTaskState(L"find", Box(n), kTaskStateOpen);
        level.OpenSimpleObject(L"find", Box(n), L"", 0);
    }

    CCountedLevel level;
    CBaseRegion region;
    int box = -1;
    int gull = -1;
};

// Locations Back_row_0 .. 5 in a row, all known; the player stands at 0.
struct SRow {
    SRow() : core(qrncore::EPlatformBackend::Headless), map(&core) {
        g_currentUser = SUserInfo{};
        g_gamePanel = &panel;
        episode.answers[L"RunAction"] = 1;  // the story's actions let every press through
        testsupport::LoadRowMap(map, "Back_row_", kLevels);
        for (int n = 0; n < kLevels; ++n) {
            levels.push_back(std::make_unique<SRowLevel>(n, &episode));
            episode.backs.push_back(&levels.back()->level);
        }
        episode.current = &levels[0]->level;
    }
    ~SRow() {
        g_gamePanel = nullptr;
        g_currentUser = SUserInfo{};
    }

    testsupport::QuietLog quiet;
    testsupport::CRecordingGamePanel panel;
    qrngame::CGameCore core;
    CMap map;
    testsupport::CSceneListEpisod episode;
    std::vector<std::unique_ptr<SRowLevel>> levels;
};

SActionCondition HeldCondition(uint32_t condition, const std::wstring& item) {
    SActionCondition held;
    held.Condition = condition;
    held.Type = kConditionTypePredmet;
    held.par1 = item;
    return held;
}

// Every level's kept answer (the key of now) against a fresh search.
void ExpectKeptAnswersFresh(SRow& row) {
    std::vector<CBaseBack*> backs;
    row.episode.GetBacks(backs);
    const uint64_t key = HintStateKey(backs);
    for (int n = 1; n < kLevels; ++n) {
        CCountedLevel& level = row.levels[static_cast<size_t>(n)]->level;
        EXPECT_EQ(level.HasHintTargetAt(key), level.HasHintTarget()) << "level " << n;
    }
}

}  // namespace

TEST(HintAnswers, EachLevelAnswersAsAFreshSearchAfterEveryKindOfChange) {
    SRow row;
    const auto level = [&](int n) -> SRowLevel& { return *row.levels[static_cast<size_t>(n)]; };
    // A task opens as the story opens it: its state, then its object in play.
    const auto openGull = [&](int n) {
        g_currentUser.EpisodState.SetSimpleTaskState(L"mouse", SRowLevel::Gull(n), kTaskStateOpen);
        level(n).region.OpenSimpleObject(L"mouse", SRowLevel::Gull(n), L"", 0);
    };
    struct SStep {
        const char* what;
        std::function<void()> change;
        int goal;  // the location the route leads to; -1 none
    };
    const SStep steps[] = {
        {"nothing to do anywhere", [] {}, -1},
        {"a gull at the far end", [&] { openGull(5); }, 5},
        {"pressed again, nothing changed", [] {}, 5},
        {"a nearer gull", [&] { openGull(3); }, 3},
        {"its region's end count at 0", [&] { g_currentUser.EpisodState.SetRegionEnd(BackName(3), level(3).region.GetName(), 0); }, 3},
        {"and back at 1", [&] { g_currentUser.EpisodState.SetRegionEnd(BackName(3), level(3).region.GetName(), 1); }, 3},
        {"a box to find behind a click that refuses",
         [&] {
             g_currentUser.EpisodState.SetSimpleTaskState(L"find", SRowLevel::Box(2), kTaskStateOpen);
             level(2).level.OpenSimpleObject(L"find", SRowLevel::Box(2), L"", 0);
         },
         3},
        {"the click gives way",
         [&] { g_currentUser.EpisodState.Actions.Backs[BackName(2)].Actions.erase(L"mc_T_" + SRowLevel::Box(2)); }, 2},
        {"the box's hit mesh leaves play in the saves",
         [&] { g_currentUser.SetBackOpen(BackName(2), SRowLevel::Box(2).c_str(), nullptr, 0); }, 3},
        {"the gull's record stops updating",
         [&] { level(3).region.Objects[static_cast<size_t>(level(3).gull)].Update = 0; }, 5},
        {"an item is carried", [&] { row.panel.texts[L"GetCursorItemName"] = L"Rope"; }, 5},
        {"an item is held", [&] { g_currentUser.Counters.push_back({L"Rope", 1}); }, 5},
        {"the far gull gone too", [&] { g_currentUser.EpisodState.SetSimpleTaskState(L"mouse", SRowLevel::Gull(5), kTaskStateDeleted); }, -1},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        row.map.FindRoute(&row.episode);
        EXPECT_EQ(row.map.LastRoute().HintLocation, step.goal);
        ExpectKeptAnswersFresh(row);
    }
}

// Level 2's box may be clicked while the player holds a "Rope", level 3's
// while they hold no "Lamp", level 4's while a script counts two items or
// more; the player starts with the Lamp. A level searches again exactly when
// a counter its last search asked about came or went, or the list its
// script walked changed; else it answers as before.
TEST(HintAnswers, ALevelSearchesAgainOnlyWhenACounterItsSearchReadChanged) {
    SRow row;
    const auto level = [&](int n) -> SRowLevel& { return *row.levels[static_cast<size_t>(n)]; };
    SActionMap& actions2 = g_currentUser.EpisodState.Actions.Backs[BackName(2)].Actions;
    SActionMap& actions3 = g_currentUser.EpisodState.Actions.Backs[BackName(3)].Actions;
    actions2[L"mc_T_Box2"].IfBlocks.push_back({{HeldCondition(kConditionExist, L"Rope")}, {}, 1});
    actions3[L"mc_T_Box3"].IfBlocks.push_back({{HeldCondition(kConditionNoExist, L"Lamp")}, {}, 1});
    g_currentUser.EpisodState.Actions.Backs[BackName(4)].Actions.erase(L"mc_T_Box4");
    level(4).level.boxScript = [] {
        // A read that is not by name: the whole list's length.
        CCounterReadLog::NoteEveryRead(g_currentUser);
        return g_currentUser.Counters.size() >= 2;
    };
    for (const int n : {2, 3, 4}) level(n).OpenBox(n);
    g_currentUser.SetCounter(L"Lamp", 1);

    struct SStep {
        const char* what;
        std::function<void()> change;
        int goal;              // the location the route leads to; -1 none
        const char* searched;  // the levels that searched during the press
    };
    const SStep steps[] = {
        {"first press: every level searches", [] {}, -1, "12345"},
        {"a pebble, which only the script counts", [] { g_currentUser.SetCounter(L"Pebble", 1); }, 4, "4"},
        {"pressed again", [] {}, 4, ""},
        {"the pebble's count changes", [] { g_currentUser.SetCounter(L"Pebble", 7); }, 4, "4"},
        {"the pebble goes", [] { g_currentUser.RemoveCounter(L"Pebble"); }, -1, "4"},
        {"a rope", [] { g_currentUser.SetCounter(L"Rope", 1); }, 2, "2"},
        {"the rope used up", [] { g_currentUser.RemoveCounter(L"Rope"); }, -1, "24"},
        {"the lamp used up", [] { g_currentUser.RemoveCounter(L"Lamp"); }, 3, "3"},
        {"the lamp back", [] { g_currentUser.SetCounter(L"Lamp", 2); }, -1, "34"},
        {"a rope of another case, which the script counts", [] { g_currentUser.SetCounter(L"rope", 1); }, 4, "4"},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::vector<int> before;
        for (int n = 0; n < kLevels; ++n) before.push_back(level(n).level.searches);
        row.map.FindRoute(&row.episode);
        EXPECT_EQ(row.map.LastRoute().HintLocation, step.goal);
        std::string searched;
        for (int n = 0; n < kLevels; ++n)
            if (level(n).level.searches != before[static_cast<size_t>(n)]) searched += static_cast<char>('0' + n);
        EXPECT_EQ(searched, step.searched);
        ExpectKeptAnswersFresh(row);
    }
}

// The key moves with each field the search reads, a text by its last
// character too, and stays for what it does not fold: the counters (each
// level checks its own reads) and the sign of a zero.
TEST(HintAnswers, TheStateKeyMovesWithWhatTheSearchReads) {
    SRow row;
    const auto level = [&](int n) -> SRowLevel& { return *row.levels[static_cast<size_t>(n)]; };
    SEpisodState& state = g_currentUser.EpisodState;
    SComplexTask hog;
    hog.Name = L"Shelf";
    hog.Pieces = {{1, 1, 0, L"t_cup"}};
    state.PutComplexTask(L"hog", hog);
    g_currentUser.SetBackFloat(BackName(1), L"Box1", nullptr, 0.0f);
    struct SStep {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    const SStep steps[] = {
        {"nothing", [] {}, false},
        {"a task's text, its last character", [&] { state.PutSimpleTask(L"find", SSimpleTask{SRowLevel::Box(1), kTaskStateDeleted, L"t_box1"}); }, true},
        {"and again", [&] { state.PutSimpleTask(L"find", SSimpleTask{SRowLevel::Box(1), kTaskStateDeleted, L"t_box2"}); }, true},
        {"a piece's list line", [&] { state.ComplexTasks[L"hog"][0].Pieces[0].HogLine = 2; }, true},
        {"a piece's text", [&] { state.ComplexTasks[L"hog"][0].Pieces[0].Text = L"t_cuP"; }, true},
        {"a saved float", [] { g_currentUser.SetBackFloat(BackName(1), L"Box1", nullptr, 0.5f); }, true},
        {"a saved position's depth", [] { g_currentUser.SetBackPosition(BackName(1), L"Box1", nullptr, {0.0f, 0.0f, 1.0f}); }, true},
        {"an action's runs", [] { g_currentUser.EpisodState.Actions.Backs[BackName(2)].Actions[L"mc_T_Box2"].Ref = 3; }, true},
        {"a record's mark", [&] { level(4).level.Objects[static_cast<size_t>(level(4).box)].Mark = 1; }, true},
        {"a group entry's record", [&] { level(4).level.SimpleInfo[L"find"][0].ind = level(4).box + 1; }, true},
        {"a mode queued", [&] { level(5).region.ModeQueue.push_back(1); }, true},
        {"a counter", [] { g_currentUser.SetCounter(L"Rope", 1); }, false},
        {"its count", [] { g_currentUser.SetCounter(L"Rope", 2); }, false},
        {"the saved float back to 0", [] { g_currentUser.SetBackFloat(BackName(1), L"Box1", nullptr, 0.0f); }, true},
        {"then -0", [] { g_currentUser.SetBackFloat(BackName(1), L"Box1", nullptr, -0.0f); }, false},
    };
    std::vector<CBaseBack*> backs;
    row.episode.GetBacks(backs);
    uint64_t key = HintStateKey(backs);
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const uint64_t now = HintStateKey(backs);
        EXPECT_EQ(now != key, step.moves);
        key = now;
    }
}
