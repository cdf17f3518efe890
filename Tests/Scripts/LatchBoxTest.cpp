// The latch box played by drags in the harness: a shortest solution found
// by search over unit moves of the start layout, replayed one drag per run
// of moves and pushed out through the exit; the collision count against the
// free-cells rule in every layout the search reaches; blocked latches and
// their stop sounds; the snap on release; the cursor held on the latch's
// line; cursor jumps; the skip; restarts; and model files that are missing
// or malformed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "QRNGame/ModelCache.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/PuzzlePlay.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Sliding/Level_51_MG11.h"
#include "Scripts/Solvers/LatchBoxSolver.h"
#include "Support/LogCatcher.h"

namespace {

constexpr const wchar_t* kComplete = L"a_b51_mg11_complete";
constexpr int kLatches = CLevel_51_MG11::kLatches;
constexpr float kPitch = CLevel_51_MG11::kPitch;

// The box's start as the puzzle states it: each latch's length, axis and
// the cell (a, b) of its centre.
struct SRule {
    int cells;
    bool alongX;
    float a, b;
};
constexpr SRule kRules[kLatches] = {
    {2, true, 5.5f, 4.0f}, {2, false, 6.0f, 1.5f}, {2, true, 4.5f, 3.0f}, {2, true, 3.5f, 2.0f}, {2, true, 2.5f, 1.0f},
    {3, false, 4.0f, 5.0f}, {3, false, 3.0f, 4.0f}, {3, false, 2.0f, 3.0f}, {3, false, 1.0f, 2.0f},
};

using scripttest::LatchCentre;
using scripttest::SLatchSearch;
using scripttest::TLatchLayout;

// The search from the start layout, once for the file.
const SLatchSearch& TheSearch(const CLevel_51_MG11& box) {
    static const SLatchSearch search = scripttest::SearchLatchBox(box);
    return search;
}

class LatchBox : public ::testing::Test {
protected:
    void SetUp() override { Load(scripttest::LatchBoxScene()); }
    // Models are kept by file name for the whole run; a test of broken
    // files must not leave its files to the next.
    void TearDown() override { qrngame::ClearModelCache(); }

    void Load(const scripttest::SSceneSpec& spec) {
        qrngame::ClearModelCache();
        harness_.reset();
        harness_ = std::make_unique<scripttest::CScriptHarness>();
        ASSERT_TRUE(H().Load(spec));
        H().core.GetInput()->OnMouseInside(true);
        box = dynamic_cast<CLevel_51_MG11*>(H().Level());
        ASSERT_NE(box, nullptr);
        H().MoveTo(400.0f, -300.0f);
        H().Frame();
    }

    const CLevel_51_MG11::SLatch& Latch(int i) const { return box->GetBox().latches[static_cast<size_t>(i)]; }
    qrnmath::Vec3f At(int i) const { return Latch(i).current; }
    static qrnmath::Vec3f Along(int latch, float by) {
        return kRules[latch].alongX ? qrnmath::Vec3f{by, 0.0f, 0.0f} : qrnmath::Vec3f{0.0f, 0.0f, by};
    }
    // Dragged by `by` along its line, short of it by 10, and snapped.
    void DragLatch(int latch, float by) { scripttest::DragLatchBy(H(), *box, latch, by); }
    void ExpectNear(const qrnmath::Vec3f& got, const qrnmath::Vec3f& want) const {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }
    void ExpectAt(int latch, const qrnmath::Vec3f& want) const { ExpectNear(At(latch), want); }
    void Press(const qrnmath::Vec3f& at) {
        H().MoveTo(at);
        H().Press();
        H().Frame();
    }
    void LetGo() {
        H().Release();
        H().Frame();
    }

    scripttest::CScriptHarness& H() const { return *harness_; }

