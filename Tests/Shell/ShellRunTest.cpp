// Start-up, frame loop and shutdown driven in-process with a headless core:
// each run goes from the working folder to the release of the game core,
// with events and time injected at every turn of the frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/GameApp.h"
#include "Interface/Windows.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/SingleInstance.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNCore/DiskFile.h"
#include "Shell/RunGame.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/VideoSettings.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::wstring Wide(const fs::path& path) { return qrncore::Utf8ToWide(path.string()); }

using testsupport::LogCatcher;
using testsupport::TempFolder;

void Inject(qrncore::EPlatformEvent kind, int a = 0) {
    qrncore::SPlatformEvent event;
    event.kind = kind;
    event.a = a;
    g_windowSys->InjectEvent(event);
}

class ShellRun : public ::testing::Test {
protected:
    TempFolder saveBase;
    LogCatcher log{"log"};  // the main log only
    std::wstring dataFolder = qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo");
    // Runs at every turn with the turn's number (from 0); the clock moves
    // by `step` seconds per turn unless the function moves it itself.
    std::function<void(GameApp&, int)> onTurn;
    double step = 1.0 / 60.0;
    int maxTurns = 300;

    int Run() {
        SRunOptions options;
        options.backend = qrncore::EPlatformBackend::Headless;
        options.dataFolder = dataFolder;
        options.saveBase = saveBase.Wide();
        options.waitFrameTimer = false;
        int turn = 0;
        options.onTurn = [this, &turn](GameApp& app) {
            g_gameCore->AdvanceTime(step);
            if (onTurn) onTurn(app, turn);
            if (++turn == maxTurns) Inject(qrncore::EPlatformEvent::CloseRequest);
        };
        return RunGame(options);
    }

    // Runs long enough for the save notice to come up; whether it did.
    bool RunSeeingTheSaveNotice() {
        bool told = false;
        onTurn = [&told](GameApp&, int) {
            if (g_saveFailedMenu && g_saveFailedMenu->GetVisible()) told = true;
        };
        maxTurns = 400;
        EXPECT_EQ(Run(), 0);
        return told;
    }

    fs::path SaveFolder(const char* sub = "AmberHarborTale") const {
        return fs::path(saveBase.Native()) / "OrvaneEntertainment" / sub;
    }

    // A copy of the demo data to break.
    fs::path CopyDemo(TempFolder& into) const {
        fs::copy(QRN_SOURCE_ROOT "/Demo", fs::path(into.Native()), fs::copy_options::recursive);
        return fs::path(into.Native());
    }

    void ExpectReleasedOnce() const {
        EXPECT_EQ(g_gameCore, nullptr);
        EXPECT_EQ(g_gameApp, nullptr);
        int cores = 0;
        for (const auto& e : log.Entries()) cores += e.text == L"GameCore Release OK." ? 1 : 0;
        EXPECT_EQ(cores, 1);
    }
};

TEST_F(ShellRun, StartsRunsAndShutsDownInOrderWhenTheWindowCloses) {
    onTurn = [](GameApp&, int turn) {
        if (turn == 5) Inject(qrncore::EPlatformEvent::CloseRequest);
    };
    EXPECT_EQ(Run(), 0);

    const wchar_t* const order[] = {
        L"WinMain. Beg.", L"GameApp Constructor", L"New App. OK.", L"Init. Beg",
        L"Read info for ini. OK.", L"FindMode. OK.", L"Init window [OK].", L"Init render [OK].",
        L"Init input [OK].", L"Init sound [OK].", L"Init video [OK].", L"Init. OK.",
        L"Game init [OK].", L"Start game [OK].", L"Release No Window Beg.", L"Game Release OK.",
        L"SetConfig OK.", L"RenderSys Release OK.", L"SoundSys Release OK.",
        L"WindowSys Release OK.", L"FileSystem Release OK.", L"App Release Beg.",
        L"GameCore Release OK.", L"WinApp. OK."};
    int at = 0;
    for (const wchar_t* text : order) {
        const int found = log.Find(text, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << qrncore::WideToUtf8(text);
        at = found + 1;
    }
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Update game."), 0);
    ExpectReleasedOnce();

    for (const char* name : {"log.html", "soundlog.html", "videolog.html"})
        EXPECT_TRUE(fs::is_regular_file(SaveFolder() / name)) << name;
    // The main log on disk holds the whole run.
    std::ifstream file(SaveFolder() / "log.html");
    const std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("WinMain. Beg."), std::string::npos);
    EXPECT_NE(html.find("WinApp. OK."), std::string::npos);
}

