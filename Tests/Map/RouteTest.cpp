// The map's route search over hand-made and generated graphs.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "Interface/MapRoute.h"

namespace {

// A location with its neighbours as "Name:Portal" pairs.
SRouteNode Node(const std::wstring& name, int known, int work, std::vector<SMapNeighbour> neighbours = {},
                const std::wstring& parent = L"") {
    SRouteNode node;
    node.Name = name;
    node.Known = known;
    node.HasWork = work;
    node.Neighbours = std::move(neighbours);
    node.ParentBack = parent;
    return node;
}

// A line A - B - C - D - E with portals "P_<to>", every location known.
std::vector<SRouteNode> Line(const std::vector<std::wstring>& names) {
    std::vector<SRouteNode> graph;
    for (size_t i = 0; i < names.size(); ++i) {
        std::vector<SMapNeighbour> n;
        if (i > 0) n.push_back({names[i - 1], L"P_" + names[i - 1]});
        if (i + 1 < names.size()) n.push_back({names[i + 1], L"P_" + names[i + 1]});
        graph.push_back(Node(names[i], 1, 0, n));
    }
    return graph;
}

struct RouteCase {
    const char* what;
    std::vector<std::wstring> line;
    int goal;  // index with work
    int steps;
    std::wstring portal;
    int via11;
    int via6;
};

}  // namespace

TEST(MapRoute, StepsPortalAndFlagsAlongALine) {
    const RouteCase cases[] = {
        {"adjacent goal", {L"A", L"B", L"C"}, 1, 0, L"P_B", 0, 0},
        {"three steps away", {L"A", L"B", L"C", L"D"}, 3, 2, L"P_B", 0, 0},
        {"through Back_7-1", {L"A", L"B", L"Back_7-1", L"D"}, 3, 4, L"P_B", 0, 0},
        // The first step itself is not looked at: only the walk back to it.
        {"Back_7-1 as the first step", {L"A", L"Back_7-1", L"C", L"D"}, 3, 2, L"P_Back_7-1", 0, 0},
        {"goal is Back_7-1", {L"A", L"B", L"Back_7-1"}, 2, 1, L"P_B", 0, 0},
        {"goal Back_11", {L"A", L"B", L"Back_11"}, 2, 1, L"P_B", 1, 0},
        {"through Back_6", {L"A", L"B", L"Back_6", L"D"}, 3, 2, L"P_B", 0, 1},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SRouteNode> graph = Line(c.line);
        graph[c.goal].HasWork = 1;
        SRouteResult result;
        EXPECT_EQ(FindMapRoute(graph, FindRouteStart(graph, L"A.xml"), result), c.portal);
        EXPECT_EQ(result.Portal, c.portal);
        EXPECT_EQ(result.RouteSteps, c.steps);
        EXPECT_EQ(result.RouteViaBack11, c.via11);
        EXPECT_EQ(result.RouteViaBack6, c.via6);
        EXPECT_EQ(result.HintLocation, c.goal);
    }
}

TEST(MapRoute, UnknownNeighboursAndStrangersAreNeverEntered) {
    // A - B(unknown) - C(work); A - Ghost (no such location).
    std::vector<SRouteNode> graph = {
        Node(L"A", 1, 0, {{L"Ghost", L"P_G"}, {L"B", L"P_B"}}),
        Node(L"B", 0, 0, {{L"A", L"P_A"}, {L"C", L"P_C"}}),
        Node(L"C", 1, 1, {{L"B", L"P_B"}}),
    };
    SRouteResult result;
    EXPECT_EQ(FindMapRoute(graph, 0, result), L"");
    EXPECT_EQ(result.RouteSteps, 0);
    EXPECT_EQ(result.HintLocation, -1);

    graph[1].Known = 1;
    EXPECT_EQ(FindMapRoute(graph, 0, result), L"P_B");
    EXPECT_EQ(result.RouteSteps, 1);
}

TEST(MapRoute, WorkInACloseUpCountsForItsLocation) {
    std::vector<SRouteNode> graph = {
        Node(L"Quay", 1, 0, {{L"Street", L"B1Back2"}}),
        Node(L"Street", 1, 0, {{L"Quay", L"B2Back1"}}),
        Node(L"Loft", 1, 1, {}, L"Street"),
    };
    SRouteResult result;
    EXPECT_EQ(FindMapRoute(graph, FindRouteStart(graph, L"Quay.xml"), result), L"B1Back2");
    EXPECT_EQ(result.RouteSteps, 0);
    EXPECT_EQ(graph[result.HintLocation].Name, L"Street");
}

