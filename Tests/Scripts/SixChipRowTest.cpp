// The six-chip row played by clicks in the harness, a close-up opened over
// its level: a shortest solution found by the row's own model (chip k home
// on slot k - 1) is clicked chip by chip and completes once the chips rest;
// a click makes the clicked chip's neighbours (or the two ends) trade
// places, and nothing while a neighbour still hops (a hop lasts its time);
// the done task keeps the row as it is; the skip hops every chip home on
// alternating sides and completes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PermutationSearch.h"
#include "Save/EpisodRecords.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Permutation/Region_44_5.h"
#include "Scripts/ScriptFixture.h"

namespace {

// Slot s lies at z 150 - 60 s (where the harness scene puts look s + 1).
float SlotZ(int slot) { return 150.0f - 60.0f * static_cast<float>(slot); }
// The chips on slots 0..5 at the start: chip 1 starts on slot 5, 2 on 3, 3 on
// 2, 4 on 0, 5 on 1, 6 on 4.
constexpr permutation::SRow kStart = {4, 5, 3, 2, 6, 1};
constexpr permutation::SRow kHome = {1, 2, 3, 4, 5, 6};
constexpr const wchar_t* kComplete = L"a_cod_rightB44R5";

class SixChipRow : public ::testing::Test {
protected:
    void SetUp() override {
        CRegion_44_5::ForgetRun();
        ASSERT_TRUE(harness.Load(scripttest::SixChipRowScene()));
        ASSERT_NE(dynamic_cast<CRegion_44_5*>(harness.Region()), nullptr);
    }
    void TearDown() override { CRegion_44_5::ForgetRun(); }

    long Completions() const {
        return std::count_if(harness.actions.begin(), harness.actions.end(),
                             [](const scripttest::SActionRun& run) { return run.name == kComplete; });
    }
    bool Resting() const {
        const auto& chips = CRegion_44_5::GetChips();
        return std::none_of(chips.begin(), chips.end(), [](const auto& chip) { return chip.IsMoving(); });
    }
    void Rest() {
        for (int frame = 0; frame < 120 && !Resting(); ++frame) harness.Frame();
    }
    // The chip (1..6) on each slot, read from where the chips stand.
    permutation::SRow Row() const {
        permutation::SRow row{};
        for (int k = 0; k < 6; ++k)
            for (int slot = 0; slot < 6; ++slot)
                if (std::abs(CRegion_44_5::GetChips()[k].Z - SlotZ(slot)) < 0.5f) row[slot] = k + 1;
        return row;
    }
    // The open region stands lifted by its view matrix: its points show there.
    float ShownZ(float z) const { return z + harness.Region()->ViewMatrix.m[3][2]; }
    void ClickSlot(int slot) { harness.Click(0.0f, ShownZ(SlotZ(slot))); }

    scripttest::CScriptHarness harness;
};

}  // namespace

TEST_F(SixChipRow, TheSearchedClicksPutEveryChipHomeAndItCompletesOnce) {
    ASSERT_EQ(Row(), kStart);
    const std::vector<int> solution = permutation::ShortestSolution<permutation::SRow>(
        kStart, permutation::RowMoves, [](const permutation::SRow& row) { return row == kHome; });
    ASSERT_EQ(solution.size(), 8u);
    permutation::SRow row = kStart;
    for (int chip : solution) {
        EXPECT_EQ(Completions(), 0);
        const int slot = static_cast<int>(std::find(row.begin(), row.end(), chip) - row.begin());
        ClickSlot(slot);
        // The row counts as home only once its chips are at rest.
        EXPECT_FALSE(Resting());
        EXPECT_EQ(Completions(), 0) << "completed while the chips hop";
        Rest();
        for (const auto& [move, next] : permutation::RowMoves(row))
            if (move == chip) row = next;
        EXPECT_EQ(Row(), row);
    }
    EXPECT_EQ(Row(), kHome);
    harness.Frame();
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(CRegion_44_5::IsSolved());
    ClickSlot(2);
    Rest();
    EXPECT_EQ(Row(), kHome) << "a solved row took a click";
    EXPECT_EQ(Completions(), 1);
}