TEST_F(ShellRun, AMissingOrBrokenConfigurationIsLoggedAndStartUpGoesOn) {
    for (const char* broken : {"", "<Config><SaveDir Value='x'"}) {
        TempFolder data;
        const fs::path root = CopyDemo(data);
        fs::remove(root / "DataLoc" / "config.xml");
        if (*broken) std::ofstream(root / "DataLoc" / "config.xml") << broken;
        // Without search folders the loading screen's start screen, which
        // start-up needs, is found only beside the program.
        fs::copy_file(root / "Data" / "Models" / "AMBR_startscreen.qrnm", root / "AMBR_startscreen.QRNM");
        // So is the item pop-up's item point, which the game panel needs.
        fs::copy_file(root / "Data" / "Models" / "Objects_found_window.qrnt", root / "Objects_found_window.qrnt");
        // And the panel's model file, without which the game does not start.
        fs::copy_file(root / "Data" / "Models" / "AMBR_GP.qrnm", root / "AMBR_GP.qrnm");
        dataFolder = Wide(root);
        log.Clear();
        onTurn = [](GameApp&, int turn) {
            if (turn == 2) Inject(qrncore::EPlatformEvent::CloseRequest);
        };
        EXPECT_EQ(Run(), 0) << broken;
        EXPECT_GE(log.Count(qrncore::LogLevel::Error, L"Load config"), 1) << broken;
        EXPECT_GE(log.Find(L"Start game [OK]."), 0) << broken;
        // Without a configuration the save folder has no sub-folder.
        EXPECT_TRUE(fs::is_regular_file(fs::path(saveBase.Native()) / "OrvaneEntertainment" / "log.html")) << broken;
    }
}

TEST_F(ShellRun, AFailingStartUpStepEndsWithANonzeroStatus) {
    TempFolder data;
    const fs::path root = CopyDemo(data);
    fs::remove(root / "BaseSetings.xml");
    dataFolder = Wide(root);
    EXPECT_NE(Run(), 0);
    EXPECT_GE(log.Count(qrncore::LogLevel::Error, L"Init render setings."), 1);
    EXPECT_GE(log.Count(qrncore::LogLevel::Error, L"Init game app!!!"), 1);
    EXPECT_LT(log.Find(L"Start game [OK]."), 0);
    ExpectReleasedOnce();
}

// A save folder that cannot be created ends nothing: the game plays on
// without saving and the player is told where and why, as for a read-only
// folder.
TEST_F(ShellRun, ASaveFolderThatCannotBeCreatedIsToldAndPlayGoesOn) {
    std::ofstream(fs::path(saveBase.Native()) / "OrvaneEntertainment") << "a file where the folder should be";
    const bool told = RunSeeingTheSaveNotice();
    EXPECT_GE(log.Count(qrncore::LogLevel::Error, L"Cannot create the save folder"), 1);
    EXPECT_TRUE(told) << "the save notice was not shown";
    EXPECT_GE(log.Count(L"The player is told: Your progress could not be saved in " + Wide(SaveFolder() / "Users")),
              1);
    ExpectReleasedOnce();
}

