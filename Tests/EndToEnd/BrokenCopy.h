// A copy of the demo with one file broken, for the tests that play it:
// one text of the file replaced, the whole file replaced, or the file gone.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "EndToEnd/InProcessRun.h"
#include "EndToEnd/ProgramRun.h"
#include "Replay/ReplayRun.h"
#include "Support/TempFolder.h"

namespace endtoend {

struct SBrokenCopy {
    const char* what;
    const char* file;     // under Demo/
    const char* find;     // text of the file, found once; "": the whole file; null: the file goes
    const char* replace;  // what it becomes
    const wchar_t* line;  // what it must log, once
};

// The demo copied into `into` (as "Demo"), broken as `broken` says; false
// when the text is not found exactly once or the file cannot be removed.
inline bool BreakCopy(const testsupport::TempFolder& into, const SBrokenCopy& broken) {
    namespace fs = std::filesystem;
    fs::copy(QRN_SOURCE_ROOT "/Demo", into.Native() + "/Demo", fs::copy_options::recursive);
    const fs::path file = fs::path(into.Native()) / "Demo" / broken.file;
    if (!broken.find) return fs::remove(file);
    std::string text = ReadAll(file);
    const std::string find = broken.find;
    if (find.empty()) {
        text = broken.replace;
    } else {
        const size_t at = text.find(find);
        if (at == std::string::npos || text.find(find, at + 1) != std::string::npos) return false;
        text.replace(at, find.size(), broken.replace);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return true;
}

// A new player's start played on the copy in `home` until the quay is
// reached; the run's exit code (1: the start was refused).
inline int PlayStartToTheQuay(const testsupport::TempFolder& home) {
    if (!home.Write("quay.play", PlayLinesUntil("story_1.play", "wait back Back_1.xml", true) + "wait 1\nquit\n"))
        return -1;
    SRunOptions options = HeadlessIn(home);
    options.dataFolder = home.WideFile(L"Demo");
    return RunReplay(home.WideFile(L"quay.play"), home.WideFile(L"shots"), options);
}

}  // namespace endtoend
