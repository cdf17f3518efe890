// The swap board's rules without a scene: start places, the click cycle,
// flights and their landing, the draw order and the solve-all.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Swap/SwapBoard.h"
#include "Scripts/Swap/SwapTraits.h"

using qrnmath::Vec3f;

namespace {

// A board of `count` pieces with objects and hit meshes, targets on a row.
struct SBoard {
    CSwapBoard board;
    std::vector<std::unique_ptr<qrngame::CBaseGeometryObject>> objects;
    std::vector<std::unique_ptr<qrngame::CTriangleObject3D>> hitMeshes;

    explicit SBoard(int count) {
        board.Reset(count);
        for (int i = 0; i < count; ++i) {
            objects.push_back(std::make_unique<qrngame::CBaseGeometryObject>(nullptr));
            hitMeshes.push_back(std::make_unique<qrngame::CTriangleObject3D>(nullptr));
            SSwapPiece& piece = board.pieces[static_cast<size_t>(i)];
            piece.object = objects.back().get();
            piece.hitMesh = hitMeshes.back().get();
            // Places with fractions, so the exact landing test is a real one.
            PlaceSwapPiece(piece, {i * 117.3f - 401.7f, 0.0f, (i % 5) * 63.1f + 0.7f});
        }
        board.ReadTargets();
    }
    void Fly() {
        for (int frame = 0; frame < 200; ++frame) board.StepFlights(1.0f / 60.0f, 1.0f);
    }
};

}  // namespace

TEST(SwapBoard, EveryPuzzleStartsWithEveryPieceOffItsTargetAndMovesOnlyWithinTheBoard) {
    for (const SSwapTraits* traits : {&SwapTraits17MG3(), &SwapTraits29MG10(), &SwapTraits45MG3(),
                                      &SwapTraits45MG4(), &SwapTraits45MG8()}) {
        SCOPED_TRACE(traits->objectFormat);
        SBoard b(traits->count);
        b.board.Shuffle(traits->startMoves);
        std::vector<int> onTarget(static_cast<size_t>(traits->count), 0);
        for (const SSwapPiece& piece : b.board.pieces) {
            EXPECT_FALSE(IsPieceAtTarget(piece));
            for (int i = 0; i < traits->count; ++i)
                if (piece.object->GetPosition3D() == b.board.pieces[static_cast<size_t>(i)].target)
                    ++onTarget[static_cast<size_t>(i)];
        }
        // A permutation: every target holds exactly one piece.
        for (const int n : onTarget) EXPECT_EQ(n, 1);
        EXPECT_TRUE(traits->fixedTargets.empty() || traits->fixedTargets.size() == static_cast<size_t>(traits->count));
    }
}

