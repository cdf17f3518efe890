/*
 * Keeps the whole state of one light in info_ and mirrors it to the render system. Each setter
 * changes its part of info_ and then calls Apply, which builds a fresh SLight from all the fields
 * and sends it together with the on/off state. The order of setter calls therefore does not
 * matter, and a single Apply is enough to restore the light. The core is held by plain pointer and
 * must outlive the light if it is not null.
 */
#include "QRNGame/GameLight.h"

#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"

namespace qrngame {

namespace {

constexpr int kLightIndex = 0;

qrncore::SColorValue ToColor(const qrnmath::Vec4f& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

CGameLight::CGameLight(CGameCore* core) : core_(core) {}

// Applying here replaces whatever light 0 held with the current settings, which by default are a
// directional light that is switched off.
int CGameLight::Init(const std::wstring& name) {
    name_ = name;
    Apply();
    return 1;
}

void CGameLight::SetType(int type) {
    // An unknown number keeps the previous type: 0 or 4 changes nothing.
    if (type == kLightPoint || type == kLightSpot || type == kLightDirectional) info_.type = type;
    Apply();
}

void CGameLight::SetDiffuse(float r, float g, float b, float a) {
    info_.diffuse = {r, g, b, a};
    Apply();
}

void CGameLight::SetAmbient(float r, float g, float b, float a) {
    info_.ambient = {r, g, b, a};
    Apply();
}

void CGameLight::SetSpecular(float r, float g, float b, float a) {
    info_.specular = {r, g, b, a};
    Apply();
}

void CGameLight::SetPosition(const qrnmath::Vec3f& position) {
    info_.position = position;
    Apply();
}

void CGameLight::SetDirection(const qrnmath::Vec3f& direction) {
    // A zero direction would light nothing; keep the previous one.
    if (direction.Length() > 0.0f) info_.direction = direction.Normalized();
    Apply();
}

void CGameLight::SetRange(float range) {
    info_.range = range;
    Apply();
}

void CGameLight::SetAttenuation(float a0, float a1, float a2) {
    info_.attenuation0 = a0;
    info_.attenuation1 = a1;
    info_.attenuation2 = a2;
    Apply();
}

void CGameLight::SetEnable(int enabled) {
    // Stored as exactly 0 or 1, so SetEnable(5) makes IsEnable return 1.
    info_.enabled = enabled != 0 ? 1 : 0;
    Apply();
}

void CGameLight::Apply() const {
    qrncore::CRenderSystem* render = core_ ? core_->GetRender() : nullptr;
    // Without a core or a render system the change stays in info_ and goes out with the next Apply
    // that finds one.
    if (!render) return;
    qrncore::SLight light;
    light.Type = info_.type;
    light.Diffuse = ToColor(info_.diffuse);
    light.Ambient = ToColor(info_.ambient);
    light.Specular = ToColor(info_.specular);
    light.Position[0] = info_.position.x;
    light.Position[1] = info_.position.y;
    light.Position[2] = info_.position.z;
    light.Direction[0] = info_.direction.x;
    light.Direction[1] = info_.direction.y;
    light.Direction[2] = info_.direction.z;
    light.Range = info_.range;
    light.Attenuation0 = info_.attenuation0;
    light.Attenuation1 = info_.attenuation1;
    light.Attenuation2 = info_.attenuation2;
    render->SetLight(kLightIndex, light);
    render->LightEnable(kLightIndex, info_.enabled != 0);
}

}  // namespace qrngame
