/*
 * Runs one visit to the asteroid game and the rules of each frame. Asteroids and missiles are
 * allocated once and then move between a pool and a flight list, taken from the front and returned
 * to the back. The start action binds the scene's objects, pools what still flies and clears the
 * counters; from then on OnFrame drives everything through run_. Its order matters: asteroids move
 * and the target is picked before a shot is fired, and missiles move before kills are turned into
 * marks and the win check. Raw pointers to asteroids sit in run_.target and in missiles, so they
 * are cleared before an asteroid changes lists.
 */
#include "Scripts/Shooter/Level_18_MG_7.h"

#include <algorithm>
#include <cmath>

#include "Common/CoreServices.h"
#include "Common/GameRandom.h"
#include "Objects/SimpleFrameAnim.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "Scripts/ScriptInput.h"

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

CLevel_18_MG_7::CLevel_18_MG_7(qrngame::CGameCore* core) : CScriptLevel(core) {}

CLevel_18_MG_7::~CLevel_18_MG_7() = default;

bool CLevel_18_MG_7::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    // Asteroids come first so that CreateMissiles can size the draw list for both kinds: 25 pooled
    // asteroids plus 50 missiles reserve 75 places.
    CreateAsteroids(kAsteroids);
    CreateMissiles(kMissiles);
    return CScriptLevel::InitBack(episode, parent);
}

void CLevel_18_MG_7::CreateAsteroids(int count) {
    // Missiles and the sight may point at the asteroids about to go.
    for (auto& missile : missilesFlying_) missile->Reset();
    // Missiles change owner but are not destroyed; the moved-from entries left behind are null, so
    // the list is cleared at once.
    std::move(missilesFlying_.begin(), missilesFlying_.end(), std::back_inserter(missilePool_));
    missilesFlying_.clear();
    run_.target = nullptr;
    // The draw list holds raw pointers, so it is emptied before the asteroids it may name are
    // destroyed.
    drawList_.clear();
    asteroidPool_.clear();
    flying_.clear();
    // Room for all of them in either list and in the draw list, made once.
    asteroidPool_.reserve(static_cast<size_t>(count));
    flying_.reserve(static_cast<size_t>(count));
    drawList_.reserve(static_cast<size_t>(count) + missilePool_.size());
    for (int i = 0; i < count; ++i) {
        auto asteroid = std::make_unique<CAsteroid>(GetCore());
        // The random value picks one of the six model files, 01 to 06, so several asteroids share
        // a look.
        asteroid->Load(qrncore::FormatWide(L"Data\\Animation\\a_b18_mg7_asteroid_%.2d.xml", GameRand() % 6 + 1));
        asteroidPool_.push_back(std::move(asteroid));
    }
}

void CLevel_18_MG_7::CreateMissiles(int count) {
    // Emptied first for the same reason as in CreateAsteroids: its raw pointers must not outlive
    // the missiles.
    drawList_.clear();
    missilePool_.clear();
    missilesFlying_.clear();
    missilePool_.reserve(static_cast<size_t>(count));
    missilesFlying_.reserve(static_cast<size_t>(count));
    drawList_.reserve(asteroidPool_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto missile = std::make_unique<CMissile>(GetCore());
        missile->Load();
        missilePool_.push_back(std::move(missile));
    }
}

void CLevel_18_MG_7::BindObjects() {
    back_ = Binder().Object(L"S_Back", ENeed::Required);
    // The cast gives null both for a missing object and for one of another type; ShowDigits skips
    // a null digit.
    digits_[0] = dynamic_cast<CSimpleFrameAnim*>(Binder().Object(L"S_CufruPRogress1_01", ENeed::Optional));
    digits_[1] = dynamic_cast<CSimpleFrameAnim*>(Binder().Object(L"S_CufruPRogress2_01", ENeed::Optional));
    blink_ = Binder().Object(L"A_MiganiePopadanie", ENeed::Optional);
    const auto geometry = [this](const wchar_t* name, ENeed need) { return Binder().Bind(name, {}, need).geometry; };
    sights_ = {geometry(L"S_Pricel_01", ENeed::Required), geometry(L"S_Pricel_02", ENeed::Optional),
               geometry(L"S_Pricel_03", ENeed::Optional)};
    gun_ = geometry(L"A_Pyshka", ENeed::Required);
    const auto glows = Binder().Numbered({L"A_PyshkaZasvet_%.2d", nullptr, 3, ENeed::Optional, false});
    for (size_t i = 0; i < glows_.size(); ++i) glows_[i] = glows[i].geometry;
    flash_ = geometry(L"A_Vustrel", ENeed::Optional);
    const auto parts = Binder().Numbered({L"O_Distograma%d_01", nullptr, 8, ENeed::Optional, false});
    for (size_t i = 0; i < 8; ++i) rangeFinder_[i] = parts[i].geometry;
    // The ninth part has a name outside the numbered run, so it is bound by itself into the last
    // slot.
    rangeFinder_[8] = geometry(L"O_CuFruBig1_01", ENeed::Optional);
    const auto marks = Binder().Numbered({L"S_SbitueAsteroidu_%.2d", nullptr, kMarks, ENeed::Optional, false});
    for (size_t i = 0; i < marks_.size(); ++i) marks_[i].object = marks[i].object;
    crackPictures_ = {geometry(L"A_Proboina_01", ENeed::Optional), geometry(L"A_Proboina_02", ENeed::Optional)};
}

