// A block of the sliding tray (CLevel_29_MG2) and the tray it slides in.
//
// The tray has 4 columns (along x) and 5 rows (along z) on the plane y = 0;
// cell (c, r) is centred at x = -170 + 113 c, z = 312 - 103 r. A block is
// dragged along its row or column: it follows the cursor, held back short
// of the first covered cell each way and inside the tray. The grid of
// covered cells changes only when the block is released: it then lands on
// the free cell it was dragged at least half a pitch onto, else goes back.
#pragma once

#include <array>

#include "QRNMath/Vec3.h"

namespace qrngame {
class CGameCore;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qrngame

enum class EBlockKind {
    Single = 0,  // one cell
    Tall = 1,    // (c, r) and (c, r + 1)
    Wide = 2,    // (c, r) and (c + 1, r)
    Square = 3,  // two by two from (c, r)
};

inline constexpr int kTrayColumns = 4;
inline constexpr int kTrayRows = 5;
inline constexpr float kPitchX = 113.0f;
inline constexpr float kPitchZ = 103.0f;

// The tray's cells, [row][column]: 1 where a block covers the cell.
using TTrayGrid = std::array<std::array<int, kTrayColumns>, kTrayRows>;

// The centre of cell (c, r).
qrnmath::Vec3f TrayCell(int column, int row);
// Where a block of the kind with its (top-left) cell at (c, r) is shown.
qrnmath::Vec3f BlockPlace(EBlockKind kind, int column, int row);

struct SSlideBlock {
    EBlockKind kind = EBlockKind::Single;
    qrngame::CTriangleObject3D* hitMesh = nullptr;  // the scene's, not owned
    qrngame::CStaticObject3D* object = nullptr;     // the scene's, not owned
    int column = 0, row = 0;
    int targetColumn = 0, targetRow = 0;
    qrnmath::Vec3f endPosition;  // where a skip move ends
    qrnmath::Vec3f shown;        // the place of the object and its hit mesh
    qrnmath::Vec3f cursorPoint;  // this frame's cursor point; a skip move's start
    bool hovered = false, dragging = false, xFree = false, zFree = false, moving = false;
    float moveTime = 0.0f;        // 0 to 1 over a skip move
    qrnmath::Vec2f pressPoint;  // cursor x and z at the press, or when the axis choice was reset

    SSlideBlock(qrngame::CStaticObject3D* blockObject, qrngame::CTriangleObject3D* blockHitMesh)
        : hitMesh(blockHitMesh), object(blockObject) {}

    // In the tray: both its object and its hit mesh exist. A block that is
    // not covers no cell, takes no input and is never drawn.
    bool InTray() const { return object && hitMesh; }

    // Puts the block on its cell, at rest, and marks its cells.
    void Place(EBlockKind blockKind, int c, int r, int targetC, int targetR, TTrayGrid& grid);
    // One frame: the skip move, or hover, press, drag and release.
    void Update(float dt, qrngame::CMouseCursor* cursor, qrngame::CGameCore* core, TTrayGrid& grid);
    // Glides to the target place in 0.3 s; ignored while gliding.
    void StartSkipMove();
    // Marks the block's cells in the grid with `value` (1 covered, 0 free).
    void Cover(TTrayGrid& grid, int value) const;
    bool IsAtTarget() const;
    void Render();

private:
    void ChooseAxis(const TTrayGrid& grid);
    float ClampX(float x, const TTrayGrid& grid) const;
    float ClampZ(float z, const TTrayGrid& grid) const;
    // The release: onto the free cell the block was dragged onto, else back.
    void Snap(TTrayGrid& grid);
    void MoveTo(int c, int r, TTrayGrid& grid);
};