TEST(SwapBoard, ClicksSelectDeselectAndSwapAndFlightsLandExactly) {
    SBoard b(4);
    b.board.Shuffle(SwapMovesFromPairs({{1, 2}, {3, 4}}));
    b.board.Restart();
    using E = CSwapBoard::EClick;
    struct Step {
        int hit;
        bool left, right;
        E click;
        bool rightDeselect;
        int selectedAfter;
    };
    const Step steps[] = {
        {0, false, false, E::None, false, -1},    // hover only
        {0, true, false, E::Select, false, 0},    // first click
        {0, true, false, E::Deselect, false, -1}, // the same piece again
        {2, true, false, E::Select, false, 2},
        {-1, false, true, E::None, true, -1},     // a right click anywhere
        {-1, false, true, E::None, false, -1},    // nothing left to drop
        {0, true, false, E::Select, false, 0},
    };
    for (const Step& s : steps) {
        const CSwapBoard::SInput in = b.board.Input(s.hit, s.left, s.right, 0.35f, true);
        EXPECT_EQ(in.click, s.click);
        EXPECT_EQ(in.rightDeselect, s.rightDeselect);
        EXPECT_EQ(b.board.selected, s.selectedAfter);
    }
    EXPECT_FLOAT_EQ(b.board.pieces[0].glow, 0.35f);

    // Pieces 1 and 2 stand on each other's targets: one swap places both
    // in the same frame, and both go to the end of the draw order.
    const CSwapBoard::SInput swap = b.board.Input(1, true, false, 0.35f, true);
    EXPECT_EQ(swap.click, E::Swap);
    EXPECT_TRUE(swap.finalSwap == false);
    EXPECT_EQ(b.board.order, (std::vector<int>{2, 3, 1, 0}));
    // Flying pieces cannot be hit.
    EXPECT_EQ(b.board.Walk([](const SSwapPiece&) { return true; }), 2);
    // A flight lasts 1 / 1.2 s of game time: 50 frames, landing in the next.
    std::vector<int> landed;
    int frames = 0;
    for (; frames < 200 && landed.empty(); ++frames) landed = b.board.StepFlights(1.0f / 60.0f, 1.0f);
    EXPECT_NEAR(frames, 51, 1) << "frames of the flight";
    EXPECT_EQ(landed, (std::vector<int>{0, 1}));
    EXPECT_EQ(b.board.placed, 2);
    EXPECT_TRUE(IsPieceAtTarget(b.board.pieces[0]) && IsPieceAtTarget(b.board.pieces[1]));
    // Placed pieces still end the walk, but cannot be selected.
    EXPECT_EQ(b.board.Walk([](const SSwapPiece&) { return true; }), 0);
    EXPECT_EQ(b.board.Input(0, true, false, 0.35f, true).click, E::None);

    // The last swap is the final one; the completion comes once.
    b.board.Input(2, true, false, 0.35f, true);
    EXPECT_TRUE(b.board.Input(3, true, false, 0.35f, true).finalSwap);
    EXPECT_FALSE(b.board.IsSolved());
    b.Fly();
    EXPECT_TRUE(b.board.IsSolved());
}

TEST(SwapBoard, FlightsBendToOppositeSidesAndPiecesWithoutHitMeshStay) {
    const Vec3f a{0.0f, 0.0f, 0.0f}, b{100.0f, 0.0f, 0.0f};
    const Vec3f there = SwapFlightPoint(a, b, 0.5f), back = SwapFlightPoint(b, a, 0.5f);
    EXPECT_FLOAT_EQ(there.x, 50.0f);
    EXPECT_FLOAT_EQ(std::fabs(there.z), 30.0f);  // 0.3 of the length at the middle
    EXPECT_FLOAT_EQ(there.z, -back.z);
    // A flight home from home stays put instead of going astray.
    const Vec3f home = SwapFlightPoint(b, b, 0.5f);
    EXPECT_EQ(home, b);

    SBoard board(3);
    board.board.Shuffle(SwapMovesFromPairs({{1, 2}}));
    board.board.pieces[1].hitMesh = nullptr;
    board.board.Restart();
    board.board.SolveAll(0.3f);
    board.Fly();
    // The piece without hit mesh never flies, so the board never completes.
    EXPECT_EQ(board.board.placed, 2);
    EXPECT_FALSE(IsPieceAtTarget(board.board.pieces[1]));
    EXPECT_FALSE(board.board.IsSolved());
}

TEST(SwapBoard, GlowsFadeExceptTheSelectedPiece) {
    SBoard b(3);
    b.board.Restart();
    b.board.Input(0, true, false, 0.8f, false);
    b.board.Input(1, false, false, 0.8f, false);
    b.board.StepFlights(0.25f, 2.0f);
    EXPECT_FLOAT_EQ(b.board.pieces[0].glow, 0.8f);
    EXPECT_FLOAT_EQ(b.board.pieces[1].glow, 0.3f);
    b.board.StepFlights(0.25f, 2.0f);
    EXPECT_EQ(b.board.pieces[1].glow, 0.0f);
}

TEST(SwapBoard, MoveIdToEndKeepsTheOthersInOrder) {
    std::vector<int> order{0, 1, 2, 3, 4};
    MoveIdToEnd(order, 1);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 1}));
    MoveIdToEnd(order, 1);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 1}));
    MoveIdToEnd(order, 9);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 1}));
}
