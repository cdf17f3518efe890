/*
 * Moves the blocks of a sliding puzzle over a shared grid in which a non-zero cell is covered.
 * Place puts a block on its cells; Update then either glides it to its target or lets the cursor
 * drag it, held back by covered cells, until Snap settles it on release. During a drag only the
 * shown centre changes: the block's column, row and marks in the grid stay as they were until
 * MoveTo changes them together. The clamps therefore measure from the last settled place.
 */
#include "Scripts/Sliding/SlideBlock.h"

#include <algorithm>
#include <cmath>

#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"

namespace {

constexpr float kSkipSeconds = 0.3f;

// A block's column and row name its upper left cell; these two tell whether it also covers the
// next column or the next row.
bool TwoColumns(EBlockKind kind) { return kind == EBlockKind::Wide || kind == EBlockKind::Square; }
bool TwoRows(EBlockKind kind) { return kind == EBlockKind::Tall || kind == EBlockKind::Square; }

// A cell outside the tray counts as not covered, so the clamps have to hold a block inside the
// tray's ends themselves.
bool Covered(const TTrayGrid& grid, int c, int r) {
    return c >= 0 && c < kTrayColumns && r >= 0 && r < kTrayRows && grid[static_cast<size_t>(r)][static_cast<size_t>(c)] != 0;
}

}  // namespace

qrnmath::Vec3f TrayCell(int column, int row) {
    return {-170.0f + kPitchX * static_cast<float>(column), 0.0f, 312.0f - kPitchZ * static_cast<float>(row)};
}

// The centre of the whole block, half a pitch on for each doubled side: a square at column 1, row
// 0 stands at x = -170 + 1.5 kPitchX, z = 312 - 0.5 kPitchZ.
qrnmath::Vec3f BlockPlace(EBlockKind kind, int column, int row) {
    qrnmath::Vec3f place = TrayCell(column, row);
    if (TwoColumns(kind)) place.x += kPitchX * 0.5f;
    if (TwoRows(kind)) place.z -= kPitchZ * 0.5f;
    return place;
}

void SSlideBlock::Cover(TTrayGrid& grid, int value) const {
    for (int r = row; r <= row + (TwoRows(kind) ? 1 : 0); ++r)
        for (int c = column; c <= column + (TwoColumns(kind) ? 1 : 0); ++c)
            if (c >= 0 && c < kTrayColumns && r >= 0 && r < kTrayRows)
                grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = value;
}

// Marks the new cells but does not free those held before, so a new layout needs a grid without
// the block's old marks. Outside the tray only the fields are set.
void SSlideBlock::Place(EBlockKind blockKind, int c, int r, int targetC, int targetR, TTrayGrid& grid) {
    kind = blockKind;
    column = c;
    row = r;
    targetColumn = targetC;
    targetRow = targetR;
    moveTime = 0.0f;
    hovered = dragging = xFree = zFree = moving = false;
    shown = endPosition = cursorPoint = BlockPlace(kind, column, row);
    if (!InTray()) return;
    object->SetPosition3D(shown);
    hitMesh->SetPosition3D(shown);
    Cover(grid, 1);
}

void SSlideBlock::Update(float dt, qrngame::CMouseCursor* cursor, qrngame::CGameCore* core, TTrayGrid& grid) {
    hovered = false;
    if (moving) {
        moveTime += dt / kSkipSeconds;
        if (moveTime < 1.0f) {
            // During the glide cursorPoint holds the starting place, stored by StartSkipMove; the
            // cursor is not read again until the glide ends.
            shown = endPosition * moveTime + cursorPoint * (1.0f - moveTime);
        } else {
            moving = false;
            shown = endPosition;
        }
    } else {
        const bool pointed = CursorPoint(cursor, cursorPoint);
        // A block outside the tray takes no input: it has no place to start a drag from.
        if (pointed && InTray() && IsOver(hitMesh, cursorPoint)) {
            hovered = true;
            cursor->SetCursor(2, 0);
            if (IsMouse(core, EMouse::LeftPress)) {
                shown = endPosition = object->GetPosition3D();
                pressPoint = {cursorPoint.x, cursorPoint.z};
                dragging = xFree = zFree = true;
                PlayOnce(core, L"29_Klikaem_po_kusochku");
            }
        }
        // Handled before the drag step, so the drop uses the place shown in the last frame and
        // ignores any cursor move made in the release frame.
        if (dragging && IsMouse(core, EMouse::LeftClick)) {
            dragging = false;
            PlayOnce(core, L"29_Kusochek_sdvigaetsya");
            Snap(grid);
        }
        if (dragging && pointed) {
            ChooseAxis(grid);
            // The centre goes to the cursor itself, with no grab offset. Each axis is limited on
            // its own, from the settled cell.
            if (xFree) shown.x = ClampX(cursorPoint.x, grid);
            if (zFree) shown.z = ClampZ(cursorPoint.z, grid);
            if (!xFree && !zFree) {
                // Undecided: the choice is made anew from here.
                pressPoint = {cursorPoint.x, cursorPoint.z};
                xFree = zFree = true;
            }
        }
    }
    if (InTray()) {
        object->SetPosition3D(shown);
        hitMesh->SetPosition3D(shown);
    }
}

