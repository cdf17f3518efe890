// A level with close-up regions built in memory, for the level and region
// tests: scenes whose hidden-object answers (clickable records, task
// counts) the test sets, that record what they point at, show and ask their
// script hook, and a world that installs the panel double and an empty
// player and takes them away again.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Common/GameRandom.h"
#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Logic/ActionKeywords.h"
#include "QRNGame/TriangleObject3D.h"
#include "Regions/BaseRegion.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Support/SceneDoubles.h"

namespace leveltest {

// A scene of class Base with answers set by the test.
template <class Base>
class CScene : public Base {
public:
    explicit CScene(const std::wstring& name, qrngame::CGameCore* core = nullptr) : Base(core) {
        this->SetName(name);
    }

    std::vector<std::wstring> calls;       // hooks, hints, tips, particles
    std::set<int> clickable;               // records a press would accept
    std::set<int> miniGameClicks;          // records whose press runs a mini-game
    int mouseTasks = 0, findTasks = 0, pushTasks = 0;
    int hookAnswer = 1;
    std::vector<std::wstring>* order = nullptr;  // hook calls of several scenes, "scene:action"

    int OnScriptEvent(const std::wstring& name, ERunType type) override {
        calls.push_back(L"hook " + name + L":" + std::to_wstring(static_cast<int>(type)));
        if (order) order->push_back(this->GetName() + L":" + name);
        return hookAnswer;
    }
    bool FindSimpleObject(const std::wstring& kind, const std::wstring& name, SSimpleObjectInfo*& entry) override {
        entry = nullptr;
        const auto group = this->SimpleInfo.find(kind);
        if (group == this->SimpleInfo.end()) return false;
        for (SSimpleObjectInfo& info : group->second)
            if (info.Name == name) entry = &info;
        return entry != nullptr;
    }
    int CanClickObject(int index, const std::wstring&, const std::wstring&, const std::wstring&,
                       const SActionStep* probe, int) override {
        return probe ? miniGameClicks.count(index) : clickable.count(index);
    }
    // A region's task counts are set by the test; a level's stay its own
    // (the sums over its regions).
    static constexpr bool kIsRegion = std::is_same_v<Base, CBaseRegion>;
    int CountMouseTasks(int test) override { return kIsRegion ? mouseTasks : Base::CountMouseTasks(test); }
    int CountAvailableFindTasks(int all) override { return kIsRegion ? findTasks : Base::CountAvailableFindTasks(all); }
    int CountFindTasks() override { return kIsRegion ? findTasks : Base::CountFindTasks(); }
    int CountPushTasks() override { return kIsRegion ? pushTasks : Base::CountPushTasks(); }
    void ShowHintAtObject(int index, qrngame::CBaseObject*, int slot) override {
        calls.push_back(L"slot" + std::to_wstring(slot) + L" " + std::to_wstring(index));
    }
    void ShowTipText(const std::wstring& key, const std::wstring&) override { calls.push_back(L"tip " + key); }
    void AddSelectionParticle(int key, int style) override {
        calls.push_back(L"sparkle " + std::to_wstring(key) + L":" + std::to_wstring(style));
    }
    void RemoveSelectionParticle(int key, int) override { calls.push_back(L"unsparkle " + std::to_wstring(key)); }

