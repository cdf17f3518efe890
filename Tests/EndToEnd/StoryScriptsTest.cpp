// The demo's story scripts (Demo/Play) played by the built program, headless,
// as a player would play them by clicks: the opening to the street after the
// Net Loft, then the whole story resumed from that profile into the
// Workshop, then the Workshop's puzzles (workshop.play, written by
// Tests/PlayWriter and compared here with a fresh output). Between the two
// runs the profile on disk is what a player's would be. In-process, the same
// opening is heard: the harbour music in every back, the sea loop full on
// the quay and fainter in the street.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "EndToEnd/DrawPlace.h"
#include "EndToEnd/InProcessRun.h"
#include "EndToEnd/ProgramRun.h"
#include "Interface/Windows.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNCore/RenderSystem.h"
#include "Replay/ReplayRun.h"
#include "Save/BinaryReader.h"
#include "Save/ProfileFile.h"
#include "Save/UserInfo.h"
#include "Shell/StoryLogic.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const std::string kPlayFolder = QRN_SOURCE_ROOT "/Demo/Play/";

bool ReadSavedProfile(const fs::path& saveFolder, SUserInfo& profile) {
    const std::string bytes = endtoend::ReadAll(saveFolder / "Users" / "Greta.dat");
    if (bytes.empty()) return false;
    CBinaryReader reader(bytes);
    return ReadProfile(profile, reader);
}

const SUserCounter* FindCounter(const SUserInfo& profile, const std::wstring& name) {
    const auto found = std::find_if(profile.Counters.begin(), profile.Counters.end(),
                                    [&](const SUserCounter& c) { return c.Name == name; });
    return found == profile.Counters.end() ? nullptr : &*found;
}

}  // namespace

TEST(StoryScripts, TheOpeningEndsInTheStreetAndTheStoryResumesThere) {
    testsupport::TempFolder home;
    endtoend::SProgramResult result = endtoend::RunProgram(home.Native(), kPlayFolder + "story_1.play");
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    SUserInfo profile;
    ASSERT_TRUE(ReadSavedProfile(endtoend::SaveFolderIn(home.Native()), profile));
    EXPECT_EQ(profile.StepName, L"Step_003");  // the episode's play
    EXPECT_EQ(profile.EpisodState.CurrentBack, L"Back_3.xml");
    EXPECT_NE(FindCounter(profile, L"Wick"), nullptr) << "the wick was not handed over";
    EXPECT_NE(FindCounter(profile, L"Funnel"), nullptr);
    EXPECT_EQ(profile.EpisodState.GetComplexTaskState(L"hog", L"NetLoft"), 3) << "the Net Loft is not done";
    EXPECT_EQ(profile.Difficulty, 1);  // casual

    // The second script starts over in the same folders: Play, the chooser's
    // main game, and the player is back in the street (its own waits say so).
    // It plays the rest of the story by clicks, the final clip, the chooser
    // and the bonus chapter into Greta's Workshop, leaves from its hall for
    // the main menu and quits there.
    result = endtoend::RunProgram(home.Native(), kPlayFolder + "story_2.play");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors.find("that its script needs"), std::string::npos) << "a scene lacks a name its script binds";
    // The signal board and the strongbox are played by their moves, never skipped.
    EXPECT_EQ(endtoend::ReadAll(endtoend::SaveFolderIn(home.Native()) / "log.html").find("Skip: "), std::string::npos);

    ASSERT_TRUE(ReadSavedProfile(endtoend::SaveFolderIn(home.Native()), profile));
    EXPECT_EQ(profile.GameCompleted, 1);
    EXPECT_EQ(profile.BonusUnlockCount, 2) << "the chooser after the final clip was not reached";
    EXPECT_EQ(profile.CurrentGame, 2) << "the bonus chapter is not under way";
    EXPECT_EQ(profile.StepName, L"Step_008");
    EXPECT_EQ(profile.EpisodState.CurrentBack, L"Back_45.xml");

    // The third resumes the chapter in the hall, solves every puzzle of the
    // Workshop by the moves its writer recorded, turns the light switch and
    // quits from the main menu. Seen in the run: every Workshop back and
    // region done before the switch ends the chapter.
    SRunOptions options = endtoend::HeadlessIn(home);
    std::map<std::wstring, int> ends;  // each back's End, and each region's, as last seen
    options.onTurn = [&](GameApp&) {
        if (g_currentUser.EpisodState.Name != L"Workshop") return;
        for (const auto& [back, progress] : g_currentUser.EpisodState.Progress) {
            ends[back] = progress.End;
            for (const auto& [region, end] : progress.RegionEnd) ends[back + L"/" + region] = end;
        }
    };
    testsupport::LogCatcher log;
    ASSERT_EQ(RunReplay(qrncore::WidePath(kPlayFolder + "workshop.play"), home.WideFile(L"shots"), options), 0);
    // Every name a script binds is in its scene.
    EXPECT_EQ(log.Count(L"that its script needs"), 0);
    // Every puzzle is solved by its moves: the skip button is never used.
    EXPECT_EQ(log.Count(L"Skip: "), 0);
    // A room's End counts its puzzles: all three rooms done is every puzzle.
    for (const wchar_t* done : {L"Back_45.xml", L"Back_14.xml", L"Back_25.xml", L"Back_49_MG10.xml",
                                L"Back_41_MG2.xml", L"Back_03_MG1.xml", L"Back_33_MG11.xml",
                                L"Back_45.xml/Back_44_reg_5.xml"}) {
        ASSERT_TRUE(ends.count(done)) << qrncore::WideToUtf8(done) << " was never played";
        EXPECT_EQ(ends[done], 0) << qrncore::WideToUtf8(done) << " is not done";
    }
    ASSERT_TRUE(ReadSavedProfile(endtoend::SaveFolderIn(home.Native()), profile));
    EXPECT_EQ(profile.CurrentGame, 0) << "the bonus chapter did not end";
    EXPECT_TRUE(profile.StepName.empty());
    EXPECT_EQ(profile.GameCompleted, 1);
}