    std::unique_ptr<scripttest::CScriptHarness> harness_;
    CLevel_51_MG11* box = nullptr;
};

TEST_F(LatchBox, ASearchedSolutionPlayedByDragsPushesTheMainLatchOutOnce) {
    const SLatchSearch& search = TheSearch(*box);
    for (int i = 0; i < kLatches; ++i) {
        EXPECT_EQ(search.rules[i].cells, kRules[i].cells) << i;
        EXPECT_EQ(search.rules[i].alongX, kRules[i].alongX) << i;
        const qrnmath::Vec2f start = LatchCentre(search.rules, i, search.start[i]);
        EXPECT_EQ(start.x, kRules[i].a) << i;
        EXPECT_EQ(start.y, kRules[i].b) << i;
    }
    ASSERT_GE(search.solution.size(), 40u);
    TLatchLayout layout = search.start;
    for (const auto& [latch, cells] : scripttest::LatchDrags(search.solution)) {
        layout[latch] += 2 * cells;
        DragLatch(latch, kPitch * static_cast<float>(cells));
        for (int i = 0; i < kLatches; ++i) {
            const qrnmath::Vec2f cell = LatchCentre(search.rules, i, layout[i]);
            const qrnmath::Vec3f want = CLevel_51_MG11::CellAt(cell.x, cell.y);
            ASSERT_NEAR(At(i).x, want.x, 1e-3f) << "latch " << i << " after moving latch " << latch;
            ASSERT_NEAR(At(i).z, want.z, 1e-3f) << "latch " << i << " after moving latch " << latch;
        }
    }
    EXPECT_FALSE(box->IsSolved());
    EXPECT_EQ(H().Runs(kComplete), 0);

    // On against the left wall: the exit holds it, and it is let go.
    const qrnmath::Vec3f main = At(0);
    ExpectNear(main, CLevel_51_MG11::CellAt(1.5f, 4.0f));
    Press(main);
    H().MoveTo(main.x - 20.0f, main.z);
    H().Frame();
    EXPECT_TRUE(box->IsSolved());
    EXPECT_FALSE(box->IsHolding());
    LetGo();
    // While it slides out nothing else is taken.
    Press(At(2));
    EXPECT_FALSE(box->IsHolding());
    LetGo();
    int frames = 4;
    for (; frames < 120 && H().Runs(kComplete) == 0; ++frames) H().Frame();
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
    EXPECT_FLOAT_EQ(At(0).x, Latch(0).home.x - 6.0f * kPitch);
    EXPECT_FLOAT_EQ(At(0).z, main.z);
    H().Frames(60);
    H().Act(L"a_skip");
    EXPECT_EQ(H().Runs(kComplete), 1);
}

TEST_F(LatchBox, TheCollisionCountAnswersWhetherTheCellsAreFreeInEveryLayoutReached) {
    const SLatchSearch& search = TheSearch(*box);
    ASSERT_GT(search.reached.size(), 7000u);
    int wrong = 0, blocked = 0;
    for (const TLatchLayout& layout : search.reached) {
        const auto cells = scripttest::LatchCells(search.rules, layout);
        box->SetLayout(cells);
        for (int latch = 0; latch < kLatches; ++latch)
            for (int step : {-1, 1}) {
                const qrnmath::Vec2f to = LatchCentre(search.rules, latch, layout[latch] + 2 * step);
                const qrnmath::Vec3f cell = CLevel_51_MG11::CellAt(to.x, to.y);
                const int count = box->CollisionsAt(latch, {cell.x, At(latch).y, cell.z});
                const bool free = scripttest::LatchCellsFree(search.rules, layout, latch, layout[latch] + 2 * step);
                blocked += free ? 0 : 1;
                if ((count == 0) != free && ++wrong <= 5)
                    ADD_FAILURE() << "latch " << latch << " step " << step << " count " << count;
            }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(blocked, 0);
}

TEST_F(LatchBox, TheSolverPlaysTheBoxToItsEnd) {
    scripttest::SolveLatchBox(H());
    EXPECT_TRUE(box->IsDone());
    EXPECT_EQ(H().Runs(kComplete), 1);
}

TEST_F(LatchBox, ABlockedLatchStaysAndSoundsOnlyAfterMoving) {
    // Latch 2 (row 3, cells 4-5) has latch 6 in the cell to its left.
    const qrnmath::Vec3f home = At(2);
    DragLatch(2, 30.0f);  // let go while moving: it snaps back
    ExpectAt(2, home);
    // Taken again where it was let go and pushed left: it does not move,
    // and the earlier hold's movement makes no stop sound.
    H().ClearSounds();
    const qrnmath::Vec3f grip = home + Along(2, 20.0f);
    Press(grip);
    for (int step = 1; step <= 4; ++step) {
        H().MoveTo(grip.x - 12.0f * static_cast<float>(step), grip.z + 5.0f);
        H().Frame();
        ExpectAt(2, home);
        // The cursor is kept on the latch's line, at the last free step.
        ExpectNear(H().cursor.GetPosition3D(), grip);
    }
    LetGo();
    EXPECT_EQ(H().Sounds(), std::vector<std::wstring>{L"51_Klikaem_po_zasovu"});

    // Moving, it sounds as it stops, and not while it is held against the
    // stop: right against the wall (both axes' sound that way), left
    // against latch 6 (the x axis' own).
    H().ClearSounds();
    Press(home);
    for (int step = 1; step <= 10; ++step) {
        if (step == 7) {
            EXPECT_GE(scripttest::Plays(H().Sounds(), L"51_Zasov_upersya"), 1);
            H().ClearSounds();
        }
        H().MoveTo(home.x + 15.0f * static_cast<float>(step), home.z - 7.0f);
        H().Frame();
        EXPECT_NEAR(H().cursor.GetPosition3D().z, home.z, 1e-3f);
    }
    EXPECT_TRUE(H().Sounds().empty());
    ExpectAt(2, home + Along(2, kPitch));
    EXPECT_NEAR(H().cursor.GetPosition3D().x, home.x + kPitch, 1e-3f);
    LetGo();
    H().Frames(10);
    H().ClearSounds();
    DragLatch(2, -2.0f * kPitch);
    ExpectAt(2, home);
    EXPECT_GE(scripttest::Plays(H().Sounds(), L"MG_Boxes_Stop_1"), 1);
    EXPECT_EQ(scripttest::Plays(H().Sounds(), L"51_Zasov_upersya"), 0);
}

TEST_F(LatchBox, AReleaseSnapsToTheNearerCellAndExactlyHalfGoesLower) {
    struct SCase {
        int latch;
        float by;
        int cells;  // whole cells it ends from home
    };
    const SCase cases[] = {
        {2, 20.0f, 0}, {2, 33.0f, 0}, {2, 34.0f, 1}, {1, 33.0f, 0}, {1, 40.0f, 1}, {8, 33.0f, 0}, {8, 50.0f, 1},
    };
    for (const SCase& c : cases) {
        H().Act(L"a_back_start");
        H().Frame();
        const qrnmath::Vec3f home = At(c.latch);
        const qrnmath::Vec3f from = home;
        H().Drag(from, from + Along(c.latch, c.by), 3);
        const qrnmath::Vec3f want = home + Along(c.latch, kPitch * static_cast<float>(c.cells));
        EXPECT_TRUE(Latch(c.latch).snapping);
        // The snap lasts an eighth of a second of game time.
        int frames = 0;
        for (; frames < 60 && Latch(c.latch).snapping; ++frames) H().Frame();
        EXPECT_NEAR(frames, 8, 1) << "frames of the snap";
        SCOPED_TRACE(testing::Message() << "latch " << c.latch << " by " << c.by);
        ExpectAt(c.latch, want);
    }
}

TEST_F(LatchBox, ACursorJumpOfFivePitchesIsIgnored) {
    const qrnmath::Vec3f home = At(2);
    Press(home);
    H().MoveTo(home.x + 330.0f, home.z);
    H().Frame();
    ExpectAt(2, home);
    H().Frame();  // not moving on: still nothing
    ExpectAt(2, home);
    // From there a small move drags as usual: one free cell, then the wall.
    H().MoveTo(home.x + 320.0f, home.z);
    H().Frame();
    ExpectAt(2, home + Along(2, kPitch));
    LetGo();

    H().Act(L"a_back_start");
    Press(home);
    H().MoveTo(home.x + 329.0f, home.z);
    H().Frame();
    ExpectAt(2, home + Along(2, kPitch));
    LetGo();
}

TEST_F(LatchBox, TheSkipPutsTheMainLatchOutOnceAndAStartBringsTheBoxBack) {
    // The main latch let go (its snap running) and skipped at once: the
    // snap does not carry it back into the box.
    const qrnmath::Vec3f home = At(0);
    Press(home);
    LetGo();
    EXPECT_TRUE(Latch(0).snapping);
    H().Act(L"a_skip");
    H().Frames(20);
    EXPECT_EQ(At(0), (qrnmath::Vec3f{-246.0f, 23.0f, 87.0f}));  // outside, left of the exit, at height 23
    EXPECT_EQ(H().Runs(kComplete), 1);
    EXPECT_TRUE(box->IsDone());
    H().Act(L"a_skip");
    Press(At(2));
    EXPECT_FALSE(box->IsHolding());
    LetGo();
    EXPECT_EQ(H().Runs(kComplete), 1);

    // A latch let go just before a start is back home, not on its snap's cell.
    H().Act(L"a_back_start");
    H().Frame();
    ExpectAt(0, home);
    const qrnmath::Vec3f latch2 = At(2);
    H().Drag(latch2, latch2 + Along(2, 50.0f), 3);
    H().Act(L"a_back_start");
    H().Frames(10);
    ExpectAt(2, latch2);
    H().Act(L"a_skip");
    EXPECT_EQ(H().Runs(kComplete), 2);
}

TEST_F(LatchBox, TheBoxIsDrawnInPlaceOfItsRecordShadowsFirst) {
    H().MoveTo(At(3));
    H().Frame();
    std::vector<std::wstring> latches;
    for (const std::wstring& name : H().Draws())
        if (name.find(L"Main") != std::wstring::npos || name.find(L"Vert") != std::wstring::npos) latches.push_back(name);
    std::vector<std::wstring> want;
    for (int i = 0; i < kLatches; ++i) want.push_back(i == 0 ? L"S_TenMain" : i < 5 ? L"S_TenVert2_01" : L"S_TenVert3_01");
    want.push_back(L"S_TenMain");
    for (int i = 0; i < kLatches; ++i) {
        want.push_back(i == 0 ? L"S_Main" : i < 5 ? L"S_Vert2_01" : L"S_Vert3_01");
        if (i == 3) want.push_back(L"S_Vert2_01");  // hovered: drawn again as an overlay
    }
    EXPECT_EQ(latches, want);
}

// The latch files broken in turn: the scene still plays, the log names the
// file and the part, and the skip still finishes the box.
TEST_F(LatchBox, MissingOrMalformedLatchFilesAreLoggedAndLeftOut) {
    struct SCase {
        const char* what;
        std::vector<std::pair<std::wstring, std::string>> files;
        const wchar_t* logged;
        int withModel;
    };
    const auto files = scripttest::LatchBoxFiles();
    std::string noVert3 = files[0].second;
    noVert3.replace(noVert3.find("S_Vert3_01"), 10, "S_Vert9_01");
    const SCase cases[] = {
        {"no files", {}, L"Back_51_MG11.QRNT", 0},
        {"malformed hit meshes", {files[0], {files[1].first, "{\"asset\":"}}, L"Back_51_MG11.QRNT", 9},
        {"malformed models", {{files[0].first, std::string("glTF\x02\0\0\0", 8)}, files[1]}, L"Back_51_MG11.QRNM", 0},
        {"a model missing", {{files[0].first, noVert3}, files[1]}, L"S_Vert3_01", 5},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCatcher log;
        scripttest::SSceneSpec spec = scripttest::LatchBoxScene();
        spec.files = c.files;
        Load(spec);
        EXPECT_GE(log.CountProblems(c.logged), 1);
        int withModel = 0;
        for (const auto& latch : box->GetBox().latches) withModel += latch.model ? 1 : 0;
        EXPECT_EQ(withModel, c.withModel);
        for (int i = 0; i < kLatches; ++i) DragLatch(i, 40.0f);
        H().Act(L"a_skip");
        H().Frames(5);
        EXPECT_EQ(H().Runs(kComplete), 1);
    }
}

}  // namespace
