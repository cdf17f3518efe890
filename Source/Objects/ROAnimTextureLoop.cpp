/*
 * Animates one model by swapping the texture on its first sub-mesh. Loading fetches the model, the
 * tint and the textures; Update then advances a wrapped phase, turns it into an index and hands
 * the mesh a pointer into textures_. Because the mesh refers to textures held here, Release has to
 * detach them before it frees them.
 */
#include "Objects/ROAnimTextureLoop.h"

#include "Objects/FrameCycle.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"

CROAnimTextureLoop::CROAnimTextureLoop(qrngame::CGameCore* core) : CSceneEffect(core) {}

int CROAnimTextureLoop::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    const SModelEntry entry = ReadModelEntry(properties, sceneFile);
    model_ = LoadOwnedModel(entry.file, entry.name, flags | 8);
    // The count comes before the speed, which is stored in cycles per second: 8 textures a second
    // over 16 textures gives 0.5.
    ReadCappedCount(*this, properties, "CountKadr", kMaxTextures, count_);
    float perSecond = 0.0f;
    if (ReadFloat(properties, "CountKadrSek", perSecond))
        speed_ = count_ > 0 ? perSecond / static_cast<float>(count_) : 0.0f;
    ReadInt(properties, "Napr", direction_);
    direction_ = direction_ < 0 ? -1 : 1;
    std::wstring head;
    std::wstring tail;
    ReadText(properties, "TextreName", head);
    ReadText(properties, "TextreName2", tail);
    ReadAttribute(properties, "Color", colour_);
    play_.ReadInfinity(properties);
    std::wstring material;
    ReadText(properties, "Material", material);

    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (model_) {
        ApplyColour(1.0f);
        if (!material.empty() && render)
            model_->GetMesh()->SetRenderSeting(0, render->GetRenderSetingID(material));
        model_->SetRender2D(0);
    }
    // Names count from 1 while the slots count from 0. Without a render system no texture is
    // loaded, and each slot stays empty.
    for (int i = 0; i < count_ && render; ++i) {
        const std::wstring texture = NumberedName(head, i + 1, tail);
        if (!render->LoadTexture(texture, textures_[static_cast<size_t>(i)], (flags & 2) != 0, false))
            QRN_LOG_WARNING(L"Effect %s of %s: texture %s could not be loaded; its step keeps the texture before.",
                            NameObj().c_str(), AnimFile().c_str(), texture.c_str());
    }
    return 0;
}

// The first sub-mesh's diffuse, ambient and specular colours become the
// tint, its alpha times `alphaFactor`.
void CROAnimTextureLoop::ApplyColour(float alphaFactor) {
    if (!model_) return;
    qrncore::SSubMeshState state;
    // The state is read, changed and written back, so that the sub-mesh keeps its other settings.
    if (!model_->GetMesh()->GetSubMesh(0, state)) return;
    // colour_ holds alpha, red, green and blue from the top byte down. For 0x80FF4000 and a factor
    // of 0.5, red is 1, green about 0.25, blue 0 and alpha about 0.25.
    const auto channel = [this](int shift) { return static_cast<float>((colour_ >> shift) & 0xFFu) / 255.0f; };
    const qrnmath::Vec4f tint{channel(16), channel(8), channel(0), channel(24) * alphaFactor};
    state.material.diffuse = tint;
    state.material.ambient = tint;
    state.material.specular = tint;
    model_->GetMesh()->SetSubMesh(0, state);
}

int CROAnimTextureLoop::Update(float dt, qrngame::CMouseCursor*) {
    // The count test also keeps a count of 0 away from the index calculation below.
    if (!play_.Playing() || count_ <= 0) return 0;
    phase_ = WrapCycle(phase_ + speed_ * dt * static_cast<float>(direction_));
    if (!model_) return 0;
    index_ = CycleFrameIndex(phase_, direction_, count_);
    qrncore::CTexture& texture = textures_[static_cast<size_t>(index_)];
    // A texture that did not load leaves the one shown before.
    if (!texture.IsEmpty()) model_->GetMesh()->SetTexture(0, 0, &texture);
    return 0;
}

int CROAnimTextureLoop::Render() { return model_ ? model_->Render() : 0; }

int CROAnimTextureLoop::Pause() {
    play_.Pause();
    return 0;
}

// Only the phase is rewound; the mesh keeps its present texture until Update runs in the playing
// state again.
int CROAnimTextureLoop::Stop(int flag) {
    play_.Stop(flag);
    phase_ = 0.0f;
    return 2;
}

void CROAnimTextureLoop::SetAlpha(float alpha) {
    CSceneEffect::SetAlpha(alpha);
    // The tint is worked out from colour_ afresh each time, so repeated calls do not multiply up.
    ApplyColour(alpha);
}

int CROAnimTextureLoop::Release(int flags) {
    // This has to come first: the mesh may still point into textures_, and model_ is needed to
    // reach it.
    if (model_) model_->GetMesh()->SetTexture(0, 0, nullptr);
    model_ = nullptr;
    for (qrncore::CTexture& texture : textures_) texture.Release();
    speed_ = 1.0f;
    phase_ = 0.0f;
    count_ = 0;
    colour_ = 0xFFFFFFFFu;
    direction_ = 1;
    play_ = SLoopPlay{};
    index_ = -1;
    return CSceneEffect::Release(flags);
}
