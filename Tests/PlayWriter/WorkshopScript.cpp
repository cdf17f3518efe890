#include "WorkshopScript.h"

#include <algorithm>
#include <optional>

#include "PuzzleSolutions.h"
#include "Scripts/Solvers/WorkshopPuzzles.h"
#include "WorkshopMap.h"
#include "WorkshopWalk.h"

namespace playwriter {

namespace {

using scripttest::CScriptHarness;

constexpr const char* kHeader = R"(# Greta's Workshop, every puzzle solved. Written by Tests/PlayWriter from
# the puzzles' solvers and the demo's scenes: do not edit, write it again
# (docs/formats.md, "Play scripts"). Run after story_1.play and
# story_2.play in the same HOME and XDG_DATA_HOME: the bonus chapter is
# under way and resumes in the Workshop's hall.
)";

bool WritePuzzle(CWorkshopWalk& walk, const solvers::SWorkshopPuzzle& puzzle, std::string& error) {
    const SWay* way = walk.WayTo(puzzle.scene, error);
    if (!way || !walk.GoTo(way->room, error)) return false;
    const std::optional<SSolution> solution = Solve(puzzle, *way, error);
    if (!solution) return false;
    const std::string shot = ShotName(puzzle.scene);
    walk.Line("");
    walk.Line("# " + Utf8(puzzle.scene) + ", behind " + Utf8(way->name) + " in " + Utf8(way->room));
    if (!walk.FindItems(puzzle.scene, *way, error) || !walk.Open(puzzle.scene, *way, error) ||
        !walk.PutItems(puzzle.scene, error))
        return false;
    walk.Line("shot " + shot);
    walk.Moves(solution->lines);
    // The shot before the menus' frame line: it shows the last move's frame.
    walk.Line("shot " + shot + "_solved");
    walk.Line(kMenuFrame);
    walk.Finished(*way);
    return true;
}

// The hall's light switch: its one mouse object that is no door.
std::optional<std::string> Switch(CWorkshopWalk& walk, const SWorkshopMap& map, std::string& error) {
    CScriptHarness h;
    if (!h.LoadDemo(map.hall)) {
        error = Utf8(map.hall) + ": the hall does not load";
        return std::nullopt;
    }
    std::vector<std::wstring> mice;
    for (const SSimpleObjectInfo& info : h.Scene()->SimpleInfo[L"mouse"])
        if (std::none_of(map.ways.begin(), map.ways.end(),
                         [&](const SWay& way) { return way.room == map.hall && way.name == info.Name; }))
            mice.push_back(info.Name);
    if (mice.size() != 1) {
        error = Utf8(map.hall) + ": the hall has not one light switch (a mouse object that is no door)";
        return std::nullopt;
    }
    return walk.PointIn(map.hall, L"mouse", mice.front(), error);
}

}  // namespace

bool WriteWorkshopScript(std::string& script, std::string& error) {
    SWorkshopMap map;
    if (!ReadWorkshopMap(QRN_SOURCE_ROOT "/Demo", map, error)) return false;
    CWorkshopWalk walk(map);
    walk.Start(kHeader);
    walk.Line("shot workshop_hall");
    for (const solvers::SWorkshopPuzzle& puzzle : solvers::kWorkshopPuzzles)
        if (!WritePuzzle(walk, puzzle, error)) return false;
    if (!walk.GoTo(map.hall, error)) return false;
    const std::optional<std::string> light = Switch(walk, map, error);
    if (!light) return false;
    walk.Line("click " + *light + "    # the light switch: every lamp is lit");
    walk.Line("wait state 0 timeout 60     # the chapter's end: the main menu");
    walk.Line("wait 1");
    walk.Line("quit");
    script = walk.Text();
    return true;
}

}  // namespace playwriter
