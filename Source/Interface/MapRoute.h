// The route search of the travel map, standing alone over a small graph of
// locations so it can run without scenes: the map fills one SRouteNode per
// location (in the order of its form file) and asks for the way from the
// player's location toward the nearest location with work. It answers the
// portal of the current scene that leads the first step, and how far the
// goal is (RouteSteps: 0 when the goal is a neighbour).
//
// The search expands the open location of lowest cost (the first on ties;
// the last entry takes the place of the one taken) and keeps a location's
// parent unless a later one reaches it by a shorter distance, so with unit
// steps the route is a shortest one. The cost bookkeeping (distance = the
// parent's cost + 1, cost = distance + 1) and the name tests for "Back_11",
// "Back_6" and "Back_7-1" (two more steps through the latter) are kept as
// the level scripts read them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/PlayWindowsView.h"

// A neighbour of a location: its name (compared exactly, with case) and the
// portal object of this location's scene that leads there.
struct SMapNeighbour {
    std::wstring Name;
    std::wstring Portal;
};

struct SRouteNode {
    std::wstring Name;
    std::wstring ParentBack;  // the location this one is a close-up of; may be empty
    int Known = 0;            // revealed to the player
    int HasWork = 0;          // its scene has something to hint at
    std::vector<SMapNeighbour> Neighbours;

    // Scratch of the search.
    int RouteParent = -1;
    float RouteCost = 0.0f;
    float RouteDistance = 0.0f;
    float RouteHeuristic = 1.0f;
};

// The start of a search: the last location whose Name + ".xml" is the
// current scene's file name; -1 when the scene is not on the map.
int FindRouteStart(const std::vector<SRouteNode>& graph, const std::wstring& sceneName);

// Known flag of the first location with that name; 0 when there is none.
int IsRouteLocationKnown(const std::vector<SRouteNode>& graph, const std::wstring& name);
// 1 when the location of that name, or a close-up whose ParentBack is that
// name, has work.
int HasRouteWorkAt(const std::vector<SRouteNode>& graph, const std::wstring& name);

// Searches from `start` (an index into the graph). `result` is reset first
// (no portal, 0 steps, both flags 0, no hint location), so a search without
// a start or without a goal never leaves a previous answer behind. Returns
// the portal.
//
// A location's work is its HasWork, or, with `probeWork`, what that answers
// for the location's index: it is asked only for the locations the search
// reaches before its goal, each at most once, so a caller whose question is
// costly (a scene's hint search) pays only for the way to the nearest work.
std::wstring FindMapRoute(std::vector<SRouteNode>& graph, int start, SRouteResult& result,
                          const std::function<bool(int)>& probeWork = {});
