// CBaseLevel: actions and steps, clicks and hovers, the mode queue's
// magnifier rule, the developer keys, and the "region" and "portal" entries
// a task opens or closes. An action the level lacks is looked for in its
// regions; one it has runs in its regions first (unless counted).
#include "Levels/BaseLevel.h"

#include <algorithm>

#include "Common/GameRandom.h"
#include "Logic/ActionKeywords.h"
#include "Logic/ActionQueue.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"
#include "Regions/BaseRegion.h"
#include "Save/UserInfo.h"

namespace {

// ExecuteActionStep uses this test twice, so the kind of step that keeps its opener while it waits
// is the same kind that later opens a region.
bool IsOpenRegionStep(const SActionStep& step) { return step.Command == kCommandRun && step.Type == kTypeRegion; }

}  // namespace

// ---- Actions ---------------------------------------------------------------

bool CBaseLevel::FindAction(const std::wstring& name, SActionInfo*& action) {
    // Cleared first, so a failed lookup leaves the caller with null and not with the action of an
    // earlier search.
    action = nullptr;
    SActionMap* actions = OwnActions([&] { return Player().EpisodState.Actions.BackActions(GetName()); });
    // True promises a non-null action, which is why RunAction dereferences it without a check.
    return SActionTable::FindIn(actions, name, action) && action;
}

int CBaseLevel::RunActionInChildren(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask) {
    for (auto& [regionName, child] : SubScenes) {
        if (!child) continue;
        // A test asks whether a step would run: a region without the action
        // has no say (it would answer 0 and hide the level's own steps).
        if (type == ERunType::Test && pattern && !child->HasAction(name)) continue;
        // Children run in name order and a refusal ends the walk. With regions A, B and C, if B
        // answers 0 then A has already run, C is not reached, and RunAction returns the 0 without
        // running the level's own steps.
        if (child->RunAction(name, type, pattern, mask) == 0) return 0;
        if (type == ERunType::Test && pattern) return 1;
    }
    return -1;
}

int CBaseLevel::RunAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask) {
    if (RefusesRecursiveRun(name, type, pattern)) return 0;
    SActionInfo* action = nullptr;
    if (!FindAction(name, action)) {
        const int children = RunActionInChildren(name, type, pattern, mask);
        // Only -1 goes on to the script event; a 0 or 1 from the regions is already the final
        // answer.
        if (children >= 0) return children;
        // This must stay a named local: it has to live until OnScriptEvent returns, and an unnamed
        // temporary would be destroyed before the call.
        const CRunningName running(RunningActions, name);
        return OnScriptEvent(name, type);
    }
    // A counted action runs as in any scene; the regions take no part.
    if (action->Ref > 1) return RunFoundAction(*action, name, type, pattern, mask, true);
    const int children = RunActionInChildren(name, type, pattern, mask);
    if (children >= 0) return children;
    // The regions' runs may have changed the table: look again.
    if (!FindAction(name, action)) return 0;
    return RunFoundAction(*action, name, type, pattern, mask, true);
}

