// Where the Workshop's puzzles hang, read from its episode
// ("DataLoc\Episodes\Workshop.xml" and the files it nests): the level the
// chapter starts in (the hall), and each way a click in a room takes: a
// door (a "portal" whose click opens a level) or a cabinet (a "region"
// whose click opens a close-up).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace playwriter {

struct SWay {
    std::wstring room;    // the level it is clicked in
    std::wstring name;    // the portal's or the region's name in the room
    bool cabinet = false;  // a region opened in the room, not a level
    std::wstring target;  // the scene file it opens
};

struct SWorkshopMap {
    std::wstring hall;
    std::vector<SWay> ways;

    const SWay* WayTo(const std::wstring& scene) const;
    // The doors from `from` to `to`, room by room; empty when there is no
    // way (or they are the same room).
    std::vector<SWay> Route(const std::wstring& from, const std::wstring& to) const;
};

// Reads the episode below the demo folder; false with `error` when it
// cannot be read or has no starting level.
bool ReadWorkshopMap(const std::string& demoFolder, SWorkshopMap& map, std::string& error);

}  // namespace playwriter
