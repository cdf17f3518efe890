// The dialogs' shade (see WindowShade.h).
#include "Interface/WindowShade.h"

#include "QRNCore/Log.h"
#include "QRNGame/StaticObject3D.h"

// Loads, fades and draws the shade model behind a dialog; without a model, Release and Render do
// nothing to it and Follow still tracks the opacity.
CWindowShade::CWindowShade() = default;
// Defined here because unique_ptr needs the complete model type to delete it.
CWindowShade::~CWindowShade() = default;

void CWindowShade::Load(qrngame::CGameCore* core) {
    model_ = std::make_unique<qrngame::CStaticObject3D>(core);
    if (model_->LoadModel(kShadeModelFile, kShadeModelName, 11, 2) <= 0) {
        QRN_LOG_ERROR(L"Load game panel Alpha_ekran");
        model_.reset();
    }
}

void CWindowShade::Release(int flags) {
    if (model_) model_->Release(flags);
    model_.reset();
}

void CWindowShade::Follow(float e, bool opening) { alpha_ = kShadeAlpha * (opening ? e : 1.0f - e); }

void CWindowShade::Render() {
    if (!model_ || alpha_ <= 0.0f) return;
    model_->SetAlpha(alpha_);
    model_->Render();
}