int CBaseLevel::ExecuteActionStep(SActionStep& step, ERunType mode, int randomize) {
    // Other modes, tests among them, go to the scene class with randomize unchanged, so no random
    // delay is drawn here for them.
    if (mode != ERunType::Plain && mode != ERunType::Query) return CBaseBack::ExecuteActionStep(step, mode, randomize);
    // The delay is drawn once, here; the scene class takes it as drawn.
    const float delay = randomize ? step.time + step.TimeRange * Rand01() : step.Delay;
    // Only a plain run waits. A query with a delay of 5 falls through and reports its region at
    // once, which ProbeRegionOf relies on. As an example of the draw, time 2, TimeRange 3 and a
    // Rand01 of 0.5 give a delay of 3.5.
    if (mode == ERunType::Plain && delay > 0.0f) {
        SActionStep& waiting = QueueDelayedStep(DelayedSteps, step, delay);
        // A hover clears the clicked region object before the step runs:
        // the opener goes with the waiting copy (par4 is unused by the step).
        if (IsOpenRegionStep(step) && step.par2.empty()) waiting.par4 = ClickedRegionName;
        return 1;
    }
    if (IsOpenRegionStep(step)) {
        // A query opens nothing: it leaves the region name in RegionProbeName, where ProbeRegionOf
        // picks it up.
        if (mode == ERunType::Query) {
            RegionProbeName = step.par1;
            return 1;
        }
        // The opener is chosen in order: the one the step names in par2, then the one a delayed
        // copy carried in par4, and otherwise ClickedRegionName stays as the click left it.
        if (!step.par2.empty())
            ClickedRegionName = step.par2;
        else if (!step.par4.empty())
            ClickedRegionName = step.par4;
        // A step with par_i1, par_i2 and par_i3 all 0 passes option 1, showFrame 1 and
        // drawnByParent 0. The last argument is 1 only for an opener named in par2; one carried in
        // par4 still passes 0. Mode 4 is queued only if the region became active, since the mode
        // needs an ActiveRegion to address.
        if (OpenRegion(step.par1, step.par_i1 == 0 ? 1 : 0, step.par_i2 != 1 ? 1 : 0, step.par_i3 == 1 ? 1 : 0,
                       step.par2.empty() ? 0 : 1))
            QueueMode(kBackModeRegionOpening, 0);
    }
    // The drawn delay is lent to the scene class through the step itself, and randomize is passed
    // as 0 so that it is not drawn a second time. The old value must be put back, or the caller's
    // step would keep the drawn delay for later runs.
    const float kept = step.Delay;
    step.Delay = delay;
    const int result = CBaseBack::ExecuteActionStep(step, mode, 0);
    step.Delay = kept;
    return result;
}

// ---- Clicks and hovers -------------------------------------------------------

int CBaseLevel::RunMmActions(int index, const std::wstring& category, const std::wstring& kind,
                             const std::wstring& name) {
    ClickedRegionName.clear();
    const int result = CBaseBack::RunMmActions(index, category, kind, name);
    if (category == L"simple" && !name.empty() && kind == L"region") OnHogHover(index);
    return result;
}

int CBaseLevel::OnObjectClicked(int index, const std::wstring& category, const std::wstring& kind,
                                const std::wstring& name) {
    ClickedRegionName.clear();
    const bool given = !category.empty() && !kind.empty() && !name.empty();
    // Set before the scene class handles the click, so that an open-region step run by it finds
    // its opener. A click on any other kind leaves the name empty, not holding the region clicked
    // before.
    if (given && kind == L"region") ClickedRegionName = name;
    const int result = CBaseBack::OnObjectClicked(index, category, kind, name);
    if (given && (kind == L"portal" || kind == L"hog")) WalkThroughPortal(index, kind, name);
    return result;
}

int CBaseLevel::OnMouseOverObject(const std::wstring& kind, int index) {
    if (kind == L"region") {
        if (Panel()) Panel()->SetCursorKind(5, nullptr, nullptr);
        return 0;
    }
    if (kind == L"portal") {
        // A portal without an entry in PortalArrows leaves the cursor as it is; the scene class is
        // not asked in either case.
        const bool arrow = std::find(PortalArrows.begin(), PortalArrows.end(), index) != PortalArrows.end();
        if (Panel() && arrow)
            if (SBackObject* record = RecordAt(index))
                Panel()->SetCursorKind(6, record->Object, record->HitMesh);
        return 0;
    }
    return CBaseBack::OnMouseOverObject(kind, index);
}

// ---- Modes, keys, console -----------------------------------------------------

void CBaseLevel::QueueMode(int mode, int data) {
    if (ModeQueue.empty()) {
        // StartMode receives only the data, so the mode must be in the queue before the call. The
        // data is used only on this path: a mode that has to wait is stored as its number alone.
        ModeQueue.push_back(mode);
        StartMode(data);
        return;
    }
    // With the magnifier in front, a second magnifier request is dropped, while any other mode is
    // appended behind it.
    if (mode == kBackModeMagnifier && ModeQueue.front() == kBackModeMagnifier) return;
    ModeQueue.push_back(mode);
}

int WinMiniGameKey(CBaseBack& scene, const std::wstring& command) {
    if (!qrncore::EqualsNoCase(command, L"win") || scene.ModeQueue.empty() ||
        scene.ModeQueue.front() != kBackModeMiniGame)
        return 0;
    if (CBaseMiniGame* game = scene.MiniGame) {
        // The end action needs the game's name, so it runs before the unload. The pointer is
        // cleared before FinishMode, so whatever that runs finds no mini-game on the scene.
        game->Finish();
        scene.RunEndMiniAction(game->GetName());
        game->UnLoad(3);
        scene.MiniGame = nullptr;
    }
    // The mode ends and the key counts as handled even when the scene holds no mini-game.
    scene.FinishMode(0);
    return 1;
}

