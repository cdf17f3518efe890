#include "RouteScripts.h"

#include <optional>
#include <sstream>
#include <vector>

#include "PuzzleSolutions.h"
#include "Scripts/Solvers/WorkshopRoutes.h"
#include "WorkshopMap.h"
#include "WorkshopWalk.h"

namespace playwriter {

namespace {

using scripttest::CScriptHarness;
using solvers::EComesBack;
using solvers::SWorkshopPuzzle;
using solvers::SWorkshopRoute;

// The first puzzle scene a player enters tells the way back in a pop-up,
// and the pop-up keeps the clicks that fall on it from the items' places
// (the radar's chip slot and the pyramids' lowest socket lie under it).
// Every route is the first entered from the saved profile: where items go
// in, it closes the pop-up by its OK first, as a player does. The puzzle
// takes no clicks before its items are in, so the OK's click acts on
// nothing of it. The pop-up points at the BACK sign, which every puzzle
// scene draws in one place, so its OK stands in one place too.
constexpr const char* kWayBackTipOk = "718 555";

std::string Header(const std::wstring& scene, const std::string& what) {
    return "# " + Utf8(scene) + ": " + what +
           "\n# Written by Tests/PlayWriter from the puzzle's solver and the demo's scenes: do not\n"
           "# edit, write it again (docs/formats.md, \"Route scripts\"). Run where the saved\n"
           "# Workshop profile is (story_1.play and story_2.play played in the same HOME and\n"
           "# XDG_DATA_HOME).\n";
}

bool IsInput(const std::string& line) {
    return line.rfind("move ", 0) == 0 || line.rfind("press", 0) == 0 || line.rfind("release", 0) == 0;
}

// How many of the solution's lines make its first `share` (of the input
// given before it was completed): up to a release, never the input that
// completes it. 0 for a share of 0.
size_t Cut(const SSolution& solution, float share, const std::wstring& scene, std::string& error) {
    if (share <= 0.0f) return 0;
    size_t inputs = 0;
    for (size_t i = 0; i < solution.completedAt && i < solution.lines.size(); ++i) inputs += IsInput(solution.lines[i]);
    const auto wanted = static_cast<size_t>(share * static_cast<float>(inputs));
    size_t given = 0, cut = 0;
    for (size_t i = 0; i + 1 < solution.completedAt && i < solution.lines.size(); ++i) {
        given += IsInput(solution.lines[i]);
        if (solution.lines[i].rfind("release", 0) != 0) continue;
        cut = i + 1;
        if (given >= wanted) break;
    }
    if (cut == 0) error = Utf8(scene) + ": its solution has no release before the move that completes it";
    return cut;
}

std::vector<std::string> Head(const std::vector<std::string>& lines, size_t count) {
    return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
}

// "kind Name" steps, comma-separated, in the part before "|" (`first`) or
// after it (all of them when there is no "|").
std::vector<std::pair<std::wstring, std::wstring>> Steps(const wchar_t* steps, bool first) {
    std::vector<std::pair<std::wstring, std::wstring>> out;
    if (!steps) return out;
    std::wstring text = steps;
    const size_t bar = text.find(L'|');
    if (bar != std::wstring::npos) text = first ? text.substr(0, bar) : text.substr(bar + 1);
    else if (first) text.clear();
    std::wistringstream words(text);
    for (std::wstring kind, name; words >> kind >> name;) {
        if (!name.empty() && name.back() == L',') name.pop_back();
        out.emplace_back(kind, name);
    }
    return out;
}

// The cursor put where the routes' shots rest it, in the harness.
void Rest(CScriptHarness& h) {
    h.MoveTo(kRestingPoint.x - 512.0f, 384.0f - kRestingPoint.y);
    h.Frame();
}

class CRouteWriter {
public:
    CRouteWriter(const SWorkshopMap& map, const SWorkshopRoute& route)
        : map_(map), route_(route), puzzle_(solvers::PuzzleOf(route)), stem_(ShotName(route.scene)) {}

    bool Write(std::map<std::string, std::string>& files, std::string& error) {
        const SWay* way = map_.WayTo(route_.scene);
        if (!way) {
            error = Utf8(route_.scene) + ": no door or cabinet of the Workshop opens it";
            return false;
        }
        way_ = *way;
        if (!puzzle_ && !route_.steps) {
            error = Utf8(route_.scene) + ": neither a solver nor steps of its own";
            return false;
        }
        return Leave(files[stem_ + ".leave.play"], error) &&
               Quit(files[stem_ + ".quit.play"], files[stem_ + ".resume.play"], error) &&
               (!HasWrongMove() || Wrong(files[stem_ + ".wrong.play"], error));
    }

private:
    bool HasWrongMove() const { return puzzle_ ? route_.wrong.play != nullptr : route_.wrongSteps != nullptr; }

