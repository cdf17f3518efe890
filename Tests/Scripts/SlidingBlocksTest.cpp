// The sliding blocks played by drags in the harness: a shortest solution
// over single-cell moves, found by a breadth-first search from the start
// layout and replayed one drag per run of moves of a block along one line,
// each drop checked against the search, completes once (the square held
// at its clearances on the way); at the start only the blocks beside the
// free cells move; a single free both ways takes the axis the cursor leaves
// along more; a drop short of half a pitch goes back; the singles are
// alike on the corners; any one block off its place keeps it open; the
// skip, the sunk start, data that runs the end action without reaching the
// script, and a missing block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <queue>
#include <vector>

#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/PuzzlePlay.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Sliding/Level_29_MG2.h"
#include "Scripts/Solvers/SlidingBlocksSolver.h"
#include "../Support/LogCatcher.h"

namespace {

using scripttest::kTrayStart;
using scripttest::TrayPlace;

constexpr const wchar_t* kEnd = L"a_end_B29_MG2";
constexpr const wchar_t* kDrop = L"29_Kusochek_sdvigaetsya";
constexpr int kSquare = 3;  // block 4

using SCell = scripttest::STrayCell;
using SLayout = scripttest::STrayLayout;

int Kind(int n) { return kTrayStart[n].kind; }

SLayout StartLayout() {
    SLayout layout{};
    for (int n = 0; n < 11; ++n) layout[n] = {kTrayStart[n].column, kTrayStart[n].row};
    return layout;
}

struct SMove {
    int block, dc, dr;
};

// ---- The harness -------------------------------------------------------------

class SlidingBlocks : public ::testing::Test {
protected:
    void Load(const scripttest::SSceneSpec& spec) {
        ASSERT_TRUE(harness.Load(spec));
        tray = dynamic_cast<CLevel_29_MG2*>(harness.Level());
        ASSERT_NE(tray, nullptr);
    }
    void SetUp() override { Load(scripttest::TrayScene()); }

    const SSlideBlock& Block(int n) const { return *tray->GetBlock(n); }
    SCell CellOf(int n) const { return {Block(n).column, Block(n).row}; }
    qrnmath::Vec3f Shown(int n) const { return Block(n).object->GetPosition3D(); }
    qrnmath::Vec3f PlaceOf(int n) const { return TrayPlace(Kind(n), Block(n).column, Block(n).row); }

    // Pressed on the block's middle, moved by (dx, dz) in `frames` steps, released.
    void DragBy(int n, float dx, float dz, int frames = 12) {
        const qrnmath::Vec3f at = PlaceOf(n);
        harness.Drag(at, {at.x + dx, 0.0f, at.z + dz}, frames);
    }
    void ExpectLayout(const SLayout& layout, const char* when) {
        for (int n = 0; n < 11; ++n) {
            EXPECT_EQ(CellOf(n), layout[n]) << "block " << n + 1 << " " << when;
            EXPECT_EQ(Shown(n), PlaceOf(n)) << "block " << n + 1 << " " << when;
        }
        const auto grid = scripttest::CTraySearch(*tray).GridOf(layout);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(tray->GetGrid()[r][c], grid[r][c] != 0 ? 1 : 0) << c << "," << r;
    }

