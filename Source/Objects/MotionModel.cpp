/*
 * Loads one model for an effect, hands the model's placement over to the effect and combines two
 * opacities on its mesh. LoadMotionModel has to succeed before there is anything to draw or move;
 * the methods callable later test for a null model.
 */
#include "Objects/MotionModel.h"

#include "QRNCore/Log.h"
#include "QRNGame/StaticObject3D.h"

qrngame::CStaticObject3D* CMotionModelEffect::LoadMotionModel(const TiXmlElement* properties,
                                                              const wchar_t* sceneFile, unsigned long flags,
                                                              unsigned long modelFlags) {
    std::wstring name;
    // sceneFile must not be null, since a string is built from it before FileModel may replace it.
    std::wstring file = sceneFile;
    ReadText(properties, "FileModel", file);
    if (!ReadText(properties, "NameModel", name)) {
        QRN_LOG_WARNING(L"Effect %s of %s names no model (NameModel); it draws nothing.", NameObj().c_str(),
                        AnimFile().c_str());
        return nullptr;
    }
    model_ = LoadOwnedModel(file, name, flags | modelFlags);
    if (!model_) return nullptr;
    model_->SetRender2D(0);
    model_->GetMesh()->SetAllSmooth(0);
    MovePlacementToEffect();
    return model_;
}

// Needs a loaded model. The location is copied before it is reset; a second call with no fresh
// placement in between would give the effect the identity.
void CMotionModelEffect::MovePlacementToEffect() {
    SetLocationMatrix3D(model_->GetLocationMatrix3D());
    model_->SetLocationMatrix3D(qrnmath::Mat4f::Identity());
    UpdateTempMatrix();
}

int CMotionModelEffect::Release(int flags) {
    model_ = nullptr;
    alpha_ = ownAlpha_ = 1.0f;
    return CSceneEffect::Release(flags);
}

int CMotionModelEffect::Render() {
    if (model_) model_->Render();
    return 0;
}

void CMotionModelEffect::SetAlpha(float alpha) {
    alpha_ = alpha;
    // The two opacities multiply: an own alpha of 0.5 under a scene alpha of 0.5 gives the mesh
    // 0.25.
    if (model_) model_->GetMesh()->SetAlphaAll(ownAlpha_ * alpha_);
}

void CMotionModelEffect::SetOwnAlpha(float ownAlpha) {
    ownAlpha_ = ownAlpha;
    SetAlpha(alpha_);
}

void CMotionModelEffect::LoadTransformForMesh() {
    if (!model_) return;
    // The identity is set first so that the stored placement does not build on what motion left in
    // the model.
    model_->SetLocationMatrix3D(qrnmath::Mat4f::Identity());
    model_->LoadTransformForMesh();
    MovePlacementToEffect();
}
