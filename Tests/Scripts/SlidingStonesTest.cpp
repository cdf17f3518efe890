// The sliding stones played by clicks in the harness: a shortest solution
// found by the stones' own model is clicked stone by stone and completes
// once, found at the click of the last slide; with any one stone left off
// its place it does not complete; a slide and a bump last their time; a
// stone that cannot move, or still slides, only bumps; the skip completes
// once, and never after a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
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
    // The stones clicked in turn where the model has them, from `places`
    // on; answers the places they end on.
    permutation::SStones ClickStones(permutation::SStones places, const std::vector<int>& clicks) {
        for (const int stone : clicks) {
            PressAt(static_cast<int>(std::find(places.begin(), places.end(), stone) - places.begin()));
            Rest();
            const auto moves = permutation::StoneMoves(places);
            places = std::find_if(moves.begin(), moves.end(), [&](const auto& m) { return m.first == stone; })->second;
        }
        return places;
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

// Each stone in turn is left in the centre with every other stone home, its
// own place the free one, reached by clicks along a way that never passes
// the solved ring: the puzzle stays open until that stone slides home.
TEST_F(SlidingStones, WithAnyOneStoneOffItsPlaceItDoesNotComplete) {
    const auto movesShortOfTheWin = [](const permutation::SStones& places) {
        return Solved(places) ? std::vector<std::pair<int, permutation::SStones>>{} : permutation::StoneMoves(places);
    };
    for (int off = 0; off < 6; ++off) {
        SCOPED_TRACE(testing::Message() << "stone " << off << " in the centre");
        harness.Act(L"a_back_start");
        harness.Frame();
        const long before = Runs(kComplete);
        permutation::SStones allButOne = {0, 1, 2, 3, 4, 5, -1};
        allButOne[static_cast<size_t>(off)] = -1;
        allButOne[6] = off;
        const std::vector<int> clicks = permutation::ShortestSolution<permutation::SStones>(
            StartPlaces(), movesShortOfTheWin, [&](const permutation::SStones& p) { return p == allButOne; });
        ASSERT_FALSE(clicks.empty());
        ASSERT_EQ(ClickStones(StartPlaces(), clicks), allButOne);
        for (int place = 0; place < 7; ++place) {
            const CLevel_49_MG10::SStone* stone = stones->GetNodes()[static_cast<size_t>(place)].Stone;
            EXPECT_EQ(stone ? stone->Id : -1, allButOne[static_cast<size_t>(place)]) << "place " << place;
        }
        harness.Frames(3);
        EXPECT_EQ(Runs(kComplete), before);
        EXPECT_FALSE(CLevel_49_MG10::IsDone());
        PressAt(6);
        EXPECT_EQ(Runs(kComplete), before + 1) << "its slide home did not complete";
    }
}

// Game time, 60 frames a second: a slide lasts half a second, eased in and
// out; a refused click's bump lasts three quarters of one (1 / 1.33 s).
TEST_F(SlidingStones, ASlideLastsHalfASecondAndABumpThreeQuarters) {
    constexpr float kPi = 3.14159265f;
    const CLevel_49_MG10::SStone& slider = stones->GetStones()[0];  // on place 3, to the free centre
    harness.MoveTo(kPlaces[3]);
    harness.Press();
    harness.Frame();
    harness.Release();
    int frames = 1;
    for (; frames < 120 && slider.T > 0.0f; ++frames) {
        if (frames == 8) {
            // A quarter of the way in time, a sixth of it in distance.
            const float t = 0.001f + 8.0f / 30.0f;
            const float eased = (1.0f - std::cos(kPi * t)) / 2.0f;
            EXPECT_NEAR(slider.X, kPlaces[3].x + (kPlaces[6].x - kPlaces[3].x) * eased, 0.5f);
        }
        harness.Frame();
    }
    EXPECT_EQ(frames, 30) << "frames of the slide";
    EXPECT_EQ(slider.X, kPlaces[6].x);
    EXPECT_EQ(slider.Z, kPlaces[6].z);

    // Stone 5 on place 0 has no free neighbour now.
    const CLevel_49_MG10::SStone& stuck = stones->GetStones()[5];
    harness.MoveTo(kPlaces[0]);
    harness.Press();
    harness.Frame();
    harness.Release();
    ASSERT_GT(stuck.Bump, 0.0f);
    frames = 1;
    for (; frames < 120 && stuck.Bump > 0.0f; ++frames) harness.Frame();
    EXPECT_EQ(frames, 46) << "frames of the bump";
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
