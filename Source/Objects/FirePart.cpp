// The particle fire (see FirePart.h).
#include "Objects/FirePart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/GameRandom.h"
#include "Objects/Fire.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"

namespace {

// The scale of the part whose particles are being stepped: the curves are
// plain functions of the age, so the part sets it before each step.
float g_stepScale = 1.0f;

}  // namespace

// The base is built with a null core, so the methods here reach the render system through core_
// and hand core_ to the inner flame.
CFirePart::CFirePart(qrngame::CGameCore* core) : CSceneEffect(nullptr), core_(core) {}

CFirePart::~CFirePart() = default;

// Shrinks from 40 at t = 0 to 20 at t = 1, times the scale that Update stores before stepping.
float CFirePart::SizeCurveFire(float t) { return (40.0f - 20.0f * t) * g_stepScale; }

// The cast cuts towards zero and its argument is negative for nearly all t, so the frame number
// climbs with age: 6 at t = 0, 15 at t = 0.5 and 25 at t = 1, inside the 32 frames set in
// LoadProperties.
int CFirePart::FrameCurveFire(float t) { return 6 - static_cast<int>(0.001f - 20.0f * t); }

// Blends green between four keys over three stretches of about a third each. At t = 0.5, k is 1
// and f about 0.52, which gives green of about 0.37. The sine fades the particle in and out again,
// with its peak at half age.
uint32_t CFirePart::ColourCurveFire(float t) {
    static constexpr float kGreen[4] = {0.7f, 0.5f, 0.24f, 0.0f};
    const int k = std::clamp(static_cast<int>(t / 0.334f - 0.01f), 0, 2);
    const float f = (t - 0.33f * static_cast<float>(k)) / 0.33f;
    const float green = kGreen[k] * (1.0f - f) + kGreen[k + 1] * f;
    return PackColour(std::sin(std::numbers::pi_v<float> * t), 1.0f, green, 0.0f);
}

float CFirePart::SizeCurveOverlay(float t) { return (10.0f - 10.0f * t) * 4.0f * g_stepScale; }

// White with a changing alpha: it climbs to 0.2 at t = 0.1, then falls in a straight line to 0 at
// t = 1, passing 0.1 at t = 0.55.
uint32_t CFirePart::ColourCurveOverlay(float t) {
    float a = t < 0.1f ? t / 0.1f : 1.0f - (t - 0.1f) / 0.9f;
    a *= 0.2f;
    return PackChannel(a) << 24 | 0xFFFFFF;
}

void CFirePart::ReadEmitter(TiXmlElement* element, SEmitter& emitter, std::wstring& texture) {
    ReadText(element, "Texture", texture);
    ReadFloat(element, "Dx", emitter.dx);
    ReadFloat(element, "Dz", emitter.dz);
    ReadFloat(element, "DVx", emitter.dvx);
    ReadFloat(element, "DVz", emitter.dvz);
    // Emit takes this interval off its clock once per birth, so a value of 0 or less would keep
    // its loop running up to the pool's capacity. The earlier value is put back instead.
    const float kept = emitter.dTime;
    if (ReadFloat(element, "DTime", emitter.dTime) && !(emitter.dTime > 0.0f)) {
        QRN_LOG_WARNING(L"Effect %s of %s: DTime is not above 0; %g is kept.", NameObj().c_str(), AnimFile().c_str(),
                        static_cast<double>(kept));
        emitter.dTime = kept;
    }
}

// A null result is a normal outcome: the callers keep it, and Update, Render and the setters test
// each system before using it.
std::unique_ptr<PointsSystem> CFirePart::MakeSystem(const SPointsSystemDesc& desc) {
    auto system = std::make_unique<PointsSystem>(core_ ? core_->GetRender() : nullptr);
    if (!system->Init(desc)) {
        QRN_LOG_WARNING(L"Effect %s of %s: particles of %s cannot be drawn; the fire runs without them.",
                        NameObj().c_str(), AnimFile().c_str(), desc.textureName.c_str());
        return nullptr;
    }
    return system;
}

