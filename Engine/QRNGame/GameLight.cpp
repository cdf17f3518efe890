#include "QRNGame/GameLight.h"

namespace qrngame {

CGameLight::CGameLight(CGameCore* core) : core_(core) {}

int CGameLight::Init(const std::wstring& name) {
    name_ = name;
    return 1;
}

void CGameLight::SetType(int type) {
    if (type == kLightPoint || type == kLightSpot || type == kLightDirectional) info_.type = type;
}

void CGameLight::SetDirection(const qrnmath::Vec3f& direction) {
    // A zero direction would light nothing; keep the previous one.
    if (direction.Length() > 0.0f) info_.direction = direction.Normalized();
}

void CGameLight::SetAttenuation(float a0, float a1, float a2) {
    info_.attenuation0 = a0;
    info_.attenuation1 = a1;
    info_.attenuation2 = a2;
}

}  // namespace qrngame