    // From the hall into the puzzle, its items found and put in (its twin
    // opened and closed first where it has one).
    bool Enter(CWorkshopWalk& walk, std::string& error) {
        if (route_.openedFirst) {
            const SWay* twin = map_.WayTo(route_.openedFirst);
            if (!twin) {
                error = Utf8(route_.openedFirst) + ": no cabinet opens it";
                return false;
            }
            walk.Line("# " + Utf8(route_.openedFirst) + " opened first and closed");
            if (!walk.Open(route_.openedFirst, *twin, error) || !walk.Leave(route_.openedFirst, *twin, error))
                return false;
        }
        if (route_.foundFirst) {
            std::wistringstream words(route_.foundFirst);
            std::wstring room, find;
            words >> room >> find;
            const auto push = Steps(route_.steps, false);
            if (push.empty() || !walk.FindIn(room, find, push.back().second, error)) return false;
        }
        walk.Line("# " + Utf8(route_.scene) + ", behind " + Utf8(way_.name) + " in " + Utf8(way_.room));
        if (!walk.FindItems(route_.scene, way_, error) || !walk.Open(route_.scene, way_, error)) return false;
        if (!way_.cabinet && !CWorkshopWalk::ItemsOf(route_.scene).empty()) {
            walk.Line(std::string("click ") + kWayBackTipOk + "    # the way back's pop-up: OK");
            walk.Line("wait 0.5");
        }
        if (!walk.PutItems(route_.scene, error)) return false;
        walk.RestingShot(stem_ + "_start");
        return true;
    }

    bool Clicks(CWorkshopWalk& walk, const std::vector<std::pair<std::wstring, std::wstring>>& steps,
                std::string& error) {
        for (const auto& [kind, name] : steps)
            if (!walk.ClickTask(route_.scene, way_, kind, name, error)) return false;
        return true;
    }

    // Played moves, then a second to settle, and the shot before leaving.
    void LeftHere(CWorkshopWalk& walk, const std::vector<std::string>& moves, int leave) {
        if (!moves.empty()) {
            walk.Moves(moves);
            walk.Line(kMenuFrame);
        }
        walk.Line("wait 1");
        walk.RestingShot(stem_ + "_left_" + std::to_string(leave));
    }

    void Solved(CWorkshopWalk& walk, const std::vector<std::string>& moves) {
        if (!moves.empty()) walk.Moves(moves);
        walk.Line("shot " + stem_ + "_solved");
        walk.Line(kMenuFrame);
        walk.Finished(way_);
        walk.Line("quit");
    }

    // Before a puzzle whose progress comes back is left, what its hand
    // holds is put down (a right click) and let fly home: it is no
    // progress, and it comes back to its rest.
    std::vector<std::string> PutDown(std::vector<std::string> played) const {
        if (!route_.comingBack || played.empty()) return played;
        played.insert(played.end(), {"press right", "release right", "wait 1.5"});
        return played;
    }

    // What a new visit brings back after `played` of a solution from
    // `startActions` (null: the first visit's), as the start actions of
    // that visit.
    std::vector<std::wstring> ComingBack(const std::vector<std::wstring>* startActions,
                                         const std::vector<std::string>& played) {
        CScriptHarness h;
        LoadPuzzle(h, *puzzle_, way_, startActions);
        PlayLines(h, played);
        return route_.comingBack(h);
    }

    // The solution from a visit after `played`: from the start again, or
    // from the progress brought back.
    std::optional<SSolution> NextVisit(EComesBack comes, std::vector<std::wstring>& startActions, bool& restored,
                                       const std::vector<std::string>& played, std::string& error) {
        if (comes == EComesBack::StartPlaces || !route_.comingBack) {
            restored = false;
            return Solve(*puzzle_, way_, error);
        }
        startActions = ComingBack(restored ? &startActions : nullptr, played);
        restored = true;
        return Solve(*puzzle_, way_, error, &startActions);
    }

    bool Leave(std::string& text, std::string& error) {
        CWorkshopWalk walk(map_);
        walk.Start(Header(route_.scene, "left by its way back at once and again midway, entered again each time, then solved."));
        if (!Enter(walk, error)) return false;
        if (!puzzle_) {
            if (!Clicks(walk, Steps(route_.steps, true), error)) return false;
            LeftHere(walk, {}, 1);
            if (!walk.Leave(route_.scene, way_, error) || !walk.Open(route_.scene, way_, error)) return false;
            walk.RestingShot(stem_ + "_back_1");
            if (!Clicks(walk, Steps(route_.steps, false), error)) return false;
            Solved(walk, {});
            text = walk.Text();
            return true;
        }
        std::optional<SSolution> solution = Solve(*puzzle_, way_, error);
        std::vector<std::wstring> startActions;
        bool restored = false;
        int leave = 0;
        for (const float share : route_.leaves) {
            if (!solution) return false;
            const size_t cut = Cut(*solution, share, route_.scene, error);
            if (share > 0.0f && cut == 0) return false;
            const std::vector<std::string> played = PutDown(Head(solution->lines, cut));
            LeftHere(walk, played, ++leave);
            if (!walk.Leave(route_.scene, way_, error) || !walk.Open(route_.scene, way_, error)) return false;
            walk.RestingShot(stem_ + "_back_" + std::to_string(leave));
            solution = NextVisit(route_.visit, startActions, restored, played, error);
        }
        if (!solution) return false;
        Solved(walk, solution->lines);
        text = walk.Text();
        return true;
    }

