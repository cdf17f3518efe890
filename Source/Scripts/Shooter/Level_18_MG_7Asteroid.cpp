// CLevel_18_MG_7::CAsteroid: one asteroid, its load, its flight along a
// curve toward the glass, the burst on the glass and the hit by a missile.
#include <cmath>
#include <string>

#include "Common/GameRandom.h"
#include "Objects/SimpleFrameAnim.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNGame/StaticObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/Shooter/Level_18_MG_7.h"

namespace {
constexpr float kPi = 3.14159265f;
// The order matches kLabels, 01, 03, 04, 06, because Load uses one index for both the number
// animation and its label.
const wchar_t* const kNumberFiles[4] = {
    L"Data\\Animation\\a_b18_mg7_asteroid_detect_numbers_01.xml",
    L"Data\\Animation\\a_b18_mg7_asteroid_detect_numbers_03.xml",
    L"Data\\Animation\\a_b18_mg7_asteroid_detect_numbers_04.xml",
    L"Data\\Animation\\a_b18_mg7_asteroid_detect_numbers_06.xml",
};
const wchar_t* const kLabels[4] = {L"S_Hint_01", L"S_Hint_03", L"S_Hint_04", L"S_Hint_06"};
const wchar_t* const kCorners[4] = {L"O_Ygolok_01", L"O_Ygolok_02", L"O_Ygolok_03", L"O_Ygolok_04"};
// Made once: asteroids warn and hit the glass all through the game.
const std::wstring kWarningSound = L"18_Trevoga";
const std::wstring kGlassHitSound = L"18_Meterit_popadaet_v_steklo";
// Corners and labels stand round the asteroid at these angles, in order.
constexpr float kMarkAngles[4] = {kPi / 4.0f, -kPi / 4.0f, 3.0f * kPi / 4.0f, -3.0f * kPi / 4.0f};

// Gives 50 / 1060, about 0.047, at depth 0 and exactly 1 at the glass. The added 50 keeps the
// divisor above zero for depths up to the glass.
float DepthScale(float y) { return 50.0f / (CLevel_18_MG_7::kGlassY - y + 50.0f); }

// Each part is readied to draw as it is made: an asteroid waits in the pool
// and is first drawn in play, where reading a picture would allocate.
std::unique_ptr<ParticleEngine::CParticleEffect> LoadStoppedEffect(qrngame::CGameCore* core, const wchar_t* file) {
    auto effect = std::make_unique<ParticleEngine::CParticleEffect>(core);
    // A null result means the part is absent; the code that uses effects checks for it, and Ended
    // counts it as finished.
    if (!effect->LoadEffect(file, 0, nullptr, 11)) return nullptr;  // the engine logged the file
    effect->Stop(1);
    effect->PrepareDraw();
    return effect;
}

std::unique_ptr<qrngame::CStaticObject3D> LoadAddModel(qrngame::CGameCore* core, const wchar_t* name) {
    auto model = std::make_unique<qrngame::CStaticObject3D>(core);
    if (model->LoadModel(CLevel_18_MG_7::kModels, name, 11, 0) <= 0) return nullptr;  // the engine logged it
    model->PrepareDraw();
    return model;
}

// An effect that is not there has nothing left to show.
bool Ended(const std::unique_ptr<ParticleEngine::CParticleEffect>& effect) {
    return !effect || effect->IsEffectWorkEnd();
}
}  // namespace

CLevel_18_MG_7::CAsteroid::CAsteroid(qrngame::CGameCore* core) : core_(core) {}

// Defined here because the header merely forward-declares the types held by the unique_ptr
// members, and destroying them needs the full types.
CLevel_18_MG_7::CAsteroid::~CAsteroid() = default;

// Must run before Launch or Update: the number animations are used there without a null check.
// They are created even if their file fails to load, while effects, labels and corners can stay
// null.
void CLevel_18_MG_7::CAsteroid::Load(const std::wstring& modelFile) {
    model = std::make_unique<CSimpleFrameAnim>(core_);
    model->LoadAnimationFile(modelFile);
    model->PrepareDraw();
    model->SetFactorSpeed(1.5f);
    explosion = LoadStoppedEffect(core_, L"Data\\Particles\\Ambr_B18MG7_Vzruv");
    shatter = LoadStoppedEffect(core_, L"Data\\Particles\\Ambr_B18MG7_Razbivaetsya");
    warning = LoadStoppedEffect(core_, L"Data\\Particles\\Ambr_B18MG7_RedHint");
    for (size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] = std::make_unique<CSimpleFrameAnim>(core_);
        // Each number animation gets its own speed, from 0.66 up to about 3.16, so the four do not
        // run in step.
        numbers[i]->SetFactorSpeed(0.66f + 2.5f * Rand01());
        numbers[i]->LoadAnimationFile(kNumberFiles[i]);
        numbers[i]->PrepareDraw();
        numbers[i]->SetAlpha(0.4f);
        labels[i] = LoadAddModel(core_, kLabels[i]);
        if (labels[i]) labels[i]->SetAlpha(0.4f);
        corners[i] = LoadAddModel(core_, kCorners[i]);
    }
    speed = 0.1f;
}

void CLevel_18_MG_7::CAsteroid::Reset() {
    t = 0.0f;
    // Speed is the share of the path flown per second, so 0.05 to 0.15 means a flight of about 20
    // down to 7 seconds.
    speed = 0.05f + 0.1f * Rand01();
    exploded = reached = warned = false;
    for (auto* effect : {explosion.get(), shatter.get(), warning.get()})
        if (effect) effect->Stop(1);
}

