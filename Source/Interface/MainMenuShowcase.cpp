/*
 * Runs a set of looping effects and animated models, with one particle layer for the timed sparkle
 * and the click bursts. Load builds the pieces, Update moves them and feeds the layer, and Render
 * draws them. A piece that fails to load leaves a null pointer, a shorter effect list or a
 * sparkleId_ of -1, and the other methods check for these. The gull is owned here but also handed
 * to its flight path as a plain pointer, which sets the order of release.
 */
#include "Interface/MainMenuShowcase.h"

#include <cmath>

#include "QRNCore/XmlUtil.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/BaseParamInitEmiter.h"
#include "QRNGame/GameCore.h"

namespace {

// Files that fail to load are skipped, so a place in this list need not match the place in
// effects_.
const wchar_t* const kEffects[] = {
    L"Data\\Particles\\AMBR_MM_play_button",   L"Data\\Particles\\AMBR_MM_options_button",
    L"Data\\Particles\\AMBR_MM_change_button", L"Data\\Particles\\AMBR_MM_extras_button",
    L"Data\\Particles\\AMBR_MM_exit_button",   L"Data\\Particles\\AMBR_MM_luchiExtras",
    L"Data\\Particles\\AMBR_PLAY_WINDOW_button", L"Data\\Particles\\Bloknot", L"Data\\Particles\\Bloknot2",
};
const wchar_t* const kAnimations = L"Data\\Animation\\DemoAnims.xml";
const wchar_t* const kFlightFile = L"Data\\Interface\\MainMenu_path.xml";
const wchar_t* const kHitFile = L"AMBR_demo.qrnt";
const wchar_t* const kHitArea = L"T_Sparkle";
// The hint flight circles the middle of the screen.
constexpr float kHintRadius = 150.0f;
// One full circle takes about 4.5 seconds.
constexpr float kHintSpeed = 1.4f;  // radians per second
// The sparkle over the hit area: on for a while, then off.
constexpr float kSparkleOn = 3.0f;
constexpr float kSparkleOff = 2.0f;

}  // namespace

// The core is not owned, and Load calls through it without a null check.
CMainMenuShowcase::CMainMenuShowcase(qrngame::CGameCore* core) : core_(core) {}

// Members go in reverse order of declaration, so gullFlight_ is destroyed before the gull it
// points to.
CMainMenuShowcase::~CMainMenuShowcase() = default;

// The one name picks both the animation to load and the loop to play. Load calls this only after
// the manager has read kAnimations.
std::unique_ptr<qrngame::CModelAnimation3D> CMainMenuShowcase::LoadAnimation(const std::wstring& name) {
    auto anim = std::make_unique<qrngame::CModelAnimation3D>(core_);
    if (!anim->LoadAnimation(name, 0, 0)) return nullptr;
    anim->PlayLoop(name);
    return anim;
}

void CMainMenuShowcase::Load() {
    // Starting from empty lets Load be called again without doubling the effects.
    Release();
    for (const wchar_t* file : kEffects) {
        auto effect = std::make_unique<ParticleEngine::CParticleEffect>(core_);
        if (effect->LoadEffect(file)) effects_.push_back(std::move(effect));
    }
    hint_ = std::make_unique<ParticleEngine::CParticleEffect>(core_);
    if (!hint_->LoadEffect(L"Data\\Particles\\AMbr Hint")) hint_.reset();

    if (core_->GetAnimModelManager() && core_->GetAnimModelManager()->Load(kAnimations)) {
        arrow_ = LoadAnimation(L"arrow_bob");
        flag_ = LoadAnimation(L"flag_sway");
        gull_ = LoadAnimation(L"gull_flap");
    }
    TiXmlDocument doc;
    // Without a usable path the gull is still kept and beats its wings, but the flight is not
    // started.
    if (gull_ && LoadXmlDocument(doc, kFlightFile)) {
        const TiXmlElement* pathes = FirstChildElementUpper(doc.RootElement(), "Pathes");
        if (gullFlight_.Load(FirstChildElementUpper(pathes, "GroupPath")) && gullFlight_.AddObject(L"Gull", gull_.get()))
            gullFlight_.Start();
    }
    // The layer has to exist before LoadSparkle, which adds its emitter to it.
    layer_ = std::make_unique<qrngame::CParticleSystem>(core_);
    layer_->Init(1000);
    LoadSparkle();
}

