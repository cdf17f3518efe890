// Seeds: Demo/DataLoc/Episodes/*.xml
// Fuzz target of the episode file reader: the input is served as the root
// episode file "DataLoc\Episodes\Fuzz.xml" (any case, either separator) and
// as nothing else, so a nested file naming it exercises the guard against
// files already being read, and any other nested name is a missing file.
// What an accepted episode holds must be playable: every step it kept has a
// known command and type and finite numbers (no delay below 0), and every
// back it plays has both its progress and its action table.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "Logic/ActionKeywords.h"
#include "Logic/Logic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string& input = fuzz::ServeInputAs({L"DataLoc\\Episodes\\Fuzz.xml"});
    input = fuzz::Bytes(data, size);
    CLogic logic;
    SEpisodeTemplate episode;
    if (!logic.LoadEpisodeFile(L"Fuzz.xml", episode, 1)) return 0;
    const auto checkStep = [](const SActionStep& step) {
        fuzz::Check(step.Command != kUnknownActionCode && step.Type != kUnknownActionCode,
                    "an accepted step has an unknown command or type");
        fuzz::Check(std::isfinite(step.par_f1) && std::isfinite(step.par_f2) && std::isfinite(step.par_f3),
                    "an accepted step has a float parameter that is no number");
        fuzz::Check(step.time >= 0.0f && std::isfinite(step.time) && std::isfinite(step.TimeRange),
                    "an accepted step has a delay below 0 or no number");
    };
    const auto checkActions = [&](const SActionMap& actions) {
        for (const auto& [name, action] : actions) {
            fuzz::Check(name == action.Name, "an action is filed under another name");
            for (const SActionStep& step : action.Steps) checkStep(step);
            for (const SActionIfBlock& block : action.IfBlocks) {
                fuzz::Check(!block.Conditions.empty(), "a branch without conditions was kept");
                for (const SActionStep& step : block.Steps)
                    if (step.Command != kUnknownActionCode) checkStep(step);
            }
        }
    };
    const SEpisodState& state = episode.State;
    checkActions(state.Actions.Actions);
    for (const auto& [back, table] : state.Actions.Backs) {
        fuzz::Check(state.Progress.count(back) == 1, "a back has actions but no progress");
        checkActions(table.Actions);
        for (const auto& [region, actions] : table.Regions) checkActions(actions);
    }
    for (const auto& [back, progress] : state.Progress) {
        fuzz::Check(state.Actions.Backs.count(back) == 1, "a back has progress but no actions");
        fuzz::Check(progress.End >= 0, "a back's End is below 0");
    }
    fuzz::Check(!episode.Name.empty() && episode.Name == state.Name, "an accepted episode has no name");
    return 0;
}
