// The five swap scenes played headless: each solved by the swaps its start
// places call for, the skip, and the clicks that select, drop or miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/LockScenes.h"
#include "Scripts/PuzzlePlay.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Swap/SwapPuzzle.h"
#include "Solvers/SwapPictures.h"

namespace {

using scripttest::CScriptHarness;
using scripttest::Plays;
using scripttest::Runs;

struct SSwapCase {
    const wchar_t* file;
    const SSwapTraits& traits;
};

const SSwapCase kCases[] = {
    {L"Back_17_MG3.xml", SwapTraits17MG3()}, {L"Back_29_MG10.xml", SwapTraits29MG10()},
    {L"Back_45_MG3.xml", SwapTraits45MG3()}, {L"Back_45_MG4.xml", SwapTraits45MG4()},
    {L"Back_45_MG8.xml", SwapTraits45MG8()},
};

// A started swap scene: loaded, and armed by its start action.
struct SSwapPlay {
    CScriptHarness harness;
    const SSwapTraits& traits;

    SSwapPlay(const SSwapCase& c, bool arm = true) : traits(c.traits) {
        EXPECT_TRUE(harness.Load(scripttest::SwapScene(c.file, c.traits)));
        if (arm && std::wstring(traits.armAction) != L"a_back_start") harness.Act(traits.armAction);
    }
    qrnmath::Vec3f At(int piece) const {
        auto* object = dynamic_cast<qrngame::CBaseGeometryObject*>(
            harness.Scene()->GetObjectByName(scripttest::Named(traits.objectFormat, piece + 1)));
        return object ? object->GetPosition3D() : qrnmath::Vec3f{};
    }
    qrnmath::Vec3f Home(int piece) const { return scripttest::SwapHome(traits, piece); }
    bool AllHome() const {
        for (int piece = 0; piece < traits.count; ++piece)
            if (At(piece) != Home(piece)) return false;
        return true;
    }
    void ClickOn(int piece, int button = 0) { harness.Click(At(piece).x, At(piece).z, button); }
    // Solved by the play scripts' solver; the sounds of each swap's clicks, in order.
    std::vector<std::vector<std::wstring>> Solve() {
        std::vector<std::vector<std::wstring>> swaps;
        solvers::PlaySwaps(
            harness, [&] { harness.ClearSounds(); }, [&] { swaps.push_back(harness.Sounds()); });
        return swaps;
    }
};

}  // namespace

TEST(SwapPuzzles, EachIsSolvedBySwapsAndCompletesOnceEvenWhenSkippedAfterwards) {
    for (const SSwapCase& c : kCases) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.file));
        SSwapPlay play(c);
        EXPECT_FALSE(play.AllHome());
        const auto swaps = play.Solve();
        ASSERT_FALSE(swaps.empty());
        EXPECT_TRUE(play.AllHome());
        EXPECT_EQ(Runs(play.harness, c.traits.completion), 1);
        // The final-swap sound comes at the click of the last swap, only then.
        for (size_t i = 0; i + 1 < swaps.size(); ++i) EXPECT_EQ(Plays(swaps[i], c.traits.finalSwapSound), 0) << i;
        EXPECT_EQ(Plays(swaps.back(), c.traits.finalSwapSound), *c.traits.finalSwapSound ? 1 : 0);
        EXPECT_EQ(Plays(swaps.back(), c.traits.secondSound), 1);

        // Completed, the board ignores a skip: nothing flies, nothing runs again.
        play.harness.ClearSounds();
        play.harness.Act(L"a_skip");
        play.harness.Frames(90);
        EXPECT_EQ(Runs(play.harness, c.traits.completion), 1);
        EXPECT_EQ(Plays(play.harness.Sounds(), c.traits.solveSound), 0);
    }
}

TEST(SwapPuzzles, ASkipBeforeTheStartActionOrDuringPlaySolvesAndCompletesOnce) {
    for (const SSwapCase& c : kCases) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.file));
        for (const bool played : {false, true}) {
            // The chip board is armed by its start itself; the others not yet.
            SSwapPlay play(c, played);
            if (played) {
                play.ClickOn(0);
                play.ClickOn(1);
            }
            play.harness.Act(L"a_skip");
            play.harness.Frames(90);
            EXPECT_TRUE(play.AllHome());
            EXPECT_EQ(Runs(play.harness, c.traits.completion), 1);
            EXPECT_EQ(play.harness.Scene()->Objects[static_cast<size_t>(
                          play.harness.Scene()->GetObjectIndex(c.traits.anchor))].CustomRender, 0);
        }
    }
}

