// A video's own sound track: silent unless asked for, then delivered as
// the video's time advances at its volume x the default channel's.
#include "Video/VideoTestSupport.h"

namespace videotest {
namespace {

// tone.ogv: 2 s of pictures and a 440 Hz tone at half amplitude.
TEST_F(VideoTest, ANewVideoIsSilent) {
    auto video = Open(L"tone.ogv");
    EXPECT_EQ(video->GetVolume(), 0.0f);
    video->PlayLoop(0.0f);
    Run(30, 1.0f / 60);
    EXPECT_EQ(voice().SecondsDelivered(), 0.0);
}

TEST_F(VideoTest, TheTrackIsDeliveredForTheTimePlayedAtVolumeTimesChannel) {
    auto video = Open(L"tone.ogv");
    player().SetVolume(0, 0.8f);
    player().SetVolume(1, 0.1f);  // not the default channel
    video->SetVolume(0.5f);
    video->Play(0.0f);
    Run(30, 1.0f / 60);
    EXPECT_NEAR(voice().SecondsDelivered(), 0.5, 2.0 / voice().Rate());
    EXPECT_NEAR(voice().Peak(), 0.5f * 0.5f * 0.8f, 0.03f);
    player().SetDefaultVolumeIndex(1);
    voice().ResetCounters();
    Run(6, 1.0f / 60);
    EXPECT_NEAR(voice().SecondsDelivered(), 0.1, 2.0 / voice().Rate());
    EXPECT_NEAR(voice().Peak(), 0.5f * 0.5f * 0.1f, 0.01f);
}

TEST_F(VideoTest, NoTrackPauseAndFreezeDeliverNothing) {
    auto mute = Open(L"count.ogv");
    mute->SetVolume(1.0f);
    mute->Play(0.0f);
    Run(10, 0.05f);
    EXPECT_EQ(voice().SecondsDelivered(), 0.0);

    auto video = Open(L"tone.ogv");
    video->SetVolume(1.0f);
    video->Play(0.0f);
    video->Pause();
    Run(10, 0.05f);
    EXPECT_EQ(voice().SecondsDelivered(), 0.0);
    video->UnPause();
    player().Frozen();
    Run(10, 0.05f);
    EXPECT_EQ(voice().SecondsDelivered(), 0.0);
    EXPECT_TRUE(voice().IsPaused());
    player().UnFrozen();
    Run(2, 0.05f);
    EXPECT_NEAR(voice().SecondsDelivered(), 0.1, 2.0 / voice().Rate());
}

}  // namespace
}  // namespace videotest
