// Seeds: Tests/Fuzz/Seeds/PlayScript/*
// Play scripts: every command of an accepted script is whole (points inside
// the 1024 x 768 space, times above 0, frames at most the loop's largest,
// an if followed by the command it guards), and a refusal names the file
// and a line.
#include "FuzzSupport.h"
#include "Replay/PlayScript.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    SPlayScript script;
    std::wstring error;
    if (!ParsePlayScript(std::string(reinterpret_cast<const char*>(data), size), L"f.play", script, error)) {
        if (error.rfind(L"f.play:", 0) != 0) std::abort();
        return 0;
    }
    for (size_t i = 0; i < script.commands.size(); ++i) {
        const SPlayCommand& c = script.commands[i];
        // An if is followed by the command it guards, from the same line.
        if (c.kind == EPlayCommand::If &&
            (i + 1 == script.commands.size() || script.commands[i + 1].kind == EPlayCommand::If ||
             script.commands[i + 1].line != c.line))
            std::abort();
        if (c.line < 1) std::abort();
        if (c.x < 0.0f || c.x > 1024.0f || c.y < 0.0f || c.y > 768.0f) std::abort();
        if ((c.kind == EPlayCommand::Frame || c.kind == EPlayCommand::WaitTime || c.kind == EPlayCommand::WaitFor) &&
            !(c.seconds > 0.0))
            std::abort();
        if (c.kind == EPlayCommand::Frame && c.seconds > kLargestFrameTime) std::abort();
    }
    return 0;
}
