// Start-up values of the pipeline state.
#include "QRNCore/PipelineState.h"

namespace qrncore {

// Builds on the zero-filled arrays of a new SPipelineState, so a state not assigned here stays 0.
// Lights, material and textures keep their member defaults.
SPipelineState SPipelineState::Defaults() {
    SPipelineState s;
    auto& rs = s.renderStates;
    rs[D3DRS_ZENABLE] = 1;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = 1;
    rs[D3DRS_ALPHATESTENABLE] = 0;
    // ONE and ZERO overwrite the target with the source; they matter only once ALPHABLENDENABLE is
    // set.
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAREF] = 0;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_ALPHABLENDENABLE] = 0;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[D3DRS_LIGHTING] = 1;
    rs[D3DRS_AMBIENT] = 0;
    rs[D3DRS_COLORVERTEX] = 1;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_COLORWRITEENABLE] = 0xF;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    for (int stage = 0; stage < kMaxTextureStages; ++stage) {
        auto& ts = s.stageStates[static_cast<size_t>(stage)];
        // Only stage 0 is active: it multiplies the texture with CURRENT, which in the first stage
        // means the diffuse colour. DISABLE on stage 1 ends the chain there.
        ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        // Alpha comes from the texture alone, so vertex alpha has no effect until a setting
        // changes this operation.
        ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Stage n reads texture coordinate set n.
        ts[D3DTSS_TEXCOORDINDEX] = static_cast<uint32_t>(stage);
        ts[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
        auto& ss = s.samplerStates[static_cast<size_t>(stage)];
        ss[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        ss[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        ss[D3DSAMP_MAGFILTER] = D3DTEXF_LINEAR;
        ss[D3DSAMP_MINFILTER] = D3DTEXF_LINEAR;
        ss[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        // The header gives world, view and projection an explicit identity but not these, so it is
        // set here.
        s.textureMatrices[static_cast<size_t>(stage)] = qrnmath::Mat4f::Identity();
    }
    return s;
}

}  // namespace qrncore
