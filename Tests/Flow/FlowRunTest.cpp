// The whole program run in-process with a headless core: the loading screen
// shows its logos and fills its bar while the game loads, the mouse cursor
// is loaded, and the loading order's failures and a close during loading
// end the run as they should.
#include "FlowRunSupport.h"

#include "Interface/Windows.h"
#include "QRNCore/RenderSystem.h"

using flowtest::FlowRun;

TEST_F(FlowRun, TheLoadingScreenShowsTheLogosAndFillsTheBarWhileTheGameLoads) {
    // Short logos (0.4 s each; a loading step hands them at most 0.1 s), so
    // that the bar shows while the game still loads.
    testsupport::TempFolder data;
    const fs::path root = CopyDemo(data);
    {
        std::ifstream in(root / "DataLoc" / "config.xml");
        std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = config.find("<Logo ");
        ASSERT_NE(at, std::string::npos);
        config.replace(at, config.find("/>", at) + 2 - at, R"(<Logo TimePlus="0.1" TimeVisible="0.2" TimeMinus="0.1"/>)");
        std::ofstream(root / "DataLoc" / "config.xml") << config;
    }
    std::vector<float> progress;
    bool logoShownFirst = false;
    bool logoDoneWhileLoading = false;
    int cursors = 0;
    std::vector<std::wstring> soundsStarted;
    onLoadStep = [&](int step) {
        if (!g_loadProgress) return;
        if (step == 1) logoShownFirst = !g_loadProgress->IsLogoDone();
        progress.push_back(g_loadProgress->GetProgress());
        logoDoneWhileLoading = g_loadProgress->IsLogoDone();
        if (g_mouseCursor) cursors = g_mouseCursor->GetCursorCount();
    };
    onTurn = [&](GameApp&, int turn) {
        if (turn != 1) return;
        for (const auto& e : g_soundSys->GetEvents())
            if (e.kind == qrngame::SoundEventKind::Start) soundsStarted.push_back(e.name);
    };
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(log.CountProblems(), 0) << qrncore::WideToUtf8(log.ProblemTexts().front());
    const int order[] = {log.Find(L"Init Load Progress. OK."), log.Find(L"Game init [OK]."), log.Find(L"LoadSound OK"),
                         log.Find(L"LoadSteps OK"), log.Find(L"LoadLevels OK"), log.Find(L"LoadHogPredmets OK"),
                         log.Find(L"LoadInterface OK"), log.Find(L"LoadEpisodes OK"),
                         log.Find(L"StartGame OK"),
                         log.Find(L"Start game [OK].")};
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_GE(order[i], 0) << i;
        if (i > 0) {
            EXPECT_LT(order[i - 1], order[i]) << i;
        }
    }
    EXPECT_EQ(cursors, 5) << "the demo's cursor list is loaded";
    EXPECT_TRUE(logoShownFirst);
    EXPECT_TRUE(logoDoneWhileLoading);
    // Forty-odd steps of a quarter second outlast the two logos (3 s each):
    // the bar then rises, and stands at full once loading finished.
    ASSERT_GT(progress.size(), 30u);
    EXPECT_GT(progress[progress.size() - 2], progress[1]);
    EXPECT_FLOAT_EQ(progress.back(), 101.0f);
    EXPECT_TRUE(std::find(soundsStarted.begin(), soundsStarted.end(), L"Loading") != soundsStarted.end());
    // The step times are kept for the next run's bar: four bytes a step.
    const auto timings = SaveFolder() / "progressInfo";
    ASSERT_TRUE(fs::is_regular_file(timings));
    EXPECT_GT(fs::file_size(timings), 4u * 30u);
    EXPECT_EQ(fs::file_size(timings) % 4, 0u);
    ExpectReleased();
}

TEST_F(FlowRun, ClosingTheWindowWhileLoadingEndsTheRunWithoutALoaderError) {
    onLoadStep = [](int step) {
        if (step == 6) Close();
    };
    bool looped = false;
    onTurn = [&](GameApp&, int) { looped = true; };
    EXPECT_EQ(Run(), 0) << "the player's own end is no failure";
    EXPECT_FALSE(looped);
    EXPECT_LT(log.Find(L"StartGame OK"), 0);
    for (const wchar_t* failure : {L"Load sound !!!", L"Load interface !!!", L"Load particles info"})
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, failure), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Start game."), 1);
    ExpectReleased();
}

