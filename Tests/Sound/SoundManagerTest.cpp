// The per-scene sound managers on the headless sound system: loops, sounds
// played once and again after a pause, stopping all and restoring, stopping
// one, reset, holding and releasing, and that a manager touches only the
// sounds it started.

#include <gtest/gtest.h>

#include "QRNCore/Utf.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "SoundTestFiles.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

using qrngame::CGameSoundSystem;
using qrngame::SoundEventKind;

namespace {

constexpr int kPlaying = qrngame::SOUND_STATE_PLAYING;
constexpr int kPaused = qrngame::SOUND_STATE_PAUSED;
constexpr int kStopped = qrngame::SOUND_STATE_STOPPED;

// Each test gets its own folder, core and managers. Time moves only in Run, so between two Runs
// the states change through the calls alone.
class SoundManagers : public ::testing::Test {
protected:
    void SetUp() override {
        // Beep: 0.3 s once; Amb: a 0.2 s file played looped by the managers;
        // Wind: looped by its list.
        folder.Write(L"beep.wav", soundtest::MakeWav(600, 2000));
        folder.Write(L"loop.wav", soundtest::MakeWav(400, 2000));
        folder.Write(L"Sounds.xml", "<Sounds Folder='" + qrncore::WideToUtf8(folder.Wide()) +
                                        "'>\n"
                                        "  <Sound Name='Beep' File='beep.wav'/>\n"
                                        "  <Sound Name='Amb' File='loop.wav' Group='2'/>\n"
                                        "  <Sound Name='Wind' File='loop.wav' Group='2' Loop='1'/>\n"
                                        "  <Sound Name='Music' File='loop.wav' Group='1'/>\n"
                                        "</Sounds>\n");
        // Fatal checks: when one fails here, GoogleTest skips the test body, so no test goes on
        // without its sound list.
        ASSERT_NE(sound().Init(4), 0);
        ASSERT_EQ(sound().LoadSounds(folder.WideFile(L"Sounds.xml")), 1);
    }

    CGameSoundSystem& sound() { return *core.GetSound(); }

    // The frame: the sound system, then the managers.
    void Run(float seconds, float dt = 0.05f) {
        // The margin keeps the rounding of the summed steps from adding a frame: Run(0.2f) makes
        // four steps of 0.05 s, not five.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            sound().Update(dt);
            ambient.Update(dt);
            effects.Update();
        }
    }

    // Clock times of one kind of event of one sound.
    std::vector<double> Times(const std::wstring& name, SoundEventKind kind) {
        std::vector<double> times;
        // The events reach back over the whole test, so a count includes starts made before a stop
        // or a pause. Names match in any letter case.
        for (const auto& e : sound().GetEvents())
            if (e.kind == kind && qrncore::EqualsNoCase(e.name, name)) times.push_back(e.time);
        return times;
    }

    testsupport::TempFolder folder;
    testsupport::LogCatcher log{"sound"};
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrngame::CGManagerAmbientSound ambient{&core};
    qrngame::CGManagerSound effects{&core};
};

struct SAmbientCase {
    const char* name;
    int once;
    // Bounds in seconds of the wait between the end of one playing and the next start; they may
    // come in either order.
    float pauseMin, pauseMax;
    int startsIn4s;
    // With a 1 s pause the fourth start falls at 3.9 s and would last until 4.2 s, so Beep still
    // sounds at 4 s.
    bool activeAt4s;
    // Whether the manager still lists the sound after 4 s: one waiting out its pause is silent but
    // kept, one played once without a pause is dropped.
    bool kept;
};

class AmbientPlayTest : public SoundManagers, public ::testing::WithParamInterface<SAmbientCase> {};

