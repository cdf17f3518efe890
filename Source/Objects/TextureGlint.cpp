// The sliding glint line (see TextureGlint.h).
#include "Objects/TextureGlint.h"

#include <array>
#include <string>
#include <vector>

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"

namespace qrngame {

qrnmath::Mat4f GlintTextureTransform(float offset) {
    qrnmath::Mat4f m = qrnmath::Mat4f::Identity();
    m.m[0][0] = 0.5f;
    m.m[2][0] = offset;
    return m;
}

void RenderTextureGlint(CStaticObject3D& model, qrncore::CTexture& line, float offset, int draws) {
    CGameCore* core = model.GetCore();
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    if (!render || !model.IsLoaded() || line.IsEmpty() || draws <= 0) return;
    static const std::wstring glintSeting = kGlintSeting;  // made once: asked every frame
    const int seting = render->GetRenderSetingID(glintSeting);
    if (seting < 0) {
        static bool logged = false;
        if (!logged) QRN_LOG_ERROR(L"The render setting %s is missing: glints are left out.", kGlintSeting);
        logged = true;
        return;
    }
    using namespace qrncore;
    // What is changed here, to be put back afterwards.
    const qrnmath::Mat4f stage0Transform = render->GetTransform(D3DTS_TEXTURE0);
    const qrnmath::Mat4f stage1Transform = render->GetTransform(D3DTS_TEXTURE1);
    const uint32_t stage0Flags = render->GetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS);
    const uint32_t stage1Flags = render->GetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS);
    const uint32_t stage1Coords = render->GetTextureStageState(1, D3DTSS_TEXCOORDINDEX);
    CMesh& mesh = *model.GetMesh();
    // Each sub-mesh's setting and stage-1 texture, the only parts of its look
    // changed here, kept in place for the usual few sub-meshes: a glint is
    // drawn every frame and allocates nothing.
    struct SChanged {
        int seting;
        CTexture* stage1;
    };
    constexpr int kInPlace = 8;
    std::array<SChanged, kInPlace> few{};
    std::vector<SChanged> many;
    const int subs = mesh.GetSubMeshCount();
    if (subs > kInPlace) many.resize(static_cast<size_t>(subs));
    SChanged* changed = subs > kInPlace ? many.data() : few.data();
    for (int sub = 0; sub < subs; ++sub) {
        const SSubMeshState& look = *mesh.GetSubMeshState(sub);
        changed[sub] = {look.renderSettingId, look.textures[1]};
        mesh.SetRenderSeting(sub, seting);
        // Given to the sub-mesh, the line stays on stage 1 when its own
        // textures are bound.
        mesh.SetTexture(sub, 1, &line);
    }

    render->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    render->SetTransform(D3DTS_TEXTURE1, GlintTextureTransform(offset));
    render->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    render->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    for (int i = 0; i < draws; ++i) model.Render();

    render->SetTransform(D3DTS_TEXTURE0, stage0Transform);
    render->SetTransform(D3DTS_TEXTURE1, stage1Transform);
    render->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, stage0Flags);
    render->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, stage1Flags);
    render->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, stage1Coords);
    for (int sub = 0; sub < subs; ++sub) {
        mesh.SetRenderSeting(sub, changed[sub].seting);
        mesh.SetTexture(sub, 1, changed[sub].stage1);
    }
}

}  // namespace qrngame
