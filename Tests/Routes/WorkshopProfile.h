// The saved Workshop profile every route starts from: story_1.play and
// story_2.play played by the built program into one folder
// (QRN_ROUTES_PROFILE), which leaves the bonus chapter under way in the
// Workshop's hall. CTest makes it afresh once per run (the test
// WorkshopProfile.IsMadeByTheStoryScripts is the fixture every route
// needs); a route run without CTest makes it when it is missing or older
// than the program or the story scripts. The routes copy the profile (not
// the logs) into their own folder.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EndToEnd/ProgramRun.h"

namespace routetest {

namespace fs = std::filesystem;

inline const fs::path kProfileFolder = QRN_ROUTES_PROFILE;

inline fs::path ReadyMark() { return kProfileFolder / "made"; }

// Plays the two story scripts into a fresh profile folder; the reason it
// could not be made in `error`.
inline bool MakeWorkshopProfile(std::string& error) {
    std::error_code ignored;
    fs::remove_all(kProfileFolder, ignored);
    fs::create_directories(kProfileFolder, ignored);
    for (const char* script : {"story_1.play", "story_2.play"}) {
        const endtoend::SProgramResult result =
            endtoend::RunProgram(kProfileFolder.string(), QRN_SOURCE_ROOT "/Demo/Play/" + std::string(script));
        if (result.exitCode != 0) {
            error = std::string(script) + " ended with " + std::to_string(result.exitCode) + ": " + result.errors;
            return false;
        }
    }
    std::ofstream(ReadyMark()) << "made\n";
    return true;
}

// The profile there and newer than what it was made by, else made now
// (under a lock: routes may start side by side).
inline bool EnsureWorkshopProfile(std::string& error) {
    std::error_code ignored;
    fs::create_directories(kProfileFolder.parent_path(), ignored);
    const int lock = ::open((kProfileFolder.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        error = "the profile's lock cannot be taken";
        if (lock >= 0) ::close(lock);
        return false;
    }
    bool fresh = fs::exists(ReadyMark(), ignored);
    for (const fs::path& maker : {fs::path(QRN_GAME_PROGRAM), fs::path(QRN_SOURCE_ROOT "/Demo/Play/story_1.play"),
                                 fs::path(QRN_SOURCE_ROOT "/Demo/Play/story_2.play")})
        fresh = fresh && fs::last_write_time(maker, ignored) <= fs::last_write_time(ReadyMark(), ignored);
    const bool made = fresh || MakeWorkshopProfile(error);
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return made;
}

// The profile copied into `home` (as HOME and XDG_DATA_HOME).
inline bool CopyWorkshopProfile(const std::string& home) {
    const fs::path from = endtoend::SaveFolderIn(kProfileFolder.string());
    const fs::path to = endtoend::SaveFolderIn(home);
    std::error_code error;
    fs::create_directories(to, error);
    fs::copy(from / "Users", to / "Users", fs::copy_options::recursive, error);
    if (error) return false;
    fs::copy_file(from / "game.ini", to / "game.ini", error);
    return !error;
}

}  // namespace routetest
