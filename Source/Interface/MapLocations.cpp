// The player's locations on the map: which are revealed, current, in the
// game being played and have work; the pending travel action; the route
// search for the scene's hint and the map hint that points at its goal.
#include <unordered_map>
#include <unordered_set>

#include "Shell/AppGlobals.h"
#include "Interface/Map.h"
#include "Levels/HintStateKey.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/LookupMemo.h"
#include "Save/UserInfo.h"

void CMap::SetCurrentLocation(const std::wstring& scenePath) {
    for (const SMapLocation& location : locations_)
        if (location.LevelPath == scenePath && location.InMap != 0) g_currentUser.MapCurrentLocation = location.Name;
}

int CMap::RunPendingOpenBack() {
    if (!episode_ || pending_.size() < 2) return 0;
    const std::wstring action = pending_;
    pending_.clear();
    episode_->RunAction(action, ERunType::Plain, nullptr, -1);
    return 1;
}

namespace {

// The episode's scenes by path, read once; a path's scenes each count. The
// state of play they are asked in is taken once too: a scene asked again
// while nothing it read changed may answer from before.
struct SScenesByPath {
    std::unordered_multimap<std::wstring, CBaseBack*> byPath;
    CHintStateLog* state = nullptr;
};

SScenesByPath ScenesByPath(CBaseEpisod* episode, CHintStateLog* state) {
    SScenesByPath scenes;
    if (!episode) return scenes;
    std::vector<CBaseBack*> backs;
    episode->GetBacks(backs);
    for (CBaseBack* back : backs)
        if (back) scenes.byPath.emplace(back->GetScenePath(), back);
    if (state) state->Take(backs);
    scenes.state = state;
    return scenes;
}

// A known location has work when one of its scenes has something to hint at.
int AskWork(const SMapLocation& location, const SScenesByPath& scenes) {
    if (!location.Known || !scenes.state) return 0;
    int work = 0;
    const auto [first, last] = scenes.byPath.equal_range(location.LevelPath);
    for (auto it = first; it != last; ++it)
        if (it->second->HasHintTargetAt(*scenes.state)) work = 1;
    return work;
}

}  // namespace

void CMap::RefreshLocations(CBaseEpisod* episode, bool askWork) {
    episode_ = episode;
    const bool bonus = IsBonusGame() != 0;
    std::unordered_set<std::wstring> known(g_currentUser.MapLocations.begin(), g_currentUser.MapLocations.end());
    const SScenesByPath scenes = ScenesByPath(episode, askWork ? &workState_ : nullptr);
    for (SMapLocation& location : locations_) {
        location.Known = location.HasWork = location.IsCurrent = location.HasMorph = 0;
        location.InCurrentGame = (!bonus && location.Bonus != 0) || (bonus && location.Bonus == 0) ? 0 : 1;
        if (known.count(location.Name)) location.Known = 1;
        if (location.Name == g_currentUser.MapCurrentLocation) location.IsCurrent = 1;
        if (!episode || !location.Known) continue;
        if (askWork) location.HasWork = AskWork(location, scenes);
        const auto [first, last] = scenes.byPath.equal_range(location.LevelPath);
        for (auto it = first; it != last; ++it)
            if (auto* level = dynamic_cast<CBaseLevel*>(it->second); level && level->HasActiveMorph())
                location.HasMorph = 1;
    }
}

std::vector<SRouteNode> CMap::BuildGraph() const {
    std::vector<SRouteNode> graph(locations_.size());
    for (size_t i = 0; i < locations_.size(); ++i) {
        const SMapLocation& l = locations_[i];
        graph[i].Name = l.Name;
        graph[i].ParentBack = l.ParentBack;
        graph[i].Known = l.Known;
        graph[i].HasWork = l.HasWork;
        graph[i].Neighbours = l.Neighbours;
    }
    return graph;
}

int CMap::IsLocationKnown(const std::wstring& name) const {
    for (const SMapLocation& location : locations_)
        if (location.Name == name) return location.Known;
    return 0;
}

int CMap::HasWorkAt(const std::wstring& name) const {
    for (const SMapLocation& location : locations_)
        if ((location.Name == name || location.ParentBack == name) && location.HasWork) return 1;
    return 0;
}

std::wstring CMap::FindRoute(CBaseEpisod* episode) {
    // Every search starts from a clean answer, so a search from a scene that
    // is not on the map never hands on the previous search's place.
    route_ = SRouteResult();
    // Asking the scenes runs only tests and queries (and each scene's
    // refresh from the saved state): the look-ups of one press serve all.
    const CLookupMemo memo;
    // The scenes are asked for work only on the way to the nearest one that
    // has some: one search a press, whatever the number of locations.
    RefreshLocations(episode, false);
    CBaseBack* current = episode ? episode->GetCurrentBack() : nullptr;
    if (!current) return {};
    std::vector<SRouteNode> graph = BuildGraph();
    const SScenesByPath scenes = ScenesByPath(episode, &workState_);
    FindMapRoute(graph, FindRouteStart(graph, current->GetName()), route_, [&](int index) {
        SMapLocation& location = locations_[static_cast<size_t>(index)];
        location.HasWork = AskWork(location, scenes);
        return location.HasWork != 0;
    });
    return route_.Portal;
}

void CMap::StartHint() {
    hintState_ = 1;
    hintTimer_ = 0.0f;
    hintTarget_ = {};
    const int goal = route_.HintLocation;
    if (goal >= 0 && goal < static_cast<int>(locations_.size()) && locations_[goal].Trigger)
        hintTarget_ = locations_[goal].Trigger->GetPosition3D();
}