void SSlideBlock::ChooseAxis(const TTrayGrid& grid) {
    if (kind != EBlockKind::Single || !xFree || !zFree) return;
    // The block's own cell is marked, so these count the free cells elsewhere in its row and
    // column.
    int inRow = 0, inColumn = 0;
    for (int c = 0; c < kTrayColumns; ++c) inRow += Covered(grid, c, row) ? 0 : 1;
    for (int r = 0; r < kTrayRows; ++r) inColumn += Covered(grid, column, r) ? 0 : 1;
    // Only a single with a way out along both axes could leave its line.
    if (inRow != 1 || inColumn != 1) return;
    const float dx = std::fabs(cursorPoint.x - pressPoint.x);
    const float dz = std::fabs(cursorPoint.z - pressPoint.y);
    // The longer move wins: 3 across and 1 down keeps x. The test at the top then returns early,
    // so the choice lasts until release. Equal moves, as in the press frame with 0 and 0, leave
    // both axes off, and Update starts over.
    if (dz < dx) {
        zFree = false;
    } else if (dz > dx) {
        xFree = false;
    } else {
        xFree = zFree = false;
    }
}

float SSlideBlock::ClampX(float x, const TTrayGrid& grid) const {
    const bool two = TwoColumns(kind);
    const float reach = two ? 1.5f * kPitchX : kPitchX;
    const auto blocked = [&](int c) { return Covered(grid, c, row) || (TwoRows(kind) && Covered(grid, c, row + 1)); };
    for (int c = column - 1; c >= 0; --c)
        if (blocked(c)) {
            x = std::max(x, TrayCell(c, row).x + reach);
            break;
        }
    for (int c = column + (two ? 2 : 1); c < kTrayColumns; ++c)
        if (blocked(c)) {
            x = std::min(x, TrayCell(c, row).x - reach);
            break;
        }
    // The tray's ends apply even with no block in the way; a wide block's centre stays half a
    // pitch inside the end cells.
    const float inset = two ? 0.5f * kPitchX : 0.0f;
    x = std::max(x, TrayCell(0, row).x + inset);
    return std::min(x, TrayCell(kTrayColumns - 1, row).x - inset);
}

// As ClampX, but z falls as the row grows, so a covered cell in a lower row number limits z from
// above and one in a higher row number from below.
float SSlideBlock::ClampZ(float z, const TTrayGrid& grid) const {
    const bool two = TwoRows(kind);
    const float reach = two ? 1.5f * kPitchZ : kPitchZ;
    const auto blocked = [&](int r) {
        return Covered(grid, column, r) || (TwoColumns(kind) && Covered(grid, column + 1, r));
    };
    for (int r = row - 1; r >= 0; --r)
        if (blocked(r)) {
            z = std::min(z, TrayCell(column, r).z - reach);
            break;
        }
    for (int r = row + (two ? 2 : 1); r < kTrayRows; ++r)
        if (blocked(r)) {
            z = std::max(z, TrayCell(column, r).z + reach);
            break;
        }
    const float inset = two ? 0.5f * kPitchZ : 0.0f;
    z = std::min(z, TrayCell(column, 0).z - inset);
    return std::max(z, TrayCell(column, kTrayRows - 1).z + inset);
}

// Each free cell, column by column and down each column, moves the block
// when it was dragged far enough onto it. The dragged place is kept until
// every free cell was tried, so that a block dragged across two free cells
// moves on at the second (a two-cell block too, whose first step lands it
// only half-way): the drop lands where it was let go, never a cell short.
void SSlideBlock::Snap(TTrayGrid& grid) {
    const bool wide = TwoColumns(kind), tall = TwoRows(kind);
    for (int c = 0; c < kTrayColumns; ++c)
        for (int r = 0; r < kTrayRows; ++r) {
            if (Covered(grid, c, r)) continue;
            const qrnmath::Vec3f cell = TrayCell(c, r);
            // A wide block's centre rests half a pitch from either of its cells, hence the larger
            // tolerance. Resting on columns 0 and 1 it stands at 0.5 pitch; past 1.0 it is within
            // one pitch of free column 2 and moves to column 1. Both kinds thus need more than
            // half a pitch of drag.
            if (r == row && std::fabs(shown.x - cell.x) < (wide ? kPitchX : 0.5f * kPitchX))
                MoveTo(wide && column < c ? c - 1 : c, row, grid);
            else if (c == column && std::fabs(shown.z - cell.z) < (tall ? kPitchZ : 0.5f * kPitchZ))
                MoveTo(column, tall && row < r ? r - 1 : r, grid);
        }
    // Also brings a block that found no new cell back to its old place.
    shown = BlockPlace(kind, column, row);
}

// The old cells are freed first, while column and row still name them. Marking first would lose
// the cell that a wide block's old and new places share.
void SSlideBlock::MoveTo(int c, int r, TTrayGrid& grid) {
    Cover(grid, 0);
    column = c;
    row = r;
    Cover(grid, 1);
}

void SSlideBlock::StartSkipMove() {
    // A second call during the glide is ignored, or it would start again from the half-way place.
    if (moving) return;
    moveTime = 0.0f;
    moving = true;
    endPosition = BlockPlace(kind, targetColumn, targetRow);
    cursorPoint = shown;
}

// Larger blocks must match their own target cell; another block of the same kind standing there
// does not count for them.
bool SSlideBlock::IsAtTarget() const {
    if (kind != EBlockKind::Single) return column == targetColumn && row == targetRow;
    // The six singles are alike: any of them on any of the six corner cells.
    static constexpr int kCorners[6][2] = {{0, 0}, {3, 0}, {0, 4}, {3, 4}, {0, 1}, {3, 1}};
    return std::any_of(std::begin(kCorners), std::end(kCorners),
                       [&](const int(&cell)[2]) { return cell[0] == column && cell[1] == row; });
}

void SSlideBlock::Render() {
    if (!object) return;
    object->Render();
    if (hovered) object->RenderAsOverlay(0.5f);
}