void CLevel_18_MG_7::CAsteroid::Launch() {
    const float r1 = Rand01(), r2 = Rand01(), r3 = Rand01(), r4 = Rand01();
    // Slightly above 0, because 0 stands for not flying and Update would leave the asteroid in
    // place.
    t = 0.001f;
    // A relaunched asteroid starts whole, whatever its last flight left.
    exploded = reached = warned = false;
    // Starts anywhere across the pane's width with z from -50 to 200, and ends on the glass with z
    // from -150 to 350.
    start = {r2 * 1024.0f - 512.0f, 0.001f, r1 * 250.0f - 50.0f};
    current = start;
    end = {r4 * 1024.0f - 512.0f, kGlassY, r3 * 500.0f - 150.0f};
    control = {0.0f, 505.0f, 300.0f};
    if (model) model->PlayLoop();
    for (auto& number : numbers) number->PlayLoop();
}

void CLevel_18_MG_7::CAsteroid::PlaceMarks() {
    for (size_t i = 0; i < 4; ++i) {
        // Puts the marks on a ring that grows with the asteroid, in the order upper right, lower
        // right, upper left, lower left. At scale 1 each is about 57 away along both x and z.
        const qrnmath::Vec3f at = current + qrnmath::Vec3f{std::cos(kMarkAngles[i]), 0.0f, std::sin(kMarkAngles[i])} *
                                                (80.0f * scale);
        if (corners[i]) corners[i]->SetPosition3D(at);
        if (labels[i]) labels[i]->SetPosition3D(at);
    }
}

void CLevel_18_MG_7::CAsteroid::HitGlass(CLevel_18_MG_7& scene) {
    // Keeps Update from calling this again while the asteroid waits at t = 0 for the shatter
    // effect to end.
    reached = true;
    if (shatter) {
        shatter->SetPositionX3D(current.x);
        shatter->SetPositionZ3D(current.z);
        shatter->Start(1);
    }
    // The bounds are strict, so a landing exactly on the pane's edge shows the shatter effect but
    // leaves no crack, shake or sound.
    if (current.x > -512.0f && current.x < 512.0f && current.z > -384.0f && current.z < 384.0f) {
        // Inserted at the front because UpdateCracks takes the first five as the newest.
        scene.run_.cracks.insert(scene.run_.cracks.begin(), SGlassCrack{current.x, current.z, GameRand() % 2, 1.0f});
        scene.run_.shake = 0.001f;
        PlayOnce(core_, kGlassHitSound);
    }
}

void CLevel_18_MG_7::CAsteroid::Update(CLevel_18_MG_7& scene, float dt) {
    if (model) model->Update(dt, nullptr);
    if (t > 0.0f) {
        t += speed * dt;
        const float u = 1.0f - t;
        // A quadratic curve from start over control to end. The control depth of 505 is half the
        // way, so depth grows evenly with t, about 505 at t = 0.5, while x and z bend.
        current = start * (u * u) + control * (2.0f * t * u) + end * (t * t);
        if (t > 1.0f) {
            // Overshoot is cut off by snapping to the end point, so the crack lands exactly there;
            // t = 0 then marks the flight as over.
            t = 0.0f;
            current = end;
        }
    }
    scale = DepthScale(current.y);
    if (model) {
        model->SetPosition3D(current);
        model->SetFacing(scale);
    }
    if (explosion) {
        explosion->Update(dt, nullptr);
        // The explosion follows the asteroid until the hit and then stays where it happened, while
        // the unseen asteroid flies on.
        if (!exploded) {
            explosion->SetScale(scale, scale, scale);
            explosion->SetPosition3D(current);
        }
    }
    if (warning) warning->Update(dt, nullptr);
    // At 0.65 the asteroid is at a depth of about 657; with a speed of 0.1 that leaves 3.5 seconds
    // to shoot it. The flag gives one warning per flight.
    if (t >= 0.65f && !warned) {
        warned = true;
        if (warning) warning->Start(1);
        PlayOnce(core_, kWarningSound);
    }
    for (auto& number : numbers) {
        number->Update(dt, nullptr);
        number->SetPosition3D(current);
    }
    PlaceMarks();
    // An asteroid shot down earlier passes the glass without harm. The shatter effect has to start
    // in this same call, since FlyAndAim asks IsFinished right afterwards and would otherwise pool
    // the asteroid before the burst shows.
    if (!exploded && !reached && t <= 0.0f) HitGlass(scene);
    if (shatter) shatter->Update(dt, nullptr);
}

// After the flight, the shatter effect alone decides. During it, an asteroid is finished once it
// has exploded and both effects have ended, so it can return to the pool without flying the rest
// of its path.
bool CLevel_18_MG_7::CAsteroid::IsFinished() const {
    if (t <= 0.0f) return Ended(shatter);
    return exploded && Ended(explosion) && Ended(shatter);
}

bool CLevel_18_MG_7::CAsteroid::Hit(SRunState& run) {
    // Two missiles may home on one asteroid: the first raises the kills, say from 7 to 8, and the
    // second gets false and changes nothing.
    if (exploded) return false;
    ++run.kills;
    exploded = true;
    if (explosion) explosion->Start(1);
    return true;
}
