// The built program played by scripts in a child process, headless, as a
// user or CI would run it: the short script of docs/formats.md ("Play
// scripts", taken from the document itself so the two cannot drift apart)
// makes a profile, lowers the music in the options and applies it; so does
// the demo's own "Demo/Play/options.play", dragging the slider to a set
// value; a refused script and an unmet wait end with their codes and
// messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "EndToEnd/ProgramRun.h"
#include "QRNCore/NativePath.h"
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
click 642 496               # the funnel's tutorial pop-up: OK; the portal's shows
wait 1
click 253 574               # the portal's pop-up: OK
wait 1
click 862 574               # the funnel
wait 1.5
click 487 384               # the portal to Harbour Street
wait back Back_3.xml
wait mode 1
wait 1.5
click 512 300               # Tobin's three lines, a click each
wait 0.5
click 512 300
wait 0.5
click 512 300
wait 1
click 42 722                # the diary button
wait mode 8
click 42 722                # the diary's close button in its place
wait mode 1
click 110 722               # the map button
wait mode 13
click 512 362               # the tutorial pop-up's OK, over the street's marker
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