TEST_F(FlowRun, ClosingTheWindowWhileTheScenesLoadStopsThemWithoutALog) {
    // The first step after "LoadSteps OK" is the slot's; the second is the
    // scene loader's own, after its first scene. The close is seen by the
    // step after it, still among the demo's three scenes.
    int afterSteps = 0;
    onLoadStep = [&](int) {
        if (log.Find(L"LoadSteps OK") >= 0 && ++afterSteps == 2) Close();
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_GE(afterSteps, 2);
    EXPECT_LE(afterSteps, 4);
    EXPECT_LT(log.Find(L"LoadLevels OK"), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"load levels !!!"), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load level"), 0) << testing::PrintToString(log.ProblemTexts());
    ExpectReleased();
}

TEST_F(FlowRun, AClosePumpedByTheLastLoadingStepStillQuitsInOrder) {
    // Every step remembers how many there were; the second run closes the
    // window during the last one, after the loading screen was finished.
    EXPECT_EQ(Run(), 0);
    const int steps = loadSteps;
    loadSteps = 0;
    log.Clear();
    onLoadStep = [steps](int step) {
        if (step == steps - 1) Close();
    };
    int turns = 0;
    onTurn = [&](GameApp&, int) { ++turns; };
    EXPECT_EQ(Run(100), 0);
    EXPECT_GE(log.Find(L"StartGame OK"), 0) << "the step that pumped the close still let loading end";
    EXPECT_LT(turns, 10) << "the loading screen must not wait for ever";
    EXPECT_GE(log.Find(L"Release No Window Beg."), 0);
    EXPECT_EQ(log.CountProblems(), 0) << qrncore::WideToUtf8(log.ProblemTexts().front());
    ExpectReleased();
}

TEST_F(FlowRun, AFailingRequiredLoaderStopsTheStartAndAnOptionalOneDoesNot) {
    struct Case {
        const char* removed;
        bool starts;
    } cases[] = {
        {"DataLoc/Sounds/Sounds.xml", false},
        {"DataLoc/SoundsCE/Sounds.xml", true},
        {"Data/Cursors/Cursors.xml", false},
        {"Data/Particles/Emiters.xml", false},
        {"Data/Regions/FormRegion.xml", false},
        {"Data/Level/Back_1.xml", false},
        {"Data/Interface/GPDialogs.xml", true},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder data;
        const fs::path root = CopyDemo(data);
        fs::remove(root / c.removed);
        log.Clear();
        loadSteps = 0;
        const int status = Run();
        EXPECT_EQ(status == 0, c.starts) << c.removed;
        EXPECT_EQ(log.Find(L"StartGame OK") >= 0, c.starts) << c.removed;
        ExpectReleased();
        if (std::string(c.removed).find("Sounds") != std::string::npos) {
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load games sound."), 1) << c.removed;
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load sound !!!"), c.starts ? 0 : 1) << c.removed;
            // Nothing after a failed loader runs.
            EXPECT_EQ(log.Find(L"LoadParticleInfo OK") >= 0, c.starts) << c.removed;
        } else if (std::string(c.removed).find("FormRegion") != std::string::npos) {
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load form for regions"), 1);
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"load regions !!!"), 1);
        } else if (std::string(c.removed).find("Back_1") != std::string::npos) {
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load level Back_1.xml"), 1);
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"load levels !!!"), 1);
        } else if (std::string(c.removed).find("GPDialogs") != std::string::npos) {
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"No load dialog for gamepanel personages."), 1);
        } else if (std::string(c.removed).find("Emiters") != std::string::npos) {
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load particle emiter info from file"), 1);
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load particles info"), 1);
        } else {
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load info for mouse cursor."), 1);
            EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"init mouse cursor."), 1);
            EXPECT_EQ(loadSteps, 0) << "start-up stopped before loading";
        }
    }
}

