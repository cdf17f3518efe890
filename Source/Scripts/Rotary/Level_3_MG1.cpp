#include "Scripts/Rotary/Level_3_MG1.h"

#include <cmath>

#include "Common/MathHelpers.h"
#include "Levels/BackRecords.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/Rotary/GrabCircle.h"
#include "Scripts/ScriptInput.h"

namespace {

// The diary pop-up: while it is up every action still acts (a skip pressed
// meanwhile spins the discs home) and is then refused, but its end.
const STutorialHint kTutorials[] = {
    {.hint = L"HintDnevnik",
     .shownBy = L"a_HintDnevnik",
     .point = {-426.0f, 0.0f, -267.0f},
     .hSide = 0,
     .vSide = 8,
     .gate = EGate::ActsAll,
     .hiddenBy = L"a_end_HintDnevnik"},
};

float Distance(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b) { return VecLength(a - b); }

}  // namespace

CLevel_3_MG1::CLevel_3_MG1(qrngame::CGameCore* core) : CScriptLevel(core) { SetTutorials(kTutorials); }

// Judged by the turn from a to b (a cross product) rather than by the
// quadrant table of the move's end: that table misreads a move across an
// axis (from (9.95, 1) to (9.99, -0.4) is clockwise, the table says not),
// and the disc would step back against the cursor.
bool CLevel_3_MG1::IsClockwiseMove(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b) {
    return a.z * b.x - a.x * b.z > 0.0f;
}

bool CLevel_3_MG1::IsDiscAligned(const SDisc& disc, float tolerance) {
    return disc.object && Distance(disc.object->GetDirection3D(), disc.target) <= tolerance;
}

int CLevel_3_MG1::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        phase_ = EPhase::Playing;
        dragging_ = false;
        fixed_ = 0;
        Disarm();
        for (int i = 0; i < kDiscs; ++i) {
            SDisc& disc = discs_[i];
            const SBound bound = Binder().Bind(NumberedName(L"S_Kryg_%.2d", i + 1), NumberedName(L"T_Kryg_%.2d", i + 1),
                                               ENeed::Required);
            disc = SDisc{};
            disc.object = dynamic_cast<qrngame::CStaticObject3D*>(bound.object);
            disc.hitMesh = bound.hitMesh;
            if (disc.object) {
                disc.target = disc.object->GetDirection3D();
                disc.object->RotateAxisY(kScramble[i]);
            }
            if (disc.hitMesh) disc.hitMesh->RotateAxisY(kScramble[i]);
        }
    } else if (qrncore::EqualsNoCase(name, L"a_start_minigame_b3_mg1")) {
        // From here on all six are drawn in disc 1's place; before, each
        // record draws its own.
        SetCustomRender(L"S_Kryg_01", 1);
        if (phase_ == EPhase::Completed) return 1;
        for (SDisc& disc : discs_) disc.free = true;
        fixed_ = 0;
        skipTimer_ = 0.0f;
        Arm();
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        // Once solved there is nothing left to spin.
        if (phase_ == EPhase::Completed) return 1;
        phase_ = EPhase::Skipping;
        skipTimer_ = 0.0f;
    }
    return 1;
}

void CLevel_3_MG1::Fix(SDisc& disc) {
    disc.object->SetDirection3D(disc.target);
    ++fixed_;
    disc.free = false;
    PlayOnce(GetCore(), L"03_Disk_zafiksirovalsya");
}

void CLevel_3_MG1::LetGo() {
    dragging_ = false;
    const bool mayFix = dragged_ == 0 || dragged_ == kDiscs - 1 || !discs_[dragged_ - 1].free ||
                        !discs_[dragged_ + 1].free;
    SDisc& disc = discs_[dragged_];
    if (mayFix && IsDiscAligned(disc, 0.1f)) {
        Fix(disc);
        disc.flashing = true;
    } else {
        PlayOnce(GetCore(), L"03_Otpuskaem_kursor_s_diska");
    }
}