// Demo/Play/workshop.play is what its writer writes now: the solvers and the
// demo's scenes have not moved on without it.
TEST(StoryScripts, TheWorkshopScriptIsTheWritersOutput) {
    testsupport::TempFolder folder;
    const std::string written = folder.NativeFile("workshop.play");
    const std::string command = std::string(QRN_PLAYWRITER_PROGRAM) + " '" + written + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the writer failed: run it to see why";
    EXPECT_EQ(endtoend::ReadAll(written), endtoend::ReadAll(kPlayFolder + "workshop.play"))
        << "Demo/Play/workshop.play is stale: cmake --build build/test --target workshop_play";
}

// Demo/Play/Routes holds what the writer writes now, and nothing more: the
// route scripts of every Workshop puzzle (Tests/Routes plays them).
TEST(StoryScripts, TheRouteScriptsAreTheWritersOutput) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The writer plays every route's solver: minutes under the sanitizers.
    // The normal build compares its output.
    GTEST_SKIP() << "compared in the normal build";
#endif
#endif
    testsupport::TempFolder folder;
    const std::string written = folder.NativeFile("routes");
    const std::string command = std::string(QRN_PLAYWRITER_PROGRAM) + " --routes '" + written + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the writer failed: run it to see why";
    const auto names = [](const fs::path& dir) {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) found.insert(entry.path().filename().string());
        return found;
    };
    const fs::path committed = kPlayFolder + "Routes";
    ASSERT_EQ(names(written), names(committed))
        << "Demo/Play/Routes is stale: cmake --build build/test --target workshop_play";
    for (const std::string& name : names(written))
        EXPECT_EQ(endtoend::ReadAll(fs::path(written) / name), endtoend::ReadAll(committed / name))
            << name << " is stale: cmake --build build/test --target workshop_play";
}