// So does a save folder the configuration sets outside the user's data
// folder, which the game may not use: nothing is written anywhere, not even
// a log, and the player is told.
TEST_F(ShellRun, ARefusedSaveFolderIsToldAndPlayGoesOnWritingNothing) {
    TempFolder data;
    const fs::path root = CopyDemo(data);
    const fs::path config = root / "DataLoc" / "config.xml";
    std::string text;
    ASSERT_TRUE(qrncore::ReadDiskFile(Wide(config), text));
    const std::string kept = "<SaveDir Value=\"AmberHarborTale\"/>";
    ASSERT_NE(text.find(kept), std::string::npos);
    text.replace(text.find(kept), kept.size(), "<SaveDir Value=\"../../escape\"/>");
    std::ofstream(config, std::ios::binary) << text;
    const auto entries = [&root] { return std::distance(fs::directory_iterator(root), fs::directory_iterator()); };
    const auto entriesBefore = entries();
    dataFolder = Wide(root);
    const bool told = RunSeeingTheSaveNotice();
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"DataLoc\\config.xml: the save folder ../../escape is refused"), 1);
    EXPECT_TRUE(told) << "the save notice was not shown";
    EXPECT_GE(log.Count(L"The player is told: Your progress could not be saved in ../../escape"), 1);
    ExpectReleasedOnce();
    EXPECT_TRUE(fs::is_empty(saveBase.Native())) << "something was written in the user's data folder";
    EXPECT_EQ(entries(), entriesBefore) << "something was written beside the game's data";
    EXPECT_FALSE(fs::exists(root.parent_path() / "escape"));
}

TEST_F(ShellRun, ASecondStartRaisesTheFirstAndTouchesNothing) {
    // The running copy (here the test) holds the lock: the game leaves at
    // once with 0, without opening a log in the save folder.
    ASSERT_TRUE(fs::create_directories(SaveFolder()));
    qrncore::CSingleInstance first;
    ASSERT_EQ(first.Acquire(Wide(SaveFolder()), L"AmberHarborTale"),
              qrncore::CSingleInstance::Result::Acquired);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(), 0);
    // One line on the terminal, so the quiet exit does not look like a failure.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "AmberHarborTale is already running; its window was brought to the front.\n");
    EXPECT_TRUE(first.PollRaiseRequest());
    EXPECT_FALSE(fs::exists(SaveFolder() / "log.html"));
    EXPECT_LT(log.Find(L"WinMain. Beg."), 0);
    first.Release();

    // The game running, a later start (here the test) asks it to come to the front.
    qrncore::CSingleInstance later;
    onTurn = [&](GameApp&, int turn) {
        if (turn == 2) {
            EXPECT_EQ(later.Acquire(Wide(SaveFolder()), L"AmberHarborTale"),
                      qrncore::CSingleInstance::Result::AlreadyRunning);
            EXPECT_TRUE(later.SendRaiseRequest());
        }
        // The loop asks for later starts once every 15 turns.
        if (turn == 20) Inject(qrncore::EPlatformEvent::CloseRequest);
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_GE(log.Count(qrncore::LogLevel::Info, L"Another start asked for the window."), 1);
}

TEST_F(ShellRun, FrameTimeIsClampedAndFramesAreCountedPerSecond) {
    std::vector<float> frameTimes;
    float fpsTimeAfterLongFrame = -1.0f;
    int fpsAfterFirstSecond = -1;
    step = 0.0;
    onTurn = [&](GameApp& app, int turn) {
        if (turn > 0) frameTimes.push_back(app.frameTime);
        // Ten frames of 0.1 s, one of 0.2 s, then one of 1.5 s.
        if (turn < 10) g_gameCore->AdvanceTime(0.1);
        if (turn == 10) {
            fpsAfterFirstSecond = app.fpsCount;
            g_gameCore->AdvanceTime(0.2);
        }
        if (turn == 11) g_gameCore->AdvanceTime(1.5);
        if (turn == 12) fpsTimeAfterLongFrame = g_fpsTime;
        if (turn == 12) Inject(qrncore::EPlatformEvent::CloseRequest);
    };
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(frameTimes.size(), 12u);
    EXPECT_FLOAT_EQ(frameTimes[0], 0.05f);   // 0.1 s clamped
    EXPECT_FLOAT_EQ(frameTimes[10], 0.05f);  // 0.2 s clamped
    EXPECT_FLOAT_EQ(frameTimes[11], 0.05f);  // 1.5 s clamped
    // Ten frames of 0.1 s make one second: 10 shown.
    EXPECT_EQ(fpsAfterFirstSecond, 10);
    // The unclamped times count: 0.2 + 1.5 passes a second twice in one
    // frame, the second pass shows 0 and 0.7 s remain.
    EXPECT_NEAR(fpsTimeAfterLongFrame, 0.7f, 1e-4);
}