    scripttest::CScriptHarness harness;
    CLevel_29_MG2* tray = nullptr;
};

TEST_F(SlidingBlocks, TheSearchedSolutionPlayedAsDragsCompletesOnce) {
    const scripttest::CTraySearch search(*tray);
    int moveCount = 0;
    const std::vector<scripttest::SBlockRun> runs = search.Solve(&moveCount);
    EXPECT_EQ(moveCount, 44);
    ASSERT_FALSE(runs.empty());
    SLayout model = StartLayout();
    int squareHeld = 0;
    for (const scripttest::SBlockRun& run : runs) {
        const int n = run.block;
        const float dx = 113.0f * static_cast<float>(run.dc * run.cells);
        const float dz = -103.0f * static_cast<float>(run.dr * run.cells);
        if (n == kSquare) {
            // Pulled two pitches on first: held short of the first covered
            // cell by 169.5 (x) or 154.5 (z), or at the tray's side.
            const auto grid = search.GridOf(model);
            const qrnmath::Vec3f at = PlaceOf(n);
            harness.MoveTo(at);
            harness.Press();
            harness.Frame();
            harness.MoveTo(at.x + dx + 226.0f * static_cast<float>(run.dc), at.z + dz - 206.0f * static_cast<float>(run.dr));
            harness.Frames(2);
            const SCell cell = model[n];
            float expected = 0.0f, shown = 0.0f;
            if (run.dc != 0) {
                shown = Shown(n).x;
                expected = run.dc > 0 ? -170.0f + 113.0f * 3 - 56.5f : -170.0f + 56.5f;
                for (int c = cell.column + (run.dc > 0 ? 2 : -1); c >= 0 && c < 4; c += run.dc)
                    if (grid[cell.row][c] || grid[cell.row + 1][c]) {
                        expected = -170.0f + 113.0f * static_cast<float>(c) - 169.5f * static_cast<float>(run.dc);
                        ++squareHeld;
                        break;
                    }
            } else {
                shown = Shown(n).z;
                expected = run.dr > 0 ? 312.0f - 103.0f * 4 + 51.5f : 312.0f - 51.5f;
                for (int r = cell.row + (run.dr > 0 ? 2 : -1); r >= 0 && r < 5; r += run.dr)
                    if (grid[r][cell.column] || grid[r][cell.column + 1]) {
                        expected = 312.0f - 103.0f * static_cast<float>(r) + 154.5f * static_cast<float>(run.dr);
                        ++squareHeld;
                        break;
                    }
            }
            EXPECT_EQ(shown, expected) << "the square held on its way " << run.dc << "," << run.dr;
            harness.MoveTo(at.x + dx, at.z + dz);
            harness.Frame();
            harness.Release();
            harness.Frame();
        } else {
            scripttest::DragRun(harness, Block(n), run);
        }
        model[n].column += run.dc * run.cells;
        model[n].row += run.dr * run.cells;
        if (harness.Runs(kEnd) > 0) break;
        ExpectLayout(model, "after a drop");
        if (HasFailure()) return;
    }
    EXPECT_GT(squareHeld, 0);
    harness.Frames(10);
    EXPECT_EQ(harness.Runs(kEnd), 1);
    EXPECT_TRUE(tray->AllBlocksAtTarget());
    EXPECT_FALSE(tray->IsArmed());
    // Done: the blocks leave the tray's drawing and take no more drags.
    const std::vector<std::wstring> draws = harness.Draws();
    EXPECT_EQ(std::count(draws.begin(), draws.end(), L"S_block_01"), 0);
    harness.ClearSounds();
    DragBy(0, 113.0f, 0.0f);
    EXPECT_TRUE(harness.Sounds().empty());
    harness.Act(L"a_skip");
    harness.Frames(30);
    EXPECT_EQ(harness.Runs(kEnd), 1);
}

// Each block that can be the only one off its place (a single off the
// corners, a wide block on the top row) is left so in turn by drags along
// a way that never passes a solved tray: no end; the drags that then bring
// it home end the puzzle once. (The tall blocks and the square have no
// other place to be while the rest are home.)
TEST_F(SlidingBlocks, WithAnyOneBlockOffItsPlaceItDoesNotEnd) {
    for (const int off : {0, 1, 4, 5, 7, 8, 9, 10}) {
        SCOPED_TRACE(testing::Message() << "block " << off + 1 << " off");
        harness.Act(L"a_back_start");
        harness.Frame();
        const int ends = harness.Runs(kEnd);
        const scripttest::CTraySearch search(*tray);
        const std::vector<scripttest::SBlockRun> runs = search.SolveTo(
            [&](const SLayout& layout) {
                for (int n = 0; n < 11; ++n)
                    if (search.AtTarget(layout, n) == (n == off)) return false;
                return true;
            },
            Kind(off) == 0 ? off : -1);
        ASSERT_FALSE(runs.empty());
        SLayout model = StartLayout();
        for (const scripttest::SBlockRun& run : runs) {
            scripttest::DragRun(harness, Block(run.block), run);
            model[run.block].column += run.dc * run.cells;
            model[run.block].row += run.dr * run.cells;
        }
        harness.Frames(3);
        ExpectLayout(model, "left with one block off");
        EXPECT_EQ(harness.Runs(kEnd), ends);
        EXPECT_TRUE(tray->IsArmed());
        ASSERT_TRUE(scripttest::SolveSlidingBlocks(harness));
        EXPECT_EQ(harness.Runs(kEnd), ends + 1);
    }
}

TEST_F(SlidingBlocks, TheSolverPlaysItToItsEndOnce) {
    ASSERT_TRUE(scripttest::SolveSlidingBlocks(harness));
    harness.Frames(5);
    EXPECT_EQ(harness.Runs(kEnd), 1);
}

TEST_F(SlidingBlocks, AtTheStartOnlyTheBlocksBesideTheFreeCellsMove) {
    // Blocks 8 and 9 above the free cells, block 11 beside them.
    const std::map<int, SMove> movers = {{7, {7, 0, 1}}, {8, {8, 0, 1}}, {10, {10, -1, 0}}};
    const SLayout start = StartLayout();
    for (int n = 0; n < 11; ++n)
        for (const SMove& way : {SMove{n, 1, 0}, SMove{n, -1, 0}, SMove{n, 0, 1}, SMove{n, 0, -1}}) {
            harness.Act(L"a_back_start");
            harness.Frame();
            DragBy(n, 113.0f * static_cast<float>(way.dc), -103.0f * static_cast<float>(way.dr));
            SLayout expected = start;
            const auto mover = movers.find(n);
            if (mover != movers.end() && mover->second.dc == way.dc && mover->second.dr == way.dr) {
                expected[n].column += way.dc;
                expected[n].row += way.dr;
            }
            ExpectLayout(expected, "after a one-cell drag");
            if (HasFailure()) return;
        }
}

TEST_F(SlidingBlocks, ASingleFreeBothWaysTakesTheAxisTheCursorLeavesAlongMore) {
    // Block 9 down: block 8 at (1, 3) then has (2, 3) beside it and (1, 4) below.
    DragBy(8, 0.0f, -103.0f);
    ASSERT_EQ(CellOf(8), (SCell{2, 4}));
    struct SCase {
        float dx, dz;
        SCell lands;
    };
    for (const SCase& c : {SCase{113.0f, -40.0f, {2, 3}}, SCase{40.0f, -103.0f, {1, 4}}}) {
        harness.Act(L"a_back_start");
        DragBy(8, 0.0f, -103.0f);
        DragBy(7, c.dx, c.dz);
        EXPECT_EQ(CellOf(7), c.lands) << c.dx << "," << c.dz;
        EXPECT_EQ(Shown(7), PlaceOf(7));
    }
}

TEST_F(SlidingBlocks, ADropShortOfHalfAPitchGoesBackAndStillSounds) {
    struct SCase {
        int block;
        float dx, dz;
        SCell lands;
    };
    const SCase cases[] = {
        {10, -56.0f, 0.0f, {3, 4}}, {10, -57.0f, 0.0f, {2, 4}},   // single along x: half of 113
        {8, 0.0f, -51.0f, {2, 3}},  {8, 0.0f, -52.0f, {2, 4}},    // single along z: half of 103
        {10, -226.0f, 0.0f, {1, 4}},                             // across both free cells
    };
    for (const SCase& c : cases) {
        harness.Act(L"a_back_start");
        harness.ClearSounds();
        DragBy(c.block, c.dx, c.dz);
        EXPECT_EQ(CellOf(c.block), c.lands) << c.block << " by " << c.dx << "," << c.dz;
        EXPECT_EQ(Shown(c.block), PlaceOf(c.block));
        EXPECT_EQ(scripttest::Plays(harness.Sounds(), kDrop), 1);
        EXPECT_EQ(scripttest::Plays(harness.Sounds(), L"29_Klikaem_po_kusochku"), 1);
    }
    // A frame without a cursor still finishes the release.
    harness.Act(L"a_back_start");
    const qrnmath::Vec3f at = PlaceOf(10);
    harness.MoveTo(at);
    harness.Press();
    harness.Frame();
    harness.MoveTo(at.x - 113.0f, at.z);
    harness.Frames(3);
    harness.NoCursor();
    harness.Release();
    harness.Frame();
    EXPECT_EQ(CellOf(10), (SCell{2, 4}));
    EXPECT_FALSE(Block(10).dragging);
}

TEST(SlidingBlockRules, AnySingleOnAnyOfTheSixCornersIsAtItsPlace) {
    const std::vector<SCell> corners = {{0, 0}, {3, 0}, {0, 4}, {3, 4}, {0, 1}, {3, 1}};
    for (int n = 0; n < 11; ++n) {
        if (Kind(n) != 0) continue;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) {
                SSlideBlock block(nullptr, nullptr);
                TTrayGrid grid{};
                block.Place(EBlockKind::Single, c, r, 0, 1, grid);
                const bool corner = std::find(corners.begin(), corners.end(), SCell{c, r}) != corners.end();
                EXPECT_EQ(block.IsAtTarget(), corner) << c << "," << r;
            }
    }
}

