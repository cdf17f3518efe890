// A clip that plays over the scene: clip mode ends straight back in the
// back, whose level then fades the clip out over its TimeToHide, lets two
// more seconds pass and unloads it. A second such clip in the same visit
// fades from the start again; one still fading gives way to the next clip
// and goes with the episode.
#include <gtest/gtest.h>

#include <memory>

#include "Logic/StoryDoubles.h"
#include "Shell/AppGlobals.h"

using namespace testsupport;

namespace {

class OverlayClip : public StoryFixture {
protected:
    OverlayClip() {
        g_currentUser.EpisodState = logic.Episodes[L"Ep1"].State;
        intro().HideOnLevel = 1;
        intro().TimeToHide = 2.0f;
        episode->SetContext(&context);
    }

    void EnterQuay() {
        ASSERT_TRUE(episode->InitEpisod());
        ASSERT_TRUE(episode->StartEpisod());
        for (int i = 0; i < 50 && episode->Mode != kEpisodBack; ++i) {
            episode->Update(0.1f, nullptr);
            episode->Render();
        }
        ASSERT_EQ(episode->Mode, kEpisodBack);
    }
    // The clip plays and ends; the episode is back in the quay at once.
    void PlayOverQuay() {
        episode->PlayRolik({L"Intro", 0, 0});
        ASSERT_EQ(episode->Mode, kEpisodClip);
        ASSERT_EQ(logic.OverlayClip(), &intro());
        intro().finished = true;
        episode->Update(0.1f, nullptr);
        episode->Render();
        intro().finished = false;
        ASSERT_EQ(episode->Mode, kEpisodBack);
        intro().alphas.clear();
    }
    // The level's own part of that many seconds of frames (0.25 s each):
    // its fade of the clip and its drawing.
    void LevelFrames(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            quay().UpdateLevel(0.25f, nullptr);
            quay().RenderTransition();
        }
    }

    std::unique_ptr<CBaseEpisod> episode = std::make_unique<CBaseEpisod>();
};

TEST_F(OverlayClip, TheLevelFadesItOverTimeToHideAndUnloadsItTwoSecondsLater) {
    EnterQuay();
    PlayOverQuay();
    EXPECT_FALSE(intro().Called(L"UnLoad(3)"));
    const int updates = intro().Count(L"Update");

    // The fade before a clip holds it: not updated, not drawn.
    episode->Mode = kEpisodFadeBeforeClip;
    LevelFrames(1.0f);
    EXPECT_FLOAT_EQ(quay().OverlayClipAlpha, 1.0f);
    EXPECT_TRUE(intro().alphas.empty());
    EXPECT_EQ(intro().Count(L"Update"), updates);
    episode->Mode = kEpisodBack;

    const struct {
        float seconds;
        float alpha;
    } table[] = {{1.0f, 0.5f}, {1.0f, 0.0f}, {2.0f, -1.0f}};
    for (const auto& row : table) {
        LevelFrames(row.seconds);
        EXPECT_FLOAT_EQ(quay().OverlayClipAlpha, row.alpha);
        ASSERT_GE(intro().alphas.size(), 2u);
        EXPECT_FLOAT_EQ(intro().alphas[intro().alphas.size() - 2], row.alpha) << "drawn with the level's alpha";
        EXPECT_EQ(intro().alphas.back(), 1.0f) << "and put back";
        EXPECT_EQ(logic.OverlayClip(), &intro());
    }
    EXPECT_EQ(intro().Count(L"Update"), updates + 16) << "the clip plays on while it fades";
    EXPECT_FALSE(intro().Called(L"UnLoad(3)"));

    LevelFrames(0.25f);
    EXPECT_EQ(logic.OverlayClip(), nullptr);
    EXPECT_TRUE(intro().Called(L"UnLoad(3)"));
    const size_t drawn = intro().alphas.size();
    LevelFrames(1.0f);
    EXPECT_EQ(intro().alphas.size(), drawn);
}

TEST_F(OverlayClip, ASecondClipInTheSameVisitFadesFromTheStart) {
    EnterQuay();
    PlayOverQuay();
    LevelFrames(4.25f);
    ASSERT_EQ(logic.OverlayClip(), nullptr);

    PlayOverQuay();
    LevelFrames(1.0f);
    EXPECT_EQ(logic.OverlayClip(), &intro());
    EXPECT_FLOAT_EQ(quay().OverlayClipAlpha, 0.5f);
}

TEST_F(OverlayClip, OneStillFadingGivesWayToTheNextClipAndGoesWithTheEpisode) {
    EnterQuay();
    PlayOverQuay();
    LevelFrames(1.0f);
    episode->PlayRolik({L"FinalLoop", 0, 0});
    EXPECT_EQ(logic.OverlayClip(), nullptr);
    EXPECT_TRUE(intro().Called(L"StopClip()") && intro().Called(L"UnLoad(3)"));

    finalClip().finished = true;
    for (int i = 0; i < 50 && episode->Mode != kEpisodBack; ++i) {
        episode->Update(0.1f, nullptr);
        episode->Render();
    }
    ASSERT_EQ(episode->Mode, kEpisodBack);
    PlayOverQuay();
    LevelFrames(1.0f);
    ASSERT_EQ(logic.OverlayClip(), &intro());
    episode.reset();
    EXPECT_EQ(logic.OverlayClip(), nullptr);
    EXPECT_EQ(intro().Count(L"UnLoad"), 2);
}

}  // namespace
