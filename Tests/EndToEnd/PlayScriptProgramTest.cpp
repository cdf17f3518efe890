// The built program played by scripts in a child process, headless, as a
// user or CI would run it: the short script of docs/formats.md ("Play
// scripts", taken from the document itself so the two cannot drift apart)
// makes a profile, lowers the music in the options and applies it; so does
// the demo's own "Demo/Play/options.play", dragging the slider to a set
// value; a refused script and an unmet wait end with their codes and
// messages.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "QRNCore/NativePath.h"
#include "Save/BinaryReader.h"
#include "Save/ProfileFile.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The script block that follows `firstLine` in the document.
std::string ScriptFromDocs(const std::string& firstLine) {
    const std::string docs = ReadAll(QRN_SOURCE_ROOT "/docs/formats.md");
    const size_t start = docs.find(firstLine);
    if (start == std::string::npos) return {};
    const size_t end = docs.find("```", start);
    return end == std::string::npos ? std::string() : docs.substr(start, end - start);
}

struct SResult {
    int exitCode = -1;
    std::string errors;
};

class PlayScriptProgram : public ::testing::Test {
protected:
    testsupport::TempFolder home;

    // Runs the program from the demo folder with the script, headless and
    // silent, its files kept in `home`.
    SResult Play(const std::string& script) {
        const fs::path scriptPath = fs::path(home.Native()) / "mine.play";
        const fs::path errorsPath = fs::path(home.Native()) / "stderr.txt";
        std::ofstream(scriptPath, std::ios::binary) << script;
        std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                        "XDG_DATA_HOME=" + home.Native(), "HOME=" + home.Native(),
                                        "AMBERHARBOR_REPLAY=" + scriptPath.string()};
        for (const char* keep : {"PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(keep)) env.push_back(std::string(keep) + "=" + value);
        std::vector<char*> envp;
        for (std::string& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = QRN_GAME_PROGRAM;
        char* argv[] = {program.data(), nullptr};

        const pid_t child = fork();
        if (child == 0) {
            const int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int nothing = ::open("/dev/null", O_WRONLY);
            if (errors < 0 || nothing < 0 || ::chdir(QRN_SOURCE_ROOT "/Demo") != 0) _exit(120);
            ::dup2(errors, 2);
            ::dup2(nothing, 1);
            ::execve(argv[0], argv, envp.data());
            _exit(121);
        }
        SResult result;
        if (child < 0) return result;
        int status = 0;
        // A hung game fails the test instead of the test run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the program did not end";
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.errors = ReadAll(errorsPath);
        return result;
    }
    fs::path SaveFolder() const { return fs::path(home.Native()) / "OrvaneEntertainment" / "AmberHarborTale"; }
    bool ReadProfileOf(const std::string& name, SUserInfo& profile) const {
        const std::string bytes = ReadAll(SaveFolder() / "Users" / (name + ".dat"));
        CBinaryReader reader(bytes);
        return !bytes.empty() && ReadProfile(profile, reader);
    }
};

}  // namespace

TEST_F(PlayScriptProgram, TheDocumentsFirstRunMakesAProfileAndKeepsTheMusicLowered) {
    const std::string script = ScriptFromDocs("# A new player, the options, the music lowered, Apply, quit.");
    ASSERT_NE(script.find("quit"), std::string::npos) << "the script is gone from docs/formats.md";
    const SResult result = Play(script);
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    SUserInfo profile;
    ASSERT_TRUE(ReadProfileOf("Greta", profile));
    EXPECT_EQ(profile.Name, L"Greta");
    // The slider was clicked near its low end; Apply kept it.
    EXPECT_LT(profile.MusikVolume, 0.3f);
    EXPECT_NE(ReadAll(SaveFolder() / "log.html").find("Replay: quit at "), std::string::npos);
}

// From Harbour Street's first visit (the map unlocked, the diary's first
// page given): the diary opened from the panel and closed; the map opened,
// its tutorial pop-up closed by a click that travels nowhere, a journey to
// the quay and back.
TEST_F(PlayScriptProgram, TheDiaryAndTheMapFromTheStreetWithAJourneyToTheQuayAndBack) {
    const SResult result = Play(R"(frame 0.05
wait state 16
click 512 384
wait state 0
wait 1
click 512 692
wait window UserNameMenu
text "Greta"
click 411 448
wait back Back_1.xml timeout 90
wait window SelectDifficultyMenu
click 366 478
wait 1
click 332 534               # the funnel (its tutorial pop-up)
wait 1.5
click 512 54                # closes the pop-up; the portal's own shows
wait 1
click 512 54                # the portal to Harbour Street
wait back Back_3.xml
wait mode 1
click 42 722                # the diary button
wait mode 8
click 42 722                # the diary's close button in its place
wait mode 1
click 110 722               # the map button
wait mode 13
click 512 306               # closes the tutorial pop-up
wait 2
wait mode 13 timeout 0.1    # the map is still open
click 262 534               # the quay's marker
wait back Back_1.xml
wait mode 1
click 110 722
wait mode 13
click 532 374               # the street's marker
wait back Back_3.xml
wait mode 1
)");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    SUserInfo profile;
    ASSERT_TRUE(ReadProfileOf("Greta", profile));
    EXPECT_EQ(profile.MapUnlocked, 1);
    EXPECT_EQ(profile.MapCurrentLocation, L"Back_3");
    EXPECT_EQ(profile.MapLocations, (std::vector<std::wstring>{L"Back_1", L"Back_3"}));
    EXPECT_EQ(profile.DiaryPages, std::vector<std::wstring>{L"page_01"});
    EXPECT_EQ(profile.MapHintStage, 2);  // the tutorial was shown once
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

TEST_F(PlayScriptProgram, DemoOptionsScriptSetsTheMusicToAQuarterInProfileAndSettings) {
    const SResult result = Play(ReadAll(QRN_SOURCE_ROOT "/Demo/Play/options.play"));
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    SUserInfo profile;
    ASSERT_TRUE(ReadProfileOf("Mara", profile));
    // Dragged to a quarter of the track; the other volumes untouched.
    EXPECT_NEAR(profile.MusikVolume, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(profile.SoundVolume, 1.0f);
    EXPECT_FLOAT_EQ(profile.EffectVolume, 1.0f);
    const std::wstring ini = qrncore::WidePath((SaveFolder() / "game.ini").string());
    EXPECT_NEAR(IniReadFloat(ini, kIniSectionGame, kIniKeyMusikVolume, 1.0f), 0.25f, 0.02f);
    std::wstring lastPlayer;
    IniReadString(ini, kIniSectionGame, kIniKeyPlayerName, lastPlayer, L"");
    EXPECT_EQ(lastPlayer, L"Mara");
}
