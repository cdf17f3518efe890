// The levels' answers to the map's "is there something to hint at here",
// kept for one state of play: over a row of real levels, after each kind of
// change, every level answers what a fresh search answers, and the route
// follows the work.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Interface/MapRoute.h"
#include "Levels/BaseLevel.h"
#include "Levels/HintStateKey.h"
#include "Logic/ActionKeywords.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/TriangleObject3D.h"
#include "Regions/BaseRegion.h"
#include "Save/LookupMemo.h"
#include "Save/ReadNotes.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Support/HarnessContext.h"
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
    bool HasHintTargetAt(CHintStateLog& state) override {
        ++asks;
        return CBaseLevel::HasHintTargetAt(state);
    }
    int OnScriptEvent(const std::wstring& name, ERunType type) override {
        if (boxScript && name.starts_with(L"mc_T_Box")) return boxScript() ? 1 : 0;
        return CBaseLevel::OnScriptEvent(name, type);
    }

    int searches = 0;
    int asks = 0;
    std::function<bool()> boxScript;
};

// A level whose "Box" waits behind a blocking click, and whose "Crate"
// opens a region with a "Gull" to click.
struct SRowLevel {
    explicit SRowLevel(int n, CBaseEpisod* episode) : region(nullptr) {
        level.SetContext(&testsupport::HarnessContext());
        region.SetContext(&testsupport::HarnessContext());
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

// The scene list's episode that asks another scene about its objects as
// the game's does (a condition on an object in another back).
class CRowEpisod : public testsupport::CSceneListEpisod {
public:
    CBaseBack* FindBack(const std::wstring& name) override {
        Backs = backs;
        return CBaseEpisod::FindBack(name);
    }
    bool IsObjectVisibleInBack(const std::wstring& back, const std::wstring& region,
                               const std::wstring& object) override {
        return CBaseEpisod::IsObjectVisibleInBack(back, region, object);
    }
    bool IsSimpleTaskOpen(const std::wstring& kind, const std::wstring& name) override {
        return CBaseEpisod::IsSimpleTaskOpen(kind, name);
    }
};

// The panel whose hand holds the item its "GetCursorItemName" text names.
class CRowPanel : public testsupport::CRecordingGamePanel {
public:
    bool IsCursorItem(const std::wstring& item) override { return GetCursorItemName() == item; }
    bool IsHandEmpty() override { return GetCursorItemName().empty(); }
};

// Locations Back_row_0 .. 5 in a row, all known; the player stands at 0.
struct SRow {
    SRow() : core(qrncore::EPlatformBackend::Headless), map(&core) {
        g_currentUser = SUserInfo{};
        g_gamePanel = &panel;
        testsupport::HarnessContext().panel = &panel;
        episode.SetContext(&testsupport::HarnessContext());
        episode.answers[L"RunAction"] = 1;  // the story's actions let every press through
        testsupport::LoadRowMap(map, "Back_row_", kLevels);
        for (int n = 0; n < kLevels; ++n) {
            levels.push_back(std::make_unique<SRowLevel>(n, &episode));
            episode.backs.push_back(&levels.back()->level);
        }
        episode.current = &levels[0]->level;
    }
    ~SRow() {
        // The levels go before the episode that borrowed them.
        episode.Backs.clear();
        g_gamePanel = nullptr;
        testsupport::HarnessContext().panel = nullptr;
        g_currentUser = SUserInfo{};
    }

    testsupport::QuietLog quiet;
    CRowPanel panel;
    qrngame::CGameCore core;
    CMap map;
    CRowEpisod episode;
    std::vector<std::unique_ptr<SRowLevel>> levels;
};

SActionCondition HeldCondition(uint32_t condition, const std::wstring& item) {
    SActionCondition held;
    held.Condition = condition;
    held.Type = kConditionTypePredmet;
    held.par1 = item;
    return held;
}

// Every level's kept answer (in the state of now) against a fresh search.
void ExpectKeptAnswersFresh(SRow& row) {
    std::vector<CBaseBack*> backs;
    row.episode.GetBacks(backs);
    row.map.WorkState().Take(backs);
    for (int n = 0; n < kLevels; ++n) {
        CCountedLevel& level = row.levels[static_cast<size_t>(n)]->level;
        EXPECT_EQ(level.HasHintTargetAt(row.map.WorkState()), level.HasHintTarget()) << "level " << n;
    }
}

struct SUnitStep {
    const char* what;
    std::function<void()> change;
    std::vector<uint64_t> moved;  // the units that changed; every other stays
};

// The state taken before the steps and after each: of the `named` units,
// exactly the step's moved ones changed in the step's take.
template <size_t N>
void ExpectUnitsMoved(SRow& row, const SUnitStep (&steps)[N], const std::vector<uint64_t>& named) {
    std::vector<CBaseBack*> backs;
    row.episode.GetBacks(backs);
    CHintStateLog& log = row.map.WorkState();
    log.Take(backs);
    for (const SUnitStep& step : steps) {
        SCOPED_TRACE(step.what);
        const uint64_t since = log.Generation();
        step.change();
        log.Take(backs);
        for (size_t i = 0; i < named.size(); ++i) {
            const bool moved = std::find(step.moved.begin(), step.moved.end(), named[i]) != step.moved.end();
            EXPECT_EQ(log.ChangedSince(since, {named[i]}), moved) << "named unit " << i;
        }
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
        CReadNotes::NoteEveryRead(g_currentUser);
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

// Each field the search reads moves its own unit of the state log, a text
// by its last character too, and nothing moves for what the log does not
// fold: the counters (each level checks its own reads) and the sign of a
// zero.
TEST(HintAnswers, EachFieldTheSearchReadsMovesItsOwnUnit) {
    SRow row;
    const auto level = [&](int n) -> SRowLevel& { return *row.levels[static_cast<size_t>(n)]; };
    SEpisodState& state = g_currentUser.EpisodState;
    SComplexTask hog;
    hog.Name = L"Shelf";
    hog.Pieces = {{1, 1, 0, L"t_cup"}};
    state.PutComplexTask(L"hog", hog);
    g_currentUser.SetBackFloat(BackName(1), L"Box1", nullptr, 0.0f);
    const auto scene = [&](int n) { return SceneUnitId(&level(n).level); };
    const uint64_t box1 = ReadUnitId(EReadUnit::SimpleTask, L"find", SRowLevel::Box(1));
    const uint64_t shelf = ReadUnitId(EReadUnit::ComplexTask, L"hog", L"Shelf");
    const uint64_t saves1 = ReadUnitId(EReadUnit::Saves, BackName(1));
    const SUnitStep steps[] = {
        {"nothing", [] {}, {}},
        {"a task's text, its last character",
         [&] { state.PutSimpleTask(L"find", SSimpleTask{SRowLevel::Box(1), kTaskStateDeleted, L"t_box1"}); },
         {box1, ReadUnitId(EReadUnit::SimpleKind, L"find")}},
        {"and again",
         [&] { state.PutSimpleTask(L"find", SSimpleTask{SRowLevel::Box(1), kTaskStateDeleted, L"t_box2"}); },
         {box1, ReadUnitId(EReadUnit::SimpleKind, L"find")}},
        {"a piece's list line", [&] { state.ComplexTasks[L"hog"][0].Pieces[0].HogLine = 2; },
         {shelf, ReadUnitId(EReadUnit::ComplexKind, L"hog")}},
        {"a piece's text", [&] { state.ComplexTasks[L"hog"][0].Pieces[0].Text = L"t_cuP"; },
         {shelf, ReadUnitId(EReadUnit::ComplexKind, L"hog")}},
        {"a saved float", [] { g_currentUser.SetBackFloat(BackName(1), L"Box1", nullptr, 0.5f); }, {saves1}},
        {"a saved position's depth",
         [] { g_currentUser.SetBackPosition(BackName(1), L"Box1", nullptr, {0.0f, 0.0f, 1.0f}); }, {saves1}},
        {"a level's action's runs",
         [] { g_currentUser.EpisodState.Actions.Backs[BackName(2)].Actions[L"mc_T_Box2"].Ref = 3; },
         {ReadUnitId(EReadUnit::BackActions, BackName(2)), ReadUnitId(EReadUnit::AllActions)}},
        {"an episode action's runs",
         [] { g_currentUser.EpisodState.Actions.Actions[L"del_find_Box2"].Ref = 2; },
         {ReadUnitId(EReadUnit::Action, L"del_find_Box2"), ReadUnitId(EReadUnit::AllActions)}},
        {"a region's end count",
         [&] { state.SetRegionEnd(BackName(3), level(3).region.GetName(), 0); },
         {ReadUnitId(EReadUnit::Progress, BackName(3))}},
        {"a record's mark", [&] { level(4).level.Objects[static_cast<size_t>(level(4).box)].Mark = 1; }, {scene(4)}},
        {"a group entry's record", [&] { level(4).level.SimpleInfo[L"find"][0].ind = level(4).box + 1; }, {scene(4)}},
        {"a mode queued in a region", [&] { level(5).region.ModeQueue.push_back(1); }, {scene(5)}},
        {"an item carried", [&] { row.panel.texts[L"GetCursorItemName"] = L"Rope"; },
         {ReadUnitId(EReadUnit::Carried)}},
        {"the current back", [&] { state.CurrentBack = BackName(2); }, {ReadUnitId(EReadUnit::Episode)}},
        {"a counter", [] { g_currentUser.SetCounter(L"Rope", 1); }, {}},
        {"its count", [] { g_currentUser.SetCounter(L"Rope", 2); }, {}},
        {"the saved float back to 0", [] { g_currentUser.SetBackFloat(BackName(1), L"Box1", nullptr, 0.0f); },
         {saves1}},
        {"then -0", [] { g_currentUser.SetBackFloat(BackName(1), L"Box1", nullptr, -0.0f); }, {}},
    };
    // Every unit a step names, asked one at a time after every step.
    std::vector<uint64_t> named;
    for (const SUnitStep& step : steps) named.insert(named.end(), step.moved.begin(), step.moved.end());
    for (int n = 0; n < kLevels; ++n) named.push_back(scene(n));
    ExpectUnitsMoved(row, steps, named);
}

// The log takes a unit's number from the take before when the unit's value
// stands where it stood: tasks that trade places, come in another's place
// or pass to another kind under the same names still move their own units.
TEST(HintAnswers, TasksThatTakeAnotherPlaceMoveTheirOwnUnits) {
    SRow row;
    SEpisodState& state = g_currentUser.EpisodState;
    const auto task = [](const wchar_t* kind, int n) { return ReadUnitId(EReadUnit::SimpleTask, kind, SRowLevel::Box(n)); };
    const auto kindUnit = [](const wchar_t* kind) { return ReadUnitId(EReadUnit::SimpleKind, kind); };
    const SUnitStep steps[] = {
        {"two boxes trade places", [&] { std::swap(state.SimpleTasks[L"find"][1], state.SimpleTasks[L"find"][2]); },
         {kindUnit(L"find")}},
        {"a box gone, a new one in its place as it was",
         [&] { state.SimpleTasks[L"find"][3].Name = SRowLevel::Box(9); },
         {task(L"find", 3), task(L"find", 9), kindUnit(L"find")}},
        {"the boxes pass to another kind under their names, in their places",
         [&] {
             state.SimpleTasks[L"free"] = state.SimpleTasks[L"find"];
             state.SimpleTasks.erase(L"find");
         },
         {task(L"find", 0), task(L"find", 1), task(L"find", 2), task(L"find", 9), kindUnit(L"find"),
          task(L"free", 0), task(L"free", 1), task(L"free", 2), task(L"free", 9), kindUnit(L"free")}},
    };
    std::vector<uint64_t> named;
    for (const SUnitStep& step : steps) named.insert(named.end(), step.moved.begin(), step.moved.end());
    ExpectUnitsMoved(row, steps, named);
}

// A take inside a lookup memo tells it each task list's names: after each
// change to a list between takes, a look-up in the memo finds the first
// task of a name, as a walk over the list does.
TEST(HintAnswers, TheTakeTellsTheLookupMemoTheTaskListsAsTheyAre) {
    SRow row;
    SEpisodState& state = g_currentUser.EpisodState;
    std::vector<SSimpleTask>& boxes = state.SimpleTasks[L"find"];
    std::vector<CBaseBack*> backs;
    row.episode.GetBacks(backs);
    struct SStep {
        const char* what;
        std::function<void()> change;
    };
    const SStep steps[] = {
        {"nothing", [] {}},
        {"two boxes trade places", [&] { std::swap(boxes[1], boxes[2]); }},
        {"a box renamed in place", [&] { boxes[3].Name = SRowLevel::Box(9); }},
        {"a later box takes an earlier one's name", [&] { boxes[4].Name = SRowLevel::Box(0); }},
        {"a box's state alone", [&] { boxes[5].State = kTaskStateOpen; }},
        {"a box comes last", [&] { state.PutSimpleTask(L"find", SSimpleTask{SRowLevel::Box(7), kTaskStateOpen, {}}); }},
        {"the first box renamed, the list as long", [&] { boxes[0].Name = SRowLevel::Box(8); }},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const CLookupMemo memo;
        row.map.WorkState().Take(backs);
        for (int n = 0; n < 10; ++n) {
            const std::wstring name = SRowLevel::Box(n);
            const auto first = std::find_if(boxes.begin(), boxes.end(), [&](const SSimpleTask& t) { return t.Name == name; });
            EXPECT_EQ(state.SimpleTaskRecord(L"find", name), first == boxes.end() ? nullptr : &*first) << n;
        }
    }
}

// Over generated runs of play (tasks opening and closing, items picked up,
// held, carried and used, saves, run counts, records and regions changing;
// clicks that depend on other levels' tasks and objects, on items and on the
// hand) and presses from anywhere on the row, every press leads where a
// search of every level would, and every level's kept answer is a fresh
// search's.
TEST(HintAnswers, KeptAnswersEqualAFullSearchOverGeneratedPlay) {
    for (unsigned seed = 11; seed < 19; ++seed) {
        SCOPED_TRACE(seed);
        SRow row;
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const auto level = [&](int n) -> SRowLevel& { return *row.levels[static_cast<size_t>(n)]; };
        SEpisodState& state = g_currentUser.EpisodState;
        const auto clickOf = [&](int n) -> SActionInfo& {
            return state.Actions.Backs[BackName(n)].Actions[L"mc_T_" + SRowLevel::Box(n)];
        };
        const std::wstring items[] = {L"Rope", L"Lamp", L"Coin"};
        // A condition under which level n's box may be clicked after all.
        const auto someCondition = [&]() {
            SActionCondition c;
            const int other = pick(kLevels);
            switch (pick(6)) {
            case 0:  // another level's gull is to be clicked
                c.Condition = kConditionOpen;
                c.Type = kConditionTypeSadanieSimple;
                c.par1 = L"mouse";
                c.par2 = SRowLevel::Gull(other);
                break;
            case 1:
            case 4:
            case 5:  // another level's box is in sight
                c.Condition = kConditionVisible;
                c.Type = kConditionTypeObj;
                c.par1 = SRowLevel::Box(other);
                c.par2 = BackName(other);
                break;
            case 2: c = HeldCondition(pick(2) ? kConditionExist : kConditionNoExist, items[pick(3)]); break;
            default:
                c.Condition = kConditionCursor;
                c.Type = kConditionTypePredmet;
                c.par1 = items[pick(3)];
                break;
            }
            return c;
        };
        // Each box's click, as the episode's files give it: it lets the
        // press through, blocks it, or lets it through only while something
        // in this or another level, the inventory or the hand holds.
        for (int n = 0; n < kLevels; ++n) {
            SActionInfo& click = clickOf(n);
            const int how = pick(5);
            click.Ret = how == 0 ? 1 : 0;
            if (how >= 2) click.IfBlocks.push_back({{someCondition()}, {}, 1});
        }
        const std::function<void()> changes[] = {
            [&] {  // a box's task opens, or the story closes it
                const int n = pick(kLevels);
                if (pick(2)) {
                    level(n).OpenBox(n);
                } else {
                    state.SetSimpleTaskState(L"find", SRowLevel::Box(n), kTaskStateDeleted);
                    level(n).level.CloseSimpleObject(L"find", SRowLevel::Box(n));
                }
            },
            [&] {  // a gull's task opens, or the story closes it
                const int n = pick(kLevels);
                if (pick(2)) {
                    state.SetSimpleTaskState(L"mouse", SRowLevel::Gull(n), kTaskStateOpen);
                    level(n).region.OpenSimpleObject(L"mouse", SRowLevel::Gull(n), L"", 0);
                } else {
                    state.SetSimpleTaskState(L"mouse", SRowLevel::Gull(n), kTaskStateDeleted);
                    level(n).region.CloseSimpleObject(L"mouse", SRowLevel::Gull(n));
                }
            },
            // Records and saves change together, as play changes them: a
            // level that is not the current one is as its saves say.
            [&] {  // a box picked up: out of its scene and its saves as done, its task done, the item held
                const int n = pick(kLevels);
                CBaseLevel& scene = level(n).level;
                const int box = level(n).box;
                scene.ClearSavedVisibleAt(box);
                scene.ClearSavedOpenAt(box);
                scene.ClearSavedStateAt(box);
                SBackObject& record = scene.Objects[static_cast<size_t>(box)];
                record.Visible = record.Open = 0;
                record.State = 3;
                scene.SetSavedStateAt(box, 3);
                state.SetSimpleTaskState(L"find", SRowLevel::Box(n), kTaskStateDeleted);
                g_currentUser.SetCounter(items[pick(3)], 1);
            },
            [&] {  // an item used up
                g_currentUser.RemoveCounter(items[pick(3)]);
            },
            [&] {  // an item on the cursor, or the hand emptied
                row.panel.texts[L"GetCursorItemName"] = pick(2) ? items[pick(3)] : std::wstring();
            },
            [&] {  // a box's click runs out
                clickOf(pick(kLevels)).Ref = pick(3);
            },
            [&] {  // a region's end count
                const int n = pick(kLevels);
                state.SetRegionEnd(BackName(n), level(n).region.GetName(), pick(2));
            },
            [&] {  // a gull's record stops or starts updating
                const int n = pick(kLevels);
                const int update = pick(2);
                level(n).region.Objects[static_cast<size_t>(level(n).gull)].Update = update;
                level(n).region.SetSavedUpdateAt(level(n).gull, update);
            },
        };
        int asked = 0, searched = 0;
        for (int step = 0; step < 250; ++step) {
            SCOPED_TRACE(step);
            changes[pick(static_cast<int>(std::size(changes)))]();
            // A level the player is not in stands as its saves and tasks say
            // (the game keeps the one played in step with its saves).
            for (int n = 0; n < kLevels; ++n) level(n).level.RefreshObjectStates(0);
            if (pick(3) == 0) continue;  // play goes on before the next press
            const int start = pick(kLevels);
            row.episode.current = &level(start).level;
            for (int n = 0; n < kLevels; ++n) searched -= level(n).level.searches, asked -= level(n).level.asks;
            row.map.FindRoute(&row.episode);
            for (int n = 0; n < kLevels; ++n) searched += level(n).level.searches, asked += level(n).level.asks;
            // The press's route against the route over every level's fresh answer.
            std::vector<SRouteNode> graph;
            for (const SMapLocation& l : row.map.GetLocations()) graph.push_back({l.Name, l.ParentBack, l.Known, 0, l.Neighbours});
            for (int n = 0; n < kLevels; ++n) graph[static_cast<size_t>(n)].HasWork = level(n).level.HasHintTarget() ? 1 : 0;
            SRouteResult fresh;
            FindMapRoute(graph, start, fresh);
            EXPECT_EQ(row.map.LastRoute().HintLocation, fresh.HintLocation);
            EXPECT_EQ(row.map.LastRoute().RouteSteps, fresh.RouteSteps);
            ExpectKeptAnswersFresh(row);
        }
        // Most levels asked answered from before: the run tried the kept answers.
        EXPECT_LT(searched * 2, asked);
    }
}
