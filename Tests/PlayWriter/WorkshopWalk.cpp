/*
 * Builds a play script's text by appending lines, while the walk keeps a model of what the game
 * will hold once those lines have been played: the room, the bag's contents in order, and whether
 * the way back's pop-up has been answered. Start or Resume comes first, since both replace the
 * text and set the room. A puzzle then goes through finding its items, opening its scene, putting
 * the items in, the recorded moves, and Finished or Leave. Click points come from scenes loaded in
 * a harness, so a missing task fails the writing, not the playing. After a failure the lines
 * already appended stay in the text.
 */
#include "WorkshopWalk.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cwchar>

#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "PuzzleSolutions.h"
#include "Scripts/Solvers/WorkshopPuzzles.h"

namespace playwriter {

using scripttest::CScriptHarness;

std::string Utf8(const std::wstring& text) { return qrncore::WideToUtf8(text); }

// A name without a dot is kept whole, because rfind then gives npos and substr takes everything.
// The cast to unsigned char is needed because tolower is undefined for negative values, which the
// bytes of non-ASCII UTF-8 characters can be.
std::string ShotName(const std::wstring& scene) {
    std::string name = Utf8(scene.substr(0, scene.rfind(L'.')));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Ten significant digits are more than the nine that tell any two floats apart, so the script's
// frame time reads back as the harness's own and the recorded moves do not drift.
std::string HarnessFrameLine() {
    char text[48];
    std::snprintf(text, sizeof(text), "frame %.10g", static_cast<double>(CScriptHarness::kDt));
    return text;
}

namespace {

// The bag's places on the panel's strip once it has slid up (the bottom
// edge under the cursor), and how many items it holds when the Workshop
// starts (none: the bonus chapter's lantern is not carried into it).
constexpr int kBagLeft = 254, kBagY = 722, kBagPitch = 86, kBagVisible = 7;
// PutIn adds this to an item's index in the bag. With 1 here, the first item found would be
// clicked at x 254 + 86 = 340 instead of 254.
constexpr int kBagAtStart = 0;

// The way back's pop-up points at the BACK sign, which every puzzle scene
// draws in one place, so its OK stands in one place too.
constexpr const char* kWayBackTipOk = "718 555";

// From the start screen into the hall, where story_2.play left the chapter.
constexpr const char* kStart = R"(frame 0.05
wait state 16
click 512 384                     # any click: the intro runs to the main menu
wait state 0
wait 1
if window NoSound click 512 438   # without sound a notice says so, once: its OK
wait 0.5
click 512 692                     # Play: a returning player gets the chooser
wait window PlayMenu
click 512 426                     # the bonus chapter, under way
)";

// From scene units, with the origin in the middle and z upward, to interface pixels, with the
// origin at the top left and y downward. A point at x -100, z 50 becomes "412 334"; the depth, y,
// plays no part. The casts drop the fraction.
std::string InterfacePoint(const qrnmath::Vec3f& at) {
    return std::to_string(static_cast<int>(at.x + 512.0f)) + " " + std::to_string(static_cast<int>(384.0f - at.z));
}

// The close button's rectangle on the close-up frame's form.
bool CloseButtonCentre(float& x, float& y, std::string& error) {
    const std::string path = QRN_SOURCE_ROOT "/Demo/Data/Regions/FormRegion.xml";
    TiXmlDocument doc;
    if (!ReadXmlFile(path, doc, error)) return false;
    for (const TiXmlElement* button = IterateChildrenElementUpper(doc.RootElement(), "Button", nullptr); button;
         button = IterateChildrenElementUpper(doc.RootElement(), "Button", button)) {
        std::wstring name;
        FindAttributeUpper(button, "Name", name);
        if (name != L"B_Close") continue;
        // An empty value reads as 0, since wcstof finds no number in it.
        const auto number = [&](const char* attribute) {
            std::wstring value;
            FindAttributeUpper(button, attribute, value);
            return std::wcstof(value.c_str(), nullptr);
        };
        // X and Y are the button's top left corner, so half the size is added: X 700 with Width 40
        // gives 720.
        x = number("X") + number("Width") / 2.0f;
        y = number("Y") + number("Height") / 2.0f;
        return true;
    }
    error = path + ": no B_Close button";
    return false;
}

}  // namespace

void CWorkshopWalk::Start(const std::string& header) {
    text_ = header;
    text_ += kStart;
    Line("wait back " + Utf8(map_.hall) + " timeout 60");
    Line("wait mode 1");
    Line("wait 2");
    room_ = map_.hall;
}

// `back` is the scene the script waits for, `room` the one later routes start from; they can
// differ. The bag is not filled here, so items carried over have to be given with SetBag. The
// pop-up counts as answered, so Open writes no click for it.
void CWorkshopWalk::Resume(const std::string& header, const std::wstring& back, const std::wstring& room) {
    text_ = header;
    text_ += kStart;
    Line("wait back " + Utf8(back) + " timeout 60");
    Line("wait mode 1");
    Line("wait 2");
    room_ = room;
    wayBackTold_ = true;
}

// Each call loads the scene afresh, so the point is where the task stands at loading, untouched by
// any earlier click or move of the script.
std::optional<std::string> CWorkshopWalk::PointIn(const std::wstring& scene, const wchar_t* kind,
                                                  const std::wstring& name, std::string& error,
                                                  const std::wstring& parentRoom, const std::wstring& cabinet) {
    CScriptHarness h;
    if (!h.LoadDemo(scene, parentRoom, cabinet)) {
        error = Utf8(scene) + ": the scene does not load";
        return std::nullopt;
    }
    // Simple tasks are listed before complex ones, so a simple one wins when both carry the name.
    std::vector<int> records;
    for (const SSimpleObjectInfo& info : h.Scene()->SimpleInfo[kind])
        if (info.Name == name) records.push_back(info.ind);
    for (const SComplexObjectInfo& info : h.Scene()->ComplexInfo[kind])
        if (info.Name == name && !info.Pieces.empty()) records.push_back(info.Pieces.front().ind);
    for (const int ind : records) {
        // An index outside the objects is passed over, but the first valid one decides: if its
        // mesh gives no point, the search ends in the error below.
        if (ind < 0 || ind >= static_cast<int>(h.Scene()->Objects.size())) continue;
        const std::optional<qrnmath::Vec3f> at = solvers::PointOn(h.Scene()->Objects[static_cast<size_t>(ind)].HitMesh);
        if (!at) break;
        return InterfacePoint(*at);
    }
    error = Utf8(scene) + ": no " + Utf8(kind) + " " + Utf8(name) + " with a hit mesh to click";
    return std::nullopt;
}

// An empty route means failure, so already being in the room has to be answered before the map is
// asked. The room changes only after the last door; when a door fails midway, the text already
// holds the clicks of the doors before it.
bool CWorkshopWalk::GoTo(const std::wstring& room, std::string& error) {
    if (room == room_) return true;
    const std::vector<SWay> route = map_.Route(room_, room);
    if (route.empty()) {
        error = "no way from " + Utf8(room_) + " to " + Utf8(room);
        return false;
    }
    for (const SWay& door : route) {
        const std::optional<std::string> at = PointIn(door.room, door.kind.c_str(), door.name, error);
        if (!at) return false;
        Line("click " + *at + "    # the way to " + Utf8(door.target));
        Line("wait back " + Utf8(door.target));
        Line("wait mode 1");
        Line("wait 1");
    }
    room_ = room;
    return true;
}

const SWay* CWorkshopWalk::WayTo(const std::wstring& scene, std::string& error) const {
    const SWay* way = map_.WayTo(scene);
    if (!way) error = Utf8(scene) + ": no door or cabinet of the Workshop opens it";
    return way;
}

// The table's order is kept, and it serves both for finding the items and for putting them in. A
// puzzle that needs none gives an empty list.
std::vector<std::wstring> CWorkshopWalk::ItemsOf(const std::wstring& scene) {
    std::vector<std::wstring> items;
    for (const solvers::SFoundItem& found : solvers::kFoundItems)
        if (scene == found.scene) items.push_back(found.item);
    return items;
}

bool CWorkshopWalk::FindItems(const std::wstring& scene, const SWay& way, std::string& error) {
    if (!GoTo(way.room, error)) return false;
    for (const std::wstring& item : ItemsOf(scene)) {
        const std::optional<std::string> found = PointIn(way.room, L"find", item, error);
        if (!found) return false;
        Line("click " + *found + "    # " + Utf8(item) + ", found: into the bag");
        Line("wait 1");
        // Appended at the end, as the bag's order decides where PutIn will click for this item.
        bag_.push_back(item);
    }
    return true;
}

// The current room stays the one the door or cabinet is in, even while the puzzle's scene is open;
// Leave relies on that.
bool CWorkshopWalk::Open(const std::wstring& scene, const SWay& way, std::string& error) {
    if (!GoTo(way.room, error)) return false;
    const std::optional<std::string> at = PointIn(way.room, way.kind.c_str(), way.name, error);
    if (!at) return false;
    Line("click " + *at);
    // A close-up opens over its room without a change of scene, so there is no new back to wait
    // for, only its growing.
    if (way.cabinet) {
        Line("wait 1.5                          # the close-up has grown to its full size");
    } else {
        Line("wait back " + Utf8(scene));
        Line("wait mode 1");
        Line("wait 1");
        // The pop-up is answered once, at the first scene entered by a door; a second click there
        // would land on the puzzle itself.
        if (!wayBackTold_) {
            Line(std::string("click ") + kWayBackTipOk + "    # the way back's pop-up: OK");
            Line("wait 0.5");
            wayBackTold_ = true;
        }
    }
    return true;
}

bool CWorkshopWalk::PutItems(const std::wstring& scene, std::string& error) {
    const std::vector<std::wstring> items = ItemsOf(scene);
    if (items.empty()) return true;
    Line("shot " + ShotName(scene) + "_items");
    for (const std::wstring& item : items)
        if (!PutIn(scene, item, error)) return false;
    Line("wait 1                            # the last one in: the puzzle starts");
    return true;
}

bool CWorkshopWalk::FindIn(const std::wstring& room, const std::wstring& find, const std::wstring& item,
                           std::string& error) {
    if (!GoTo(room, error)) return false;
    const std::optional<std::string> found = PointIn(room, L"find", find, error);
    if (!found) return false;
    Line("click " + *found + "    # " + Utf8(find) + ", found: " + Utf8(item) + " into the bag");
    Line("wait 1");
    bag_.push_back(item);
    return true;
}

bool CWorkshopWalk::ClickTask(const std::wstring& scene, const SWay& way, const std::wstring& kind,
                              const std::wstring& name, std::string& error) {
    if (kind == L"push") return PutIn(scene, name, error, &way);
    // A close-up is loaded as opened from its room by its cabinet, so that the point matches where
    // it stands on the screen.
    const std::optional<std::string> at =
        way.cabinet ? PointIn(scene, kind.c_str(), name, error, way.room, way.name) : PointIn(scene, kind.c_str(), name, error);
    if (!at) return false;
    Line("click " + *at + "    # " + Utf8(name));
    Line("wait 1");
    return true;
}

// The item taken from its place in the bag onto its push place in the
// puzzle's scene; the items right of it move up.
bool CWorkshopWalk::PutIn(const std::wstring& scene, const std::wstring& item, std::string& error, const SWay* way) {
    // With three items held, the second has place 1 and is clicked at x 254 + 86 = 340. Places 0
    // to 6 can be seen, the last at x 770; an item beyond them is an error, as is one not held. Of
    // two equal names the first is taken.
    const auto held = std::find(bag_.begin(), bag_.end(), item);
    const int place = kBagAtStart + static_cast<int>(held - bag_.begin());
    if (held == bag_.end() || place >= kBagVisible) {
        error = Utf8(item) + ": not among the bag's visible places when " + Utf8(scene) + " needs it";
        return false;
    }
    const std::optional<std::string> to = way && way->cabinet ? PointIn(scene, L"push", item, error, way->room, way->name)
                                                              : PointIn(scene, L"push", item, error);
    if (!to) return false;
    // The strip's places can be clicked only once the bag has slid up, so the cursor goes to the
    // edge and waits before the item is clicked.
    Line("move 512 760                      # the bottom edge: the bag slides up");
    Line("wait 0.5");
    Line("click " + std::to_string(kBagLeft + kBagPitch * place) + " " + std::to_string(kBagY) + "    # " +
         Utf8(item) + ", onto the cursor");
    Line("wait 0.3");
    Line("click " + *to + "    # and into its place");
    Line("wait 1");
    // Removing the item moves the later ones one place left, as in the game: the item at x 340 is
    // next clicked at 254.
    bag_.erase(held);
    return true;
}

std::optional<std::string> CWorkshopWalk::Cross(const std::wstring& region, const SWay& way, std::string& error) {
    float x = 0.0f, y = 0.0f;
    if (!CloseButtonCentre(x, y, error)) return std::nullopt;
    // The frame moves with the open close-up: where its view puts it.
    CScriptHarness h;
    if (!h.LoadDemo(region, way.room, way.name) || !h.Region()) {
        error = Utf8(region) + ": the close-up does not load";
        return std::nullopt;
    }
    const qrnmath::Mat4f& view = h.Region()->ViewMatrix;
    // The view's shift is in scene units with z upward, hence plus for x and minus for y: a centre
    // of 900, 100 with a shift of 20 and 30 gives "920 70".
    return std::to_string(static_cast<int>(x + view.m[3][0])) + " " + std::to_string(static_cast<int>(y - view.m[3][2]));
}

bool CWorkshopWalk::Leave(const std::wstring& scene, const SWay& way, std::string& error) {
    if (way.cabinet) {
        const std::optional<std::string> cross = Cross(scene, way, error);
        if (!cross) return false;
        Line("click " + *cross + "    # the close-up's cross");
        Line("wait 1.5                          # it has closed");
        return true;
    }
    // A puzzle scene entered by a door is itself a room in the map's ways, so its way back is the
    // one that starts there and leads to the room it was opened from.
    for (const SWay& back : map_.ways) {
        if (back.room != scene || back.target != way.room) continue;
        const std::optional<std::string> at = PointIn(scene, back.kind.c_str(), back.name, error);
        if (!at) return false;
        Line("click " + *at + "    # the way back to " + Utf8(way.room));
        Line("wait back " + Utf8(way.room));
        Line("wait mode 1");
        Line("wait 1");
        return true;
    }
    error = Utf8(scene) + ": no way back to " + Utf8(way.room);
    return false;
}

void CWorkshopWalk::Moves(const std::vector<std::string>& lines) {
    Line(HarnessFrameLine());
    for (const std::string& move : lines) Line(move);
}

// Only waits are written, no click, because the solved puzzle leaves by itself; Leave is for a
// scene still unfinished.
void CWorkshopWalk::Finished(const SWay& way) {
    if (way.cabinet) {
        Line("wait 3                            # the close-up closes as finished");
    } else {
        Line("wait back " + Utf8(way.room));
        Line("wait mode 1");
        Line("wait 1");
    }
    room_ = way.room;
}

void CWorkshopWalk::RestingShot(const std::string& name) {
    Line("move " + std::to_string(static_cast<int>(kRestingPoint.x)) + " " +
         std::to_string(static_cast<int>(kRestingPoint.y)));
    Line("wait 0.5");
    Line("shot " + name);
}

}  // namespace playwriter
