// The memory game of the loft, played by clicks: pairs found by the partner
// table complete it once; the choice rules while a pair is tested; how
// long a turn and a match's glow last; the highlight's glow; the skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/ScriptFixture.h"
#include "Solvers/Memory.h"
#include "Scripts/Toggle/Level_15_MG_14.h"

namespace {

using Memory = CLevel_15_MG_14;

class MemoryPairs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Load(scripttest::MemoryScene()));
        game = dynamic_cast<Memory*>(harness.Scene());
        ASSERT_NE(game, nullptr);
    }
    void ClickChip(int index) {
        const qrnmath::Vec3f at = scripttest::MemoryChipAt(index);
        harness.Click(at.x, at.z);
    }
    int Runs(const std::wstring& name) const {
        return static_cast<int>(std::count_if(harness.actions.begin(), harness.actions.end(),
                                              [&](const scripttest::SActionRun& run) { return run.name == name; }));
    }
    int SoundCount(const std::wstring& name) const {
        const auto sounds = harness.Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    float IndicatorZ() const {
        return dynamic_cast<qrngame::CBaseGeometryObject*>(harness.Scene()->GetObjectByName(L"A_Indikator"))
            ->GetPosition3D()
            .z;
    }

    scripttest::CScriptHarness harness;
    Memory* game = nullptr;
};

TEST_F(MemoryPairs, PairsOpenedByThePartnerTableCompleteOnce) {
    EXPECT_TRUE(solvers::SolveMemory(harness));
    harness.Frames(30);
    EXPECT_EQ(game->PairsFound(), Memory::kPairs);
    EXPECT_EQ(Runs(L"a_final_effect_b15mg14"), 1);
    EXPECT_EQ(SoundCount(L"15_Dve_fishki_zafiksirovalis"), Memory::kPairs);
    EXPECT_FLOAT_EQ(IndicatorZ(), -60.0f + 24.0f * Memory::kPairs);
    for (int chip = 0; chip < Memory::kChips; ++chip) EXPECT_TRUE(game->Chip(chip).faceUp) << chip;
    // Matched chips take no more clicks, and the completion does not come again.
    harness.ClearSounds();
    ClickChip(0);
    harness.Frames(20);
    EXPECT_EQ(SoundCount(L"15_Provorachivaem_fishku"), 0);
    EXPECT_EQ(Runs(L"a_final_effect_b15mg14"), 1);
}

TEST_F(MemoryPairs, AWrongPairShowsAboutSixTenthsOfASecondAndNoThirdChipIsTaken) {
    ClickChip(0);
    ClickChip(1);  // chip 0 still turns: not taken
    EXPECT_EQ(game->SecondChip(), -1);
    EXPECT_FALSE(game->Chip(1).flipping);
    harness.Frames(10);
    ClickChip(1);  // chip 0's partner is 11
    int frames = 0;
    while (!game->IsWaiting() && frames < 30) harness.Frame(), ++frames;
    ASSERT_TRUE(game->IsWaiting());
    ClickChip(2);  // busy: not chosen
    EXPECT_EQ(game->SecondChip(), 1);
    EXPECT_FALSE(game->Chip(2).flipping || game->Chip(2).faceUp);
    frames = 2;
    while (SoundCount(L"15_Dve_fishki_sami_zavernulas") == 0 && frames < 100) harness.Frame(), ++frames;
    EXPECT_NEAR(frames / 60.0f, 1.0f / 1.7f, 2.0f / 60.0f);
    harness.Frames(12);
    EXPECT_FALSE(game->Chip(0).faceUp || game->Chip(1).faceUp);
    EXPECT_EQ(game->FirstChip(), -1);
    EXPECT_FALSE(game->IsBusy());
    EXPECT_EQ(game->PairsFound(), 0);
}

// In game time a chip turns in a sixth of a second (10 frames), and a
// matched pair glows for a second before it counts.
TEST_F(MemoryPairs, AMatchedPairTurnsUpAndGlowsASecondBeforeItCounts) {
    ClickChip(0);
    harness.Frames(12);
    ClickChip(11);  // chip 0's partner
    int frames = 1;  // the click's release, where the turn starts
    for (; frames < 200 && !game->Chip(11).glowing; ++frames) harness.Frame();
    EXPECT_EQ(frames, 10) << "frames of the turn";
    for (frames = 0; frames < 200 && game->PairsFound() == 0; ++frames) harness.Frame();
    EXPECT_NEAR(frames, 61, 1) << "frames of the glow";
}

TEST_F(MemoryPairs, TheOpenFirstChipClickedAgainTurnsDownAndFreesTheChoice) {
    ClickChip(5);
    harness.Frames(12);
    ASSERT_TRUE(game->Chip(5).open);
    ClickChip(5);
    harness.Frames(12);
    EXPECT_FALSE(game->Chip(5).faceUp || game->Chip(5).open);
    EXPECT_EQ(game->FirstChip(), -1);
    ClickChip(12);  // chip 12 can now be the first
    EXPECT_EQ(game->FirstChip(), 12);
}

TEST(MemoryGlow, TheHighlightAlphaFollowsItsPieces) {
    struct SCase {
        float p, expected;
    };
    const SCase cases[] = {{0.1f, 0.4f}, {0.25f, 0.5f}, {0.4f, 0.2f},   {0.5f, 0.33f},
                           {0.6f, 0.75f}, {0.75f, 0.9375f}, {0.8f, 0.2f}, {1.0f, 0.0f}};
    for (const SCase& c : cases) EXPECT_NEAR(Memory::GlowAlpha(c.p, 0.33f), c.expected, 1e-5f) << c.p;
}

TEST_F(MemoryPairs, SkipTurnsEveryChipUpEvenOnesTurningBackAndTakesNoMoreClicks) {
    ClickChip(0);
    harness.Frames(12);
    ClickChip(1);
    harness.Frames(50);  // the wrong pair is turning back
    ASSERT_TRUE(game->Chip(0).flipping && game->Chip(0).faceUp);
    harness.Act(L"a_skip");
    harness.Frames(60);
    for (int chip = 0; chip < Memory::kChips; ++chip) EXPECT_TRUE(game->Chip(chip).faceUp) << chip;
    EXPECT_FLOAT_EQ(IndicatorZ(), 34.0f);
    harness.ClearSounds();
    ClickChip(3);
    EXPECT_TRUE(harness.Sounds().empty());
    EXPECT_EQ(Runs(L"a_final_effect_b15mg14"), 0);
}

}  // namespace