// The hit area lends the sparkle its region and its x and z; Render does not draw it. On failure
// sparkleId_ keeps the -1 set by Release, and Update leaves the sparkle alone.
void CMainMenuShowcase::LoadSparkle() {
    hitArea_ = std::make_unique<qrngame::CTriangleObject3D>(core_);
    if (!hitArea_->LoadModel(kHitFile, kHitArea, 0, 0)) {
        hitArea_.reset();
        return;
    }
    // As a scene sparkles over a selectable object: the hit area's region,
    // at height 90 over its place.
    if (hitArea_->GetRegion()->IsEmpty()) hitArea_->CreateRegion();
    qrngame::CBaseParamInitEmiter record;
    record.stateName = L"part_find_sel";
    record.textureFile = L"A_ZonaBlesk.tga";
    record.renderName = L"MT_PARTICLE_GAME";
    record.rect.Set(-16, -16, 16, 16);
    record.region = *hitArea_->GetRegion();
    const qrnmath::Vec3f place = hitArea_->GetPosition3D();
    record.position[0] = place.x;
    record.position[1] = 90.0f;
    record.position[2] = place.z;
    record.kind = 8;
    record.mode = 5;
    record.flags[2] = 1;
    sparkleId_ = layer_->AddEmiter(record, 0.0f);
    sparkleOn_ = false;
    // The first switch-on comes after one second; from then on Update alternates three seconds on
    // and two off.
    sparkleTimer_ = 1.0f;
}

// Takes x and z from the point and fixes the height at 100. The emitter's id is not kept, as
// nothing switches it later. layer_ must not be null; Update returns before the call if it is.
void CMainMenuShowcase::Burst(const qrnmath::Vec3f& point) {
    qrngame::CBaseParamInitEmiter record;
    record.stateName = L"pm_fv_part1";
    record.textureFile = L"E_part_01.tga";
    record.renderName = L"MT_PARTICLE_OVERLAY";
    record.rect.Set(-30, -30, 30, 30);
    record.position[0] = point.x;
    record.position[1] = 100.0f;
    record.position[2] = point.z;
    record.kind = 0;
    record.mode = 1;
    record.flags[2] = 2;
    layer_->AddEmiter(record, 1.0f);
}

void CMainMenuShowcase::Update(float dt, const qrnmath::Vec3f& point, bool clicked) {
    for (auto& effect : effects_) effect->Update(dt, nullptr);
    if (hint_) {
        // Wrapping at a full turn keeps the angle small, so a float does not lose precision over a
        // long stay in the menu.
        hintAngle_ = std::fmod(hintAngle_ + kHintSpeed * dt, 6.2831853f);
        hint_->SetPosition3D({kHintRadius * std::cos(hintAngle_), 0.0f, kHintRadius * std::sin(hintAngle_)});
        hint_->Update(dt, nullptr);
    }
    for (auto* anim : {arrow_.get(), flag_.get(), gull_.get()})
        if (anim) anim->Update(dt, nullptr);
    gullFlight_.Update(dt);
    if (!layer_) return;
    if (sparkleId_ >= 0) {
        sparkleTimer_ -= dt;
        // The timer is set anew rather than added to, so even a very long frame switches the
        // sparkle only once.
        if (sparkleTimer_ <= 0.0f) {
            sparkleOn_ = !sparkleOn_;
            sparkleTimer_ = sparkleOn_ ? kSparkleOn : kSparkleOff;
            layer_->SetEmiterState(sparkleId_, sparkleOn_ ? 1 : 0, 0);
        }
    }
    // The burst is added before the layer's update, so it takes part in this frame's step.
    if (clicked) Burst(point);
    layer_->Update(dt, nullptr);
}

// The models come first and the particle layer last, so sparks are drawn after everything else
// here.
void CMainMenuShowcase::Render() {
    for (auto* anim : {flag_.get(), arrow_.get(), gull_.get()})
        if (anim) anim->Render();
    for (auto& effect : effects_) effect->Render();
    if (hint_) hint_->Render();
    if (layer_) layer_->Render();
}

void CMainMenuShowcase::Release() {
    effects_.clear();
    hint_.reset();
    // The flight must let go of the gull before gull_ is reset, or it would hold a dangling
    // pointer.
    gullFlight_.ClearObjects();
    arrow_.reset();
    flag_.reset();
    gull_.reset();
    hitArea_.reset();
    layer_.reset();
    // The id belonged to the layer just destroyed and must not be used on a new one.
    sparkleId_ = -1;
}
