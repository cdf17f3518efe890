/*
 * Reads the Workshop's episode, with the files it nests, into a list of the ways a click can take,
 * and finds the path between two rooms. SReader gathers two things in one pass: which action opens
 * which level, and which click runs which action. ReadWorkshopMap joins them only after the last
 * file is read, since a click may stand before the action it runs. Route then searches the joined
 * list.
 */
#include "WorkshopMap.h"

#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

namespace playwriter {

namespace {

std::wstring Attr(const TiXmlElement* element, const char* name) {
    std::wstring value;
    FindAttributeUpper(element, name, value);
    return value;
}

// The first child element of that name whose Type is `type`.
const TiXmlElement* ChildOfType(const TiXmlElement* parent, const char* name, const wchar_t* type) {
    for (const TiXmlElement* child = IterateChildrenElementUpper(parent, name, nullptr); child;
         child = IterateChildrenElementUpper(parent, name, child))
        if (Attr(child, "Type") == type) return child;
    return nullptr;
}

// Walk, Action and File share these fields through the whole recursion. If two actions have the
// same name, the later one read replaces the earlier in opens.
struct SReader {
    std::string folder;
    std::map<std::wstring, std::wstring> opens;  // action -> level it opens
    std::vector<SWay> clicks;                     // target: the action run (doors) or the region
    // Names of the files already begun, so that one nested twice gives its clicks once.
    std::set<std::string> read;
    std::string error;

    // Actions anywhere below `element`; `back` the enclosing back's name.
    void Walk(const TiXmlElement* element, const std::wstring& back) {
        for (const TiXmlElement* child = IterateChildrenElement(element, nullptr); child;
             child = IterateChildrenElement(element, child)) {
            const std::string tag = child->Value();
            if (tag == "Back") {
                // A back inside another takes over as the room for what lies below it.
                Walk(child, Attr(child, "Name"));
            } else if (tag == "Level" && !Attr(child, "File").empty()) {
                // The result is not needed here: a failure stays in error, and the test that ends
                // File reports it for the nesting file too.
                File(qrncore::WideToUtf8(Attr(child, "File")));
            } else if (tag == "Action") {
                Action(child, back);
            } else {
                Walk(child, back);
            }
        }
    }
    void Action(const TiXmlElement* action, const std::wstring& back) {
        const std::wstring name = Attr(action, "Name");
        if (const TiXmlElement* open = ChildOfType(action, "Open", L"Level")) opens[name] = Attr(open, "par1");
        for (const wchar_t* kind : {L"portal", L"mouse"}) {
            const std::wstring prefix = std::wstring(L"mc_") + kind + L"_";
            // The rest of the name is the task's: "mc_mouse_lamp" gives kind "mouse" and name
            // "lamp". The target is still the action run, not a scene.
            if (name.rfind(prefix, 0) != 0) continue;
            if (const TiXmlElement* run = ChildOfType(action, "Run", L"Action"))
                clicks.push_back({back, name.substr(prefix.size()), false, Attr(run, "par1"), kind});
        }
        // The 10 below is the length of "mc_region_". A region's target is final already and needs
        // no lookup in opens.
        if (name.rfind(L"mc_region_", 0) == 0) {
            if (const TiXmlElement* run = ChildOfType(action, "Run", L"Region"))
                clicks.push_back({back, name.substr(10), true, Attr(run, "par1"), L"region"});
        }
    }
    bool File(const std::string& name) {
        // The name goes in before the file is parsed, so files that nest each other end here
        // instead of recursing for ever.
        if (!read.insert(name).second) return true;
        TiXmlDocument doc;
        if (!ReadXmlFile(folder + "/DataLoc/Episodes/" + name, doc, error)) return false;
        Walk(doc.RootElement(), L"");
        return error.empty();
    }
};

}  // namespace

bool ReadXmlFile(const std::string& path, TiXmlDocument& doc, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (in && ParseXmlDocument(doc, bytes.str(), qrncore::Utf8ToWide(path))) return true;
    error = path + ": cannot be read";
    return false;
}

// The first way in reading order wins. The pointer leads into ways and holds only while that list
// is unchanged.
const SWay* SWorkshopMap::WayTo(const std::wstring& scene) const {
    for (const SWay& way : ways)
        if (way.target == scene) return &way;
    return nullptr;
}

std::vector<SWay> SWorkshopMap::Route(const std::wstring& from, const std::wstring& to) const {
    // Breadth first over the doors between rooms (levels that have ways of
    // their own), so that no puzzle is passed through.
    std::set<std::wstring> rooms;
    for (const SWay& way : ways) rooms.insert(way.room);
    std::map<std::wstring, SWay> cameBy;
    std::deque<std::wstring> queue{from};
    // The start counts as seen, so it never gets a cameBy entry and the walk back from the goal
    // ends there.
    std::set<std::wstring> seen{from};
    while (!queue.empty()) {
        const std::wstring room = queue.front();
        queue.pop_front();
        for (const SWay& way : ways) {
            if (way.room != room || way.cabinet || !rooms.count(way.target) || seen.count(way.target)) continue;
            seen.insert(way.target);
            // Only the first door to reach a room is kept, which makes the route one with the
            // fewest doors.
            cameBy[way.target] = way;
            queue.push_back(way.target);
        }
    }
    std::vector<SWay> route;
    if (from == to || !cameBy.count(to)) return route;
    // Walks back from the goal, putting each door in front: with hall to A and A to B, B's door
    // goes in first, then A's before it.
    for (std::wstring at = to; at != from; at = cameBy[at].room) route.insert(route.begin(), cameBy[at]);
    return route;
}

bool ReadWorkshopMap(const std::string& demoFolder, SWorkshopMap& map, std::string& error) {
    SReader reader;
    reader.folder = demoFolder;
    if (!reader.File("Workshop.xml")) {
        error = reader.error;
        return false;
    }
    // Replaced only once the reading has succeeded; a file that cannot be read leaves the caller's
    // map as it was.
    map = SWorkshopMap{};
    // A missing a_init gives an empty name here, which the check at the end turns into an error.
    map.hall = reader.opens[L"a_init"];
    for (SWay way : reader.clicks) {
        if (!way.cabinet) {
            const auto opened = reader.opens.find(way.target);
            // A click whose action opens no level is no way and is dropped. Just one step is
            // followed: the action run must itself hold the Open.
            if (opened == reader.opens.end()) continue;
            way.target = opened->second;
        }
        map.ways.push_back(way);
    }
    if (map.hall.empty()) {
        error = "Workshop.xml: no a_init opens a level";
        return false;
    }
    return true;
}

}  // namespace playwriter
