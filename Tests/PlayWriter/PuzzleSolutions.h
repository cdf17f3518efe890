// A Workshop puzzle played in the script harness on its demo scene, as the
// episode opens it, with its input recorded as play-script lines: by its
// solver from the start, or after a move of the test's own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QRNMath/Vec3.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Solvers/WorkshopPuzzles.h"
#include "WorkshopMap.h"

namespace playwriter {

// Where the cursor rests between plays: the top left corner, over no
// puzzle's piece and no way out.
inline const qrnmath::Vec2f kRestingPoint{2.0f, 2.0f};

struct SSolution {
    std::vector<std::string> lines;
    // How many of the lines had been given when the puzzle was completed.
    size_t completedAt = 0;
};

// The puzzle's demo scene loaded as `way` opens it, its start actions run as
// the episode runs them on entering (or `startActions`, those of a later
// visit), and a second let pass. A new run of the scripts' file-level state
// first, as a new game's, and the random draws from the replay's seed.
bool LoadPuzzle(scripttest::CScriptHarness& h, const solvers::SWorkshopPuzzle& puzzle, const SWay& way,
                const std::vector<std::wstring>* startActions = nullptr);

// Records `play` on the loaded puzzle, then lets ten frames pass; the
// completion must have run once by then. `what` names the play in `error`.
std::optional<SSolution> Record(scripttest::CScriptHarness& h, const solvers::SWorkshopPuzzle& puzzle,
                                const std::function<bool(scripttest::CScriptHarness&)>& play, const std::string& what,
                                std::string& error);

// The puzzle's solver from its start (or from a later visit's
// `startActions`).
std::optional<SSolution> Solve(const solvers::SWorkshopPuzzle& puzzle, const SWay& way, std::string& error,
                               const std::vector<std::wstring>* startActions = nullptr);

// Lines recorded in the harness played into it again (move, press,
// release, wait), as the replay plays them.
void PlayLines(scripttest::CScriptHarness& h, const std::vector<std::string>& lines);

}  // namespace playwriter
