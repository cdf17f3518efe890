/*
 * Ripples a model by rewriting the x of its vertices in place. LoadProperties records each
 * vertex's rest x and the model's height, Update runs the wave phase and a step timer, and Ripple
 * writes the vertices when a step is due. Every step starts from the recorded rest x, so shifts
 * never build up.
 */
#include "Objects/ROOtragenie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QRNCore/Log.h"
#include "QRNGame/StaticObject3D.h"

namespace {

// The reflection's model flags with the caller's.
constexpr unsigned long kReflectionModelFlags = 9;
constexpr float kDefaultAlpha = 0.85f;

}  // namespace

CROOtragenie::CROOtragenie(qrngame::CGameCore* core) : CMotionModelEffect(core) {}

int CROOtragenie::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    restX_.clear();
    height_ = wavePhase_ = stepTimer_ = 0.0f;
    steps_ = 0;
    if (qrngame::CStaticObject3D* model = LoadMotionModel(properties, sceneFile, flags, kReflectionModelFlags)) {
        const qrncore::CMesh& mesh = *model->GetMesh();
        if (mesh.GetSubMeshCount() > 0)
            for (const qrncore::SModelVertex& vertex : mesh.GetVertices(0)) restX_.push_back(vertex.position.x);
        const qrncore::SModelBox box = model->GetAABBox();
        height_ = box.max.z - box.min.z;
        // The negated test also catches a NaN height. A height of 0 makes Ripples() false, which
        // keeps Update away from the divisions in Ripple.
        if (!restX_.empty() && !(height_ > 0.0f)) {
            QRN_LOG_WARNING(L"Effect %s of %s: model %s has no height; its reflection does not ripple.",
                            NameObj().c_str(), AnimFile().c_str(), mesh.GetNameModel().c_str());
            height_ = 0.0f;
        }
    }
    ReadFloat(properties, "Amplituda", amplitude_);
    // Divided only when the attribute was read, since a kept value is already a fraction: 150
    // becomes 1.5.
    if (ReadFloat(properties, "StopProcent", stopFraction_)) stopFraction_ /= 100.0f;
    ReadFloat(properties, "Skorost", speed_);
    ReadFloat(properties, "KoefSdvigAmplituda", koefSdvig_);
    float alpha = kDefaultAlpha;
    ReadFloat(properties, "Alpha", alpha);
    SetOwnAlpha(alpha);
    return 0;
}

int CROOtragenie::Update(float dt, qrngame::CMouseCursor*) {
    if (!Ripples()) return 0;
    wavePhase_ += speed_ * dt;
    stepTimer_ += dt;
    if (stepTimer_ <= kStepSeconds) return 0;
    // One step per frame; a long frame leaves at most one step behind.
    stepTimer_ = std::min(stepTimer_ - kStepSeconds, kStepSeconds);
    Ripple();
    return 0;
}

void CROOtragenie::Ripple() {
    qrncore::CMesh& mesh = *GetModel()->GetMesh();
    int count = 0;
    qrncore::SModelVertex* vertices = mesh.LockVertices(0, count);
    if (!vertices) return;
    // Vertices without a recorded rest x are left alone, so restX_ is not read past its end.
    count = std::min(count, static_cast<int>(restX_.size()));
    const float n = static_cast<float>(restX_.size()) / 6.0f + 3.0f;
    // For 18 vertices n is 6; with a height of 120 and the default factor 1.3, k is pi / 20 * 1.3,
    // about 0.204 radians per unit of z.
    const float k = std::numbers::pi_v<float> / (height_ / n) * koefSdvig_;
    for (int i = 0; i < count; ++i) {
        const float z = vertices[i].position.z;
        // With a fraction of 1.5 and a height of 100, z = -100 gets weight 0.67, z = -50 gets 0.33
        // and z = 0 stays still. At 1 or below, the whole model moves fully.
        const float weight = stopFraction_ > 1.0f ? std::min(1.0f, (-z / height_) / stopFraction_) : 1.0f;
        vertices[i].position.x = restX_[i] + std::sin(wavePhase_ + k * z) * amplitude_ * weight;
    }
    mesh.UnlockVertices(0);
    ++steps_;
}