TEST(MapRoute, NoStartOrNoGoalClearsThePreviousAnswer) {
    std::vector<SRouteNode> graph = Line({L"A", L"B", L"C", L"D"});
    graph[3].HasWork = 1;
    SRouteResult result;
    ASSERT_EQ(FindMapRoute(graph, 0, result), L"P_B");
    ASSERT_EQ(result.RouteSteps, 2);

    EXPECT_EQ(FindRouteStart(graph, L"Elsewhere.xml"), -1);
    EXPECT_EQ(FindMapRoute(graph, -1, result), L"");
    EXPECT_EQ(result.RouteSteps, 0);
    EXPECT_EQ(result.RouteViaBack11, 0);
    EXPECT_EQ(result.RouteViaBack6, 0);
    EXPECT_EQ(result.HintLocation, -1);

    ASSERT_EQ(FindMapRoute(graph, 0, result), L"P_B");
    graph[3].HasWork = 0;
    EXPECT_EQ(FindMapRoute(graph, 0, result), L"");
    EXPECT_EQ(result.HintLocation, -1);
}

// Two locations expanded one after the other share a neighbour: it keeps
// the parent that reached it first when the later one is no closer, so the
// route through the diamond stays a shortest one.
TEST(MapRoute, ALaterNeighbourDoesNotLengthenTheRoute) {
    // S - A - G(work) with S - B - C - G as a longer way; A and B are
    // expanded before C, and C reaching G later must not re-parent it.
    std::vector<SRouteNode> graph = {
        Node(L"S", 1, 0, {{L"B", L"P_B"}, {L"A", L"P_A"}}),
        Node(L"A", 1, 0, {{L"X", L"P_X"}}),
        Node(L"B", 1, 0, {{L"C", L"P_C"}}),
        Node(L"C", 1, 0, {{L"X", L"P_X"}}),
        Node(L"X", 1, 0, {{L"G", L"P_G"}}),
        Node(L"G", 1, 1, {}),
    };
    SRouteResult result;
    EXPECT_EQ(FindMapRoute(graph, 0, result), L"P_A");
    EXPECT_EQ(result.RouteSteps, 2);
    EXPECT_EQ(graph[4].RouteParent, 1);
}

// Of locations with work equally near, the route leads toward the one the
// search reaches first: the start's neighbours in their order, and of the
// open locations equally cheap the first in the open list, where the last
// one takes the place of each one taken.
TEST(MapRoute, OfGoalsEquallyNearTheFirstReachedWins) {
    struct SCase {
        const char* what;
        std::vector<SRouteNode> graph;  // starts at the first
        std::wstring portal;
        std::wstring goal;
    };
    const SCase cases[] = {
        {"two neighbours with work",
         {Node(L"S", 1, 0, {{L"B", L"P_B"}, {L"A", L"P_A"}}), Node(L"A", 1, 1), Node(L"B", 1, 1)},
         L"P_B",
         L"B"},
        {"two goals a step beyond the neighbours",
         {Node(L"S", 1, 0, {{L"A", L"P_A"}, {L"B", L"P_B"}}), Node(L"A", 1, 0, {{L"X", L""}}),
          Node(L"B", 1, 0, {{L"Y", L""}}), Node(L"X", 1, 1), Node(L"Y", 1, 1)},
         L"P_A",
         L"X"},
        {"the last open location takes the place of the first",
         {Node(L"S", 1, 0, {{L"A", L"P_A"}, {L"B", L"P_B"}, {L"C", L"P_C"}}), Node(L"A", 1, 0, {{L"X", L""}}),
          Node(L"B", 1, 0, {{L"Y", L""}}), Node(L"C", 1, 0, {{L"Z", L""}}), Node(L"X", 1, 0), Node(L"Y", 1, 1),
          Node(L"Z", 1, 1)},
         L"P_C",
         L"Z"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SRouteNode> graph = c.graph;
        SRouteResult result;
        EXPECT_EQ(FindMapRoute(graph, 0, result), c.portal);
        ASSERT_GE(result.HintLocation, 0);
        EXPECT_EQ(graph[result.HintLocation].Name, c.goal);
    }
}

namespace {

// Breadth-first distance (in steps) from start to the nearest location
// with work, over known locations; -1 when none.
int ReferenceSteps(const std::vector<SRouteNode>& graph, int start) {
    std::vector<int> depth(graph.size(), -1);
    std::deque<int> queue{start};
    depth[start] = 0;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (const SMapNeighbour& n : graph[at].Neighbours) {
            if (IsRouteLocationKnown(graph, n.Name) != 1) continue;
            int next = -1;
            for (size_t i = 0; i < graph.size(); ++i)
                if (graph[i].Name == n.Name) next = static_cast<int>(i);
            if (next < 0 || depth[next] >= 0) continue;
            depth[next] = depth[at] + 1;
            if (HasRouteWorkAt(graph, graph[next].Name)) return depth[next] - 1;
            queue.push_back(next);
        }
    }
    return -1;
}

}  // namespace

