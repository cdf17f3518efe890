// The profile record: defaults, Clear and the inventory counters.
#include <gtest/gtest.h>

#include "Save/UserInfo.h"
#include "SaveTestSupport.h"

// Runs Clear on a copy of a fully populated profile and sorts the fields into two groups: those
// that must still match the original, and the rest, which must match a default-constructed record.
// A second test takes the counter list through adding, updating, lookup and removal, where each
// step builds on the entries left by the one before.
TEST(UserInfo, ClearResetsProgressAndKeepsWhatOutlivesAGame) {
    const SUserInfo populated = MakePopulatedProfile();
    SUserInfo p = populated;
    p.Clear();
    // Default-constructed with no Clear call, so reset fields must return to exactly their
    // construction values.
    const SUserInfo fresh;
    // Kept.
    EXPECT_EQ(p.Name, populated.Name);
    EXPECT_EQ(p.SoundVolume, populated.SoundVolume);
    EXPECT_EQ(p.EffectVolume, populated.EffectVolume);
    EXPECT_EQ(p.MusikVolume, populated.MusikVolume);
    EXPECT_EQ(p.UseWindowsCursor, populated.UseWindowsCursor);
    EXPECT_EQ(p.Width, populated.Width);
    EXPECT_EQ(p.Height, populated.Height);
    EXPECT_EQ(p.Wide, populated.Wide);
    EXPECT_EQ(p.FullScreen, populated.FullScreen);
    EXPECT_EQ(p.Difficulty, populated.Difficulty);
    EXPECT_EQ(p.TutorialHints, populated.TutorialHints);
    EXPECT_EQ(p.MapHintStage, populated.MapHintStage);
    EXPECT_EQ(p.MapShowLocations, populated.MapShowLocations);
    EXPECT_EQ(p.MapShowFlashka, populated.MapShowFlashka);
    EXPECT_EQ(p.GameCompleted, populated.GameCompleted);
    EXPECT_EQ(p.BonusUnlockCount, populated.BonusUnlockCount);
    EXPECT_EQ(p.Back18ClipFlag, populated.Back18ClipFlag);
    EXPECT_EQ(p.EpisodState.Name, populated.EpisodState.Name);
    // Reset: with the kept fields put back, the record equals a cleared fresh one.
    SUserInfo expected = fresh;
    // Copying the kept fields from p cancels them out of the comparison below, leaving the reset
    // fields to decide it.
    expected.Name = p.Name;
    expected.SoundVolume = p.SoundVolume;
    expected.EffectVolume = p.EffectVolume;
    expected.MusikVolume = p.MusikVolume;
    expected.UseWindowsCursor = p.UseWindowsCursor;
    expected.Width = p.Width;
    expected.Height = p.Height;
    expected.Wide = p.Wide;
    expected.FullScreen = p.FullScreen;
    expected.Difficulty = p.Difficulty;
    expected.TutorialHints = p.TutorialHints;
    expected.MapHintStage = p.MapHintStage;
    expected.MapShowLocations = p.MapShowLocations;
    expected.MapShowFlashka = p.MapShowFlashka;
    expected.GameCompleted = p.GameCompleted;
    expected.BonusUnlockCount = p.BonusUnlockCount;
    expected.Back18ClipFlag = p.Back18ClipFlag;
    expected.EpisodState = p.EpisodState;  // checked by the episode state's own tests
    EXPECT_EQ(p, expected);
    // Literal values, because the comparison with a fresh record would still pass if both defaults
    // changed together.
    EXPECT_EQ(p.MusicTrack, -1);
    EXPECT_EQ(p.MusicRestartTimer, -1.0f);
}

TEST(UserInfo, Counters) {
    SUserInfo p;
    EXPECT_TRUE(p.SetCounter(L"Key", 1));
    EXPECT_TRUE(p.SetCounter(L"Coin", 2));
    EXPECT_TRUE(p.SetCounter(L"Key", 5));  // updated in place
    // Vector equality is order-sensitive: Key goes from 1 to 5 yet stays ahead of Coin.
    EXPECT_EQ(p.Counters, (std::vector<SUserCounter>{{L"Key", 5}, {L"Coin", 2}}));
    EXPECT_TRUE(p.HasCounter(L"Coin"));
    // Lookup is case-sensitive.
    EXPECT_FALSE(p.HasCounter(L"coin"));
    // Pushed directly because SetCounter would update the existing Key instead of adding a
    // duplicate.
    p.Counters.push_back({L"Key", 9});
    EXPECT_TRUE(p.RemoveCounter(L"Key"));  // both removed
    EXPECT_EQ(p.Counters, (std::vector<SUserCounter>{{L"Coin", 2}}));
    EXPECT_FALSE(p.RemoveCounter(L"Lamp"));
    EXPECT_EQ(p.Counters.size(), 1u);
}
