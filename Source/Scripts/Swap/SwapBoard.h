// The rules of a swap puzzle, apart from its scene: pieces that start on
// each other's places, a first and a second click that send two pieces
// flying to each other's places along an arc, and a piece that lands on its
// own place locks there. The script (SwapPuzzle.h) binds the pieces, picks,
// plays the sounds and draws; this board only moves pieces and counts.
//
// A piece moves with its hit mesh: both are set to every new position, so
// the piece can be picked where it is drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "QRNMath/Vec3.h"

namespace qrngame {
class CBaseGeometryObject;
class CTriangleObject3D;
}  // namespace qrngame

struct SSwapPiece {
    qrngame::CBaseGeometryObject* object = nullptr;  // drawn piece; null: skipped everywhere
    qrngame::CTriangleObject3D* hitMesh = nullptr;   // null: never hit, never flies
    qrnmath::Vec3f target;                           // where the piece belongs
    qrnmath::Vec3f from, to;                         // the current flight
    int32_t moving = 0;
    float progress = 0.0f;  // flight parameter, 0 to 1
    float glow = 0.0f;      // highlight overlay alpha; 0 none
    int32_t selectable = 1; // 0 once landed on its target
};

// A start move: piece `piece` (0-based) is put on the target of piece `onto`.
struct SSwapMove {
    int piece;
    int onto;
};

// True when the piece object stands exactly on its target. The flight ends
// by setting the flight end, and objects return the position they were
// given, so float equality holds.
bool IsPieceAtTarget(const SSwapPiece& piece);
// Both pieces fly from where they stand to where the other stands.
void SwapPieceTargets(SSwapPiece& a, SSwapPiece& b);
// Moves `id` to the end of the draw order, the entries behind it one place
// forward (an id not in the list changes nothing).
void MoveIdToEnd(std::vector<int>& order, int id);
// Sets the piece object and its hit mesh to `position`.
void PlaceSwapPiece(SSwapPiece& piece, const qrnmath::Vec3f& position);
// Where a flight from `from` to `to` is at parameter t: the straight line
// bent sideways (perpendicular, in the x-z plane) by an arc of 0.3 of the
// flight's length at its middle.
qrnmath::Vec3f SwapFlightPoint(const qrnmath::Vec3f& from, const qrnmath::Vec3f& to, float t);

class CSwapBoard {
public:
    enum class EClick { None, Select, Deselect, Swap };
    // What one frame's input did: the left click's result, whether that
    // click made the final swap (all but two pieces placed), and whether a
    // right click dropped a selection.
    struct SInput {
        EClick click = EClick::None;
        bool finalSwap = false;
        bool rightDeselect = false;
    };

    std::vector<SSwapPiece> pieces;
    // Piece indices, drawn first to last; a swapped pair moves to the end.
    std::vector<int> order;
    int placed = 0;
    int selected = -1;

    // `count` unbound pieces, order 0..count-1, nothing placed or selected.
    void Reset(int count);
    // Each piece's target from where its object stands now.
    void ReadTargets();
    // Puts the pieces on their start places and clears flights, glows and
    // the placed flags. Moves naming a piece out of range are ignored.
    void Shuffle(const std::vector<SSwapMove>& moves);
    // A new round: nothing selected, nothing placed.
    void Restart();
    // The first piece (index order) with a hit mesh, not flying, for which
    // `underCursor` holds; -1 when none.
    int Walk(const std::function<bool(const SSwapPiece&)>& underCursor) const;
    // One frame's input over the hit piece (-1 none). A selectable hit piece
    // glows with `hoverGlow`; a left click selects it, deselects it when it
    // is the selected one, or swaps it with the selected one (and, when
    // `keepOrder`, moves both to the end of the draw order, the hit one
    // first). With a selection, a right click drops it.
    SInput Input(int hit, bool leftClick, bool rightClick, float hoverGlow, bool keepOrder);
    // Advances the flights by dt (1.2 of a flight per second) and lets the
    // glows of resting pieces other than the selected one fade by `decay`
    // per second. Answers the pieces that landed on their targets.
    std::vector<int> StepFlights(float dt, float decay);
    // Every piece flies from where it stands to its target with glow
    // `glow`; the selection goes and the placed count starts again from 0
    // as they land.
    void SolveAll(float glow);
    // Every piece is home.
    bool IsSolved() const { return placed == static_cast<int>(pieces.size()); }
};