void CLevel_18_MG_7::StartVisit() {
    run_.done = false;
    completed_ = false;
    SetCustomRender(L"S_Back", 1);
    BindObjects();
    for (auto& asteroid : flying_) {
        // Both checks compare the raw pointer, so they must come before the move below, which
        // leaves this entry null. Missiles still in flight are kept and merely lose their target.
        if (run_.target == asteroid.get()) run_.target = nullptr;
        for (auto& missile : missilesFlying_)
            if (missile->target == asteroid.get()) missile->DropTarget();
        asteroidPool_.push_back(std::move(asteroid));
    }
    flying_.clear();
    // Runs after the flight list has been emptied into the pool, so the asteroids just returned
    // are reset with the rest.
    for (auto& asteroid : asteroidPool_) asteroid->Reset();
    for (SMark& mark : marks_) {
        if (mark.object) mark.object->SetAlpha(0.0f);
        mark.timer = 0.0f;
    }
    run_.kills = 0;
    run_.cracks.clear();
    run_.shake = 0.0f;
    // Needs the objects bound and the kills and shake already cleared, since it sets the digits
    // and the blink from them.
    ShowFirstUpdate();
    Arm();
}

int CLevel_18_MG_7::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        StartVisit();
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        // A skip completes at once without waiting for the sky to empty. Because done is then set,
        // a second skip in the same visit does nothing.
        if (!run_.done) {
            run_.done = true;
            // Complete stands first so that it is called whatever completed_ holds; the second
            // operand keeps an earlier true when the call returns false.
            completed_ = Complete(kCompletion) || completed_;
        }
    }
    return 1;
}

int CLevel_18_MG_7::UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) {
    OnFrame(0.0f, cursor);
    return CScriptLevel::UpdateObjects3D(dt, cursor);
}

// The index must be 0 to 29, as it is not checked here. A mark the scene lacks reads as 0, the
// same as a hidden one.
float CLevel_18_MG_7::MarkAlpha(int index) const {
    const SMark& mark = marks_[static_cast<size_t>(index)];
    return mark.object ? mark.object->GetAlpha() : 0.0f;
}

void CLevel_18_MG_7::ShowDigits() {
    // Digits 0 to 9 become play positions 0.01 to 1.01 in steps of a ninth. With 23 kills the tens
    // get 2/9 + 0.01 = 0.232 and the ones 3/9 + 0.01 = 0.343.
    const float tens = static_cast<float>(run_.kills / 10) / 9.0f + 0.01f;
    const float ones = static_cast<float>(run_.kills % 10) / 9.0f + 0.01f;
    if (digits_[0]) digits_[0]->SetPlayPosition(tens);
    if (digits_[1]) digits_[1]->SetPlayPosition(ones);
}

void CLevel_18_MG_7::Spawn() {
    if (run_.done) {
        // Held, so that the next visit does not launch a burst of asteroids.
        run_.spawnTimer = std::min(run_.spawnTimer, kSpawnEvery);
        return;
    }
    if (run_.spawnTimer <= kSpawnEvery) return;
    // One period is subtracted instead of clearing the timer, so the remainder counts toward the
    // next launch: 1.6 leaves 0.1. After a long frame, 4.0 gives one launch now and, from 2.5,
    // another on the next call.
    run_.spawnTimer -= kSpawnEvery;
    // The period is already spent here, so a full sky or an empty pool skips this launch and saves
    // none up for later.
    if (flying_.size() >= static_cast<size_t>(kMostInFlight) || asteroidPool_.empty()) return;
    auto asteroid = std::move(asteroidPool_.front());
    asteroidPool_.erase(asteroidPool_.begin());
    asteroid->Launch();
    flying_.push_back(std::move(asteroid));
}