TEST_F(SlidingBlocks, ASkipGlidesTheBlocksHomeAndTheCompletionFollows) {
    DragBy(10, -113.0f, 0.0f);
    harness.Act(L"a_skip");
    harness.Frames(6);  // 0.1 s: a third of the way
    EXPECT_EQ(harness.Runs(kEnd), 0);
    const qrnmath::Vec3f home = TrayPlace(Kind(1), 1, 1);
    EXPECT_NEAR(Shown(1).x, home.x / 3.0f + TrayPlace(Kind(1), 0, 0).x * 2.0f / 3.0f, 0.5f);
    // Still in play while gliding.
    const std::vector<std::wstring> draws = harness.Draws();
    EXPECT_GT(std::count(draws.begin(), draws.end(), L"S_block_01"), 0);
    harness.Frames(20);
    EXPECT_EQ(harness.Runs(kEnd), 1);
    EXPECT_FALSE(tray->IsArmed());
    SLayout targets{};
    const SCell homes[11] = {{0, 1}, {1, 1}, {3, 2}, {1, 2}, {0, 4}, {1, 4}, {0, 2}, {3, 4}, {0, 0}, {3, 0}, {3, 1}};
    std::copy(std::begin(homes), std::end(homes), targets.begin());
    // The cells went with the blocks, and the grid is the solved tray's.
    ExpectLayout(targets, "after the skip");
    harness.Act(L"a_skip");
    harness.Frames(30);
    EXPECT_EQ(harness.Runs(kEnd), 1);
}