// The chip board lights a chip when it lands home: the middle four (6, 7,
// 10 and 11) their own light, every other its green segment, its red one
// going; a chip not home shows neither.
TEST(SwapPuzzles, EachChipOfTheBoardLightsOnceItLandsHome) {
    scripttest::SSceneSpec spec = scripttest::SwapScene(L"Back_17_MG3.xml", SwapTraits17MG3());
    for (int n = 1; n <= 16; ++n)
        for (const auto& [format, shown] : {std::pair{L"S_MicroshemaSvet_%.2d", false},
                                            std::pair{L"S_ZelSegment_%.2d", false}, std::pair{L"S_RedSegment_%.2d", true}})
            spec.objects.push_back({scripttest::Named(format, n), L"", {}, 0.0f, shown, scripttest::SHitShape{}});
    CScriptHarness h;
    ASSERT_TRUE(h.Load(spec));
    CBaseBack& board = *h.Scene();
    const auto expectLights = [&](const char* when) {
        h.Frames(40);  // the half-second fades done
        for (int n = 1; n <= 16; ++n) {
            const auto* chip = dynamic_cast<const qrngame::CBaseGeometryObject*>(
                board.GetObjectByName(scripttest::Named(L"S_Microshema_%.2d", n)));
            ASSERT_NE(chip, nullptr);
            const bool home = chip->GetPosition3D() == scripttest::SwapHome(SwapTraits17MG3(), n - 1);
            const bool middle = n == 6 || n == 7 || n == 10 || n == 11;
            SCOPED_TRACE(testing::Message() << when << ", chip " << n << (home ? " home" : " away"));
            EXPECT_EQ(board.IsObjectVisible(scripttest::Named(L"S_MicroshemaSvet_%.2d", n)), home && middle);
            EXPECT_EQ(board.IsObjectVisible(scripttest::Named(L"S_ZelSegment_%.2d", n)), home && !middle);
            EXPECT_EQ(board.IsObjectVisible(scripttest::Named(L"S_RedSegment_%.2d", n)), !home || middle);
        }
    };
    int swaps = 0;
    ASSERT_TRUE(solvers::PlaySwaps(h, [&] { expectLights(swaps++ == 0 ? "at the start" : "between swaps"); }, {}));
    expectLights("solved");
    EXPECT_EQ(Plays(h.Sounds(), L"17_Mikroshema_stala_na_svoe_mesto"), 16);
}

TEST(SwapPuzzles, ClicksSelectDropAndMissFlyingAndPlacedPieces) {
    const SSwapCase& c = kCases[2];
    SSwapPlay play(c);
    const auto soundsOf = [&](auto&& act) {
        play.harness.ClearSounds();
        act();
        return play.harness.Sounds();
    };
    EXPECT_EQ(soundsOf([&] { play.ClickOn(0); }), std::vector<std::wstring>{c.traits.selectSound});
    EXPECT_EQ(soundsOf([&] { play.ClickOn(0); }), std::vector<std::wstring>{c.traits.deselectSound});
    play.ClickOn(0);
    EXPECT_EQ(soundsOf([&] { play.harness.Click(400.0f, -300.0f, 1); }),
              std::vector<std::wstring>{c.traits.deselectSound});

    // Pieces 1 and 11 stand on each other's places: one swap sends both home.
    // Just off, the flying piece still covers a place no resting piece holds.
    play.ClickOn(10);
    play.ClickOn(0);
    const qrnmath::Vec3f flying = play.At(0);
    EXPECT_TRUE(soundsOf([&] { play.harness.Click(flying.x, flying.z); }).empty());
    play.harness.Frames(60);
    EXPECT_EQ(play.At(0), play.Home(0));
    EXPECT_EQ(play.At(10), play.Home(10));
    // A placed piece cannot be selected.
    const auto placed = soundsOf([&] { play.ClickOn(0); });
    EXPECT_EQ(Plays(placed, c.traits.selectSound), 0);
}