TEST_F(ShellRun, LosingAndRegainingTheFocusPausesAndResumesTheSounds) {
    TempFolder sounds;
    {
        // 0.5 s of 16-bit mono silence at 8 kHz.
        const int samples = 4000;
        std::ofstream wav(sounds.NativeFile("loop.wav"), std::ios::binary);
        auto u32 = [&](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        wav << "RIFF";
        u32(36 + samples * 2);
        wav << "WAVEfmt ";
        u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
        wav << "data";
        u32(samples * 2);
        for (int i = 0; i < samples; ++i) u16(0);
        std::ofstream(sounds.NativeFile("Sounds.xml"))
            << "<Sounds Folder='" << sounds.Native() << "'><Sound Name='Amb' File='loop.wav'/></Sounds>";
    }
    std::vector<qrngame::SoundEventKind> kinds;
    int activeWhileAway = -1;
    onTurn = [&](GameApp& app, int turn) {
        if (turn == 1) {
            ASSERT_EQ(g_soundSys->LoadSounds(sounds.WideFile(L"Sounds.xml")), 1);
            g_soundSys->PlayLoop(L"Amb", 0.0f, 1);
        }
        if (turn == 3) Inject(qrncore::EPlatformEvent::FocusLost);
        if (turn == 5) activeWhileAway = app.IsActive();
        if (turn == 6) Inject(qrncore::EPlatformEvent::FocusGained);
        if (turn == 8) {
            for (const auto& e : g_soundSys->GetEvents()) kinds.push_back(e.kind);
            Inject(qrncore::EPlatformEvent::CloseRequest);
        }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(activeWhileAway, 0);
    using K = qrngame::SoundEventKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Start, K::Pause, K::Resume}));
    EXPECT_GE(log.Count(qrncore::LogLevel::Info, L"Activate. Active = 0"), 1);
    EXPECT_GE(log.Count(qrncore::LogLevel::Info, L"Activate. Active = 1"), 1);
}

TEST_F(ShellRun, EveryWayToQuitEndsTheLoopAndReleasesOnce) {
    struct Case {
        const char* name;
        std::function<void()> quit;
        const wchar_t* logged;
    };
    const Case cases[] = {
        // The game flow's own end: a normal quit, logged as information.
        {"game ends itself", [] { g_quitRequest = 1; }, L"Game quit."},
        // SIGINT or SIGTERM: the same orderly quit as closing the window.
        {"quit signal", [] { RequestQuit(); }, L"Quit requested by the system."},
        // The window destroyed from outside (the backend reports the loss).
        {"window lost", [] { Inject(qrncore::EPlatformEvent::WindowLost); }, L"Quit: the window was lost."},
    };
    for (const Case& c : cases) {
        log.Clear();
        onTurn = [&](GameApp&, int turn) {
            if (turn == 3) c.quit();
        };
        EXPECT_EQ(Run(), 0) << c.name;
        ResetQuitRequest();
        EXPECT_GE(log.Count(qrncore::LogLevel::Info, c.logged), 1) << c.name;
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Update game."), 0) << c.name;
        EXPECT_GE(log.Find(L"Release No Window Beg."), 0) << c.name;
        EXPECT_LT(log.Find(L"Release No Window Beg."), log.Find(L"App Release Beg.")) << c.name;
        ExpectReleasedOnce();
    }
}