TEST_F(SlidingBlocks, TheEndRunsOnceEvenWhenTheDataKeepsItFromTheScript) {
    // A counted action never reaches the script's hook.
    SActionInfo& end = harness.player.EpisodState.Actions.Backs[L"Back_29_MG2.xml"].Actions[kEnd];
    end.Ref = 5;
    harness.Act(L"a_skip");
    harness.Frames(60);
    EXPECT_EQ(end.Ref, 4);
    EXPECT_FALSE(tray->IsArmed());
}

TEST_F(SlidingBlocks, ASunkStartShowsTheTrayWithoutBlocksAndNeverEnds) {
    scripttest::CScriptHarness sunk;
    ASSERT_TRUE(sunk.Load(scripttest::TrayScene(true)));
    auto* level = dynamic_cast<CLevel_29_MG2*>(sunk.Level());
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsArmed());
    const qrnmath::Vec3f at = TrayPlace(0, 3, 4);
    sunk.Drag(at, {at.x - 113.0f, 0.0f, at.z}, 8);
    EXPECT_EQ(level->GetBlock(10)->column, 3);
    EXPECT_TRUE(sunk.Sounds().empty());
    sunk.Act(L"a_skip");
    sunk.Frames(30);
    const std::vector<std::wstring> draws = sunk.Draws();
    EXPECT_GT(std::count(draws.begin(), draws.end(), L"S_back"), 0);
    EXPECT_EQ(std::count(draws.begin(), draws.end(), L"S_block_01"), 0);
    EXPECT_EQ(sunk.Runs(kEnd), 0);
}

TEST(SlidingBlocksData, AMissingBlockIsToldAndLeftOutOfTheTray) {
    testsupport::LogCatcher log;
    scripttest::CScriptHarness harness;
    // Block 11 keeps its hit mesh but has no drawn object.
    scripttest::SSceneSpec spec = scripttest::TrayScene();
    for (scripttest::SSceneObject& object : spec.objects)
        if (object.name == L"S_block_11") object.name.clear();
    ASSERT_TRUE(harness.Load(spec));
    auto* tray = dynamic_cast<CLevel_29_MG2*>(harness.Level());
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(log.Count(L"S_block_11"), 1);
    EXPECT_EQ(tray->GetGrid()[4][3], 0);
    // Its hit mesh takes no press.
    const qrnmath::Vec3f at = TrayPlace(0, 3, 4);
    harness.Drag(at, {at.x - 113.0f, 0.0f, at.z}, 8);
    EXPECT_TRUE(harness.Sounds().empty());
    EXPECT_EQ(tray->GetBlock(10)->column, 3);
    // The others still slide.
    const qrnmath::Vec3f nine = TrayPlace(0, 2, 3);
    harness.Drag(nine, {nine.x, 0.0f, nine.z - 103.0f}, 8);
    EXPECT_EQ(tray->GetBlock(8)->row, 4);
}

}  // namespace
