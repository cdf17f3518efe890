// CMap, the travel map of locations: what the scenes ask of it. The map's
// own window (its locations, markers and animations) joins with its work;
// until then the class declares the operations scenes call, and tests use a
// double. g_map is the one map, null while it does not exist; every caller
// tests it for null.
#pragma once

#include <string>

class CBaseEpisod;

class CMap {
public:
    virtual ~CMap() = default;

    // The exit object of the current level that leads the first step of the
    // route toward the nearest location whose level has something to hint
    // at; empty without a route. Sets RouteStepCount and remembers the
    // target for StartHint.
    virtual std::wstring FindRoute(CBaseEpisod* episode) = 0;
    // Arms the map's own hint toward the remembered target.
    virtual void StartHint() = 0;

    // The number of steps of the route FindRoute found last.
    int RouteStepCount = 0;
};

extern CMap* g_map;
