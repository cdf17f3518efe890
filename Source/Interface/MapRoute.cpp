/*
 * Searches a graph of locations linked by name, then walks the parent links back from the goal to
 * learn the first step, the step count and the portal to use. A name table built for each search
 * turns a neighbour's name into an index, a Known flag and the locations whose work counts for it.
 * Costs and parents are written into the caller's nodes, so two searches must not share a graph at
 * the same time. The start is closed before its neighbours are looked at and so cannot be the goal
 * itself.
 */
#include "Interface/MapRoute.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace {

const wchar_t* const kBack11 = L"Back_11";
const wchar_t* const kBack6 = L"Back_6";
const wchar_t* const kBack71 = L"Back_7-1";

// The last location of that name; -1 when none.
int LastNamed(const std::vector<SRouteNode>& graph, const std::wstring& name) {
    for (size_t i = graph.size(); i-- > 0;)
        if (graph[i].Name == name) return static_cast<int>(i);
    return -1;
}

// Takes the open entry of lowest cost, the first on ties; the last entry
// takes its place.
int TakeCheapest(std::vector<int>& open, const std::vector<SRouteNode>& graph) {
    // The list must not be empty: open.back() below has no meaning otherwise.
    size_t best = 0;
    for (size_t i = 1; i < open.size(); ++i)
        if (graph[open[i]].RouteCost < graph[open[best]].RouteCost) best = i;
    const int taken = open[best];
    // This shapes later ties: with A, B and C at equal cost, A is taken, C moves to the front and
    // is taken before B.
    open[best] = open.back();
    open.pop_back();
    return taken;
}

}  // namespace

// Taking the last duplicate matches the name table of FindMapRoute. A link back to the start's
// name then finds the closed start, not a second node of that name.
int FindRouteStart(const std::vector<SRouteNode>& graph, const std::wstring& sceneName) {
    for (size_t i = graph.size(); i-- > 0;)
        if (graph[i].Name + L".xml" == sceneName) return static_cast<int>(i);
    return -1;
}

int IsRouteLocationKnown(const std::vector<SRouteNode>& graph, const std::wstring& name) {
    for (const SRouteNode& node : graph)
        if (node.Name == name) return node.Known;
    return 0;
}

// Reads the stored HasWork flags only, so its answer can differ from a search that is given
// probeWork.
int HasRouteWorkAt(const std::vector<SRouteNode>& graph, const std::wstring& name) {
    for (const SRouteNode& node : graph)
        if ((node.Name == name || node.ParentBack == name) && node.HasWork) return 1;
    return 0;
}

