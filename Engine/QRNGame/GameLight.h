// The scene's light: one fixed-function light with its colours, direction
// and falloff, set up once at start. Every change is handed on at once to
// the render system's light 0 (SetLight, LightEnable).
#pragma once

#include <string>

#include "QRNMath/Vec3.h"

namespace qrngame {

class CGameCore;

// Light kinds, numbered as the callers number them.
enum ELightType { kLightPoint = 1, kLightSpot = 2, kLightDirectional = 3 };

struct SLightInfo {
    int type = kLightDirectional;
    qrnmath::Vec4f diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    qrnmath::Vec4f ambient{0.0f, 0.0f, 0.0f, 1.0f};
    qrnmath::Vec4f specular{1.0f, 1.0f, 1.0f, 1.0f};
    qrnmath::Vec3f position;
    qrnmath::Vec3f direction{0.0f, -1.0f, 0.0f};
    float range = 1000.0f;
    float attenuation0 = 1.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
    int enabled = 0;
};

class CGameLight {
public:
    explicit CGameLight(CGameCore* core);

    // Names the light; returns 1.
    int Init(const std::wstring& name);
    void SetType(int type);
    void SetDiffuse(float r, float g, float b, float a);
    void SetAmbient(float r, float g, float b, float a);
    void SetSpecular(float r, float g, float b, float a);
    void SetPosition(const qrnmath::Vec3f& position);
    void SetDirection(const qrnmath::Vec3f& direction);
    void SetRange(float range);
    void SetAttenuation(float a0, float a1, float a2);
    void SetEnable(int enabled);
    int IsEnable() const { return info_.enabled; }
    // Hands the light to the render system again (after a device re-init).
    void Apply() const;

    const std::wstring& GetName() const { return name_; }
    const SLightInfo& GetInfo() const { return info_; }
    CGameCore* GetCore() const { return core_; }

private:
    CGameCore* core_;
    std::wstring name_;
    SLightInfo info_;
};

}  // namespace qrngame
