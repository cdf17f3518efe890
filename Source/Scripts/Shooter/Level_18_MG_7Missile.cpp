// CLevel_18_MG_7::CMissile: a missile from the gun's muzzle to a point deep
// in the sky, or homing on an asteroid; it hits on arrival.
#include "Common/GameRandom.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"
#include "Scripts/Reveals.h"
#include "Scripts/Shooter/Level_18_MG_7.h"

CLevel_18_MG_7::CMissile::CMissile(qrngame::CGameCore* core) : core_(core) {}

CLevel_18_MG_7::CMissile::~CMissile() = default;

void CLevel_18_MG_7::CMissile::Load() {
    effect = std::make_unique<ParticleEngine::CParticleEffect>(core_);
    // A missile whose effect file does not load flies and hits unseen.
    if (!effect->LoadEffect(L"Data\\Particles\\Ambr_B18MG7_Vustrel", 0, nullptr, 11)) effect.reset();
    if (!effect) return;
    effect->Stop(1);
    // Readied now: the missile waits in the pool and is first drawn in play.
    effect->PrepareDraw();
}

void CLevel_18_MG_7::CMissile::Launch(const qrnmath::Vec3f& from, const qrnmath::Vec3f& to) {
    t = 0.001f;
    start = current = from;
    aim = to;
    if (!effect) return;
    effect->Stop(1);
    effect->Start(1);
    effect->SetPosition3D(from);
    effect->Update(2.0f, nullptr);
}

void CLevel_18_MG_7::CMissile::SetTarget(CAsteroid* asteroid) {
    if (target || !asteroid) return;
    target = asteroid;
    speed = std::max(asteroid->current.y / kGlassY, 0.01f);
}

void CLevel_18_MG_7::CMissile::Update(CLevel_18_MG_7& scene, float dt) {
    if (t <= 0.0f) return;
    if (target) aim = target->current;
    current = t > 1.0f ? aim : start * (1.0f - t) + aim * t;
    scale = 50.0f / (kGlassY + 50.0f - current.y);
    if (effect) {
        effect->SetPosition3D(current);
        effect->SetScale(scale, scale, scale);
        effect->SetAlpha(current.y / kGlassY);
        effect->Update(dt, nullptr);
    }
    t += speed * 5.0f * dt;
    if (t <= 1.0f) return;
    t = 0.0f;
    if (!target) return;
    target->Hit(scene.run_);
    PlayOnce(core_, qrncore::FormatWide(L"18_Popadanie_snaryada_%d", GameRand() % 3 + 1));
}

void CLevel_18_MG_7::CMissile::Reset() {
    target = nullptr;
    t = 0.0f;
    speed = 0.1f;
}

void CLevel_18_MG_7::CMissile::Render() {
    if (effect) effect->Render();
}