std::wstring FindMapRoute(std::vector<SRouteNode>& graph, int start, SRouteResult& result,
                          const std::function<bool(int)>& probeWork) {
    result = SRouteResult{};
    if (start < 0 || start >= static_cast<int>(graph.size())) return {};

    // Per name, once: the last location of the name (where the search
    // goes), the first one's Known flag, and the locations whose work counts
    // for it: its own and its close-ups'.
    struct SNameInfo {
        int last = -1;
        int known = -1;
        std::vector<int> workers;
        int work = -1;  // -1 not asked yet
    };
    std::unordered_map<std::wstring, SNameInfo> names;
    // Each location adds at most two names, its own and its ParentBack.
    names.reserve(graph.size() * 2);
    for (size_t i = 0; i < graph.size(); ++i) {
        SNameInfo& info = names[graph[i].Name];
        info.last = static_cast<int>(i);
        if (info.known < 0) info.known = graph[i].Known;
        info.workers.push_back(static_cast<int>(i));
        // A ParentBack that names no location gets an entry whose known stays -1, and the search
        // skips it.
        if (!graph[i].ParentBack.empty()) names[graph[i].ParentBack].workers.push_back(static_cast<int>(i));
    }
    // A location's work, asked at most once a search and only for the
    // locations the search reaches before its goal.
    std::vector<signed char> located(graph.size(), -1);
    const auto workOf = [&](int index) {
        // Cached per location besides the cache per name, because a close-up counts for its own
        // name and for its parent's; the probe would otherwise run twice.
        if (located[index] < 0) located[index] = (probeWork ? probeWork(index) : graph[index].HasWork != 0) ? 1 : 0;
        return located[index] == 1;
    };
    const auto hasWork = [&](SNameInfo& info) {
        if (info.work < 0) {
            info.work = 0;
            for (int index : info.workers)
                if (workOf(index)) {
                    info.work = 1;
                    break;
                }
        }
        return info.work == 1;
    };
    enum : char { kNew, kOpen, kClosed };
    std::vector<char> state(graph.size(), kNew);

    // Only the parents need clearing: the other scratch values are written when a node is first
    // reached, before anything reads them.
    for (SRouteNode& node : graph) node.RouteParent = -1;
    SRouteNode& first = graph[start];
    first.RouteDistance = 0.0f;
    first.RouteHeuristic = 1.0f;
    first.RouteCost = 1.0f;
    std::vector<int> open{start};
    state[start] = kOpen;
    int goal = -1;

    while (goal < 0 && !open.empty()) {
        const int current = TakeCheapest(open, graph);
        state[current] = kClosed;
        for (const SMapNeighbour& neighbour : graph[current].Neighbours) {
            const auto found = names.find(neighbour.Name);
            if (found == names.end() || found->second.known != 1) continue;
            const int next = found->second.last;
            if (state[next] == kClosed) continue;
            SRouteNode& node = graph[next];
            // Builds on the parent's cost, not its distance, so each ring adds 2: neighbours of
            // the start get distance 2 and cost 3, the next ring 4 and 5. The order of the rings
            // stays right.
            const float distance = graph[current].RouteCost + 1.0f;
            if (state[next] == kNew) {
                open.push_back(next);
                state[next] = kOpen;
            } else if (distance >= node.RouteDistance) {
                continue;  // reached as cheaply before: parent and cost stay
            }
            node.RouteParent = current;
            node.RouteDistance = distance;
            node.RouteHeuristic = 1.0f;
            node.RouteCost = distance + node.RouteHeuristic;
            // Tested on reaching a location, not on taking it from the list. Nearer rings are
            // expanded first, so this is already a nearest goal, and no further probes are made.
            if (hasWork(found->second)) {
                goal = next;
                break;
            }
        }
    }
    if (goal < 0) return {};

    result.HintLocation = LastNamed(graph, graph[goal].Name);
    const std::wstring& goalName = graph[goal].Name;
    if (goalName == kBack11) result.RouteViaBack11 = 1;
    if (goalName == kBack6) result.RouteViaBack6 = 1;
    const bool goalIs71 = goalName == kBack71;
    bool passes71 = goalIs71;

    int step = goal;
    // Stops on the first location after the start, so a neighbour as goal gives 0 steps, and
    // start, A, B, goal gives 2. The name of that first location is not tested unless it is the
    // goal.
    while (graph[step].RouteParent != start) {
        ++result.RouteSteps;
        // Walking backwards, the flagged name nearest the goal wins; once a flag is set, a
        // Back_7-1 closer to the start no longer counts.
        if (!result.RouteViaBack11 && !result.RouteViaBack6) {
            const std::wstring& name = graph[step].Name;
            if (name == kBack11) result.RouteViaBack11 = 1;
            if (name == kBack6) result.RouteViaBack6 = 1;
            if (name == kBack71) passes71 = true;
        }
        step = graph[step].RouteParent;
    }
    // For start, A, Back_7-1, goal the walk counts 2, and the result is 4.
    if (passes71 && !goalIs71) result.RouteSteps += 2;

    for (const SMapNeighbour& neighbour : graph[start].Neighbours)
        if (neighbour.Name == graph[step].Name) return result.Portal = neighbour.Portal;
    return {};
}