    // The calls whose text starts with `prefix`, in order.
    std::vector<std::wstring> Calls(const std::wstring& prefix) const {
        std::vector<std::wstring> found;
        for (const std::wstring& call : calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    // A record, with a hit mesh at `position` when `withMesh`.
    int AddObject(const std::wstring& nameModel, const std::wstring& triangle, bool withMesh = false,
                  qrnmath::Vec3f position = {}) {
        SBackObject record;
        record.NameModel = nameModel;
        record.TriangleModel = triangle;
        if (withMesh) {
            record.HitMesh = new qrngame::CTriangleObject3D(nullptr);
            record.HitMesh->SetPosition3D(position);
        }
        const int index = static_cast<int>(this->Objects.size());
        this->Objects.push_back(record);
        if (!nameModel.empty()) this->NameModelIndex.emplace(nameModel, index);
        if (!triangle.empty()) this->TriangleModelIndex.emplace(triangle, index);
        return index;
    }
    // A simple entry of `kind` on a new record.
    int AddEntry(const std::wstring& kind, const std::wstring& name, bool withMesh = false,
                 qrnmath::Vec3f position = {}) {
        const int index = AddObject(name, L"T_" + name, withMesh, position);
        this->SimpleInfo[kind].push_back({name, index, -1});
        return index;
    }
};

using CTestLevel = CScene<CBaseLevel>;
using CTestRegion = CScene<CBaseRegion>;

// A step of the given command and type naming a scene or object.
inline SActionStep Step(uint32_t command, uint32_t type, const std::wstring& par1 = {}, int parI1 = 0) {
    SActionStep step;
    step.Command = command;
    step.Type = type;
    step.par1 = par1;
    step.par_i1 = parI1;
    return step;
}

inline SActionInfo Action(const std::wstring& name, std::vector<SActionStep> steps = {}) {
    SActionInfo action;
    action.Name = name;
    action.Ref = 1;
    action.Ret = 1;
    action.Steps = std::move(steps);
    return action;
}

// Opens a simple task in the live state.
inline void OpenTask(const std::wstring& kind, const std::wstring& name, const std::wstring& text = {}) {
    g_currentUser.EpisodState.PutSimpleTask(kind, SSimpleTask{name, kTaskStateOpen, text});
}

// A seed whose next draw is `value` (0..32767).
inline void SeedNextDraw(int value) {
    for (uint32_t seed = 0;; ++seed) {
        SeedGameRand(seed);
        if (GameRand() == value) {
            SeedGameRand(seed);
            return;
        }
    }
}

// The level "Back_1.xml" with the region "Back_1_reg_1.xml" attached, the
// panel and episode doubles installed and an empty player.
struct SLevelWorld {
    static constexpr const wchar_t* kLevel = L"Back_1.xml";
    static constexpr const wchar_t* kRegion = L"Back_1_reg_1.xml";

    // `core`: where the scenes take their engine services (none when null).
    explicit SLevelWorld(qrngame::CGameCore* core = nullptr) : level(kLevel, core), region(kRegion, core) {
        g_currentUser = SUserInfo{};
        context.player = &g_currentUser;
        context.panel = &panel;
        context.windows = &windows;
        level.SetContext(&context);
        region.SetContext(&context);
        g_currentUser.EpisodState.Progress[kLevel].RegionEnd[kRegion] = 1;
        level.Episod = &episode;
        region.InitBack(&episode, &level);
        level.SubScenes.emplace(kRegion, &region);
    }
    ~SLevelWorld() {
        g_currentUser = SUserInfo{};
    }
    SLevelWorld(const SLevelWorld&) = delete;
    SLevelWorld& operator=(const SLevelWorld&) = delete;

    SActionMap& LevelActions() { return g_currentUser.EpisodState.Actions.Backs[kLevel].Actions; }
    SActionMap& RegionActions() { return g_currentUser.EpisodState.Actions.Backs[kLevel].Regions[kRegion]; }
    void SetRegionEnd(int value) { g_currentUser.EpisodState.Progress[kLevel].RegionEnd[kRegion] = value; }

    // Opens the region as its open-region step does, from a click on `opener`.
    bool Open(const std::wstring& opener = L"Crate") {
        level.ClickedRegionName = opener;
        if (!level.OpenRegion(kRegion, 1, 1, 0, 0)) return false;
        level.QueueMode(kBackModeRegionOpening, 0);
        return true;
    }
    // Frames of the level's region driving until the region mode is gone;
    // -1 when it is still there after `limit` frames.
    int RunUntilClosed(int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            level.UpdateOpenRegion(0.05f, nullptr);
            if (level.ModeQueue.empty()) return frame;
        }
        return -1;
    }
    // Frames until the region is fully open.
    void RunUntilOpen() {
        for (int frame = 0; frame < 40 && region.AnimState != 0; ++frame) level.UpdateOpenRegion(0.05f, nullptr);
    }

    // The views the scenes are handed (no map until a test sets windows' route).
    testsupport::CRecordingPanel panel;
    testsupport::CRecordingPlayWindows windows;
    SGameContext context;
    testsupport::CRecordingEpisod episode;
    CTestLevel level;
    CTestRegion region;
};

}  // namespace leveltest