// Each part is optional and fails on its own: a flame or particle system that cannot be made is
// left out, and the result is still 0. The force, drag and emitters have to be read before the
// descriptions that copy them.
int CFirePart::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    ReadFloat(properties, "Scale", scale_);
    if (TiXmlElement* fire = FirstChildElementUpper(properties, "Fire")) {
        fire_ = std::make_unique<CFire>(core_);
        // Set before Load so that the flame's own log lines can name this entry.
        fire_->SetEntryNames(AnimFile(), NameObj());
        if (fire_->Load(fire, sceneFile, flags) < 0) {
            fire_.reset();
        } else {
            // The flame's bottom middle is the default birth place; a Pos model found further down
            // replaces it.
            source_ = fire_->GetFirePosition();
        }
    }
    TiXmlElement* part = FirstChildElementUpper(properties, "FirePart");
    if (TiXmlElement* f = FirstChildElementUpper(part, "F")) {
        ReadFloat(f, "x", force_.x);
        ReadFloat(f, "y", force_.y);
        ReadFloat(f, "z", force_.z);
        ReadFloat(f, "Ks", drag_);
    }
    ReadEmitter(FirstChildElementUpper(part, "Fire"), fireEmitter_, fireTexture_);
    TiXmlElement* overlay = FirstChildElementUpper(part, "Overlay");
    ReadEmitter(overlay, overlayEmitter_, overlayTexture_);

    SPointsSystemDesc desc;
    desc.capacity = 200;
    desc.lifetime = 2.0f;
    desc.acceleration = force_;
    desc.drag = drag_;
    desc.frameCount = 32;
    desc.sizeCurve = SizeCurveFire;
    desc.colourCurve = ColourCurveFire;
    desc.frameCurve = FrameCurveFire;
    desc.textureName = fireTexture_;
    fireSystem_ = MakeSystem(desc);
    if (overlay) {
        SPointsSystemDesc glow;
        glow.capacity = 50;
        glow.lifetime = 1.0f;
        glow.acceleration = force_;
        glow.drag = drag_;
        glow.sizeCurve = SizeCurveOverlay;
        glow.colourCurve = ColourCurveOverlay;
        glow.textureName = overlayTexture_;
        overlaySystem_ = MakeSystem(glow);
        if (overlaySystem_ && core_ && core_->GetRender())
            overlaySystem_->SetRenderSeting(core_->GetRender()->GetRenderSetingID(L"MT_PARTICLE_OVERLAY"));
    }
    std::wstring posModel;
    if (ReadText(FirstChildElementUpper(part, "Pos"), "NameModel", posModel) && core_ && core_->GetRender()) {
        qrnmath::Mat4f matrix;
        qrncore::SModelBox box;
        qrncore::CRenderSystem* render = core_->GetRender();
        if (!EngineFailed(render->GetMatrixTransform(matrix, sceneFile, posModel)) &&
            !EngineFailed(render->GetAABBox(box, sceneFile, posModel))) {
            const qrnmath::Vec3f at = matrix.GetTranslation();
            // The same rule as CFire::GetFirePosition: middle in x, the model's origin in y, the
            // bottom of the box in z. An origin of (10, 0, 5) with a box from -2 to 4 in x and a
            // least z of -1 gives (11, 0, 4).
            source_ = {at.x + (box.min.x + box.max.x) / 2.0f, at.y, at.z + box.min.z};
        } else {
            QRN_LOG_WARNING(L"Effect %s of %s: Pos model %s is missing; the fire's base is used.", NameObj().c_str(),
                            AnimFile().c_str(), posModel.c_str());
        }
    }
    // With no time passed the clocks do not advance; the call stores the scale and steps the new
    // systems by zero.
    Update(0.0f, nullptr);
    return 0;
}

