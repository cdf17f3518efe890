// The game run in the test's own process, headless, on the demo's data, its
// profile and log in a test's folder, frames as fast as they are made: for
// tests that look at the game's state turn by turn (SRunOptions::onTurn).
#pragma once

#include <fstream>
#include <string>

#include "QRNCore/NativePath.h"
#include "Replay/ReplayRun.h"
#include "Shell/RunGame.h"
#include "Support/TempFolder.h"

namespace endtoend {

inline SRunOptions HeadlessIn(const testsupport::TempFolder& home) {
    SRunOptions options;
    options.backend = qrncore::EPlatformBackend::Headless;
    options.dataFolder = qrncore::WidePath(QRN_SOURCE_ROOT "/Demo");
    options.saveBase = home.Wide();
    options.waitFrameTimer = false;
    return options;
}

// The lines of a demo play script (Demo/Play/<script>) from its start up to
// the first line that begins with `marker`: that line too when `through`.
inline std::string PlayLinesUntil(const std::string& script, const std::string& marker, bool through) {
    std::ifstream file(QRN_SOURCE_ROOT "/Demo/Play/" + script);
    std::string lines, line;
    while (std::getline(file, line)) {
        const bool atMarker = line.rfind(marker, 0) == 0;
        if (atMarker && !through) break;
        lines += line + "\n";
        if (atMarker) break;
    }
    return lines;
}

// story_1.play played in `home`, and the lines of story_2.play that go on
// from its profile up to `marker` (as PlayLinesUntil), for a test to add its
// own; empty if story_1.play failed.
inline std::string StoryOneThenStoryTwoUntil(const testsupport::TempFolder& home, const SRunOptions& options,
                                             const std::string& marker, bool through = false) {
    if (RunReplay(qrncore::WidePath(QRN_SOURCE_ROOT "/Demo/Play/story_1.play"), home.WideFile(L"shots"), options) != 0)
        return "";
    return PlayLinesUntil("story_2.play", marker, through);
}

// Into Greta's Workshop: up to the Workshop's hall.
inline std::string IntoTheWorkshopHall(const testsupport::TempFolder& home, const SRunOptions& options) {
    return StoryOneThenStoryTwoUntil(home, options, "shot workshop_hall");
}

}  // namespace endtoend
