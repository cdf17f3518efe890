// CLevel_18_MG_7: the gun, the sights, firing and the gun's glows.
#include <cmath>

#include "Common/CoreServices.h"
#include "Common/GameContext.h"
#include "Common/GameRandom.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "Scripts/Reveals.h"
#include "Scripts/Shooter/Level_18_MG_7.h"

namespace {
constexpr float kPi = 3.14159265f;
// How far from the gun's pivot its muzzle is.
constexpr float kBarrel = 388.0f;

// The phase grows by `rate` per second while running and stops past pi.
void AdvanceFlash(float& phase, float rate, float dt) {
    // A phase of 0 is at rest and stays there, so a flash is started by setting a small positive
    // phase. At rate 65 the half sine lasts about 0.05 seconds, at rate 12 about 0.26.
    if (phase <= 0.0f) return;
    phase += rate * dt;
    if (phase > kPi) phase = 0.0f;
}
}  // namespace

void CLevel_18_MG_7::Aim(qrngame::CMouseCursor& cursor, const qrnmath::Vec3f& point) {
    // Over the band the pointer is shown and the sight and gun keep their last pose, so a shot
    // fired from there still goes to the last sight position.
    if (point.z <= kBandTop) {
        cursor.SetVisible(1);
        return;
    }
    cursor.SetVisible(0);
    if (!sights_[0] || !gun_) return;
    sights_[0]->SetPosition3D(point);
    const qrnmath::Vec3f pivot = gun_->GetPosition3D();
    // The barrel points up at angle 0, hence the quarter turn taken off. A cursor straight above
    // the pivot gives pi/2 - pi/2 = 0, one level with it on the right gives -pi/2.
    gunAngle_ = std::atan2(point.z - pivot.z, point.x - pivot.x) - kPi / 2.0f;
    gun_->SetAngleAxisY(gunAngle_);
    if (flash_) flash_->SetAngleAxisY(gunAngle_);
    for (qrngame::CBaseGeometryObject* glow : glows_)
        if (glow) glow->SetAngleAxisY(gunAngle_);
    if (glows_[1]) glows_[1]->SetAlpha(flicker_[0].GetValue());
    if (glows_[2]) glows_[2]->SetAlpha(flicker_[1].GetValue() + glowPhase_);
    for (qrngame::CBaseGeometryObject* part : rangeFinder_)
        if (part) part->SetPosition3D(point);
}

void CLevel_18_MG_7::ShowFirstUpdate() {
    ShowDigits();
    // The first update of a visit is the objects-only one under the fade,
    // which aims with the pointer as it is handed, pop-up or not.
    qrngame::CMouseCursor* cursor = Context().cursor;
    qrnmath::Vec3f point;
    if (CursorPoint(cursor, point)) Aim(*cursor, point);
    // A step of 0 sets alphas and positions from the stored phases without advancing them.
    UpdateFlashes(0.0f);
    SpreadSights(0.0f);
    UpdateShake(0.0f);
}

void CLevel_18_MG_7::Fire() {
    if (!gun_ || !sights_[0]) return;
    flashPhase_ = glowPhase_ = 0.001f;
    // Adds back the quarter turn Aim took off, giving the barrel's true direction. With the gun
    // upright the muzzle is 388 above the pivot; the shot starts at the glass and heads for depth
    // 0 behind the sight.
    const float a = gunAngle_ + kPi / 2.0f;
    const qrnmath::Vec3f pivot = gun_->GetPosition3D();
    const qrnmath::Vec3f sight = sights_[0]->GetPosition3D();
    FireMissile({pivot.x + kBarrel * std::cos(a), kGlassY, pivot.z + kBarrel * std::sin(a)}, {sight.x, 0.0f, sight.z});
}

void CLevel_18_MG_7::FireMissile(const qrnmath::Vec3f& from, const qrnmath::Vec3f& to) {
    if (!missilePool_.empty()) {
        auto missile = std::move(missilePool_.front());
        missilePool_.erase(missilePool_.begin());
        missile->Launch(from, to);
        // Without a target the missile keeps the fixed point given to Launch.
        if (run_.target) missile->SetTarget(run_.target);
        missilesFlying_.push_back(std::move(missile));
    }
    PlayOnce(GetCore(), qrncore::FormatWide(L"18_Vystrel_pushki_%d", GameRand() % 8 + 1));
}

void CLevel_18_MG_7::UpdateFlashes(float dt) {
    AdvanceFlash(flashPhase_, 65.0f, dt);
    AdvanceFlash(glowPhase_, 12.0f, dt);
    if (flash_) flash_->SetAlpha(std::sin(flashPhase_));
    if (glows_[0]) glows_[0]->SetAlpha(std::sin(glowPhase_));
}

void CLevel_18_MG_7::SpreadSights(float dt) {
    // The side sights close or open fully in 1/7 of a second. This runs before the check for
    // missing sights, so lock stays current without them.
    run_.lock += (run_.aimed ? -7.0f : 7.0f) * dt;
    run_.lock = std::fmin(std::fmax(run_.lock, 0.0f), 1.0f);
    if (!sights_[0] || !sights_[1] || !sights_[2]) return;
    run_.sightPhase += 0.5f * dt;
    const float phi = run_.sightPhase;
    // The two side sights wander on separate looping paths, up to 100 by 50 and 200 by 100 from
    // the main one. Scaling by lock draws them in: at 0 both sit exactly on the main sight, at 0.5
    // they are half as far out.
    const qrnmath::Vec3f a{100.0f * std::sin(3.0f * phi), 0.0f, 50.0f * std::sin(4.0f * phi + kPi / 2.0f)};
    const qrnmath::Vec3f b{200.0f * std::sin(-3.0f * phi), 0.0f, 100.0f * std::sin(-4.0f * phi - kPi / 4.0f)};
    const qrnmath::Vec3f main = sights_[0]->GetPosition3D();
    sights_[1]->SetPosition3D(main + a * run_.lock);
    sights_[2]->SetPosition3D(main + b * run_.lock);
}
