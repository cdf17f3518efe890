// Where the Workshop's puzzles hang, read from its episode
// ("DataLoc\Episodes\Workshop.xml" and the files it nests): the level the
// chapter starts in (the hall), and each way a click in a room takes: a
// way between rooms (a "portal"), a door (a "mouse" object whose click opens
// a puzzle's level) or a cabinet (a "region" whose click opens a close-up).
#pragma once

#include <map>
#include <string>
#include <vector>

class TiXmlDocument;

namespace playwriter {

struct SWay {
    std::wstring room;    // the level it is clicked in
    std::wstring name;    // its task's name in the room (the portal, door or region)
    bool cabinet = false;  // a region opened in the room, not a level
    std::wstring target;  // the scene file it opens
    std::wstring kind;     // its Info group in the room: "portal", "mouse" or "region"
};

struct SWorkshopMap {
    std::wstring hall;
    std::vector<SWay> ways;

    const SWay* WayTo(const std::wstring& scene) const;
    // The doors from `from` to `to`, room by room; empty when there is no
    // way (or they are the same room).
    std::vector<SWay> Route(const std::wstring& from, const std::wstring& to) const;
};

// A demo XML file read and parsed; false with `error` naming it.
bool ReadXmlFile(const std::string& path, TiXmlDocument& doc, std::string& error);

// Reads the episode below the demo folder; false with `error` when it
// cannot be read or has no starting level.
bool ReadWorkshopMap(const std::string& demoFolder, SWorkshopMap& map, std::string& error);

}  // namespace playwriter
