// The built program played by scripts in a child process, headless, as a
// user or CI would run it: the short script of docs/formats.md ("Play
// scripts", taken from the document itself so the two cannot drift apart)
// makes a profile, lowers the music in the options and applies it; a
// refused script and an unmet wait end with their codes and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EndToEnd/ProgramRun.h"
#include "Save/BinaryReader.h"
#include "Save/ProfileFile.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using endtoend::ReadAll;
using SResult = endtoend::SProgramResult;

// The script block that follows `firstLine` in the document.
std::string ScriptFromDocs(const std::string& firstLine) {
    const std::string docs = ReadAll(QRN_SOURCE_ROOT "/docs/formats.md");
    const size_t start = docs.find(firstLine);
    if (start == std::string::npos) return {};
    const size_t end = docs.find("```", start);
    return end == std::string::npos ? std::string() : docs.substr(start, end - start);
}

class PlayScriptProgram : public ::testing::Test {
protected:
    testsupport::TempFolder home;

    // Runs the program from the demo folder with the script, headless and
    // silent, its files kept in `home`.
    SResult Play(const std::string& script) {
        const fs::path scriptPath = fs::path(home.Native()) / "mine.play";
        std::ofstream(scriptPath, std::ios::binary) << script;
        return endtoend::RunProgram(home.Native(), scriptPath.string());
    }
    fs::path SaveFolder() const { return endtoend::SaveFolderIn(home.Native()); }
};

}  // namespace

TEST_F(PlayScriptProgram, TheDocumentsFirstRunMakesAProfileAndKeepsTheMusicLowered) {
    const std::string script = ScriptFromDocs("# A new player, the options, the music lowered, Apply, quit.");
    ASSERT_NE(script.find("quit"), std::string::npos) << "the script is gone from docs/formats.md";
    const SResult result = Play(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    const std::string profileBytes = ReadAll(SaveFolder() / "Users" / "Greta.dat");
    ASSERT_FALSE(profileBytes.empty());
    CBinaryReader reader(profileBytes);
    SUserInfo profile;
    ASSERT_TRUE(ReadProfile(profile, reader));
    EXPECT_EQ(profile.Name, L"Greta");
    // The slider was clicked near its low end; Apply kept it.
    EXPECT_LT(profile.MusikVolume, 0.3f);
    EXPECT_NE(ReadAll(SaveFolder() / "log.html").find("Replay: quit at "), std::string::npos);
}

TEST_F(PlayScriptProgram, RefusedScriptAndUnmetWait) {
    SResult result = Play("# mine\nclick 2000 10\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.errors.find("mine.play:2: the point 2000 10 is outside the 1024 x 768 space"),
              std::string::npos)
        << result.errors;
    EXPECT_FALSE(fs::exists(SaveFolder() / "log.html")) << "the game started";

    result = Play("frame 0.05\nwait back Back_9 timeout 1\nquit\n");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.errors.find("mine.play:2: back Back_9 not reached in 1 s (state "), std::string::npos)
        << result.errors;
    // Quit in order: the log was closed as at every end.
    EXPECT_NE(ReadAll(SaveFolder() / "log.html").find("GameCore Release OK."), std::string::npos);
}