TEST_F(ShellRun, ADeviceThatNeedsAResetIsResetAndThePlayGoesOn) {
    int turnsAfterReset = 0;
    onTurn = [&](GameApp&, int turn) {
        if (turn == 2) g_renderSys->SimulateDeviceLoss();
        if (turn == 4) g_renderSys->SimulateDeviceRestored();
        if (turn > 6 && g_renderSys && !g_renderSys->IsDeviceLost()) ++turnsAfterReset;
        if (turn == 10) Inject(qrncore::EPlatformEvent::CloseRequest);
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_GE(log.Count(qrncore::LogLevel::Info, L"RenderFrame. Device reset."), 1);
    EXPECT_EQ(turnsAfterReset, 4);
}

TEST_F(ShellRun, LosingTheWindowQuitsInOrderWithTheProfileSaved) {
    onTurn = [&](GameApp&, int turn) {
        if (turn == 3) {
            g_currentUser.Name = L"Anna";
            g_currentUser.SoundVolume = 0.25f;
            g_soundVolume = 0.5f;
            Inject(qrncore::EPlatformEvent::WindowLost);
        }
    };
    EXPECT_EQ(Run(), 0);
    ExpectReleasedOnce();
    EXPECT_EQ(log.CountProblems(), 0) << qrncore::WideToUtf8(log.ProblemTexts().front());

    g_saveDir = Wide(SaveFolder());
    CUserList saved;
    saved.Load();
    SUserInfo anna;
    ASSERT_GE(saved.FindByName(L"Anna", anna), 0);
    EXPECT_FLOAT_EQ(anna.SoundVolume, 0.25f);
    std::string ini;
    ASSERT_TRUE(qrncore::ReadDiskFile(Wide(SaveFolder() / "game.ini"), ini));
    EXPECT_NE(ini.find("PlayerName=Anna"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SoundVolume=0.500000"), std::string::npos) << ini;
    g_saveDir.clear();
    g_currentUser = SUserInfo();
}

TEST_F(ShellRun, ADisplayCorrectedForTheDesktopBecomesThePlayersMode) {
    int corrected = -1;
    onTurn = [&](GameApp& app, int turn) {
        if (turn != 3) return;
        g_currentUser.Name = L"Anna";
        g_currentUser.Width = 800;
        g_currentUser.Height = 600;
        g_currentUser.FullScreen = 0;
        // The desktop turned to portrait under the full-screen game.
        qrncore::SDesktopInfo portrait;
        portrait.Width = 1080;
        portrait.Height = 1920;
        portrait.WorkArea = {0, 0, 1080, 1920};
        g_windowSys->SetHeadlessDesktop(portrait);
        UpdateDesktopMetrics(0);
        corrected = app.CorrectDisplay();
        EXPECT_GE(log.Find(L"Correct Display setings all"), 0);
        EXPECT_EQ(g_currentUser.Width, g_videoParams.Width);
        EXPECT_EQ(g_currentUser.Height, g_videoParams.Height);
        EXPECT_EQ(g_currentUser.FullScreen, g_videoParams.FullScreen);
        EXPECT_EQ(g_currentUser.Wide, g_videoParams.Wide);
        Inject(qrncore::EPlatformEvent::CloseRequest);
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(corrected, 1);
    // Saved at once with the correction (and again at the end).
    g_saveDir = Wide(SaveFolder());
    CUserList saved;
    saved.Load();
    SUserInfo anna;
    ASSERT_GE(saved.FindByName(L"Anna", anna), 0);
    EXPECT_NE(anna.Width, 800);
    EXPECT_EQ(anna.FullScreen, 1);
    g_saveDir.clear();
    g_currentUser = SUserInfo();
}

}  // namespace
