#include "WorkshopScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "Scripts/Permutation/Region_44_5.h"
#include "Scripts/Solvers/WorkshopPuzzles.h"
#include "WorkshopMap.h"

namespace playwriter {

namespace {

using scripttest::CScriptHarness;

std::string Utf8(const std::wstring& text) { return qrncore::WideToUtf8(text); }

// The scene's stem in lower case, for the shots' names.
std::string ShotName(const std::wstring& scene) {
    std::string name = Utf8(scene.substr(0, scene.rfind(L'.')));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The replay's frame time while a recording plays: the harness's own.
std::string FrameLine(double seconds) {
    char text[48];
    std::snprintf(text, sizeof(text), "frame %.10g", seconds);
    return text;
}

constexpr const char* kMenuFrame = "frame 0.05";

// The bag's places on the panel's strip once it has slid up (the bottom
// edge under the cursor), and how many items it holds when the Workshop
// starts (none: the bonus chapter's lantern is not carried into it).
constexpr int kBagLeft = 254, kBagY = 722, kBagPitch = 86, kBagVisible = 7;
constexpr int kBagAtStart = 0;

// From the start screen into the hall, where story_2.play left the chapter.
constexpr const char* kStart = R"(# Greta's Workshop, every puzzle solved. Written by Tests/PlayWriter from
# the puzzles' solvers and the demo's scenes: do not edit, write it again
# (docs/formats.md, "Play scripts"). Run after story_1.play and
# story_2.play in the same HOME and XDG_DATA_HOME: the bonus chapter is
# under way and resumes in the Workshop's hall.
frame 0.05
wait state 16
click 512 384                     # any click: the intro runs to the main menu
wait state 0
wait 1
click 512 692                     # Play: a returning player gets the chooser
wait window PlayMenu
click 512 426                     # the bonus chapter, under way
)";

class CWriter {
public:
    explicit CWriter(const SWorkshopMap& map) : map_(map) {}

    bool Write(std::string& script, std::string& error) {
        script = kStart;
        Line("wait back " + Utf8(map_.hall) + " timeout 60");
        Line("wait mode 1");
        Line("wait 2");
        Line("shot workshop_hall");
        room_ = map_.hall;
        for (const solvers::SWorkshopPuzzle& puzzle : solvers::kWorkshopPuzzles)
            if (!Puzzle(puzzle, error)) return false;
        if (!GoTo(map_.hall, error)) return false;
        const std::optional<std::string> light = Switch(error);
        if (!light) return false;
        Line("click " + *light + "    # the light switch: every lamp is lit");
        Line("wait state 0 timeout 60     # the chapter's end: the main menu");
        Line("wait 1");
        Line("quit");
        script += text_;
        return true;
    }

private:
    void Line(const std::string& line) { text_ += line + "\n"; }

    // The interface point of the room's portal, region, mouse, find or push
    // object of that name (its hit mesh in the room's scene, loaded
    // read-only); of an entry made of pieces, its first piece's.
    std::optional<std::string> PointIn(const std::wstring& room, const wchar_t* kind, const std::wstring& name,
                                       std::string& error) {
        CScriptHarness h;
        if (!h.LoadDemo(room)) {
            error = Utf8(room) + ": the room does not load";
            return std::nullopt;
        }
        std::vector<int> records;
        for (const SSimpleObjectInfo& info : h.Scene()->SimpleInfo[kind])
            if (info.Name == name) records.push_back(info.ind);
        for (const SComplexObjectInfo& info : h.Scene()->ComplexInfo[kind])
            if (info.Name == name && !info.Pieces.empty()) records.push_back(info.Pieces.front().ind);
        for (const int ind : records) {
            if (ind < 0 || ind >= static_cast<int>(h.Scene()->Objects.size())) continue;
            const std::optional<qrnmath::Vec3f> at = solvers::PointOn(h.Scene()->Objects[static_cast<size_t>(ind)].HitMesh);
            if (!at) break;
            return std::to_string(static_cast<int>(at->x + 512.0f)) + " " + std::to_string(static_cast<int>(384.0f - at->z));
        }
        error = Utf8(room) + ": no " + Utf8(kind) + " " + Utf8(name) + " with a hit mesh to click";
        return std::nullopt;
    }

    std::optional<std::string> Switch(std::string& error) {
        CScriptHarness h;
        if (!h.LoadDemo(map_.hall)) {
            error = Utf8(map_.hall) + ": the hall does not load";
            return std::nullopt;
        }
        // The switch is the hall's one mouse object that is not a door.
        std::vector<std::wstring> mice;
        for (const SSimpleObjectInfo& info : h.Scene()->SimpleInfo[L"mouse"])
            if (std::none_of(map_.ways.begin(), map_.ways.end(),
                             [&](const SWay& way) { return way.room == map_.hall && way.name == info.Name; }))
                mice.push_back(info.Name);
        if (mice.size() != 1) {
            error = Utf8(map_.hall) + ": the hall has not one light switch (a mouse object that is no door)";
            return std::nullopt;
        }
        return PointIn(map_.hall, L"mouse", mice.front(), error);
    }

