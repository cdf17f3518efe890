// qrn_playwriter: writes Demo/Play/workshop.play (WorkshopScript.h) and the
// route scripts of Demo/Play/Routes (RouteScripts.h).
//
//   qrn_playwriter [FILE]          the Workshop script into FILE, or onto standard output
//   qrn_playwriter --routes DIR    the route scripts into the folder DIR
//
// Exit 0 when written; 1, with the reason on standard error, when a room,
// a puzzle or its solver failed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "RouteScripts.h"
#include "WorkshopScript.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (out.flush()) return true;
    std::fprintf(stderr, "qrn_playwriter: %s cannot be written\n", path.c_str());
    return false;
}

int WriteRoutes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::string error;
    if (!playwriter::WriteRouteScripts(files, error)) {
        std::fprintf(stderr, "qrn_playwriter: %s\n", error.c_str());
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The folder holds the routes alone: one left from a puzzle that has
    // gone would otherwise stay.
    for (const auto& entry : std::filesystem::directory_iterator(folder, made))
        if (entry.path().extension() == ".play" && !files.count(entry.path().filename().string()))
            std::filesystem::remove(entry.path(), made);
    for (const auto& [name, text] : files)
        if (!WriteFile(folder / name, text)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--routes") return WriteRoutes(argv[2]);
    std::string script, error;
    if (!playwriter::WriteWorkshopScript(script, error)) {
        std::fprintf(stderr, "qrn_playwriter: %s\n", error.c_str());
        return 1;
    }
    if (argc < 2) {
        std::fwrite(script.data(), 1, script.size(), stdout);
        return 0;
    }
    return WriteFile(argv[1], script) ? 0 : 1;
}
