// The sliding stones played by clicks in the harness: a shortest solution
// found by the stones' own model is clicked stone by stone and completes
// once, found at the click of the last slide; a stone that cannot move, or
// still slides, only bumps; the skip completes once, and never after a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PermutationSearch.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Permutation/Level_49_MG10.h"
#include "Scripts/ScriptFixture.h"

namespace {

// The places as the puzzle lays them out (x, z); 6 is the centre.
const qrnmath::Vec3f kPlaces[7] = {{-282, 0, 58},   {-139, 0, 302}, {139, 0, 302}, {277, 0, 58},
                                   {141, 0, -187}, {-139, 0, -187}, {0, 0, 57}};

// Stone k starts on place 3, 2, 4, 1, 5, 0; the centre is free.
permutation::SStones StartPlaces() { return {5, 3, 1, 0, 2, 4, -1}; }
bool Solved(const permutation::SStones& places) {
    for (int place = 0; place < 6; ++place)
        if (places[place] != place) return false;
    return true;
}

constexpr const wchar_t* kComplete = L"a_Back_49_MG10_complete";
constexpr const wchar_t* kSlides = L"49_Klikaem_po_kamushku_1";
constexpr const wchar_t* kBumps = L"49_Klikaem_po_kamushku_0";

class SlidingStones : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Load(scripttest::SlidingStonesScene()));
        stones = dynamic_cast<CLevel_49_MG10*>(harness.Level());
        ASSERT_NE(stones, nullptr);
    }

    long Runs(const wchar_t* name) const {
        return std::count_if(harness.actions.begin(), harness.actions.end(),
                             [&](const scripttest::SActionRun& run) { return run.name == name; });
    }
    long Played(const wchar_t* name) const {
        const std::vector<std::wstring> sounds = harness.Sounds();
        return std::count(sounds.begin(), sounds.end(), name);
    }
    // A press on the place (the click's release comes a frame later).
    void PressAt(int place) {
        harness.MoveTo(kPlaces[place]);
        harness.Press();
        harness.Frame();
        harness.Release();
        harness.Frame();
    }
    void Rest() {
        for (int frame = 0; frame < 120; ++frame) {
            const auto& all = stones->GetStones();
            if (std::all_of(all.begin(), all.end(), [](const auto& s) { return s.T <= 0.0f && s.Bump <= 0.0f; })) return;
            harness.Frame();
        }
    }

    scripttest::CScriptHarness harness;
    CLevel_49_MG10* stones = nullptr;
};

}  // namespace

TEST_F(SlidingStones, TheSearchedClicksSolveItAndItCompletesOnceAtTheLastClick) {
    const std::vector<int> solution =
        permutation::ShortestSolution<permutation::SStones>(StartPlaces(), permutation::StoneMoves, Solved);
    ASSERT_EQ(solution.size(), 9u);
    permutation::SStones places = StartPlaces();
    for (size_t i = 0; i < solution.size(); ++i) {
        const int place = static_cast<int>(std::find(places.begin(), places.end(), solution[i]) - places.begin());
        PressAt(place);
        const auto moves = permutation::StoneMoves(places);
        places = std::find_if(moves.begin(), moves.end(), [&](const auto& m) { return m.first == solution[i]; })->second;
        if (i + 1 < solution.size()) {
            EXPECT_EQ(Runs(kComplete), 0) << "after click " << i;
            Rest();
        }
    }
    // Found while the last stone still slides.
    EXPECT_EQ(Runs(kComplete), 1);
    EXPECT_GT(stones->GetStones()[solution.back()].T, 0.0f);
    EXPECT_TRUE(CLevel_49_MG10::IsDone());
    Rest();
    EXPECT_EQ(Played(kSlides), 9);
    EXPECT_EQ(Played(kBumps), 0);

    // Won: no stone takes a click, and the completion stays single.
    for (int place = 0; place < 7; ++place) PressAt(place);
    Rest();
    EXPECT_EQ(Played(kSlides) + Played(kBumps), 9);
    EXPECT_EQ(Runs(kComplete), 1);
    harness.Act(L"a_skip");
    harness.Frames(3);
    EXPECT_EQ(Runs(kComplete), 1) << "a skip after the win completed again";
}

TEST_F(SlidingStones, AStoneWithoutAFreeNeighbourOrStillSlidingOnlyBumps) {
    // Stone 0 (on place 3) into the free centre; while it slides a second
    // click on it only bumps, and stone 5 on place 0 has no free neighbour.
    PressAt(3);
    EXPECT_EQ(stones->GetNodes()[6].Stone, &stones->GetStones()[0]);
    harness.MoveTo(stones->GetStones()[0].X, stones->GetStones()[0].Z);
    harness.Press();
    harness.Frame();
    harness.Release();
    EXPECT_GT(stones->GetStones()[0].Bump, 0.0f);
    Rest();
    PressAt(0);
    EXPECT_GT(stones->GetStones()[5].Bump, 0.0f);
    Rest();
    EXPECT_EQ(stones->GetNodes()[0].Stone, &stones->GetStones()[5]);
    EXPECT_EQ(stones->GetNodes()[6].Stone, &stones->GetStones()[0]);
    EXPECT_EQ(stones->GetNodes()[3].Stone, nullptr);
    EXPECT_EQ(harness.Sounds(), (std::vector<std::wstring>{kSlides, kBumps, kBumps}));
}

// The skip completes at once with the stones where they are, and only once:
// after it the stones take no clicks, and solving cannot complete again.
TEST_F(SlidingStones, TheSkipCompletesOnceAndStopsTheClicks) {
    harness.Act(L"a_skip");
    EXPECT_EQ(Runs(kComplete), 1);
    EXPECT_TRUE(CLevel_49_MG10::WasSkipped());
    harness.Act(L"a_skip");
    PressAt(3);
    Rest();
    EXPECT_EQ(Runs(kComplete), 1);
    EXPECT_TRUE(harness.Sounds().empty()) << "a stone took a click after the skip";
    EXPECT_EQ(stones->GetNodes()[3].Stone, &stones->GetStones()[0]);

    // A new start plays again.
    harness.Act(L"a_back_start");
    PressAt(3);
    EXPECT_EQ(harness.Sounds(), std::vector<std::wstring>{kSlides});
}