    bool Quit(std::string& quitText, std::string& resumeText, std::string& error) {
        CWorkshopWalk walk(map_);
        walk.Start(Header(route_.scene, "left midway by quitting the game (" + stem_ + ".resume.play goes on)."));
        if (!Enter(walk, error)) return false;
        std::vector<std::string> played;
        std::optional<SSolution> rest;
        if (puzzle_) {
            const std::optional<SSolution> solution = Solve(*puzzle_, way_, error);
            if (!solution) return false;
            const size_t cut = Cut(*solution, 0.5f, route_.scene, error);
            if (cut == 0) return false;
            played = PutDown(Head(solution->lines, cut));
            std::vector<std::wstring> startActions;
            bool restored = false;
            rest = NextVisit(route_.reload, startActions, restored, played, error);
            if (!rest) return false;
        } else if (!Clicks(walk, Steps(route_.steps, true), error)) {
            return false;
        }
        LeftHere(walk, played, 1);
        walk.Line("quit");
        quitText = walk.Text();

        // The game goes on where it was quit: in the puzzle behind a door,
        // in the room of a close-up.
        CWorkshopWalk resumed(map_);
        resumed.Resume(Header(route_.scene, "the game started again after " + stem_ + ".quit.play, then solved."),
                       way_.cabinet ? way_.room : std::wstring(route_.scene), way_.room);
        resumed.SetBag(walk.Bag());
        if (way_.cabinet && !resumed.Open(route_.scene, way_, error)) return false;
        resumed.RestingShot(stem_ + "_back_1");
        if (puzzle_) {
            Solved(resumed, rest->lines);
        } else {
            if (!Clicks(resumed, Steps(route_.steps, false), error)) return false;
            Solved(resumed, {});
        }
        resumeText = resumed.Text();
        return true;
    }

    bool Wrong(std::string& text, std::string& error) {
        CWorkshopWalk walk(map_);
        walk.Start(Header(route_.scene, "a wrong move first, which it refuses or resets, then solved."));
        if (!Enter(walk, error)) return false;
        if (!puzzle_) {
            if (!Clicks(walk, Steps(route_.wrongSteps, false), error)) return false;
            walk.Line("wait 1");
            walk.RestingShot(stem_ + "_wrong");
            if (!Clicks(walk, Steps(route_.steps, true), error) || !Clicks(walk, Steps(route_.steps, false), error))
                return false;
            Solved(walk, {});
            text = walk.Text();
            return true;
        }
        CScriptHarness h;
        if (!LoadPuzzle(h, *puzzle_, way_)) {
            error = Utf8(route_.scene) + ": the demo scene does not load";
            return false;
        }
        size_t wrongAt = 0;
        const std::optional<SSolution> solution = Record(
            h, *puzzle_,
            [&](CScriptHarness& harness) {
                if (!route_.wrong.play(harness)) return false;
                harness.Frames(120);
                Rest(harness);
                wrongAt = harness.Recorder()->Lines().size();
                return puzzle_->solve(harness);
            },
            "its wrong move and then its solver", error);
        if (!solution) return false;
        walk.Moves(Head(solution->lines, wrongAt));
        walk.Line("wait 1");
        walk.Line("shot " + stem_ + "_wrong");
        for (size_t i = wrongAt; i < solution->lines.size(); ++i) walk.Line(solution->lines[i]);
        Solved(walk, {});
        text = walk.Text();
        return true;
    }

    const SWorkshopMap& map_;
    const SWorkshopRoute& route_;
    const SWorkshopPuzzle* puzzle_;
    std::string stem_;
    SWay way_;
};

}  // namespace

bool WriteRouteScripts(std::map<std::string, std::string>& files, std::string& error) {
    SWorkshopMap map;
    if (!ReadWorkshopMap(QRN_SOURCE_ROOT "/Demo", map, error)) return false;
    for (const SWorkshopRoute& route : solvers::kWorkshopRoutes)
        if (!CRouteWriter(map, route).Write(files, error)) return false;
    return true;
}

}  // namespace playwriter
