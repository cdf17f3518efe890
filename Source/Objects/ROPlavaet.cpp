/*
 * Bobs a model around the position it had when loaded. Update advances the two axis phases and
 * stores the resulting offset, and Place writes rest position plus offset to the model. The rest
 * position is not changed by the motion, so the model cannot drift.
 */
#include "Objects/ROPlavaet.h"

#include <cmath>

#include "Objects/MotionPhase.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

namespace {

constexpr unsigned long kFloatModelFlags = 8;

CROPlavaet::SAxis MakeAxis(float amplitude, float frequency) {
    return {amplitude, frequency, RandomPhaseOffset(frequency)};
}

void ReadAxis(const TiXmlElement* element, CROPlavaet::SAxis& axis) {
    if (!element) return;
    CSceneEffect::ReadFloat(element, "Amplituda", axis.amplitude);
    if (CSceneEffect::ReadFloat(element, "Chastota", axis.frequency))
        axis.phaseOffset = RandomPhaseOffset(axis.frequency);
    // Read last, so that a given offset replaces the random one just drawn for the new frequency.
    CSceneEffect::ReadFloat(element, "dAlpha", axis.phaseOffset);
}

float AxisOffset(CROPlavaet::SAxis& axis, float dt) {
    // The product is in radians: frequency 0.5 over a frame of 0.02 s advances the phase by 0.01.
    axis.phase = AdvancePhase(axis.phase, axis.frequency * dt);
    return std::sin(axis.phaseOffset + axis.phase) * axis.amplitude;
}

}  // namespace

CROPlavaet::CROPlavaet(qrngame::CGameCore* core)
    : CMotionModelEffect(core), x_(MakeAxis(4.0f, 0.5f)), z_(MakeAxis(1.0f, 0.7f)) {}

int CROPlavaet::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    x_.phase = z_.phase = 0.0f;
    offset_ = {};
    if (qrngame::CStaticObject3D* model = LoadMotionModel(properties, sceneFile, flags, kFloatModelFlags))
        restPosition_ = model->GetPosition3D();
    // When the element is absent, ReadAxis gets null and the axis keeps the values it already had.
    ReadAxis(FirstChildElementUpper(properties, "PropertiesX"), x_);
    ReadAxis(FirstChildElementUpper(properties, "PropertiesZ"), z_);
    return 0;
}

int CROPlavaet::Update(float dt, qrngame::CMouseCursor*) {
    offset_ = {AxisOffset(x_, dt), 0.0f, AxisOffset(z_, dt)};
    Place();
    return 0;
}

void CROPlavaet::Place() {
    if (qrngame::CStaticObject3D* model = GetModel()) model->SetPosition3D(restPosition_ + offset_);
}

int CROPlavaet::Render() {
    // Placed again before drawing, so a position set on the model since the last Update is
    // overridden.
    Place();
    return CMotionModelEffect::Render();
}