TEST_F(SixChipRow, AClickMakesTheNeighboursOrTheEndsTradePlaces) {
    const struct {
        int slot;
        int a, b;  // the slots that trade
    } kCases[] = {{2, 1, 3}, {0, 0, 5}, {5, 0, 5}, {4, 3, 5}};
    for (const auto& c : kCases) {
        permutation::SRow expected = Row();
        std::swap(expected[c.a], expected[c.b]);
        const int clicked = Row()[c.slot];
        ClickSlot(c.slot);
        Rest();
        EXPECT_EQ(Row(), expected) << "slot " << c.slot;
        if (c.slot != c.a && c.slot != c.b) {
            EXPECT_EQ(Row()[c.slot], clicked) << "the clicked chip moved";
        }
    }
    // The hop plays the first chip's own sound.
    EXPECT_EQ(harness.Sounds().front(), L"44_Klikaem_po_fishke_05");
}

// A hop lasts three quarters of a second of game time (1 / 1.33 s); a
// click while a neighbour of the clicked chip hops selects nothing.
TEST_F(SixChipRow, AClickWhileANeighbourHopsSelectsNothing) {
    ClickSlot(2);  // slots 1 and 3 hop
    ASSERT_FALSE(Resting());
    ClickSlot(4);  // its neighbour on slot 3 is still hopping
    int frames = 4;  // the two clicks'
    for (; frames < 120 && !Resting(); ++frames) harness.Frame();
    EXPECT_EQ(frames, 47) << "frames from the press to the hop's end";
    permutation::SRow expected = kStart;
    std::swap(expected[1], expected[3]);
    EXPECT_EQ(Row(), expected);
    EXPECT_EQ(harness.Sounds().size(), 1u);
}

// Without the done task every visit sets the row out afresh and playable,
// however the last one left it: played some, or mid-skip.
TEST_F(SixChipRow, ANewVisitSetsOutTheStartRowWhateverTheLastOneLeft) {
    const struct {
        const char* left;
        const wchar_t* action;  // played before leaving; none: a click
        int frames;
    } kCases[] = {{"played some", nullptr, 120}, {"mid-skip", L"a_skip", 10}, {"skipped home", L"a_skip", 200}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.left);
        if (c.action)
            harness.Act(c.action);
        else
            ClickSlot(2);
        harness.Frames(c.frames);
        harness.Act(L"a_back_start");
        Rest();
        EXPECT_EQ(Row(), kStart);
        ClickSlot(2);
        Rest();
        permutation::SRow played = kStart;
        std::swap(played[1], played[3]);
        EXPECT_EQ(Row(), played) << "the new visit took no click";
        harness.Act(L"a_back_start");
        Rest();
    }
    EXPECT_EQ(Completions(), 1) << "only the skip home completed";
}

// With the region's done task the start keeps the row as it stands; a row
// that no visit of this run set out is set out solved.
TEST_F(SixChipRow, TheDoneTaskKeepsTheRow) {
    ClickSlot(2);
    Rest();
    const permutation::SRow played = Row();
    harness.player.EpisodState.PutSimpleTask(L"find", {L"a_b44_r5_fake_mg_complete", kTaskStateOpen, L""});
    harness.Act(L"a_back_start");
    harness.Frame();
    EXPECT_EQ(Row(), played);
    EXPECT_EQ(Completions(), 0);

    // The next run of the game.
    CRegion_44_5::ForgetRun();
    scripttest::CScriptHarness next;
    next.player.EpisodState.PutSimpleTask(L"find", {L"a_b44_r5_fake_mg_complete", kTaskStateOpen, L""});
    ASSERT_TRUE(next.Load(scripttest::SixChipRowScene()));
    next.Frames(3);
    EXPECT_EQ(Row(), kHome);
    EXPECT_TRUE(CRegion_44_5::IsSolved());
    EXPECT_TRUE(std::none_of(next.actions.begin(), next.actions.end(),
                             [](const scripttest::SActionRun& run) { return run.name == kComplete; }))
        << "a row done before completed again";
}

TEST_F(SixChipRow, TheSkipHopsEveryChipHomeOnAlternatingSidesAndCompletes) {
    harness.Act(L"a_skip");
    std::vector<int> sides;
    for (const auto& chip : CRegion_44_5::GetChips()) sides.push_back(chip.ArcSide);
    EXPECT_EQ(sides, (std::vector<int>{1, -1, 1, -1, 1, -1}));
    EXPECT_EQ(harness.Sounds(), std::vector<std::wstring>(6, L"44_Klikaem_po_fishke"));
    Rest();
    harness.Frame();
    EXPECT_EQ(Row(), kHome);
    EXPECT_EQ(Completions(), 1);
    // A second skip hops nothing again.
    harness.ClearSounds();
    harness.Act(L"a_skip");
    EXPECT_TRUE(Resting());
    EXPECT_TRUE(harness.Sounds().empty());
    harness.Frames(60);
    EXPECT_EQ(Completions(), 1);
}