TEST(StoryScripts, TheHarbourMusicPlaysAndTheSeaIsFainterInTheStreet) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    // Per back: whether the harbour music was heard there, and the sea
    // loop's level on the back's last frame (settled by then).
    std::map<std::wstring, bool> music;
    std::map<std::wstring, float> sea;
    options.onTurn = [&](GameApp&) {
        CLogic* logic = GetLogic();
        CBaseBack* back = logic && logic->Episode ? logic->Episode->GetCurrentBack() : nullptr;
        if (!back || !g_soundSys) return;
        const std::wstring name = back->GetName();
        music[name] = music[name] || g_soundSys->GetState(L"Quay_theme") == qrngame::SOUND_STATE_PLAYING;
        sea[name] = g_soundSys->GetVolume(L"Quay_sea");
    };
    ASSERT_EQ(RunReplay(qrncore::WidePath(kPlayFolder + "story_1.play"), home.WideFile(L"shots"), options), 0);

    EXPECT_TRUE(music[L"Back_1.xml"]);
    EXPECT_TRUE(music[L"Back_3.xml"]);
    EXPECT_TRUE(music[L"Back_3_Hog.xml"]);
    ASSERT_GT(sea[L"Back_1.xml"], 0.05f);
    EXPECT_NEAR(sea[L"Back_3.xml"] / sea[L"Back_1.xml"], 0.35f, 0.03f);
    EXPECT_LT(sea[L"Back_3_Hog.xml"], 0.01f) << "the sea is heard indoors";
}

// On the quay with its work done, after the first journey by the map, the
// hint points at the arrow toward the street, whose strongbox waits: it
// answers out of the level (the charge is two seconds short of full). The
// way out is drawn where it is clicked (the portal's arrow, at its hit mesh
// where the quay's portal pop-up points), and the hint's sparks come to circle it.
TEST(StoryScripts, AHintOnTheFinishedQuayPointsTowardTheStreet) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    // story_2.play up to the quay reached by the map, then a press of the
    // charged hint.
    std::string script = endtoend::StoryOneThenStoryTwoUntil(home, options, "click 262 534", true);
    ASSERT_FALSE(script.empty()) << "story_1.play failed";
    script += "wait back Back_1.xml\nwait mode 1\nwait 61\nclick 982 722\nwait 3\n";
    ASSERT_TRUE(home.Write("hint.play", script));
    testsupport::LogCatcher log;
    const qrnmath::Vec3f exit{487.0f, 0.0f, 384.0f};  // the hit mesh TPO_B1Back2's middle
    int hintFrames = 0, arrowDrawn = 0, sparksNear = 0;
    float nearestSpark = 1e9f;
    options.onTurn = [&](GameApp&) {
        if (!g_renderSys) return;
        g_renderSys->SetRecordDraws(true);
        // Once the hint was given (the cursor stands on the hint button by then).
        if (log.Count(L"Hint: out of") == 0) return;
        ++hintFrames;
        bool arrow = false, spark = false;
        for (const qrncore::SDrawRecord& draw : g_renderSys->GetDrawRecord()) {
            const qrnmath::Vec3f at = endtoend::InterfacePoint(draw);
            const float away = std::hypot(at.x - exit.x, at.z - exit.z);
            if (draw.what == L"TPO_B1Back2" && away < 4.0f) arrow = true;
            if (draw.texture.find(L"E_part") != std::wstring::npos) {
                nearestSpark = std::min(nearestSpark, away);
                if (away < 100.0f) spark = true;
            }
        }
        arrowDrawn += arrow ? 1 : 0;
        sparksNear += spark ? 1 : 0;
    };
    ASSERT_EQ(RunReplay(home.WideFile(L"hint.play"), home.WideFile(L"shots"), options), 0);
    EXPECT_EQ(log.Count(L"Hint: out of Back_1.xml by B1Back2."), 1);
    // The script's frames are 0.05 s: the hint runs about 70 of them.
    ASSERT_GE(hintFrames, 50);
    EXPECT_GT(arrowDrawn, 40) << "the way out is not drawn while the hint points at it";
    EXPECT_GT(sparksNear, 20) << "the sparks come no nearer than " << nearestSpark << " to the way out";
}

// In Greta's Workshop the charged hint points at a door or cabinet whose
// puzzle is unsolved and says what waits there: in the hall, where no item
// lies to be found first, every puzzle still to do.
TEST(StoryScripts, AHintInTheWorkshopPointsAtAnUnsolvedPuzzlesDoor) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    std::string script = endtoend::IntoTheWorkshopHall(home, options);
    ASSERT_FALSE(script.empty()) << "story_1.play failed";
    script += "wait mode 1\nwait 61\nclick 982 722\nwait 1\n";
    ASSERT_TRUE(home.Write("hint.play", script));
    testsupport::LogCatcher log;
    ASSERT_EQ(RunReplay(home.WideFile(L"hint.play"), home.WideFile(L"shots"), options), 0);
    EXPECT_EQ(log.Count(L" in Back_45.xml."), 1) << "no hint in the hall";
    EXPECT_EQ(log.Count(L"Hint: B45Back") + log.Count(L"Hint: B45Shkaf"), 1) << "the hint went elsewhere";
}

