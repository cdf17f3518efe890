// qrn_playwriter: writes Demo/Play/workshop.play (WorkshopScript.h).
//
//   qrn_playwriter [FILE]     the script into FILE, or onto standard output
//
// Exit 0 when written; 1, with the reason on standard error, when a room,
// a puzzle or its solver failed.
#include <cstdio>
#include <fstream>
#include <string>

#include "WorkshopScript.h"

int main(int argc, char** argv) {
    std::string script, error;
    if (!playwriter::WriteWorkshopScript(script, error)) {
        std::fprintf(stderr, "qrn_playwriter: %s\n", error.c_str());
        return 1;
    }
    if (argc < 2) {
        std::fwrite(script.data(), 1, script.size(), stdout);
        return 0;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << script;
    if (!out.flush()) {
        std::fprintf(stderr, "qrn_playwriter: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
