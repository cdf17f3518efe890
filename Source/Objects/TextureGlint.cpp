// The sliding glint line (see TextureGlint.h).
#include "Objects/TextureGlint.h"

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
    const int seting = render->GetRenderSetingID(kGlintSeting);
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
    std::vector<SSubMeshState> looks(static_cast<size_t>(mesh.GetSubMeshCount()));
    for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
        mesh.GetSubMesh(sub, looks[static_cast<size_t>(sub)]);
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
    for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) mesh.SetSubMesh(sub, looks[static_cast<size_t>(sub)]);
}

}  // namespace qrngame
