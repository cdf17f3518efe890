// The loading screen: logos first, then the start screen with the bar paced
// by the tracker; its states with and without a logo, the abort flag, the
// "Loading" sound and the timing file written at the end.
#include "LoadingTestSupport.h"
#include "Shell/LoadProgress.h"
#include "Shell/Logo.h"
#include "Shell/ProgressTracker.h"

#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/ModelCache.h"
#include "QRNGame/StaticObject3D.h"
#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"

#include <gtest/gtest.h>

using loadingtest::HeadlessCore;
using loadingtest::LogCatcher;
using loadingtest::ReadFloats;
using loadingtest::SourceRoot;
using loadingtest::TempFolder;
using loadingtest::WriteBytes;
using loadingtest::WriteTga;

namespace {

struct ScreenFixture : ::testing::Test {
    TempFolder root;  // the program folder: DataLoc\Logo, DataLoc\Sounds
    TempFolder save;
    std::unique_ptr<HeadlessCore> headless;

    // One logo picture of three seconds (0.5 in, 2.0 shown, 0.5 out).
    void SetUp() override {
        ConfigApp.Clear();
        ConfigApp.LogoTimePlus = 0.5f;
        ConfigApp.LogoTimeVisible = 2.0f;
        ConfigApp.LogoTimeMinus = 0.5f;
        g_saveDir = save.Wide();
        g_workDir = root.Wide();
        std::filesystem::create_directories(root.NativeFile("DataLoc/Logo"));
    }
    void TearDown() override {
        g_saveDir.clear();
        g_workDir.clear();
    }

    // The core, with the demo's start-screen models reachable by bare name.
    qrngame::CGameCore& Core(bool renderSetings = true, bool startScreen = true) {
        headless.reset();
        qrngame::ClearModelCache();  // a file parsed by an earlier test is not ours
        headless = std::make_unique<HeadlessCore>(renderSetings);
        qrnfile::CFileSystem& files = *headless->core.GetFileSystem();
        EXPECT_TRUE(files.InsertPack(root.Wide()));
        if (startScreen) files.InsertPath(SourceRoot() + L"/Demo/Data/Models", qrnfile::PATH_MODELS);
        return headless->core;
    }
    void Advance(double seconds) { headless->core.AdvanceTime(seconds); }
    // A sixteenth of a second: exact in binary, and below the screen's
    // largest time step.
    static constexpr double kTick = 0.0625;

    float MaskScale(const CLoadProgress& screen) const {
        return screen.GetStartScreenObject(CLoadProgress::kBarMask)->GetScale().x;
    }
    // A step inside a frame of the game flow's own.
    int StepInFrame(CLoadProgress& screen) {
        headless->render.Begin();
        const int result = screen.Step(1);
        headless->render.End();
        return result;
    }
};

}  // namespace

TEST_F(ScreenFixture, LogosComeFirstThenTheBarFillsFromWhereTheyEnded) {
    WriteTga(root.NativeFile("DataLoc/Logo/Logo001.tga"), 16, 8);
    CLoadProgress screen(&Core());
    ASSERT_EQ(screen.Init(), 1);
    ASSERT_NE(screen.GetLogo(), nullptr);
    for (int i = 0; i < CLoadProgress::kObjectCount; ++i) EXPECT_NE(screen.GetStartScreenObject(i), nullptr);

    int steps = 0;
    while (!screen.IsLogoDone() && steps < 100) {
        Advance(kTick);
        ASSERT_EQ(screen.Step(0), 1);
        ++steps;
        EXPECT_EQ(screen.GetState(), 0);
        if (!screen.IsLogoDone()) {
            // Only the logo is drawn while it runs, in a frame of its own.
            const auto& record = headless->render.GetDrawRecord();
            ASSERT_EQ(record.size(), 1u);
            EXPECT_EQ(record[0].renderSetingName, L"MT_TEXTURE_ALPHA_LOGO");
        }
    }
    EXPECT_EQ(steps, 48);  // three seconds
    // Three seconds into loading the curve stands at 1 - 1/(3/5 + 1).
    EXPECT_NEAR(screen.GetProgressAtLogoEnd(), 37.5f, 0.01f);

    float lastScale = 1.0f;
    for (int i = 0; i < 4; ++i) {
        Advance(kTick);
        ASSERT_EQ(screen.Step(0), 1);
        const float scale = MaskScale(screen);
        EXPECT_FLOAT_EQ(scale, CLoadProgress::BarMaskScale(screen.GetProgress(), screen.GetProgressAtLogoEnd()));
        EXPECT_LT(scale, lastScale);
        EXPECT_GT(scale, 0.0f);
        lastScale = scale;
        EXPECT_EQ(screen.GetState(), 0);
    }

    screen.Finish();
    EXPECT_EQ(screen.GetTracker(), nullptr);
    EXPECT_FLOAT_EQ(screen.GetProgress(), 101.0f);
    EXPECT_EQ(ReadFloats(save.NativeFile("progressInfo")).size(), 52u);  // one time per step
    Advance(kTick);
    ASSERT_EQ(StepInFrame(screen), 1);
    EXPECT_TRUE(screen.IsFull());
    EXPECT_FLOAT_EQ(MaskScale(screen), 0.0f);
    EXPECT_EQ(screen.GetState(), 1);
}