// Clears every reference to the asteroid before it is pooled. The erase moves later asteroids down
// one place, so a caller walking the list must look at the same index again.
void CLevel_18_MG_7::ReturnAsteroid(size_t index) {
    CAsteroid* leaving = flying_[index].get();
    if (run_.target == leaving) run_.target = nullptr;
    for (auto& missile : missilesFlying_)
        if (missile->target == leaving) missile->DropTarget();
    leaving->Reset();
    asteroidPool_.push_back(std::move(flying_[index]));
    flying_.erase(flying_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CLevel_18_MG_7::FlyAndAim(float dt, const qrnmath::Vec3f& sight) {
    // Larger than any hit radius, which reaches 162 at the glass where the scale is 1, so the
    // first asteroid under the sight is accepted. After that a strictly smaller distance is
    // needed, and a tie keeps the earlier one.
    float best = 512.0f;
    bool aimed = false;
    for (size_t i = 0; i < flying_.size();) {
        CAsteroid& asteroid = *flying_[i];
        asteroid.Update(*this, dt);
        if (asteroid.IsFinished()) {
            ReturnAsteroid(i);
            continue;
        }
        // An exploded asteroid flies on unseen: nothing to aim at.
        if (!asteroid.exploded) {
            // The radius shrinks with distance as the picture does: about 7.6 at depth 0, where
            // the scale is 50 / 1060, and 162 at the glass.
            const float radius = asteroid.scale * 162.0f;
            const float d = std::hypot(asteroid.current.x - sight.x, asteroid.current.z - sight.z);
            if (d < radius) {
                aimed = true;
                if (d < best) {
                    best = d;
                    run_.target = &asteroid;
                }
            }
        }
        ++i;
    }
    return aimed;
}

void CLevel_18_MG_7::UpdateSightSound(bool aimed) {
    // The loop is started or stopped on a change alone, so holding the sight on an asteroid does
    // not restart it each frame.
    if (aimed != run_.aimed) {
        if (qrngame::CGameSoundSystem* sound = CoreSound(GetCore())) {
            if (aimed)
                sound->PlayLoop(L"18_Pritcel", 0.33f, 1);
            else
                sound->Stop(L"18_Pritcel", 0.33f);
        }
    }
    // Stored even without a sound system, because SpreadSights reads it to close or open the side
    // sights.
    run_.aimed = aimed;
}

// The index stays put after an erase, because the next missile has moved into that place.
void CLevel_18_MG_7::UpdateMissiles(float dt) {
    for (size_t i = 0; i < missilesFlying_.size();) {
        CMissile& missile = *missilesFlying_[i];
        missile.Update(*this, dt);
        if (!missile.IsDone()) {
            ++i;
            continue;
        }
        missile.Reset();
        missilePool_.push_back(std::move(missilesFlying_[i]));
        missilesFlying_.erase(missilesFlying_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CLevel_18_MG_7::UpdateMarks(float dt) {
    // Two kills in the frame of the 29th could jump past 30: the marks
    // below 30 still come up.
    const int shown = std::min(run_.kills, kMarks);
    for (int i = 0; i < shown; ++i) {
        SMark& mark = marks_[static_cast<size_t>(i)];
        mark.timer = std::min(mark.timer + dt, 1.0f);
        // The sine makes the mark blink for one second and end lit: at timer 1 it is sin(6.5 pi) =
        // 1. The clamp on the timer then holds it there.
        if (mark.object) mark.object->SetAlpha(std::sin(6.5f * kPi * mark.timer));
    }
}

// The five newest cracks stay whole, while older ones fade over about two seconds. The list is
// newest first, so the position in it is the age; place also counts a crack erased in this pass,
// which keeps positions as they were at its start.
void CLevel_18_MG_7::UpdateCracks(float dt) {
    size_t place = 0;
    for (auto crack = run_.cracks.begin(); crack != run_.cracks.end();) {
        if (crack->life < 1.0f) crack->life = std::max(crack->life - 0.5f * dt, 0.0f);
        // A life of exactly 1 means not fading, so a slight drop below it is what starts the fade
        // on the next frame.
        if (place >= 5 && crack->life >= 1.0f) crack->life = 0.999f;
        if (crack->life <= 0.0f) {
            crack = run_.cracks.erase(crack);
        } else {
            ++crack;
        }
        ++place;
    }
}

void CLevel_18_MG_7::UpdateShake(float dt) {
    // The blink is strongest right after a hit, 0.999 for a shake of 0.001, and falls to nothing
    // over the second the shake lasts.
    if (blink_) blink_->SetAlpha(run_.shake > 0.0f ? 1.0f - run_.shake : 0.0f);
    if (run_.shake > 0.0f) {
        run_.shake += dt;
        if (run_.shake > 1.0f) run_.shake = 0.0f;
    }
}

void CLevel_18_MG_7::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    run_.spawnTimer += dt;
    ShowDigits();
    Spawn();
    qrnmath::Vec3f point;
    const bool hasCursor = CursorPoint(cursor, point);
    if (hasCursor) Aim(*cursor, point);
    // Without a cursor or an asteroid nothing is aimed at this frame.
    run_.target = nullptr;
    // FlyAndAim also moves the asteroids, so in a frame without a cursor they hold their places.
    const bool aimed = hasCursor && !flying_.empty() && FlyAndAim(dt, point);
    UpdateSightSound(aimed);
    // Comes after Aim and FlyAndAim, so the shot uses this frame's gun angle and target.
    if (IsMouse(GetCore(), EMouse::LeftPress)) Fire();
    UpdateFlashes(dt);
    SpreadSights(dt);
    UpdateMissiles(dt);
    UpdateMarks(dt);
    if (run_.kills >= kKillsToWin) run_.done = true;
    // The win waits for the last asteroids to leave, exploded ones included, before the completion
    // is tried.
    if (run_.done && flying_.empty() && Complete(kCompletion)) completed_ = true;
    for (CRandomWalkValue& value : flicker_) value.Update(dt);
    UpdateCracks(dt);
    UpdateShake(dt);
}