// The birth clock runs at twice the frame time and carries its remainder over. With an interval of
// 0.1 and dt of 0.12 it reaches 0.24, which gives two births and leaves about 0.04.
void CFirePart::Emit(PointsSystem& system, const SEmitter& e, float& clock, float dt, bool overlay) {
    const float s = scale_;
    clock += 2.0f * dt;
    int births = 0;
    while (clock > e.dTime) {
        clock -= e.dTime;
        if (births++ >= system.GetCapacity()) {
            // A long pause would otherwise give more births than the pool holds.
            clock = 0.0f;
            break;
        }
        // The result is dropped, but the draw still moves the generator on. Adding, removing or
        // reordering draws here changes all the random values that follow.
        GameRand();
        const float r1 = Rand01(), r2 = Rand01(), r3 = Rand01(), r4 = Rand01(), r5 = Rand01();
        const float x = source_.x - e.dx * s + 2.0f * e.dx * s * r1;
        // The overlay spreads evenly around the source, while fire particles sit higher: with dz
        // 1, scale 1 and a source z of 5 they start between 4.7 and 6.7.
        const float z = overlay ? source_.z - e.dz * s + 2.0f * e.dz * s * r2
                                : source_.z - 0.3f * e.dz * s + 2.0f * e.dz * s * r2;
        const float vx = 2.0f * e.dvx * r3 - e.dvx;
        const float vz = e.dvz * r4;
        // The spin is between 0.4 and 0.8 in size, with its sign chosen by the next draw.
        float spin = 0.8f - 0.4f * r5;
        if (GameRand() & 1) spin = -spin;
        const int before = system.GetCount();
        system.Emit(x, source_.y, z, s * vx, 0.0f, s * vz, 0.0f, spin);
        const float angle = Rand01() * 2.0f * std::numbers::pi_v<float>;
        // The count shows whether a particle was really added. Without this test a refused birth
        // would turn the direction of an older particle. The angle is drawn in both cases.
        if (system.GetCount() > before) system.Newest().direction = {std::cos(angle), 0.0f, std::sin(angle)};
    }
}

int CFirePart::Update(float dt, qrngame::CMouseCursor* cursor) {
    // The scale is shared by all fires of this class, so it must be stored again before this one's
    // systems are stepped, or they would take the size of whichever fire was updated last.
    g_stepScale = scale_;
    if (fire_) fire_->Update(dt * 1.32f, cursor);
    if (fireSystem_) {
        // Births come before the step, so new particles take part in it. The flame, the fire
        // particles and the overlay each have their own time factor.
        Emit(*fireSystem_, fireEmitter_, fireClock_, dt, false);
        fireSystem_->Step(dt * 4.42f);
    }
    if (overlaySystem_) {
        Emit(*overlaySystem_, overlayEmitter_, overlayClock_, dt, true);
        overlaySystem_->Step(2.0f * dt);
    }
    return 0;
}

// The order decides what covers what: the flame goes over the fire particles and the overlay goes
// on last.
int CFirePart::Render() {
    if (fireSystem_) fireSystem_->Render();
    if (fire_) fire_->Render();
    if (overlaySystem_) overlaySystem_->Render();
    return 0;
}

int CFirePart::Load(unsigned long) { return 1; }

int CFirePart::UnLoad(unsigned long flags) { return fire_ ? fire_->UnLoad(flags) : 1; }

void CFirePart::LoadTransformForMesh() {
    CSceneEffect::LoadTransformForMesh();
    if (fire_) fire_->LoadTransformForMesh();
}

void CFirePart::UpdateTempMatrix() {
    // The base has to run first, because the matrix handed to the parts below is the one it brings
    // up to date.
    CSceneEffect::UpdateTempMatrix();
    if (fire_) fire_->SetWorldMatrix3D(GetTempMatrix3D());
    if (fireSystem_) fireSystem_->SetWorldMatrix3D(GetTempMatrix3D());
    if (overlaySystem_) overlaySystem_->SetWorldMatrix3D(GetTempMatrix3D());
}

// The flame ignores values outside 0 to 1, while the particle systems are given the value as it
// is.
void CFirePart::SetAlpha(float alpha) {
    if (fire_) fire_->SetAlpha(alpha);
    if (fireSystem_) fireSystem_->SetAlpha(alpha);
    if (overlaySystem_) overlaySystem_->SetAlpha(alpha);
}

int CFirePart::Release(int flags) {
    fire_.reset();
    fireSystem_.reset();
    overlaySystem_.reset();
    // Zeroed so that time left over from this run does not count towards births after another
    // load.
    fireClock_ = overlayClock_ = 0.0f;
    return CSceneEffect::Release(flags);
}
