// Which frame a video shows as the frame time goes by: steady and clamped
// frame times, one long step, loops, the end, stopping, pausing and
// freezing, and the player as the only thing that moves a video.
#include "Video/VideoTestSupport.h"

namespace videotest {
namespace {

using qrnvideo::EVideoState;

// count.ogv: 30 frames at 10 a second, each showing its number.
struct SStepCase {
    const char* name;
    // The number of player updates, each of dt seconds.
    int steps;
    float dt;
    // The frame due after steps x dt seconds, rounded down: 7 steps of 0.05 s are 0.35 s, which is
    // frame 3.
    int frame;
};

// Runs one playback for each SStepCase, so a new pattern of frame times needs just another row.
class FrameTimeTest : public VideoTest, public ::testing::WithParamInterface<SStepCase> {};

TEST_P(FrameTimeTest, ShowsTheFrameDueAtTheTimePlayed) {
    const SStepCase& c = GetParam();
    auto video = Open(L"count.ogv");
    video->Play(0.0f);
    Run(c.steps, c.dt);
    EXPECT_EQ(video->GetFrameShown(), c.frame);
    // The counter and the picture are checked apart, because a counter that is right could still
    // go with a picture that lags behind.
    EXPECT_EQ(PictureNumber(*video), c.frame);
    EXPECT_EQ(video->GetState(), EVideoState::Playing);
}

// The times lie at 0, 0.1, 1.483, 0.35 and 2.05 s. All are short of the clip's 3 s, so the state
// is still Playing.
INSTANTIATE_TEST_SUITE_P(Steps, FrameTimeTest,
                         ::testing::Values(SStepCase{"none", 0, 0.0f, 0}, SStepCase{"sixtieth", 6, 1.0f / 60, 1},
                                           SStepCase{"sixtiethMany", 89, 1.0f / 60, 14},
                                           SStepCase{"clamped", 7, 0.05f, 3},
                                           SStepCase{"longStep", 1, 2.05f, 20}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(VideoTest, PlayFromAnOffsetStartsThere) {
    auto video = Open(L"count.ogv");
    // 1.5 s x 10 is frame 15, and Play shows it at once, before any update.
    video->Play(1.5f);
    EXPECT_EQ(video->GetFrameShown(), 15);
    Run(1, 0.1f);
    EXPECT_EQ(PictureNumber(*video), 16);
}

TEST_F(VideoTest, ALoopGoesOnFromTheStartWithoutAGap) {
    auto video = Open(L"count.ogv");
    video->PlayLoop(0.0f);
    Run(59, 0.05f);  // 2.95 s: the last frame
    EXPECT_EQ(PictureNumber(*video), 29);
    Run(1, 0.1f);  // 3.05 s: 0.05 into the second lap
    EXPECT_EQ(video->GetFrameShown(), 0);
    EXPECT_EQ(PictureNumber(*video), 0);
    // From 0.05 s into a lap, 7.2 s more make 7.25 s. Less two laps of 3 s that leaves 1.25 s,
    // which is frame 12, so the remainder must survive the wrap.
    Run(1, 7.2f);  // a long step over two more laps
    EXPECT_EQ(video->GetFrameShown(), 12);
    EXPECT_EQ(PictureNumber(*video), 12);
    EXPECT_EQ(video->GetState(), EVideoState::Playing);
}

TEST_F(VideoTest, AtItsEndAVideoHoldsItsLastPicture) {
    auto video = Open(L"count.ogv");
    video->Play(0.0f);
    // Five seconds of updates for a clip of three: the surplus must not move it past frame 29.
    Run(100, 0.05f);
    EXPECT_EQ(video->GetState(), EVideoState::Finished);
    EXPECT_EQ(video->GetFrameShown(), 29);
    EXPECT_EQ(PictureNumber(*video), 29);
    // Played again, it starts over.
    video->Play(0.0f);
    EXPECT_EQ(PictureNumber(*video), 0);
    EXPECT_EQ(video->GetState(), EVideoState::Playing);
}

TEST_F(VideoTest, StopZeroShowsTheFirstPictureStopOneKeepsTheShownOne) {
    auto video = Open(L"count.ogv");
    EXPECT_EQ(PictureNumber(*video), 0);  // a new video shows its first picture
    video->Play(0.0f);
    Run(25, 0.05f);
    // 25 steps of 0.05 s are 1.25 s, frame 12. The updates that follow must leave this picture
    // alone.
    video->Stop(1);
    EXPECT_EQ(video->GetState(), EVideoState::Stopped);
    Run(10, 0.05f);
    EXPECT_EQ(PictureNumber(*video), 12);
    // The return to the first picture takes effect without an update.
    video->Stop(0);
    EXPECT_EQ(video->GetFrameShown(), 0);
    EXPECT_EQ(PictureNumber(*video), 0);
    Run(10, 0.05f);
    EXPECT_EQ(PictureNumber(*video), 0);
}

TEST_F(VideoTest, PauseHoldsTimeUntilUnPause) {
    auto video = Open(L"count.ogv");
    video->Play(0.0f);
    Run(5, 0.1f);
    video->Pause();
    EXPECT_EQ(video->GetState(), EVideoState::Paused);
    // A whole second passes while paused; if it were counted, the frame after UnPause would be 16
    // and not 6.
    Run(10, 0.1f);
    EXPECT_EQ(video->GetFrameShown(), 5);
    video->UnPause();
    Run(1, 0.1f);
    EXPECT_EQ(video->GetFrameShown(), 6);
}

TEST_F(VideoTest, UnFrozenResumesOnlyWhatTheGameDidNotPause) {
    auto paused = Open(L"count.ogv");
    auto playing = Open(L"count.ogv");
    paused->Play(0.0f);
    playing->Play(0.0f);
    Run(2, 0.1f);
    // This one is paused before the freeze, so the player has to keep the two kinds of standstill
    // apart when it thaws.
    paused->Pause();
    player().Frozen();
    Run(10, 0.1f);
    EXPECT_EQ(playing->GetFrameShown(), 2);
    player().UnFrozen();
    // The playing video goes on from 0.2 s to 0.5 s, frame 5; the second spent frozen is not made
    // up.
    Run(3, 0.1f);
    EXPECT_EQ(playing->GetFrameShown(), 5);
    EXPECT_EQ(paused->GetFrameShown(), 2);
    EXPECT_EQ(paused->GetState(), EVideoState::Paused);
}

TEST_F(VideoTest, UpdatingTheVideoAsWellAsThePlayerDoesNotDoubleItsSpeed) {
    auto video = Open(L"count.ogv");
    video->Play(0.0f);
    // 30 steps of 1/60 s are 0.5 s, frame 5. If the object's own Update moved the clip as well, it
    // would stand near frame 10.
    for (int i = 0; i < 30; ++i) {
        video->Update(1.0f / 60, nullptr);
        player().Update(1.0f / 60);
    }
    EXPECT_EQ(video->GetFrameShown(), 5);
}

TEST_F(VideoTest, AVideoGoneBeforeThePlayerLeavesItsList) {
    {
        // The inner scope destroys the video while the player lives on.
        auto video = Open(L"count.ogv");
        video->Play(0.0f);
        EXPECT_EQ(player().GetClipCount(), 1u);
    }
    EXPECT_EQ(player().GetClipCount(), 0u);
    // Updating once more shows that the player no longer reaches for the clip that is gone.
    Run(3, 0.05f);
}

}  // namespace
}  // namespace videotest