    bool GoTo(const std::wstring& room, std::string& error) {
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

    bool Puzzle(const solvers::SWorkshopPuzzle& puzzle, std::string& error) {
        const SWay* way = map_.WayTo(puzzle.scene);
        if (!way) {
            error = Utf8(puzzle.scene) + ": no door or cabinet of the Workshop opens it";
            return false;
        }
        if (!GoTo(way->room, error)) return false;
        const std::optional<std::string> at = PointIn(way->room, way->kind.c_str(), way->name, error);
        if (!at) return false;
        const std::optional<std::vector<std::string>> moves = Solve(puzzle, *way, error);
        if (!moves) return false;
        const std::string shot = ShotName(puzzle.scene);
        const std::vector<std::wstring> items = ItemsOf(puzzle.scene);
        Line("");
        Line("# " + Utf8(puzzle.scene) + ", behind " + Utf8(way->name) + " in " + Utf8(way->room));
        for (const std::wstring& item : items) {
            const std::optional<std::string> found = PointIn(way->room, L"find", item, error);
            if (!found) return false;
            Line("click " + *found + "    # " + Utf8(item) + ", found: into the bag");
            Line("wait 1");
            bag_.push_back(item);
        }
        Line("click " + *at);
        if (way->cabinet) {
            Line("wait 1.5                          # the close-up has grown to its full size");
        } else {
            Line("wait back " + Utf8(puzzle.scene));
            Line("wait mode 1");
            Line("wait 1");
        }
        if (!items.empty()) {
            Line("shot " + shot + "_items");
            for (const std::wstring& item : items)
                if (!PutIn(puzzle.scene, item, error)) return false;
            Line("wait 1                            # the last one in: the puzzle starts");
        }
        Line("shot " + shot);
        Line(FrameLine(CScriptHarness::kDt));
        for (const std::string& move : *moves) Line(move);
        Line("shot " + shot + "_solved");
        Line(kMenuFrame);
        if (way->cabinet) {
            Line("wait 3                            # the close-up closes as finished");
        } else {
            Line("wait back " + Utf8(way->room));
            Line("wait mode 1");
            Line("wait 1");
        }
        return true;
    }

    static std::vector<std::wstring> ItemsOf(const std::wstring& scene) {
        std::vector<std::wstring> items;
        for (const solvers::SFoundItem& found : solvers::kFoundItems)
            if (scene == found.scene) items.push_back(found.item);
        return items;
    }

    // The item taken from its place in the bag onto its push place in the
    // puzzle's scene; the items right of it move up.
    bool PutIn(const std::wstring& scene, const std::wstring& item, std::string& error) {
        const auto held = std::find(bag_.begin(), bag_.end(), item);
        const int place = kBagAtStart + static_cast<int>(held - bag_.begin());
        if (held == bag_.end() || place >= kBagVisible) {
            error = Utf8(item) + ": not among the bag's visible places when " + Utf8(scene) + " needs it";
            return false;
        }
        const std::optional<std::string> to = PointIn(scene, L"push", item, error);
        if (!to) return false;
        Line("move 512 760                      # the bottom edge: the bag slides up");
        Line("wait 0.5");
        Line("click " + std::to_string(kBagLeft + kBagPitch * place) + " " + std::to_string(kBagY) + "    # " +
             Utf8(item) + ", onto the cursor");
        Line("wait 0.3");
        Line("click " + *to + "    # and into its place");
        Line("wait 1");
        bag_.erase(held);
        return true;
    }

    // The solver's input on the demo scene, entered as the episode enters
    // it and let settle for a second first.
    std::optional<std::vector<std::string>> Solve(const solvers::SWorkshopPuzzle& puzzle, const SWay& way,
                                                  std::string& error) {
        CRegion_44_5::ForgetRun();
        CScriptHarness h;
        const bool loaded = way.cabinet ? h.LoadDemo(puzzle.scene, way.room, way.name) : h.LoadDemo(puzzle.scene);
        if (!loaded) {
            error = Utf8(puzzle.scene) + ": the demo scene does not load";
            return std::nullopt;
        }
        solvers::RunStart(h, puzzle);
        h.Frames(60);
        h.Record();
        const bool solved = puzzle.solve(h);
        h.Frames(10);
        if (!solved || h.Runs(puzzle.completion) != 1) {
            error = Utf8(puzzle.scene) + ": its solver did not finish it in the harness (" + Utf8(puzzle.completion) +
                    " ran " + std::to_string(h.Runs(puzzle.completion)) + " times)";
            return std::nullopt;
        }
        return h.Recorder()->Lines();
    }

    const SWorkshopMap& map_;
    std::wstring room_;
    std::string text_;
    std::vector<std::wstring> bag_;  // the items the script has found and not yet put in, in the bag's order
};

}  // namespace

bool WriteWorkshopScript(std::string& script, std::string& error) {
    SWorkshopMap map;
    if (!ReadWorkshopMap(QRN_SOURCE_ROOT "/Demo", map, error)) return false;
    return CWriter(map).Write(script, error);
}

}  // namespace playwriter
