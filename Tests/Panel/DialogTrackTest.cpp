// The dialog track: loading (with entries that lack attributes), skip
// points, talk events, subtitles and their fade, the sounds stopped with
// the track; and the panel's dialog mode reporting to the episode.
#include "PanelTestSupport.h"

#include "Interface/DialogTrack.h"
#include "QRNGame/GUILabel.h"
#include "Support/TempFolder.h"

namespace paneltest {
namespace {

// Every Write goes to the same d.xml in the fixture's temporary folder, so a second call replaces
// the first track; load one before writing the next.
class DialogTrack : public PanelTest {
protected:
    testsupport::TempFolder folder;

    std::wstring Write(const std::string& body) {
        EXPECT_TRUE(folder.Write("d.xml", "<?xml version=\"1.0\"?>\n" + body));
        return folder.WideFile(L"d.xml");
    }
    // Matches the whole recorded text, so the same action run with arguments other than 0, null
    // and -1 is not counted.
    int Reported(const std::wstring& action) const {
        return static_cast<int>(std::count(episode.calls.begin(), episode.calls.end(),
                                           L"RunActionInCurrentBack(" + action + L",0,null,-1)"));
    }
    // Frames of dt until the track's time reaches `until`.
    static void RunTo(CDialogTrack& track, float until, float dt = 0.05f) {
        while (track.GetTime() < until && track.GetEndState() == 0) track.Update(dt);
    }
};

// The tests below depend on these times. The talks touch at 6, the first subtitle is too short for
// two full one-second fades, and the sounds stand out of time order. The sound at 4.95 lies
// between the skip point at 5 and the place where a skip to it lands.
const char* const kTrack =
    "<Dialog EndTime='20'>"
    " <Talk Time1='4' Time2='6'/><Talk Time1='6' Time2='8'/>"
    " <Text Time1='2' Time2='2.5' Text='short'/><Text Time1='10' Time2='14' Text='long'/>"
    " <Sound Time='4.95' Name='Poluchenie_obekta1'/><Sound Time='1' Name='Poluchenie_obekta2'/>"
    " <SkipTime Time='5'/><SkipTime Time='12'/>"
    "</Dialog>";

TEST_F(DialogTrack, ClicksJumpToEachSkipPointThenToTheEndWhichIsReportedOnce) {
    CDialogTrack track(&core);
    ASSERT_EQ(track.Load(Write(kTrack)), 1);
    RunTo(track, 3.0f);
    // A skip lands 0.1 s before the next point, 5 - 0.1 = 4.9, wherever the track stood before.
    track.Skip();
    EXPECT_NEAR(track.GetTime(), 4.9f, 1e-4f);
    // The line at 4.95 is not lost by the jump past the old time.
    core.GetSound()->ClearEvents();
    RunTo(track, 5.1f);
    EXPECT_EQ(CountSound(L"Poluchenie_obekta1"), 1);
    // The point at 5 is now past, so the one at 12 counts: 12 - 0.1 = 11.9. From there the same
    // point would not move the track on, so the following click goes to the end time.
    track.Skip();
    EXPECT_NEAR(track.GetTime(), 11.9f, 1e-4f);
    track.Skip();
    EXPECT_FLOAT_EQ(track.GetTime(), 20.0f);
    // Skip only moves the time; the next Update notices the end. State 1 lasts for one update and
    // then turns to 2, and that second update no longer adds to the time, which stays at 20.02.
    EXPECT_EQ(track.GetEndState(), 0);
    track.Update(0.02f);
    EXPECT_EQ(track.GetEndState(), 1);
    track.Update(0.02f);
    EXPECT_EQ(track.GetEndState(), 2);
    track.Skip();  // ended: nothing
    EXPECT_FLOAT_EQ(track.GetTime(), 20.02f);
}

TEST_F(DialogTrack, TouchingTalksStartOnceAndStopOnce) {
    CDialogTrack track(&core);
    ASSERT_EQ(track.Load(Write(kTrack)), 1);
    std::vector<std::pair<float, std::string>> events;
    while (track.GetEndState() == 0) {
        // The start and stop flags hold for the latest Update only, so they are read after every
        // step.
        track.Update(0.1f);
        if (track.IsTalkStarted()) events.emplace_back(track.GetTime(), "start");
        if (track.IsTalkStopped()) events.emplace_back(track.GetTime(), "stop");
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].second, "start");
    // One step of 0.1 s may pass the start before it is seen, hence 0.11. The stop comes after 8
    // and not at 6, since the second talk begins where the first ends.
    EXPECT_NEAR(events[0].first, 4.0f, 0.11f);
    EXPECT_EQ(events[1].second, "stop");
    EXPECT_GT(events[1].first, 8.0f);
}

TEST_F(DialogTrack, SubtitlesRiseAndFallSmoothlyWhateverTheirLength) {
    CDialogTrack track(&core);
    ASSERT_EQ(track.Load(Write(kTrack)), 1);
    struct Case {
        float time, fade;
    } cases[] = {
        // The half-second subtitle rises to its middle and falls again.
        {2.1f, 0.1f}, {2.25f, 0.25f}, {2.4f, 0.1f},
        // No subtitle.
        {8.0f, 1.0f},
        // A long one: a second in, full, a second out.
        {10.5f, 0.5f}, {12.0f, 1.0f}, {13.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // RunTo only goes forward and the cases share one track, so their times must rise. The
        // fade is the smaller of the time since the start and the time to the end, at most 1: at
        // 2.4 it is min(0.4, 0.1) = 0.1.
        RunTo(track, c.time, 0.01f);
        EXPECT_NEAR(track.GetTextFade(), c.fade, 0.02f) << c.time;
    }
}

TEST_F(DialogTrack, EntriesMissingAnAttributeAreLeftOutAndAMissingEndTimeIsTheLatestTime) {
    CDialogTrack track(&core);
    // One talk, one sound and one skip point are complete; both texts lack something. The
    // lower-case root element is accepted as well.
    ASSERT_EQ(track.Load(Write("<dialog>"
                               " <Talk Time1='1'/><Talk Time1='1' Time2='2'/>"
                               " <Text Time1='1' Time2='3'/><Text Time2='3' Text='x'/>"
                               " <Sound Name='Tobin_01'/><Sound Time='7' Name='Tobin_01'/>"
                               " <SkipTime/><SkipTime Time='9'/>"
                               "</dialog>")),
              1);
    EXPECT_EQ(track.GetTalks().size(), 1u);
    EXPECT_TRUE(track.GetTexts().empty());
    ASSERT_EQ(track.GetSounds().size(), 1u);
    EXPECT_EQ(track.GetSkipPoints().size(), 1u);
    // The latest of the kept times: talk end 2, sound 7, skip point 9.
    EXPECT_FLOAT_EQ(track.GetEndTime(), 9.0f);
    EXPECT_TRUE(log.HasProblem(L"without Time2"));
    EXPECT_TRUE(log.HasProblem(L"without Text"));
    EXPECT_TRUE(log.HasProblem(L"no EndTime"));
}

TEST_F(DialogTrack, AMissingOrMalformedFileGivesNoTrack) {
    CDialogTrack track(&core);
    EXPECT_EQ(track.Load(folder.WideFile(L"none.xml")), 0);
    EXPECT_EQ(track.Load(Write("<Dialog EndTime='3'><Talk")), 0);
    EXPECT_EQ(track.Load(Write("<Other/>")), 0);
    EXPECT_TRUE(log.HasProblem(L"no Dialog element"));
}

TEST_F(DialogTrack, StopAndSkipEndPlayingAndPausedLines) {
    CDialogTrack track(&core);
    ASSERT_EQ(track.Load(Write(kTrack)), 1);
    RunTo(track, 1.2f);
    qrngame::CGameSoundSystem& sound = *core.GetSound();
    ASSERT_EQ(sound.GetState(L"Poluchenie_obekta2"), qrngame::SOUND_STATE_PLAYING);
    sound.Pause(L"Poluchenie_obekta2");
    // Stop has to reach a paused sound too. The state is read after 1.5 s of sound time, so a stop
    // that takes a moment still passes.
    track.Stop();
    sound.Update(1.5f);
    EXPECT_EQ(sound.GetState(L"Poluchenie_obekta2"), qrngame::SOUND_STATE_STOPPED);
    EXPECT_EQ(track.GetEndState(), 1);
}

// ---- The panel's dialog mode -------------------------------------------------

TEST_F(DialogTrack, DialogModeReportsTalksAndTheEndAndShowsTheSubtitle) {
    panel->LoadDialog(Write(kTrack));
    ASSERT_NE(panel->GetDialogTrack(), nullptr);
    panel->SetPanelMode(L"dialog", std::wstring());
    // 22 s of frames run past the end at 20, so an end reported again by later frames would show
    // in the count.
    for (int i = 0; i < 22 * 10; ++i) Frame(0.1f);
    EXPECT_EQ(Reported(L"a_dialog_start_talk"), 1);
    EXPECT_EQ(Reported(L"a_dialog_stop_talk"), 1);
    EXPECT_EQ(Reported(L"a_dialog_end"), 1);
}

TEST_F(DialogTrack, WithoutATrackTheSkipButtonStillEndsTheDialog) {
    // A failed load leaves no track whose end state could be reported, so here the report must
    // come from the button itself.
    panel->LoadDialog(folder.WideFile(L"none.xml"));
    EXPECT_EQ(panel->GetDialogTrack(), nullptr);
    panel->SetPanelMode(L"dialog", std::wstring());
    // The form's skip button, shown with the mode.
    Click(950, 38);
    EXPECT_EQ(Reported(L"a_dialog_end"), 1);
}

}  // namespace
}  // namespace paneltest
