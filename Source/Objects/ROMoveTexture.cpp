/*
 * Scrolls a model's texture by building up a U and V offset in Update and setting it as the stage
 * 0 texture transform around the model's draw in Render. LoadProperties gets the model from the
 * base, which owns it, and moves its placement onto the effect. Play, Pause and Stop work through
 * the loop state that Update checks, so an effect that is not playing still draws, at its last
 * offset.
 */
#include "Objects/ROMoveTexture.h"

#include "Objects/FrameCycle.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"

CROMoveTexture::CROMoveTexture(qrngame::CGameCore* core) : CSceneEffect(core) {}

int CROMoveTexture::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    const SModelEntry entry = ReadModelEntry(properties, sceneFile);
    // A failed load gives null here, so each later use of model_ is guarded and the remaining
    // properties are still read.
    model_ = LoadOwnedModel(entry.file, entry.name, flags | 8);
    // Vu and Vv are read after Vx and Vy, so they win.
    ReadFloat(properties, "Vx", speedU_);
    ReadFloat(properties, "Vu", speedU_);
    ReadFloat(properties, "Vy", speedV_);
    ReadFloat(properties, "Vv", speedV_);
    float startU = 0.0f;
    float startV = 0.0f;
    ReadFloat(properties, "Dx", startU);
    ReadFloat(properties, "Dy", startV);
    if (ReadFloat(properties, "Alpha", alpha_) && model_) model_->SetAlpha(alpha_);
    play_.ReadInfinity(properties);
    ReadInt(properties, "Play", play_.state);
    ReadInt(properties, "AsOverlay", overlayPasses_);
    std::wstring material;
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (ReadText(properties, "Material", material) && model_ && render) {
        model_->GetMesh()->SetRenderSeting(0, render->GetRenderSetingID(material));
        model_->SetRender2D(0);
    }
    TakeModelPlacement();
    u_ = WrapCycle(startU);
    v_ = WrapCycle(startV);
    return 0;
}

// The effect carries the model: the model's placement becomes the effect's.
void CROMoveTexture::TakeModelPlacement() {
    if (!model_) return;
    SetLocationMatrix3D(model_->GetLocationMatrix3D());
    // Identity is left behind so that the effect and the model do not both hold the same
    // placement.
    model_->SetLocationMatrix3D(qrnmath::Mat4f::Identity());
}

void CROMoveTexture::LoadTransformForMesh() {
    if (!model_) return;
    // The model has to take up its transform first, because TakeModelPlacement then lifts that
    // result onto the effect.
    model_->LoadTransformForMesh();
    TakeModelPlacement();
}

void CROMoveTexture::Play(int reverse) {
    u_ = v_ = 0.0f;
    play_.state = SLoopPlay::kPlaying;
    direction_ = reverse != 0 ? -1 : 1;
}

int CROMoveTexture::Pause() {
    play_.Pause();
    return 0;
}

int CROMoveTexture::Stop(int flag) {
    play_.Stop(flag);
    return 2;
}

int CROMoveTexture::Update(float dt, qrngame::CMouseCursor*) {
    if (!play_.Playing()) return 0;
    const float step = dt * static_cast<float>(direction_);
    // The direction is already in the step: at speed 0.25, a reversed frame of 0.1 s moves u_ by
    // -0.025 before wrapping.
    u_ = WrapCycle(u_ + speedU_ * step);
    v_ = WrapCycle(v_ + speedV_ * step);
    return 0;
}

int CROMoveTexture::Render() {
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (!model_ || !render) return 0;
    qrnmath::Mat4f offset = qrnmath::Mat4f::Identity();
    // Two-coordinate texture transforms take their offset from the third row.
    offset.m[2][0] = u_;
    offset.m[2][1] = v_;
    render->SetTransform(qrncore::D3DTS_TEXTURE0, offset);
    render->SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_COUNT2);
    int result = 0;
    if (overlayPasses_ <= 0) {
        result = model_->Render();
    } else {
        for (int pass = 0; pass < overlayPasses_; ++pass) result = model_->RenderAsOverlay(alpha_);
    }
    // The transform and its flag are device state, so they are put back; otherwise later draws
    // using stage 0 would scroll too.
    render->SetTransform(qrncore::D3DTS_TEXTURE0, qrnmath::Mat4f::Identity());
    render->SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_DISABLE);
    return result;
}

void CROMoveTexture::SetAlpha(float alpha) {
    CSceneEffect::SetAlpha(alpha);
    // The loaded opacity scales the caller's: 0.5 from the properties and 0.5 here give 0.25.
    if (model_) model_->GetMesh()->SetAlphaAll(alpha_ * alpha);
}

int CROMoveTexture::Release(int flags) {
    // The base destroys the model below, so the borrowed pointer goes first. The other resets give
    // a reload its defaults for attributes that are absent.
    model_ = nullptr;
    speedU_ = speedV_ = u_ = v_ = 0.0f;
    alpha_ = 1.0f;
    direction_ = 1;
    play_ = SLoopPlay{};
    overlayPasses_ = 0;
    return CSceneEffect::Release(flags);
}
