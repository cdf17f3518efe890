/*
 * Sways a model by turning it from its rest direction through a sine angle on each Update.
 * LoadProperties captures that direction and settles the amplitude in rising priority: one degree,
 * the model's name, then the attribute. Angles are kept in radians, while names and attributes
 * give the amplitude in degrees.
 */
#include "Objects/ROSimpleDerevo.h"

#include <cmath>
#include <numbers>

#include "Common/GameRandom.h"
#include "Common/StringHelpers.h"
#include "Objects/MotionPhase.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
// The model's own placement flag with the caller's.
constexpr unsigned long kSwayModelFlags = 8;

}  // namespace

CROSimpleDerevo::CROSimpleDerevo(qrngame::CGameCore* core)
    : CMotionModelEffect(core), amplitude_(kDegree), phaseOffset_(Rand01() * std::numbers::pi_v<float>) {}

float CROSimpleDerevo::NameAmplitudeDegrees(const std::wstring& modelName, float fallback) {
    std::vector<std::wstring> pieces;
    SplitString(modelName, L"_", pieces);
    // A name of two pieces, such as "Flag_12", still gives the fallback.
    if (pieces.size() <= 2) return fallback;
    return ParseFloatText(qrncore::WideToUtf8(pieces.back()).c_str());
}

int CROSimpleDerevo::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    // Reset first, so a failed model load does not leave the previous model's amplitude in force.
    amplitude_ = kDegree;
    phase_ = angle_ = 0.0f;
    if (qrngame::CStaticObject3D* model = LoadMotionModel(properties, sceneFile, flags, kSwayModelFlags)) {
        restDirection_ = model->GetDirection3D();
        amplitude_ = NameAmplitudeDegrees(model->GetMesh()->GetNameModel(), 1.0f) * kDegree;
    }
    float degrees = 0.0f;
    // Read through a local in degrees, so an absent attribute leaves the amplitude from the name
    // untouched.
    if (ReadFloat(properties, "Amplituda", degrees)) amplitude_ = degrees * kDegree;
    ReadFloat(properties, "Chastota", frequency_);
    ReadFloat(properties, "dAlpha", phaseOffset_);
    return 0;
}

int CROSimpleDerevo::Update(float dt, qrngame::CMouseCursor*) {
    phase_ = AdvancePhase(phase_, frequency_ * dt);
    angle_ = std::sin(phaseOffset_ + phase_) * amplitude_;
    if (qrngame::CStaticObject3D* model = GetModel()) {
        // The rest direction is restored before turning, because angle_ is the whole swing and not
        // a change since the last frame.
        model->SetDirection3D(restDirection_);
        model->RotateAxisY(angle_);
    }
    return 0;
}

void CROSimpleDerevo::GetModelNames(std::vector<std::wstring>& names) {
    if (GetModel()) names.push_back(GetModel()->GetMesh()->GetNameModel());
}
