/*
 * Keeps the state of a swap puzzle and moves its pieces. Input turns a picked index and the clicks
 * into a selection or a pair of flights, and StepFlights carries those flights out over the
 * following frames. Both rely on the flags of each piece: `moving` keeps it out of Walk, and
 * `selectable` shuts it out of Input once it has landed home. Targets must be set before Shuffle,
 * which places the pieces by them.
 */
#include "Scripts/Swap/SwapBoard.h"

#include <algorithm>

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"

using qrnmath::Vec3f;

namespace {

constexpr float kFlightSpeed = 1.2f;  // flights per second
constexpr float kArcHeight = 0.3f;    // sideways bend at the middle, of the flight's length

bool CanFly(const SSwapPiece& piece) { return piece.object && piece.hitMesh; }

}  // namespace

bool IsPieceAtTarget(const SSwapPiece& piece) {
    if (!piece.object) return false;
    const Vec3f at = piece.object->GetPosition3D();
    return at.x == piece.target.x && at.y == piece.target.y && at.z == piece.target.z;
}

// Sets only the flight ends; `target` stays, because the landing is judged against it. Both
// flights start at progress 0 and advance by the same step, so two pieces that can fly arrive in
// the same StepFlights call.
void SwapPieceTargets(SSwapPiece& a, SSwapPiece& b) {
    const Vec3f atA = a.object ? a.object->GetPosition3D() : a.target;
    const Vec3f atB = b.object ? b.object->GetPosition3D() : b.target;
    a.progress = b.progress = 0.0f;
    a.from = atA;
    a.to = atB;
    b.from = atB;
    b.to = atA;
    a.moving = b.moving = 1;
}

void MoveIdToEnd(std::vector<int>& order, int id) {
    const auto found = std::find(order.begin(), order.end(), id);
    // The rotate keeps the other entries in order: {0, 1, 2, 3} with id 1 becomes {0, 2, 3, 1}.
    if (found != order.end()) std::rotate(found, found + 1, order.end());
}

void PlaceSwapPiece(SSwapPiece& piece, const Vec3f& position) {
    if (piece.object) piece.object->SetPosition3D(position);
    if (piece.hitMesh) piece.hitMesh->SetPosition3D(position);
}

Vec3f SwapFlightPoint(const Vec3f& from, const Vec3f& to, float t) {
    const Vec3f way = to - from;
    Vec3f point = from + way * t;
    // A piece flying to where it stands has no sideways direction.
    const Vec3f side = way.Cross({0.0f, 1.0f, 0.0f});
    const float sideLength = side.Length();
    // The factor 4t(1 - t) is 0 at both ends and 1 at the middle. From (0, 0, 0) to (100, 0, 0) at
    // t = 0.5 the shift is 30 along z, giving (50, 0, 30). The return flight bends to the opposite
    // side, so a swapped pair does not meet halfway.
    if (sideLength > 0.0f) point += side * (way.Length() * (4.0f * kArcHeight * t * (1.0f - t)) / sideLength);
    return point;
}

void CSwapBoard::Reset(int count) {
    pieces.assign(static_cast<size_t>(std::max(count, 0)), SSwapPiece{});
    order.resize(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    placed = 0;
    selected = -1;
}

void CSwapBoard::ReadTargets() {
    for (SSwapPiece& piece : pieces)
        if (piece.object) piece.target = piece.object->GetPosition3D();
}

void CSwapBoard::Shuffle(const std::vector<SSwapMove>& moves) {
    const int count = static_cast<int>(pieces.size());
    for (const SSwapMove& move : moves) {
        if (move.piece < 0 || move.piece >= count || move.onto < 0 || move.onto >= count) continue;
        SSwapPiece& piece = pieces[static_cast<size_t>(move.piece)];
        PlaceSwapPiece(piece, pieces[static_cast<size_t>(move.onto)].target);
    }
    for (SSwapPiece& piece : pieces) {
        piece.moving = 0;
        piece.glow = 0.0f;
        piece.selectable = 1;
    }
}

void CSwapBoard::Restart() {
    selected = -1;
    placed = 0;
}

int CSwapBoard::Walk(const std::function<bool(const SSwapPiece&)>& underCursor) const {
    for (size_t i = 0; i < pieces.size(); ++i) {
        const SSwapPiece& piece = pieces[i];
        if (!piece.hitMesh || piece.moving) continue;
        if (underCursor(piece)) return static_cast<int>(i);
    }
    return -1;
}

CSwapBoard::SInput CSwapBoard::Input(int hit, bool leftClick, bool rightClick, float hoverGlow, bool keepOrder) {
    SInput result;
    // Taken before the left click is handled, so a right click in the same frame does not drop a
    // selection that was only just made.
    const bool hadSelection = selected >= 0;
    if (hit >= 0 && hit < static_cast<int>(pieces.size()) && pieces[static_cast<size_t>(hit)].selectable) {
        SSwapPiece& piece = pieces[static_cast<size_t>(hit)];
        piece.glow = hoverGlow;
        if (leftClick) {
            if (!hadSelection) {
                selected = hit;
                result.click = EClick::Select;
            } else if (hit == selected) {
                selected = -1;
                result.click = EClick::Deselect;
            } else {
                result.click = EClick::Swap;
                // Counts landed pieces only: with 16 pieces it holds when 14 are locked.
                result.finalSwap = placed == static_cast<int>(pieces.size()) - 2;
                SwapPieceTargets(piece, pieces[static_cast<size_t>(selected)]);
                if (keepOrder) {
                    MoveIdToEnd(order, hit);
                    MoveIdToEnd(order, selected);
                }
                selected = -1;
            }
        }
    }
    if (hadSelection && rightClick) {
        selected = -1;
        result.rightDeselect = true;
    }
    return result;
}

std::vector<int> CSwapBoard::StepFlights(float dt, float decay) {
    std::vector<int> landed;
    for (size_t i = 0; i < pieces.size(); ++i) {
        SSwapPiece& piece = pieces[i];
        if (piece.moving) {
            if (!CanFly(piece)) continue;
            if (piece.progress < 1.0f) {
                // Progress may step past 1, and the next call then puts the piece on `to`. With dt
                // = 0.1 each step adds 0.12, so the ninth reaches 1.08 and the tenth call lands
                // it.
                piece.progress += kFlightSpeed * dt;
                PlaceSwapPiece(piece, SwapFlightPoint(piece.from, piece.to, piece.progress));
            } else {
                piece.moving = 0;
                PlaceSwapPiece(piece, piece.to);
                if (IsPieceAtTarget(piece)) {
                    ++placed;
                    piece.selectable = 0;
                    landed.push_back(static_cast<int>(i));
                }
            }
        } else if (piece.glow > 0.0f && static_cast<int>(i) != selected) {
            piece.glow = std::max(0.0f, piece.glow - decay * dt);
        }
    }
    return landed;
}

void CSwapBoard::SolveAll(float glow) {
    placed = 0;
    selected = -1;
    // Pieces already home fly too, from and to the same place, and land again; that is how
    // `placed` gets back to the full count.
    for (SSwapPiece& piece : pieces) {
        piece.progress = 0.0f;
        piece.from = piece.object ? piece.object->GetPosition3D() : piece.target;
        piece.to = piece.target;
        piece.moving = 1;
        piece.glow = glow;
    }
}
