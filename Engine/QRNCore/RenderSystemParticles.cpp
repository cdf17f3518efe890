// Particle quads of the render system: one draw per emitter, under the
// emitter's render setting, with the states it changed given back afterwards.
#include "QRNCore/AtScopeEnd.h"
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
    // Only the states the draw changes are saved and put back, the world
    // matrix with them.
    OpenStateLog();
    const qrnmath::Mat4f savedWorld = state_.world;
    const CAtScopeEnd restore([this, &savedWorld] {
        CloseStateLog();
        state_.world = savedWorld;
    });

    auto& rs = state_.renderStates;
    if (setingId < 0 || !BindRenderSeting(setingId, 1, 0)) {
        PutState(rs[D3DRS_LIGHTING], 0);
        PutState(rs[D3DRS_ZWRITEENABLE], 0);
        PutState(rs[D3DRS_ALPHABLENDENABLE], 1);
        PutState(rs[D3DRS_SRCBLEND], D3DBLEND_SRCALPHA);
        PutState(rs[D3DRS_DESTBLEND], D3DBLEND_ONE);
        auto& stage0 = state_.stageStates[0];
        PutState(stage0[D3DTSS_COLOROP], D3DTOP_MODULATE);
        PutState(stage0[D3DTSS_COLORARG1], D3DTA_TEXTURE);
        PutState(stage0[D3DTSS_COLORARG2], D3DTA_DIFFUSE);
        PutState(stage0[D3DTSS_ALPHAOP], D3DTOP_MODULATE);
        PutState(stage0[D3DTSS_ALPHAARG1], D3DTA_TEXTURE);
        PutState(stage0[D3DTSS_ALPHAARG2], D3DTA_DIFFUSE);
    }
    // Vertex colours carry the particles' colour and fading; quads are seen
    // from either side.
    PutState(rs[D3DRS_LIGHTING], 0);
    PutState(rs[D3DRS_CULLMODE], D3DCULL_NONE);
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
    static const int declaration = GetDeclarationID(L"XYZDiffuseTex1");  // a fixed table's entry
    declaration_ = declaration;
    if (recordDraws_) drawWhat_ = CRecordName::Of(what);
    const long result = DrawPrimitiveUP(D3DPT_TRIANGLELIST, quadCount * 2, vertices,
                                        static_cast<int>(sizeof(SVertexDiffuseTexture)));
    drawWhat_ = CRecordName();
    return result;
}

}  // namespace qrncore
