/*
 * Draws a beam mesh with dust layers over it and lets the beam's alpha wander. LoadProperties
 * gathers the layers and the alpha settings; Update scrolls each layer and moves beamAlpha_
 * towards targetAlpha_; Render draws the plain mesh, then once per layer with the dust on texture
 * stage 1. The alpha shown is alpha_ * beamAlpha_, written into material_ and from there to the
 * first sub-mesh, so the effect's opacity and the drift do not overwrite each other.
 */
#include "Objects/LuchiPil.h"

#include <algorithm>
#include <strings.h>

#include "Common/GameRandom.h"
#include "Objects/EffectMesh.h"
#include "Objects/MaterialAlpha.h"
#include "Objects/ScrollOffset.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"

namespace {

// Load flag that asks for textures to be read again.
constexpr unsigned long kReloadFlag = 2;

// Render reads only the stored matrix, so this has to run after any change to a layer's scale or
// offsets.
void SetLayerMatrix(CLuchiPil::SDustLayer& layer) {
    layer.matrix.m[0][0] = layer.su;
    layer.matrix.m[1][1] = layer.sv;
    layer.matrix.m[2][0] = layer.du;
    layer.matrix.m[2][1] = layer.offset;
}

}  // namespace

CLuchiPil::CLuchiPil(qrngame::CGameCore* core) : CMeshEffect(core) {}

int CLuchiPil::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    const EEffectMesh mesh = LoadOwnMesh(properties, sceneFile, flags, L"Load luchi model.");
    if (mesh == EEffectMesh::Failed) return -1;
    if (mesh == EEffectMesh::NotLoaded) return 0;
    qrncore::CRenderSystem* render = EffectRender(*this);
    std::wstring texture;
    if (ReadText(properties, "TexturePil", texture)) render->LoadTexture(texture, dust_, (flags & kReloadFlag) != 0);
    for (TiXmlElement* child = properties->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (strcasecmp(child->Value(), "Pil") == 0) {
            SDustLayer layer;
            ReadFloat(child, "du", layer.du);
            ReadFloat(child, "su", layer.su);
            ReadFloat(child, "sv", layer.sv);
            ReadFloat(child, "Speed", layer.speed);
            SetLayerMatrix(layer);
            layers_.push_back(layer);
        } else if (strcasecmp(child->Value(), "Luchi") == 0) {
            ReadRange(child, "MinDTime", "MaxDTime", minDTime_, maxDTime_);
            ReadRange(child, "MinAlpha", "MaxAlpha", minAlpha_, maxAlpha_);
            ReadFloat(child, "Speed", speed_);
        }
    }
    renderSeting_ = render->GetRenderSetingID(L"MT_LUCHI_PIL");
    SetLocationMatrix3D(mesh_.GetTransform());
    material_ = FirstMaterial(mesh_);
    // The beam starts at its target, the material's own alpha. With clock_ and nextChange_ both 0,
    // a drifting beam picks its first new target on the first update.
    beamAlpha_ = targetAlpha_ = material_.diffuse.w;
    direction_ = 0.0f;
    alpha_ = 1.0f;
    return 0;
}

int CLuchiPil::Release(int flags) {
    layers_.clear();
    mesh_.Release();
    dust_.Release();
    minDTime_ = maxDTime_ = minAlpha_ = maxAlpha_ = 0.0f;
    clock_ = nextChange_ = beamAlpha_ = targetAlpha_ = direction_ = 0.0f;
    speed_ = 1.0f;
    return CMeshEffect::Release(flags);
}

int CLuchiPil::Update(float dt, qrngame::CMouseCursor*) {
    for (SDustLayer& layer : layers_) {
        layer.offset = ScrollOffset(layer.offset, layer.speed, dt);
        SetLayerMatrix(layer);
    }
    if (!(maxDTime_ > minDTime_ && maxAlpha_ > minAlpha_)) return 0;  // a fixed beam keeps its material
    clock_ += dt;
    if (nextChange_ <= clock_) {
        targetAlpha_ = minAlpha_ + Rand01() * (maxAlpha_ - minAlpha_);
        // The sign of the move: from 1 down to 0.5 it is -1, and it is 0 when already there. The
        // beam sets off from where it is, even if the last target was not reached.
        direction_ = beamAlpha_ > targetAlpha_ ? -1.0f : beamAlpha_ < targetAlpha_ ? 1.0f : 0.0f;
        clock_ = 0.0f;
        nextChange_ = minDTime_ + Rand01() * (maxDTime_ - minDTime_);
    }
    if (direction_ != 0.0f) {
        beamAlpha_ += dt * direction_ * speed_;
        // True once the beam has reached or passed the target: 0.42 against 0.5 on the way down
        // gives -0.08 * -1 = 0.08, and the beam is set to 0.5.
        if ((beamAlpha_ - targetAlpha_) * direction_ >= 0.0f) {
            beamAlpha_ = targetAlpha_;
            direction_ = 0.0f;
        }
    }
    SetMaterialAlpha(mesh_, material_, alpha_ * beamAlpha_);
    return 0;
}

void CLuchiPil::SetDustStage(qrncore::CTexture* dust) {
    for (int sub = 0; sub < mesh_.GetSubMeshCount(); ++sub) mesh_.SetTexture(sub, 1, dust);
}

int CLuchiPil::Render() {
    qrncore::CRenderSystem* render = EffectRender(*this);
    if (!render || mesh_.IsEmpty()) return 0;
    render->SetTransform(qrncore::D3DTS_WORLD, GetTempMatrix3D());
    render->RenderMesh(mesh_, 0, 1);
    if (layers_.empty()) return 0;
    // The mesh's own textures are bound with each draw: the dust rides on it as its second stage.
    SetDustStage(&dust_);
    render->SetTextureStageState(1, qrncore::D3DTSS_TEXCOORDINDEX, qrncore::D3DTSS_TCI_CAMERASPACEPOSITION);
    render->SetTextureStageState(1, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_COUNT2);
    for (const SDustLayer& layer : layers_) {
        render->SetTransform(qrncore::D3DTS_TEXTURE1, layer.matrix);
        render->BindRenderSeting(renderSeting_, 1, 0);
        render->RenderMeshEx(mesh_, 0, 1, 1, 1);
    }
    // Stage 1 goes back to ordinary coordinates, or later draws that use it would inherit the
    // beam's camera-space mapping and the last layer's matrix.
    render->SetTextureStageState(1, qrncore::D3DTSS_TEXCOORDINDEX, 1);
    render->SetTextureStageState(1, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_DISABLE);
    render->SetTransform(qrncore::D3DTS_TEXTURE1, qrnmath::Mat4f::Identity());
    // The next plain pass binds the mesh's textures again and must not find the dust among them.
    SetDustStage(nullptr);
    render->UnbindTexture(1);
    return 0;
}

void CLuchiPil::SetAlpha(float alpha) {
    // The result is written at once, because Update leaves a fixed beam's material alone and would
    // not pass the new alpha on.
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    SetMaterialAlpha(mesh_, material_, alpha_ * beamAlpha_);
}



void CLuchiPil::LoadTransformForMesh() {
    CMeshEffect::LoadTransformForMesh();
    if (!mesh_.IsEmpty()) SetLocationMatrix3D(mesh_.GetTransform());
}