TEST_F(ScreenFixture, LoadingFasterThanTheLogosEndsInStateTwo) {
    WriteTga(root.NativeFile("DataLoc/Logo/Logo001.tga"), 16, 8);
    CLoadProgress screen(&Core());
    ASSERT_EQ(screen.Init(), 1);
    Advance(kTick);
    screen.Step(0);
    screen.Finish();

    int frames = 0;
    while (!screen.IsLogoDone() && frames < 100) {
        // The loading state's update polls without time; only its render
        // moves the logos on.
        const float alpha = screen.GetLogo()->GetAlpha();
        screen.PollLogo();
        EXPECT_FLOAT_EQ(screen.GetLogo()->GetAlpha(), alpha);
        Advance(kTick);
        ASSERT_EQ(StepInFrame(screen), 1);
        ++frames;
    }
    EXPECT_EQ(frames, 47);
    EXPECT_FLOAT_EQ(screen.GetProgressAtLogoEnd(), 100.0f);  // never beyond
    EXPECT_EQ(screen.GetState(), 0);
    StepInFrame(screen);
    EXPECT_EQ(screen.GetState(), 2);
}

TEST_F(ScreenFixture, WithoutALogoTheScreenStillFinishes) {
    struct Case {
        const char* what;
        bool renderSetings;  // without it there is no logo object at all
    };
    for (const Case& c : {Case{"no logo object", false}, Case{"no logo picture", true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(save.NativeFile("progressInfo"));  // the bar follows the curve
        LogCatcher log;
        CLoadProgress screen(&Core(c.renderSetings));
        ASSERT_EQ(screen.Init(), 1);
        EXPECT_EQ(screen.GetLogo() == nullptr, !c.renderSetings);
        Advance(kTick);
        ASSERT_EQ(screen.Step(0), 1);
        EXPECT_TRUE(screen.IsLogoDone());
        EXPECT_LT(screen.GetProgressAtLogoEnd(), 100.0f);
        screen.Finish();
        Advance(kTick);
        StepInFrame(screen);
        StepInFrame(screen);
        EXPECT_EQ(screen.GetState(), 1);
        EXPECT_FLOAT_EQ(MaskScale(screen), 0.0f);
    }
}

TEST_F(ScreenFixture, AStepTurnedAwayByTheTrackerLeavesItsTimeToTheLogo) {
    WriteTga(root.NativeFile("DataLoc/Logo/Logo001.tga"), 16, 8);
    CLoadProgress screen(&Core());
    ASSERT_EQ(screen.Init(), 1);
    for (int i = 0; i < 7; ++i) {
        Advance(kTick);
        screen.Step(0);
    }
    EXPECT_EQ(screen.GetLogo()->GetState(), 1);
    Advance(0.0078125);  // within 0.01 s: nothing is drawn
    ASSERT_EQ(screen.Step(0), 1);
    Advance(kTick - 0.0078125);
    screen.Step(0);
    // Half a second in all: faded in.
    EXPECT_EQ(screen.GetLogo()->GetState(), 0);
}

TEST_F(ScreenFixture, ACloseRequestOrTheEndOfTheApplicationStopsLoading) {
    {
        CLoadProgress screen(&Core());
        ASSERT_EQ(screen.Init(), 1);
        Advance(kTick);
        EXPECT_EQ(screen.Step(0), 1);
        screen.SetAbort();
        EXPECT_EQ(screen.Step(0), 0);
        EXPECT_EQ(screen.Step(1), 0);
    }
    // The end arriving while a step pumps: that step still draws and says go
    // on; the next one stops.
    CLoadProgress screen(&Core());
    ASSERT_EQ(screen.Init(), 1);
    headless->core.GetWindow()->PostQuit();
    Advance(kTick);
    EXPECT_EQ(screen.Step(0), 1);
    EXPECT_TRUE(screen.IsAbort());
    EXPECT_EQ(screen.Step(0), 0);
}

TEST_F(ScreenFixture, AMissingStartScreenModelFailsInit) {
    LogCatcher log;
    CLoadProgress screen(&Core(true, false));
    EXPECT_EQ(screen.Init(), 0);
    EXPECT_EQ(log.Count(L"Load objects load progress. Object = startscreen_back"), 1);
}

TEST_F(ScreenFixture, TheLoadingSoundLoopStartsOnceAtTheStepAfterTheRequest) {
    // A tenth of a second of silence, 8 kHz mono 16-bit.
    std::string wav = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>(v >> (8 * i))); };
    u32(36 + 1600);
    wav += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    wav += "data";
    u32(1600);
    wav.append(1600, '\0');
    WriteBytes(root.NativeFile("DataLoc/Sounds/loading.wav"), wav);
    WriteBytes(root.NativeFile("DataLoc/Sounds/Sounds.xml"),
               "<Sounds Folder=\"DataLoc\\Sounds\"><Sound Name=\"Loading\" File=\"loading.wav\"/></Sounds>");

    LogCatcher log;
    qrngame::CGameCore& core = Core(false);  // no logo: the start screen shows at once
    qrngame::CGameSoundSystem& sound = *core.GetSound();
    sound.Init(4);
    ASSERT_NE(sound.LoadSounds(L"DataLoc\\Sounds\\Sounds.xml"), 0);
    CLoadProgress screen(&core);
    ASSERT_EQ(screen.Init(), 1);
    screen.SetStartSound();
    for (int i = 0; i < 3; ++i) {
        Advance(kTick);
        screen.Step(0);
    }
    int starts = 0;
    for (const auto& event : sound.GetEvents()) {
        if (event.kind != qrngame::SoundEventKind::Start) continue;
        ++starts;
        EXPECT_EQ(event.name, L"Loading");
        EXPECT_FLOAT_EQ(event.seconds, 4.0f);
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(sound.GetState(L"Loading"), qrngame::SOUND_STATE_PLAYING);
}