TEST_P(AmbientPlayTest, PlaysLoopedOnceOrAgainAfterItsPause) {
    const SAmbientCase& c = GetParam();
    ambient.Play(L"Beep", 0.7f, 0.0f, c.once, c.pauseMin, c.pauseMax);
    Run(4.0f);
    EXPECT_EQ(int(Times(L"Beep", SoundEventKind::Start).size()), c.startsIn4s);
    EXPECT_EQ(sound().GetState(L"Beep") == kPlaying, c.activeAt4s);
    EXPECT_EQ(ambient.GetEntries().size(), c.kept ? 1u : 0u);
    // Each pause lies within its range (one frame of slack for the end).
    const auto ends = Times(L"Beep", SoundEventKind::End);
    const auto starts = Times(L"Beep", SoundEventKind::Start);
    // Pairs the end of each playing with the start after it. A looped sound has a single start, so
    // nothing is compared for it; a last playing that still sounds has no end yet.
    for (size_t i = 0; i + 1 < starts.size() && i < ends.size(); ++i) {
        EXPECT_GE(starts[i + 1] - ends[i], std::min(c.pauseMin, c.pauseMax) - 1e-3);
        EXPECT_LE(starts[i + 1] - ends[i], std::max(c.pauseMin, c.pauseMax) + 0.051);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AmbientPlayTest,
    ::testing::Values(SAmbientCase{"loop", 0, 0.0f, 0.0f, 1, true, true},
                      SAmbientCase{"once", 1, 0.0f, 0.0f, 1, false, false},
                      SAmbientCase{"onceEverySecond", 1, 1.0f, 1.0f, 4, true, true},  // 0, 1.3, 2.6, 3.9
                      SAmbientCase{"onceRangeReversed", 1, 1.5f, 0.5f, 3, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SoundManagers, StopAllThenRestorePlaysAgainWhatWasStopped) {
    ambient.Play(L"Amb", 1.0f, 0.0f, 0, 0.0f, 0.0f);
    ambient.Play(L"Wind", 1.0f, 0.0f, 0, 0.0f, 0.0f);
    ambient.StopAll(0);
    EXPECT_EQ(sound().GetState(L"Amb"), kStopped);
    EXPECT_EQ(sound().GetState(L"Wind"), kStopped);
    // Twenty frames with both sounds stopped: the manager must keep its entries through them, or
    // Restore would have nothing to start.
    Run(1.0f);
    ambient.Restore();
    EXPECT_EQ(sound().GetState(L"Amb"), kPlaying);
    EXPECT_EQ(sound().GetState(L"Wind"), kPlaying);

    ambient.StopAll(1);
    Run(0.5f);
    EXPECT_EQ(sound().GetState(L"Amb"), kPlaying);  // fading over 1.0 s
    Run(0.6f);
    EXPECT_EQ(sound().GetState(L"Amb"), kStopped);
    ambient.Start();
    EXPECT_EQ(sound().GetState(L"Amb"), kPlaying);
    // Only StopAll(1) logged a fade; StopAll(0) stopped Amb at once without one.
    EXPECT_EQ(Times(L"Amb", SoundEventKind::FadeOut).size(), 1u);
}

TEST_F(SoundManagers, StopForgetsOneResetStopsAndForgetsAll) {
    ambient.Play(L"Amb", 1.0f, 0.0f, 0, 0.0f, 0.0f);
    ambient.Play(L"Wind", 1.0f, 0.0f, 0, 0.0f, 0.0f);
    ambient.Play(L"Beep", 1.0f, 0.0f, 1, 5.0f, 5.0f);
    ambient.Stop(L"amb", 0.0f);
    EXPECT_EQ(sound().GetState(L"Amb"), kStopped);
    EXPECT_EQ(sound().GetState(L"Wind"), kPlaying);
    ambient.StopAll(1);
    ambient.Reset();  // at once, even what is fading
    EXPECT_EQ(sound().GetState(L"Wind"), kStopped);
    EXPECT_TRUE(ambient.GetEntries().empty());
    ambient.Restore();
    // Beep's next start would have come by about 5.3 s, 0.3 s of sound and 5 s of pause, so 6 s is
    // long enough to show that Reset dropped the wait as well.
    Run(6.0f);
    EXPECT_EQ(Times(L"Wind", SoundEventKind::Start).size(), 1u);
    EXPECT_EQ(Times(L"Beep", SoundEventKind::Start).size(), 1u);
}

TEST_F(SoundManagers, ActionAHoldsSoundsAndPausesActionBLetsThemGoOn) {
    ambient.Play(L"Amb", 1.0f, 0.0f, 0, 0.0f, 0.0f);
    ambient.Play(L"Beep", 1.0f, 0.0f, 1, 1.0f, 1.0f);
    Run(0.5f);  // Beep ended, waiting 1 s
    ambient.ActionA();
    EXPECT_EQ(sound().GetState(L"Amb"), kPaused);
    // Beep ended at 0.3 s and has waited 0.2 s of its 1 s; the other 0.8 s would run out here if
    // the hold did not stop the wait.
    Run(3.0f);
    EXPECT_EQ(Times(L"Beep", SoundEventKind::Start).size(), 1u);
    ambient.ActionB();
    EXPECT_EQ(sound().GetState(L"Amb"), kPlaying);
    Run(1.0f);
    EXPECT_EQ(Times(L"Beep", SoundEventKind::Start).size(), 2u);
}

TEST_F(SoundManagers, AManagerTouchesOnlyTheSoundsItStarted) {
    sound().PlayLoop(L"Music", 0.0f, 1);
    ambient.Play(L"Amb", 1.0f, 0.0f, 0, 0.0f, 0.0f);
    effects.Play(L"Wind", 1.0f, 0.0f, 0);
    ambient.ActionA();
    effects.Pause();
    // Music was started on the sound system itself, so neither manager may pause it. No frame has
    // run yet, so the pauses must take hold within the calls.
    EXPECT_EQ(sound().GetState(L"Music"), kPlaying);
    EXPECT_EQ(sound().GetState(L"Wind"), kPaused);
    ambient.StopAll(0);
    effects.StopAll(0.0f);
    ambient.Reset();
    effects.Reset();
    EXPECT_EQ(sound().GetState(L"Music"), kPlaying);
    EXPECT_EQ(sound().GetState(L"Amb"), kStopped);
    EXPECT_EQ(sound().GetState(L"Wind"), kStopped);
}

TEST_F(SoundManagers, ARandomGroupCallPlaysOnceAndStartsOverInsteadOfLooping) {
    // A random ambience group fires its sound through the sound manager
    // with the restart flag set.
    effects.Play(L"Beep", 0.5f, 0.0f, 1);
    Run(0.2f);
    effects.Play(L"Beep", 0.5f, 0.0f, 1);  // fired again while it still sounds
    Run(0.5f);
    EXPECT_EQ(sound().GetState(L"Beep"), kStopped);
    EXPECT_TRUE(effects.GetSounds().empty());  // forgotten once ended
    // The second call comes at 0.2 s, before the 0.3 s file is over: it starts Beep anew, and the
    // playing it cuts off logs no End. The new one ends at about 0.5 s, within the second Run.
    EXPECT_EQ(Times(L"Beep", SoundEventKind::Start).size(), 2u);
    EXPECT_EQ(Times(L"Beep", SoundEventKind::End).size(), 1u);
}

TEST_F(SoundManagers, TheSoundKindPausesResumesStopsAndStartEndsAPause) {
    effects.Play(L"Amb", 0.8f, 0.0f, 0);
    effects.Play(L"Wind", 1.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(sound().GetVolume(L"Amb"), 0.8f);
    effects.Pause();
    effects.Play(L"Beep", 1.0f, 0.0f, 0);  // started while paused: held too
    EXPECT_EQ(sound().GetState(L"Beep"), kPaused);
    effects.Start();
    EXPECT_EQ(sound().GetState(L"Amb"), kPlaying);
    EXPECT_EQ(sound().GetState(L"Beep"), kPlaying);
    // Here the argument is the fade in seconds, unlike the ambient manager's 0 or 1: Wind still
    // sounds after 0.3 s and is silent after 0.6 s.
    effects.StopAll(0.5f);
    Run(0.3f);
    EXPECT_EQ(sound().GetState(L"Wind"), kPlaying);
    Run(0.3f);
    EXPECT_EQ(sound().GetState(L"Wind"), kStopped);
    // The ambient manager keeps its entries through StopAll for Restore; this one has none left
    // once the fade is over.
    EXPECT_TRUE(effects.GetSounds().empty());
}

}  // namespace
