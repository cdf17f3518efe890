/*
 * Runs a dial puzzle whose rings are turned by dragging and must come to rest at fixed angles.
 * OnAction binds the rings and turns them to their start angles; OnFrame then hands the cursor to
 * SRing::Update ring by ring. Update moves a ring between resting, dragged and snapping, and
 * current holds the snap's starting angle until the snap ends or is broken off. The rings can be
 * turned before the start action, but the finish waits for it.
 */
#include "Scripts/Rotary/Level_41_MG2.h"

#include <cmath>
#include <numbers>

#include "Common/MathHelpers.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/Answers/RingDialAnswer.h"
#include "Scripts/Rotary/GrabCircle.h"
#include "Scripts/ScriptInput.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
}  // namespace

float CLevel_41_MG2::NearestNotch(float angle) {
    float best = 0.0f;
    for (int j = 1; j <= 20; ++j) {
        const float notch = -static_cast<float>(j) * kPi / 10.0f;
        if (std::fabs(angle - notch) < std::fabs(angle - best)) best = notch;
    }
    return best;
}

bool CLevel_41_MG2::SRing::IsRight() const { return !dragging && std::fabs(current - rightAngle) < 0.001f; }

void CLevel_41_MG2::SRing::Turn(float delta) {
    if (object) object->RotateAxisY(delta);
    if (hitMesh) hitMesh->RotateAxisY(delta);
}

void CLevel_41_MG2::SRing::SetAngle(float angle) {
    if (object) object->SetAngleAxisY(angle);
    if (hitMesh) hitMesh->SetAngleAxisY(angle);
}

void CLevel_41_MG2::SRing::Release(CBaseBack& scene) {
    PlayOnce(scene.GetCore(), L"41_Otpuskaem_kolco");
    dragging = false;
    snapping = true;
    // NearestNotch takes no positive angles, so a full turn comes off first. A ring let go at 0.1
    // becomes -6.183, snaps to the notch at -2π, and Update then folds that to 0.
    if (current > 0.0f) current -= kTwoPi;
    snapTarget = NearestNotch(current);
}

bool CLevel_41_MG2::SRing::Update(CBaseBack& scene, float dt, qrngame::CMouseCursor& cursor) {
    if (snapping) {
        snapProgress += snapSpeed * dt;
        // Blends from current, which must stay unchanged during the snap. At 4 per second the move
        // takes a quarter of a second.
        SetAngle(current + (snapTarget - current) * snapProgress);
        if (snapProgress >= 1.0f) {
            SetAngle(snapTarget);
            snapping = false;
            // The full turn back is the notch at 0.
            current = snapTarget <= -kTwoPi + 1e-4f ? snapTarget + kTwoPi : snapTarget;
            snapProgress = 0.0f;
        }
    }
    // Without a hit mesh a ring still finishes its snap above but takes no input; a_skip relies on
    // this.
    if (!hitMesh) return true;
    const qrnmath::Vec3f point = cursor.GetPosition3D(1);
    if (!dragging) {
        if (IsOver(hitMesh, point) && IsMouse(scene.GetCore(), EMouse::LeftHeld)) {
            PlayOnce(scene.GetCore(), L"41_Klikaem_po_kolcu");
            dragging = true;
            grab = point - centre;
            grabRadius = VecLength(grab);
            // A ring caught in mid-snap keeps the angle it shows: the part already covered goes
            // into current, or the drag would count from the snap's old start.
            if (snapping) {
                current += (snapTarget - current) * snapProgress;
                snapping = false;
                snapProgress = 0.0f;
            }
            return false;
        }
        return true;
    }
    if (IsMouse(scene.GetCore(), EMouse::LeftClick) || !IsMouse(scene.GetCore(), EMouse::LeftHeld)) {
        Release(scene);
        return true;
    }
    const qrnmath::Vec3f c = point - centre;
    const qrnmath::Vec3f moved = c - grab;
    // 4 is a squared distance: within 2 units of the last grab point the ring stays still and the
    // cursor is put back on the circle.
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > 4.0f) {
        PutOnCircle(cursor, centre, c, grabRadius);
        const float delta = AngleStep(TurnAngleOf(grab), TurnAngleOf(c));
        grab = c;
        current += delta;
        Turn(delta);
        // Dropping a whole turn changes only the number, since Turn has already rotated the meshes
        // by delta.
        if (current >= kTwoPi) current -= kTwoPi;
        if (current < -kTwoPi) current += kTwoPi;
    } else {
        qrnmath::Vec3f direction = grab;
        NormalizeVec(direction);
        cursor.SetPosition3D(centre + direction * grabRadius, 1);
    }
    return true;
}

int CLevel_41_MG2::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        for (int n = 0; n < 3; ++n) {
            SRing& ring = rings_[n];
            ring = SRing{};
            const SBound bound = Binder().Bind(NumberedName(L"A_krutilka_%.2d", n + 1),
                                               NumberedName(L"T_krutilka_%.2d", n + 1), ENeed::Required);
            ring.object = bound.geometry;
            ring.hitMesh = bound.hitMesh;
            ring.rightAngle = kRingDialAnswer[n];
            // The loaded orientation is angle 0; the rings start turned away.
            ring.current = kStartAngles[n];
            ring.Turn(kStartAngles[n]);
        }
        Arm();
        started_ = false;
    } else if (qrncore::EqualsNoCase(name, L"a_start_b41mg2")) {
        started_ = true;
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        for (SRing& ring : rings_) {
            // A ring held when the skip comes is let go, or it would never
            // count as right.
            ring.dragging = false;
            if (ring.snapping) ring.current += (ring.snapTarget - ring.current) * ring.snapProgress;
            ring.hitMesh = nullptr;
            ring.snapTarget = ring.rightAngle;
            ring.snapping = true;
            ring.snapProgress = 0.0f;
            ring.snapSpeed = 0.75f;
        }
    }
    return 1;
}

void CLevel_41_MG2::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    if (!IsArmed() || !cursor) return;
    int right = 0;
    for (SRing& ring : rings_) {
        if (!ring.Update(*this, dt, *cursor)) Run(L"a_text_mg_b41_mg2");
        // While a ring is held, those after it in the array get no Update: they cannot be grabbed,
        // and a snap of theirs waits.
        if (ring.dragging) return;
        if (ring.IsRight()) ++right;
    }
    if (right == 3 && started_) {
        PlayOnce(GetCore(), L"41_Vse_vystavleno_pravilno");
        Complete(L"a_final_effect_b41mg2");
    }
}