void CLevel_3_MG1::Drag(qrngame::CMouseCursor& cursor) {
    const qrnmath::Vec3f p = cursor.GetPosition3D(1);
    const qrnmath::Vec3f d = p - kCentre;
    if (Distance(p, last_) < 2.0f) {
        cursor.SetPosition3D(last_, 1);
        return;
    }
    const qrnmath::Vec3f point = PutOnCircle(cursor, kCentre, d, grabRadius_);
    const qrnmath::Vec3f a = last_ - kCentre;
    const qrnmath::Vec3f b = point - kCentre;
    const float lengths = VecLength(a) * VecLength(b);
    float angle = lengths > 0.0f ? ClampedAcos((a.x * b.x + a.y * b.y + a.z * b.z) / lengths) : 0.0f;
    if (IsClockwiseMove(a, b)) angle = -angle;
    SDisc& disc = discs_[dragged_];
    if (disc.object) disc.object->RotateAxisY(angle);
    if (disc.hitMesh) disc.hitMesh->RotateAxisY(angle);
    last_ = point;
}

void CLevel_3_MG1::SpinToSolve(float dt) {
    skipTimer_ += dt;
    for (int i = 0; i < kDiscs; ++i) {
        SDisc& disc = discs_[i];
        if (!disc.free || !disc.object) continue;
        const float step = skipTimer_ / 200.0f * (i % 2 == 0 ? 1.0f : -1.0f);
        disc.object->RotateAxisY(step);
        if (disc.hitMesh) disc.hitMesh->RotateAxisY(step);
        if (skipTimer_ >= 0.5f && IsDiscAligned(disc, 0.055f)) Fix(disc);
    }
}

void CLevel_3_MG1::Finish() {
    if (phase_ == EPhase::Completed || fixed_ < kDiscs) return;
    phase_ = EPhase::Completed;
    dragging_ = false;
    Disarm();
    Run(L"a_final_b3_mg1");
}

void CLevel_3_MG1::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    // The flash of a fixed disc runs its course whatever else happens.
    for (SDisc& disc : discs_) {
        if (disc.flashing && disc.glow < 2.0f) {
            disc.glow += 3.0f * dt;
            if (disc.glow >= 1.0f) disc.flashing = false;
        } else if (!disc.flashing && disc.glow > 0.0f) {
            disc.glow -= 3.0f * dt;
        }
    }
    if (IsArmed() && cursor) {
        const qrnmath::Vec3f p = cursor->GetPosition3D(1);
        const bool far = Distance(p, kCentre) >= 25.0f;
        if (!dragging_) {
            for (int i = 0; i < kDiscs; ++i) {
                SDisc& disc = discs_[i];
                if (disc.free && IsOver(disc.hitMesh, p) && IsMouse(GetCore(), EMouse::LeftHeld) && far) {
                    last_ = p;
                    dragging_ = true;
                    dragged_ = i;
                    grabRadius_ = Distance(p, kCentre);
                    PlayOnce(GetCore(), L"03_Najimaem_na_disk");
                    break;
                }
            }
        } else if (IsMouse(GetCore(), EMouse::LeftClick) || !IsMouse(GetCore(), EMouse::LeftHeld)) {
            LetGo();
        } else {
            Drag(*cursor);
        }
        Finish();
    }
    if (phase_ == EPhase::Skipping) {
        SpinToSolve(dt);
        Finish();
    }
}

// All six discs with their flashes in the first one's place. The records
// of discs 02 to 06 keep their own drawing as well: the scene data hides
// them where only this drawing is to be seen.
void CLevel_3_MG1::RenderCustomObject(SBackObject& record) {
    if (record.NameModel != L"S_Kryg_01") {
        CScriptLevel::RenderCustomObject(record);
        return;
    }
    for (SDisc& disc : discs_) {
        if (!disc.object) continue;
        disc.object->Render();
        if (disc.glow > 0.0f) disc.object->RenderAsOverlay(disc.glow);
    }
}
