// Particle quads of the render system: one draw per emitter, under the
// emitter's render setting, with the pipeline state given back afterwards.
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"

namespace qrncore {

long CRenderSystem::DrawParticleQuads(const CTexture& texture, int setingId, const qrnmath::Mat4f& world,
                                      bool interface2D, const SVertexDiffuseTexture* vertices, int quadCount,
                                      const std::wstring& what) {
    if (!inFrame_) {
        QRN_LOG_ERROR(L"Draw of particles %s outside Begin and End.", what.c_str());
        return E_FAIL;
    }
    if (quadCount <= 0 || !vertices) return QRN_OK;
    const SPipelineState saved = state_;
    const int savedSeting = boundSeting_;
    const int savedDeclaration = declaration_;

    auto& rs = state_.renderStates;
    if (setingId < 0 || !BindRenderSeting(setingId, 1, 0)) {
        rs[D3DRS_LIGHTING] = 0;
        rs[D3DRS_ZWRITEENABLE] = 0;
        rs[D3DRS_ALPHABLENDENABLE] = 1;
        rs[D3DRS_SRCBLEND] = D3DBLEND_SRCALPHA;
        rs[D3DRS_DESTBLEND] = D3DBLEND_ONE;
        auto& stage0 = state_.stageStates[0];
        stage0[D3DTSS_COLOROP] = D3DTOP_MODULATE;
        stage0[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        stage0[D3DTSS_COLORARG2] = D3DTA_DIFFUSE;
        stage0[D3DTSS_ALPHAOP] = D3DTOP_MODULATE;
        stage0[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        stage0[D3DTSS_ALPHAARG2] = D3DTA_DIFFUSE;
    }
    // Vertex colours carry the particles' colour and fading; quads are seen
    // from either side.
    rs[D3DRS_LIGHTING] = 0;
    rs[D3DRS_CULLMODE] = D3DCULL_NONE;
    state_.world = world;
    if (interface2D) {
        state_.view = GetInterfaceView();
        state_.projection = GetInterfaceProjection();
    }
    if (texture.Data()) {
        BindTexture(0, texture);
    } else {
        UnbindTexture(0);
    }
    declaration_ = GetDeclarationID(L"XYZDiffuseTex1");
    if (recordDraws_) drawWhat_ = CRecordName::Of(what);
    const long result = DrawPrimitiveUP(D3DPT_TRIANGLELIST, quadCount * 2, vertices,
                                        static_cast<int>(sizeof(SVertexDiffuseTexture)));
    drawWhat_ = CRecordName();

    state_ = saved;
    boundSeting_ = savedSeting;
    declaration_ = savedDeclaration;
    return result;
}

}  // namespace qrncore
