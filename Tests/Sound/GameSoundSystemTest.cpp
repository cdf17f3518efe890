// Sounds by name through the headless output: loading lists, the state of a
// sound through play, pause, fades and stop, volumes, pausing everything.

#include <gtest/gtest.h>

#include "QRNCore/Utf.h"
#include "QRNGame/GameSoundSystem.h"
#include "SoundTestFiles.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

using qrncore::LogLevel;
using qrngame::CGameSoundSystem;
using qrngame::SoundEventKind;

namespace {

constexpr int kPlaying = qrngame::SOUND_STATE_PLAYING;
constexpr int kPaused = qrngame::SOUND_STATE_PAUSED;
constexpr int kStopped = qrngame::SOUND_STATE_STOPPED;

// Turns an event kind into the word that History joins and that the limit test compares as text.
// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// kind added later; until then such a kind reads as "?".
const char* KindName(SoundEventKind kind) {
    switch (kind) {
        case SoundEventKind::Start: return "Start";
        case SoundEventKind::FadeIn: return "FadeIn";
        case SoundEventKind::FadeOut: return "FadeOut";
        case SoundEventKind::Stop: return "Stop";
        case SoundEventKind::End: return "End";
        case SoundEventKind::Pause: return "Pause";
        case SoundEventKind::Resume: return "Resume";
    }
    return "?";
}

// Fixture built anew for each test, so no sound, volume or event carries over. The tests move time
// themselves by passing seconds to Update, which lets them place a check just before or just after
// a sound or a fade runs out.
class SoundSystem : public ::testing::Test {
protected:
    void SetUp() override {
        // 0.3 s once; the loops are 0.2 s.
        folder.Write(L"beep.wav", soundtest::MakeWav(600, 2000));
        folder.Write(L"loop.wav", soundtest::MakeWav(400, 2000));
        // Begins with the RIFF mark but holds no usable sound, so the file exists and fails only
        // when it is examined.
        folder.Write(L"broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
        // Seven entries, of which four can be loaded: Gone names a file that is never written, Bad
        // names the broken one and NoFile has no File at all.
        WriteList(L"Sounds.xml",
                  "  <Sound Name='Beep' File='beep.wav' Group='0'/>\n"
                  "  <Sound Name='Amb' File='loop.wav' Group='2' Volume='0.5'/>\n"
                  "  <Sound Name='Music' File='loop.wav' Group='1'/>\n"
                  "  <Sound Name='Wind' File='loop.wav' Group='2' Loop='1'/>\n"
                  "  <Sound Name='Gone' File='missing.wav'/>\n"
                  "  <Sound Name='Bad' File='broken.wav'/>\n"
                  "  <Sound Name='NoFile'/>\n");
        ASSERT_EQ(sound.Init(4), 1);
        // Loading must report 1 although three entries are skipped: a bad entry does not fail the
        // list. The callback counts into loadedCalls for the first test.
        ASSERT_EQ(sound.LoadSounds(folder.WideFile(L"Sounds.xml"), [this] { ++loadedCalls; }), 1);
    }

    void WriteList(const std::wstring& name, const std::string& body) {
        // The Folder attribute points at the temporary folder, so the File attributes can be bare
        // names. The body goes in unescaped, which lets a test write any entries it likes.
        folder.Write(name, "<Sounds Folder='" + qrncore::WideToUtf8(folder.Wide()) + "'>\n" + body +
                               "</Sounds>\n");
    }

    // The events of one sound as "Start FadeOut Stop".
    std::string History(const std::wstring& name) const {
        // Keeps the order of GetEvents and compares names without regard to case. A sound with no
        // events gives an empty string.
        std::string out;
        for (const auto& e : sound.GetEvents()) {
            if (!qrncore::EqualsNoCase(e.name, name)) continue;
            if (!out.empty()) out += ' ';
            out += KindName(e.kind);
        }
        return out;
    }

    // Members are destroyed in reverse order, so the sound system goes first, while the log
    // catcher and the folder with its files still exist.
    testsupport::TempFolder folder;
    testsupport::LogCatcher soundLog{"sound"};
    CGameSoundSystem sound{qrngame::SoundOutput::Headless};
    int loadedCalls = 0;
};

TEST_F(SoundSystem, LoadsTheListSkippingMissingBrokenAndIncompleteEntries) {
    // The callback runs once for each sound loaded, not for each entry: seven entries less three
    // skipped make four calls.
    EXPECT_EQ(loadedCalls, 4);
    EXPECT_EQ(sound.GetSoundCount(), 4u);
    EXPECT_TRUE(sound.HasSound(L"bEEp"));  // names without regard to case
    EXPECT_FALSE(sound.HasSound(L"Gone"));
    EXPECT_FALSE(sound.HasSound(L"Bad"));
    EXPECT_FALSE(sound.HasSound(L"NoFile"));
    EXPECT_EQ(soundLog.Count(LogLevel::Error, L"missing.wav is missing"), 1);
    EXPECT_EQ(soundLog.Count(LogLevel::Error, L"broken.wav is broken"), 1);
    EXPECT_EQ(soundLog.Count(LogLevel::Warning, L"has no Name or no File"), 1);
    EXPECT_FALSE(sound.IsNoSound());  // headless stands for a working output

    // Playing a skipped sound is a no-op, not a crash.
    sound.Play(L"Gone", 0.0f, 1);
    // Two negative checks leave open whether a skipped name counts as stopped or as unknown; it
    // only must not be active.
    EXPECT_NE(sound.GetState(L"Gone"), kPlaying);
    EXPECT_NE(sound.GetState(L"Gone"), kPaused);
}

TEST_F(SoundSystem, MissingOrMalformedListFailsAndAddsNothing) {
    // The Sound element is never closed, so this is not well-formed XML, although beep.wav itself
    // exists. Together with a file that is not there and an empty one, it covers three ways for a
    // list to fail.
    folder.Write(L"Bad.xml", "<Sounds><Sound Name='X' File='beep.wav'></Sounds>");
    folder.Write(L"Empty.xml", "");
    for (const wchar_t* list : {L"Nowhere.xml", L"Bad.xml", L"Empty.xml"}) {
        SCOPED_TRACE(qrncore::WideToUtf8(list));
        int calls = 0;
        EXPECT_EQ(sound.LoadSounds(folder.WideFile(list), [&] { ++calls; }), 0);
        EXPECT_EQ(calls, 0);
        // The error has to contain the list's own file name, and there must be exactly one for
        // each list.
        EXPECT_EQ(soundLog.Count(LogLevel::Error, list), 1);
    }
    EXPECT_EQ(sound.GetSoundCount(), 4u);
}

TEST_F(SoundSystem, ALaterListReplacesASoundOfTheSameName) {
    folder.Write(L"long.wav", soundtest::MakeWav(2000, 2000));  // 1 s
    WriteList(L"More.xml", "<Sound Name='BEEP' File='long.wav'/><Sound Name='Extra' File='beep.wav'/>");
    ASSERT_EQ(sound.LoadSounds(folder.WideFile(L"More.xml")), 1);
    // BEEP takes the place of Beep and only Extra is new, so four sounds become five, not six.
    EXPECT_EQ(sound.GetSoundCount(), 5u);
    sound.Play(L"Beep", 0.0f, 1);
    // Half a second is past the end of the old 0.3 s file but inside the new one; the next 0.6 s
    // bring the total to 1.1 s, past the end of that one too.
    sound.Update(0.5f);
    EXPECT_EQ(sound.GetState(L"Beep"), kPlaying);  // the 1 s file, not the 0.3 s one
    sound.Update(0.6f);
    EXPECT_EQ(sound.GetState(L"Beep"), kStopped);
}

TEST_F(SoundSystem, OnceEndsAfterItsLengthAndPauseHoldsIt) {
    EXPECT_EQ(sound.GetState(L"Beep"), kStopped);
    sound.Play(L"Beep", 0.0f, 1);
    EXPECT_EQ(sound.GetState(L"Beep"), kPlaying);
    sound.Update(0.1f);
    sound.Pause(L"Beep");
    EXPECT_EQ(sound.GetState(L"Beep"), kPaused);
    sound.Update(5.0f);  // time does not run for a paused sound
    EXPECT_EQ(sound.GetState(L"Beep"), kPaused);
    sound.UnPause(L"Beep");
    EXPECT_EQ(sound.GetState(L"Beep"), kPlaying);
    // Only unpaused time counts: 0.1 + 0.15 = 0.25 s is still short of the 0.3 s length, and the
    // next 0.1 s passes it. Had the 5 s pause counted, the sound would have ended here.
    sound.Update(0.15f);
    EXPECT_EQ(sound.GetState(L"Beep"), kPlaying);
    sound.Update(0.1f);
    EXPECT_EQ(sound.GetState(L"Beep"), kStopped);
    // A sound that runs out by itself records End; Stop is kept for one that is stopped.
    EXPECT_EQ(History(L"Beep"), "Start Pause Resume End");
}

TEST_F(SoundSystem, LoopsPlayUntilStoppedIncludingListLoops) {
    sound.PlayLoop(L"Amb", 0.0f, 1);
    sound.Play(L"Wind", 0.0f, 1);  // Loop='1' in the list
    // Thirty steps of 0.05 s make 1.5 s, more than seven lengths of the 0.2 s file, so a sound
    // that did not loop would have ended long before.
    for (int i = 0; i < 30; ++i) sound.Update(0.05f);
    EXPECT_EQ(sound.GetState(L"Amb"), kPlaying);
    EXPECT_EQ(sound.GetState(L"Wind"), kPlaying);
    // A fade time of zero stops the sound at once, without waiting for an Update, and records no
    // FadeOut.
    sound.Stop(L"Wind", 0.0f);
    EXPECT_EQ(sound.GetState(L"Wind"), kStopped);
    EXPECT_EQ(History(L"Wind"), "Start Stop");
}

TEST_F(SoundSystem, FadeOutKeepsTheSoundActiveUntilItEnds) {
    sound.PlayLoop(L"Music", 0.0f, 1);
    sound.Update(0.1f);
    sound.Stop(L"Music", 1.0f);
    EXPECT_EQ(sound.GetState(L"Music"), kPlaying);
    sound.Update(0.5f);
    EXPECT_EQ(sound.GetState(L"Music"), kPlaying);
    EXPECT_NEAR(sound.GetVolume(L"Music"), 0.5f, 1e-4);
    // A longer fade asked for meanwhile does not hold it back.
    sound.Stop(L"Music", 10.0f);
    // The first fade of 1 s still counts: 0.5 + 0.3 = 0.8 s leaves the sound playing, and the last
    // 0.2 s complete it. The second Stop adds no FadeOut to the history either.
    sound.Update(0.3f);
    EXPECT_EQ(sound.GetState(L"Music"), kPlaying);
    sound.Update(0.2f);
    EXPECT_EQ(sound.GetState(L"Music"), kStopped);
    EXPECT_EQ(sound.GetVolume(L"Music"), 0.0f);
    EXPECT_EQ(History(L"Music"), "Start FadeOut Stop");
}

TEST_F(SoundSystem, FadeInRisesFromSilence) {
    sound.PlayLoop(L"Music", 2.0f, 0);
    // The fade starts from zero before any Update. After 1 s of 2 s the volume is 0.5, and the
    // long step after that must end at 1, not beyond it.
    EXPECT_EQ(sound.GetVolume(L"Music"), 0.0f);
    sound.Update(1.0f);
    EXPECT_NEAR(sound.GetVolume(L"Music"), 0.5f, 1e-4);
    sound.Update(5.0f);
    EXPECT_NEAR(sound.GetVolume(L"Music"), 1.0f, 1e-6);
}

TEST_F(SoundSystem, RestartFlagDecidesWhatHappensToAnActiveSound) {
    sound.PlayLoop(L"Music", 0.0f, 0);
    sound.Update(0.1f);
    // With the restart flag at 0 a playing sound is left alone, so the 4 s fade-in is ignored: the
    // volume stays at 1 and no event is recorded.
    sound.PlayLoop(L"Music", 4.0f, 0);  // called every frame: keeps playing
    EXPECT_EQ(History(L"Music"), "Start");
    EXPECT_NEAR(sound.GetVolume(L"Music"), 1.0f, 1e-6);

    sound.Stop(L"Music", 1.0f);
    sound.Update(0.5f);
    sound.PlayLoop(L"Music", 0.0f, 0);  // calls the fade-out off
    // Two seconds are far more than what was left of the 1 s fade-out, so a fade that was still
    // running would have stopped the sound by now.
    sound.Update(2.0f);
    EXPECT_EQ(sound.GetState(L"Music"), kPlaying);
    EXPECT_NEAR(sound.GetVolume(L"Music"), 1.0f, 1e-6);

    sound.Play(L"Beep", 0.0f, 1);
    sound.Update(0.2f);
    sound.Play(L"Beep", 0.0f, 1);  // starts again from the beginning
    // Without the restart, 0.2 + 0.2 = 0.4 s would be past the 0.3 s end; counted from the new
    // start it is only 0.2 s.
    sound.Update(0.2f);
    EXPECT_EQ(sound.GetState(L"Beep"), kPlaying);
    // Calling off a fade-out is recorded as FadeIn, with no second Start, because the sound was
    // never stopped. A real restart, as for Beep, records Stop and then Start.
    EXPECT_EQ(History(L"Music"), "Start FadeOut FadeIn");
    EXPECT_EQ(History(L"Beep"), "Start Stop Start");
}

TEST_F(SoundSystem, HeardVolumeIsListTimesSoundTimesGroupTimesFade) {
    sound.PlayLoop(L"Amb", 0.0f, 1);   // list volume 0.5, group 2
    sound.PlayLoop(L"Music", 0.0f, 1); // group 1
    struct Case {
        int group;
        float groupVolume;
        float soundVolume;
        float amb;
    };
    // The expected value is 0.5 from the list times the two volumes, each held between 0 and 1.
    // The third row gives 0.5 x 0.8 x 0.5 = 0.2; in the sixth the sound volume of 2 counts as 1,
    // which leaves 0.5.
    const Case cases[] = {
        {2, 1.0f, 1.0f, 0.5f},
        {2, 0.5f, 1.0f, 0.25f},
        {2, 0.5f, 0.8f, 0.2f},
        {2, 3.0f, 0.8f, 0.4f},   // clamped to 1
        {2, -1.0f, 0.8f, 0.0f},  // clamped to 0
        {2, 1.0f, 2.0f, 0.5f},
        {0, 0.1f, 1.0f, 0.5f},   // another group leaves it alone
    };
    for (const auto& c : cases) {
        sound.SetGroupVolume(c.group, c.groupVolume);
        sound.SetSoundVolume(L"AMB", c.soundVolume);
        EXPECT_NEAR(sound.GetVolume(L"Amb"), c.amb, 1e-5) << "group " << c.group << " at " << c.groupVolume;
        EXPECT_NEAR(sound.GetVolume(L"Music"), 1.0f, 1e-6);
        // Puts the group back to full so that the next row starts clean; the last row sets group 0
        // and relies on group 2 being at 1. The sound volume needs no reset, since each row sets
        // it.
        sound.SetGroupVolume(c.group, 1.0f);
    }
    // The sound volume is kept across plays.
    sound.SetSoundVolume(L"Amb", 0.4f);
    sound.Stop(L"Amb", 0.0f);
    sound.PlayLoop(L"Amb", 0.0f, 1);
    // List volume 0.5 times the kept 0.4 gives 0.2; a volume reset by the new play would give 0.5.
    EXPECT_NEAR(sound.GetVolume(L"Amb"), 0.2f, 1e-5);
    // A group that does not exist is reported and changes nothing.
    sound.SetGroupVolume(7, 0.0f);
    EXPECT_NEAR(sound.GetVolume(L"Amb"), 0.2f, 1e-5);
    EXPECT_EQ(soundLog.Count(LogLevel::Warning, L"group 7"), 1);
}

TEST_F(SoundSystem, PauseAllHoldsEverythingAndKeepsOwnPauses) {
    sound.PlayLoop(L"Music", 0.0f, 1);
    sound.PlayLoop(L"Amb", 0.0f, 1);
    sound.Pause(L"Amb");
    sound.Stop(L"Music", 1.0f);
    // Brings Music halfway through its 1 s fade-out, so that the pause catches a fade in progress
    // at volume 0.5.
    sound.Update(0.5f);
    sound.Play(L"Beep", 0.0f, 1);

    sound.PauseAll();
    sound.PlayLoop(L"Wind", 0.0f, 1);  // started while everything is paused
    for (const wchar_t* name : {L"Music", L"Amb", L"Beep", L"Wind"}) EXPECT_EQ(sound.GetState(name), kPaused);
    sound.Update(10.0f);  // neither the fade nor the one-shot moves
    EXPECT_EQ(sound.GetState(L"Beep"), kPaused);
    EXPECT_NEAR(sound.GetVolume(L"Music"), 0.5f, 1e-4);

    sound.UnPauseAll();
    EXPECT_EQ(sound.GetState(L"Music"), kPlaying);
    EXPECT_EQ(sound.GetState(L"Beep"), kPlaying);
    EXPECT_EQ(sound.GetState(L"Wind"), kPlaying);
    EXPECT_EQ(sound.GetState(L"Amb"), kPaused);  // paused on its own
    // Finishes both at once: Music has the remaining half second of its fade to go, and Beep has
    // its whole 0.3 s, since no time ran for it while paused.
    sound.Update(0.5f);
    EXPECT_EQ(sound.GetState(L"Music"), kStopped);
    // Amb was already paused when everything was paused, so neither PauseAll nor UnPauseAll adds
    // an event for it. Beep's Pause and Resume come from those two calls.
    EXPECT_EQ(History(L"Amb"), "Start Pause");
    EXPECT_EQ(History(L"Beep"), "Start Pause Resume End");
}

// Fifteen calls under three spellings may leave one warning and no event. The state is asked for
// before the warnings are counted, so that query must not add one either.
TEST_F(SoundSystem, UnknownNameIsReportedOnceAndChangesNothing) {
    for (int i = 0; i < 3; ++i) {
        sound.Play(L"Nope", 0.0f, 1);
        sound.PlayLoop(L"NOPE", 0.0f, 0);
        sound.Stop(L"nope", 1.0f);
        sound.SetSoundVolume(L"Nope", 0.5f);
        sound.Pause(L"Nope");
    }
    EXPECT_EQ(sound.GetState(L"Nope"), qrngame::SOUND_STATE_UNKNOWN);
    EXPECT_EQ(soundLog.Count(LogLevel::Warning, L"Nope"), 1);
    EXPECT_TRUE(sound.GetEvents().empty());
}

TEST_F(SoundSystem, ReleaseStopsAndForgetsEverything) {
    sound.PlayLoop(L"Music", 0.0f, 1);
    sound.Release();
    EXPECT_EQ(sound.GetSoundCount(), 0u);
    EXPECT_EQ(sound.GetState(L"Music"), qrngame::SOUND_STATE_UNKNOWN);
    // The events outlive Release: the sound is gone by name, yet its Stop can still be read.
    EXPECT_EQ(History(L"Music"), "Start Stop");
}

TEST_F(SoundSystem, EventsPastTheLimitDropTheOldestAndKeepTheirOrder) {
    // A start, pauses and resumes in turn, then a start and a stop: three
    // more than the events kept.
    constexpr size_t kLimit = qrnsound::CSoundMixer::kMaxEvents;
    sound.PlayLoop(L"Wind", 0.0f, 1);
    // Pause and resume alternate so that each pass changes the state and records exactly one
    // event. With the start before and the two events of Amb after, that makes kLimit + 3.
    for (size_t i = 0; i < kLimit; ++i) {
        if (i % 2 == 0)
            sound.Pause(L"Wind");
        else
            sound.UnPause(L"Wind");
    }
    sound.PlayLoop(L"Amb", 0.0f, 1);
    sound.Stop(L"Amb", 0.0f);
    const std::vector<qrngame::SoundEvent> events = sound.GetEvents();
    ASSERT_EQ(events.size(), kLimit);
    // The start, the first pause and the first resume went.
    EXPECT_EQ(KindName(events.front().kind), std::string("Pause"));
    EXPECT_EQ(KindName(events[1].kind), std::string("Resume"));
    EXPECT_EQ(events[events.size() - 2].name, L"Amb");
    EXPECT_EQ(KindName(events.back().kind), std::string("Stop"));

    sound.ClearEvents();
    EXPECT_TRUE(sound.GetEvents().empty());
    // Clearing does not end the recording: the next play is the first entry of a fresh history.
    sound.Play(L"Beep", 0.0f, 1);
    EXPECT_EQ(History(L"Beep"), "Start");
}

}  // namespace