int CBaseLevel::RunDebugKey(const std::wstring& command) {
    return WinMiniGameKey(*this, command) ? 1 : CBaseBack::RunDebugKey(command);
}

int CBaseLevel::RunConsoleCommand(const std::wstring& command) {
    if (qrncore::EqualsNoCase(command, L"win")) return RunDebugKey(command);
    // There is no return here: after the reset the command still goes on to the open region or the
    // scene class.
    if (qrncore::EqualsNoCase(command, L"add")) ResetPushGroups();
    // Only mode 4 passes the command on; a region that is closing in mode 5 or 11 no longer
    // receives it.
    if (IsRegionOpen() && ActiveRegion) return ActiveRegion->RunConsoleCommand(command);
    return CBaseBack::RunConsoleCommand(command);
}

// ---- Entries a task opens or closes ---------------------------------------------

void CBaseLevel::OpenSimpleObject(const std::wstring& kind, const std::wstring& name, const std::wstring& transition,
                                  int mark) {
    // Region and portal entries are handled by the level alone; every other kind is opened here
    // and then in each region.
    if (kind != L"region" && kind != L"portal") {
        CBaseBack::OpenSimpleObject(kind, name, transition, mark);
        ForEachChild([&](CBaseBack& child) { child.OpenSimpleObject(kind, name, transition, mark); });
        return;
    }
    SSimpleObjectInfo* entry = nullptr;
    if (!FindSimpleObject(kind, name, entry) || !entry) return;
    SBackObject* record = RecordAt(entry->ind);
    if (!record) return;
    // A portal's model is its arrow: only its hit mesh shows in the scene.
    const int visible = kind == L"region" ? 1 : 0;
    record->Visible = visible;
    record->Open = 1;
    // StartBack looks for State 1 when it rebuilds the portal arrows.
    record->State = 1;
    record->Mark = mark;
    // FormOwned holds back only the model's placement; the hit mesh below is placed regardless.
    if (record->Object && !record->FormOwned) {
        record->Object->LoadTransformForMesh();
        if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(record->Object))
            geometry->SetWorldMatrix3D(ViewMatrix);
    }
    if (record->HitMesh) {
        record->HitMesh->LoadTransformForMesh();
        record->HitMesh->SetWorldMatrix3D(ViewMatrix);
    }
    const int index = entry->ind;
    // The saved values must match the live record: a region saves visible 1 and a portal visible
    // 0, both with open 1 and state 1.
    SetSavedVisibleAt(index, visible);
    SetSavedOpenAt(index, 1);
    SetSavedStateAt(index, 1);
    SetSavedMarkAt(index, mark);
    if (kind == L"region")
        AddSelectionParticle(index, 0);
    else
        AddPortalArrow(index);
}

void CBaseLevel::CloseSimpleObject(const std::wstring& kind, const std::wstring& name) {
    if (kind == L"portal") {
        SSimpleObjectInfo* entry = nullptr;
        // The arrow goes while the entry can still be looked up, before the scene class closes it.
        // Portals are not broadcast to the regions.
        if (FindSimpleObject(kind, name, entry) && entry) RemovePortalArrow(entry->ind);
        CBaseBack::CloseSimpleObject(kind, name);
        return;
    }
    CBaseBack::CloseSimpleObject(kind, name);
    ForEachChild([&](CBaseBack& child) { child.CloseSimpleObject(kind, name); });
}

// ---- Regions behind "region" objects ----------------------------------------------

