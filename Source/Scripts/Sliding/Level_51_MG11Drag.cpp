// The latch box's hand: hover, press, the drag along the held latch's line
// and the snap on release.
#include <cmath>

#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/ScriptInput.h"
#include "Scripts/Sliding/Level_51_MG11.h"

namespace {

// A frame's cursor move counts as a drag above this and below kJump.
constexpr float kStill = 0.95f;
constexpr float kJump = 5.0f * CLevel_51_MG11::kPitch;

float Along(const qrnmath::Vec3f& point, bool alongX) { return alongX ? point.x : point.z; }

// The moving coordinate from which the latch's cell places lie whole
// pitches apart (its centre's place one cell before the first).
float SnapBase(int cells, bool alongX) {
    if (cells == 2) return alongX ? -178.0f : -144.0f;
    return alongX ? -145.0f : -111.0f;
}

}  // namespace

void CLevel_51_MG11::UpdateDrag(qrngame::CMouseCursor* cursor) {
    for (SLatch& latch : box_.latches)
        if (latch.hitMesh) latch.hovered = !done_ && !holding_ && IsOver(latch.hitMesh.get(), cursor_);
    if (!done_ && IsMouse(GetCore(), EMouse::LeftPress)) Press();
    const qrnmath::Vec3f moved = cursor_ - previousCursor_;
    const float distance = std::hypot(moved.x, moved.z);
    if (distance > kStill && distance < kJump && !done_ && holding_ && IsMouse(GetCore(), EMouse::LeftHeld))
        Drag(cursor);
    previousCursor_ = cursor_;
    if (holding_ && (IsMouse(GetCore(), EMouse::LeftClick) || (cursor && !cursor->IsWindow()))) LetGo();
}

void CLevel_51_MG11::Press() {
    // Once solved the main latch is on its way out: nothing more is taken,
    // so no drag can move the latch the slide-out is carrying.
    if (solved_) return;
    for (int i = 0; i < kLatches; ++i) {
        SLatch& latch = box_.latches[i];
        if (!IsOver(latch.hitMesh.get(), cursor_)) continue;
        grabOffset_ = latch.hitMesh->GetPosition3D() - cursor_;
        holding_ = true;
        pressPoint_ = cursor_;
        anchor_ = {cursor_.x, 0.0f, cursor_.z};
        box_.selected = i;
        lastStep_ = latch.current;
        // The stop sound asks whether this hold moved, not the one before.
        movedLastFrame_ = 0.0f;
        PlayOnce(GetCore(), L"51_Klikaem_po_zasovu");
        return;
    }
}

qrnmath::Vec3f CLevel_51_MG11::OnLine(float along) const {
    const bool alongX = box_.latches[box_.selected].alongX;
    return alongX ? qrnmath::Vec3f{along, 0.0f, pressPoint_.z} : qrnmath::Vec3f{pressPoint_.x, 0.0f, along};
}

void CLevel_51_MG11::PutCursorOnLine(float along, qrngame::CMouseCursor* cursor) {
    if (!cursor) return;
    cursor->SetPosition3D(OnLine(along), 1);
    cursor_ = cursor->GetPosition3D();
}

void CLevel_51_MG11::Drag(qrngame::CMouseCursor* cursor) {
    SLatch& latch = box_.latches[box_.selected];
    const float p = Along(cursor_, latch.alongX);
    const float c = Along(anchor_, latch.alongX);
    if (p < c)
        StepToward(p, -1.0f, cursor);
    else if (p > c)
        StepToward(p, 1.0f, cursor);
    else
        PutCursorOnLine(p, cursor);
    const qrnmath::Vec3f moved = latch.current - lastStep_;
    movedLastFrame_ = std::hypot(moved.x, moved.z);
    latch.start = latch.current;
    lastStep_ = latch.current;
}

// Collisions are tried only at whole pitches from the anchor: the latch
// follows the cursor while every cell up to and including the next one past
// it is free, and otherwise stays on the last free step with the cursor
// pulled back to it.
void CLevel_51_MG11::StepToward(float p, float sign, qrngame::CMouseCursor* cursor) {
    const int held = box_.selected;
    SLatch& latch = box_.latches[held];
    const auto beyond = [&](float c) { return sign < 0.0f ? p <= c : p >= c; };
    float c = Along(anchor_, latch.alongX);
    bool collided = false;
    do {
        c += sign * kPitch;
        PlaceLatch(latch, grabOffset_ + OnLine(c));
        collided = CountCollisions(held) > 0;
    } while (!collided && beyond(c));
    if (!collided) {
        PutCursorOnLine(p, cursor);
        PlaceLatch(latch, grabOffset_ + OnLine(p));
        UpdateSamplePoints(latch);
        return;
    }
    // Tested at the step that collided: the exit point is a wall point, so
    // the free step behind it never holds it.
    if (sign < 0.0f && latch.alongX && IsOver(box_.latches[0].hitMesh.get(), kExit)) {
        solved_ = true;
        holding_ = false;
    }
    c -= sign * kPitch;
    PutCursorOnLine(c, cursor);
    PlaceLatch(latch, grabOffset_ + OnLine(c));
    UpdateSamplePoints(latch);
    if (movedLastFrame_ > kStill)
        PlayOnce(GetCore(), sign < 0.0f && latch.alongX ? L"MG_Boxes_Stop_1" : L"51_Zasov_upersya");
}

void CLevel_51_MG11::LetGo() {
    holding_ = false;
    SLatch& latch = box_.latches[box_.selected];
    if (latch.snapping) return;
    latch.end = latch.current;
    latch.snapping = true;
    float& v = latch.alongX ? latch.end.x : latch.end.z;
    const float u = (v - SnapBase(latch.cells, latch.alongX)) / kPitch;
    const float f = u - std::trunc(u);
    // Exactly half a cell goes to the lower one.
    v = f <= 0.5f ? v - kPitch * f : v + kPitch * (1.0f - f);
}