TEST(MapRoute, GeneratedGraphsGiveShortestRoutes) {
    std::mt19937 random(1234);
    int routes = 0;
    for (int round = 0; round < 200; ++round) {
        const int count = 5 + static_cast<int>(random() % 40);
        std::vector<SRouteNode> graph;
        for (int i = 0; i < count; ++i) graph.push_back(Node(L"L" + std::to_wstring(i), random() % 6 != 0, 0));
        graph[0].Known = 1;
        const int edges = count * 2;
        for (int e = 0; e < edges; ++e) {
            const int a = static_cast<int>(random() % count);
            const int b = static_cast<int>(random() % count);
            if (a == b) continue;
            graph[a].Neighbours.push_back({graph[b].Name, L"P" + std::to_wstring(b)});
            graph[b].Neighbours.push_back({graph[a].Name, L"P" + std::to_wstring(a)});
        }
        for (int w = 0; w < 2; ++w) graph[1 + random() % (count - 1)].HasWork = 1;
        SRouteResult result;
        const std::wstring portal = FindMapRoute(graph, 0, result);
        const int expected = ReferenceSteps(graph, 0);
        SCOPED_TRACE(round);
        if (expected < 0) {
            EXPECT_EQ(result.HintLocation, -1);
            continue;
        }
        ++routes;
        ASSERT_GE(result.HintLocation, 0);
        EXPECT_EQ(result.RouteSteps, expected);
        EXPECT_FALSE(portal.empty());
    }
    EXPECT_GT(routes, 100);
}

// Asking each location for its work only as the search reaches it gives the
// answers of a search over flags known beforehand, asks no location twice
// and none beyond the goal's distance.
TEST(MapRoute, WorkAskedOnTheWayAnswersAsWorkKnownBeforehand) {
    std::mt19937 random(4321);
    for (int round = 0; round < 300; ++round) {
        const int count = 3 + static_cast<int>(random() % 40);
        std::vector<SRouteNode> graph;
        for (int i = 0; i < count; ++i) {
            // Some names repeat, some locations are close-ups of another.
            const int name = random() % 8 == 0 ? static_cast<int>(random() % count) : i;
            graph.push_back(Node(L"L" + std::to_wstring(name), random() % 6 != 0, random() % 7 == 0 ? 1 : 0));
            if (i > 0 && random() % 6 == 0) graph.back().ParentBack = L"L" + std::to_wstring(random() % i);
        }
        for (int e = 0; e < count * 2; ++e) {
            const int a = static_cast<int>(random() % count);
            const int b = static_cast<int>(random() % count);
            if (a == b) continue;
            graph[a].Neighbours.push_back({graph[b].Name, L"P" + std::to_wstring(b)});
            graph[b].Neighbours.push_back({graph[a].Name, L"P" + std::to_wstring(a)});
        }
        const int start = static_cast<int>(random() % count);
        SCOPED_TRACE(round);
        std::vector<SRouteNode> known = graph;
        SRouteResult before;
        const std::wstring portalBefore = FindMapRoute(known, start, before);

        std::vector<int> asked(graph.size(), 0);
        std::vector<SRouteNode> lazy = graph;
        for (SRouteNode& node : lazy) node.HasWork = 0;  // only the probe knows
        SRouteResult after;
        const std::wstring portalAfter = FindMapRoute(lazy, start, after, [&](int index) {
            ++asked[index];
            return graph[index].HasWork != 0;
        });
        EXPECT_EQ(portalAfter, portalBefore);
        EXPECT_EQ(after.RouteSteps, before.RouteSteps);
        EXPECT_EQ(after.HintLocation, before.HintLocation);
        EXPECT_EQ(after.RouteViaBack11, before.RouteViaBack11);
        EXPECT_EQ(after.RouteViaBack6, before.RouteViaBack6);
        for (int n : asked) EXPECT_LE(n, 1);
    }
}