// The whole story on a full disk (a 256 KiB tmpfs, where the system lets a
// test mount one): the first failed save is told once by the notice (in the
// log and drawn), its OK lets play go on to the end, and the profile on the
// disk is the old one, whole.
TEST(StoryScripts, OnAFullDiskTheNoticeIsToldOnceAndTheOldProfileStaysWhole) {
    testsupport::TempFolder home;
    ASSERT_EQ(endtoend::RunProgram(home.Native(), kPlayFolder + "story_1.play").exitCode, 0);
    const fs::path saved = endtoend::SaveFolderIn(home.Native()) / "Users" / "Greta.dat";
    const std::string before = endtoend::ReadAll(saved);
    ASSERT_FALSE(before.empty());

    testsupport::TempFolder disk;
    if (::mount("tmpfs", disk.Native().c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "this system lets no test mount a small disk";
    struct SUnmount {
        std::string folder;
        ~SUnmount() { ::umount2(folder.c_str(), MNT_DETACH); }
    } unmount{disk.Native()};
    fs::copy(fs::path(home.Native()) / "OrvaneEntertainment", fs::path(disk.Native()) / "OrvaneEntertainment",
             fs::copy_options::recursive);
    // Full but for room the log can use, less than a profile needs.
    struct statvfs space{};
    ASSERT_EQ(::statvfs(disk.Native().c_str(), &space), 0);
    const uint64_t room = 24 * 1024;
    const uint64_t fill = space.f_bavail * space.f_frsize - room;
    ASSERT_TRUE(disk.Write("filler", std::string(fill, 'x')));

    // story_2, with the notice's OK clicked where it comes up: on the quay.
    std::string script = endtoend::ReadAll(kPlayFolder + "story_2.play");
    const std::string anchor = "wait back Back_1.xml\n";
    const size_t at = script.find(anchor);
    ASSERT_NE(at, std::string::npos);
    script.insert(at + anchor.size(), "wait window SaveFailed timeout 30\nclick 512 478\n");
    ASSERT_TRUE(home.Write("story_2_full.play", script));

    SRunOptions options;
    options.backend = qrncore::EPlatformBackend::Headless;
    options.dataFolder = qrncore::WidePath(QRN_SOURCE_ROOT "/Demo");
    options.saveBase = disk.Wide();
    options.waitFrameTimer = false;
    int noticeFrames = 0;
    bool drawn = false;
    // Drawn: a frame with the notice up draws its label's text, which tells it.
    options.onTurn = [&](GameApp&) {
        if (g_renderSys) g_renderSys->SetRecordDraws(true);
        if (!g_saveFailedMenu || !g_saveFailedMenu->GetVisible() || !g_renderSys) return;
        ++noticeFrames;
        const auto* label = dynamic_cast<qrngame::CGUILabel*>(g_saveFailedMenu->GetChild(L"LText"));
        const auto& draws = g_renderSys->GetDrawRecord();
        drawn = drawn || (label && label->GetText().find(L"could not be saved") != std::wstring::npos &&
                          std::any_of(draws.begin(), draws.end(),
                                      [](const qrncore::SDrawRecord& draw) { return draw.what == L"text"; }));
    };
    testsupport::LogCatcher log;
    EXPECT_EQ(RunReplay(home.WideFile(L"story_2_full.play"), home.WideFile(L"shots"), options), 0)
        << "the story did not play to its end";
    EXPECT_EQ(log.Count(L"The player is told: Your progress could not be saved"), 1);
    EXPECT_GT(log.Count(L"Cannot write the profile file"), 1) << "later saves were not retried";
    EXPECT_GT(noticeFrames, 0);
    EXPECT_TRUE(drawn) << "the notice's text was not drawn";
    const std::string html = endtoend::ReadAll(fs::path(disk.Native()) / "OrvaneEntertainment" / "AmberHarborTale" / "log.html");
    EXPECT_NE(html.find("The player is told"), std::string::npos) << "not in log.html";
    EXPECT_EQ(endtoend::ReadAll(fs::path(disk.Native()) / "OrvaneEntertainment" / "AmberHarborTale" / "Users" / "Greta.dat"),
              before);
}