CBaseBack* CBaseLevel::ProbeRegionOf(const std::wstring& name) {
    // Queries change nothing: in one memo the same probe answers the same.
    const CLookupMemo* memo = CLookupMemo::Open();
    // Answers hold for one memo only, so a new epoch empties the cache before it is read.
    if (memo && probesEpoch_ != memo->Epoch()) {
        probes_.clear();
        probesEpoch_ = memo->Epoch();
    }
    if (const auto probed = memo ? probes_.find(name) : probes_.end(); probed != probes_.end()) {
        // A cached answer restores RegionProbeName as well, leaving the same state behind as a
        // real probe.
        RegionProbeName = probed->second.regionName;
        return probed->second.region;
    }
    // Without this, a name left by an earlier probe would pass for this object's answer.
    RegionProbeName.clear();
    // The query travels through RunAction to ExecuteActionStep, which writes the name. For an
    // object "box" the action "mc_region_box" is asked first, and "del_region_box" only if that
    // named no region.
    RunAction(L"mc_region_" + name, ERunType::Query, nullptr, -1);
    if (RegionProbeName.empty()) RunAction(L"del_region_" + name, ERunType::Query, nullptr, -1);
    CBaseBack* region = nullptr;
    if (!RegionProbeName.empty())
        if (const auto it = SubScenes.find(RegionProbeName); it != SubScenes.end()) region = it->second;
    // A null result is stored too, so an object that opens nothing is also probed just once per
    // memo.
    if (memo) probes_.emplace(name, SProbe{RegionProbeName, region});
    return region;
}

bool CBaseLevel::RegionHasWork(const std::wstring& name, int flag) {
    CBaseBack* region = ProbeRegionOf(name);
    // One task of any sort is enough: counts of 0, 1 and 0 give true. The flag affects the mouse
    // tasks only, and an object without a region has no work.
    return region && region->CountMouseTasks(flag) + region->CountAvailableFindTasks(1) + region->CountPushTasks() > 0;
}

bool CBaseLevel::AddHintCandidate(const std::wstring& kind, const std::wstring& name, std::vector<int>& candidates,
                                  int index, const std::wstring& filterKind) {
    if (kind != L"region") return CBaseBack::AddHintCandidate(kind, name, candidates, index, filterKind);
    CBaseBack* region = ProbeRegionOf(name);
    if (!region) return false;
    bool work = false;
    if (filterKind == L"find" || filterKind == L"hog") {
        work = region->CountAvailableFindTasks(0) > 0;
    } else if (filterKind == L"push" || filterKind == L"spush" || filterKind == L"mouse") {
        // SubScenes holds plain scenes, while HasPossibleStep is called on CBaseRegion, hence the
        // cast; a child of another type counts as having no work.
        auto* close = dynamic_cast<CBaseRegion*>(region);
        work = close && close->HasPossibleStep(filterKind);
    } else if (filterKind.empty()) {
        work = region->CountMouseTasks(0) + region->CountAvailableFindTasks(1) + region->CountPushTasks() > 0;
    }
    // A filter that matches no branch above, such as "morph", ends here with no candidate.
    if (!work) return false;
    // The hint points at the region object on the level, not at the task inside the region.
    candidates.push_back(index);
    return true;
}

void CBaseLevel::RemoveIdleRegionSelections() {
    const auto group = SimpleInfo.find(L"region");
    if (group == SimpleInfo.end()) return;
    // Probes run actions: the group is walked by index.
    for (size_t i = 0; i < group->second.size(); ++i) {
        // Copied, because a reference into the group would dangle if a probe made the vector grow.
        const SSimpleObjectInfo entry = group->second[i];
        SSimpleTask task;
        if (!Player().EpisodState.FindSimpleTask(L"region", entry.Name, task)) continue;
        // Only open tasks without text are considered; the others keep their selection without a
        // probe.
        if (task.State != kTaskStateOpen || !task.Text.empty()) continue;
        if (!RegionHasWork(entry.Name, 1)) RemoveSelectionParticle(entry.ind, 0);
    }
}

bool CBaseLevel::HasActiveMorph() {
    const auto group = SimpleInfo.find(L"morph");
    if (group == SimpleInfo.end()) return false;
    for (size_t i = 0; i < group->second.size(); ++i) {
        const SSimpleObjectInfo entry = group->second[i];
        SSimpleTask task;
        if (!Player().EpisodState.FindSimpleTask(L"morph", entry.Name, task)) continue;
        // An open task is not enough: the morph must also be clickable now, and the first such one
        // settles the answer.
        if (task.State == kTaskStateOpen && CanClickObject(entry.ind, L"simple", L"morph", entry.Name, nullptr, -1))
            return true;
    }
    return false;
}
