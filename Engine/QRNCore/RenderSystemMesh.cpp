// Models and interface quads of the render system: loading meshes from model
// files, drawing them sub-mesh by sub-mesh with their textures, settings and
// materials in one of the passes, and the textured quads of text and cursor.
#include "QRNCore/RenderSystem.h"

#include "QRNCore/AtScopeEnd.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderBackend.h"
#include "QRNCore/Utf.h"

#include <algorithm>
#include <cmath>

namespace qrncore {

namespace {

// The scene camera's height over the plane y = 0 and its depth range; the
// interface camera shares them so interface models keep their depth order.
constexpr float kCameraHeight = 1010.0f;
constexpr float kNear = 0.1f;
// Seen from height 1010, depths 0.1 to 1110 cover y from 1009.9 down to -100, so models may reach
// 100 units below the ground plane.
constexpr float kFar = 1110.0f;
// Interface positions are in a fixed 1024 by 768 space, whatever the size of the picture; the wide
// factors stretch the visible part of it.
constexpr float kInterfaceWidth = 1024.0f;
constexpr float kInterfaceHeight = 768.0f;

SColorValue ToColor(const qrnmath::Vec4f& v) { return {v.x, v.y, v.z, v.w}; }

// Scales the alpha already in the colour and leaves red, green and blue alone. 0x80000000 with
// alpha 0.5 becomes 0x40000000, as 128 / 255 * 0.5 * 255 rounds to 64. The clamp keeps an alpha
// above 1 from spilling out of the top byte.
uint32_t WithAlpha(uint32_t argb, float alpha) {
    const float a = std::clamp(static_cast<float>(argb >> 24) / 255.0f * alpha, 0.0f, 1.0f);
    return (static_cast<uint32_t>(std::lround(a * 255.0f)) << 24) | (argb & 0x00FFFFFFu);
}

}  // namespace

// --- Loading ----------------------------------------------------------------------

long CRenderSystem::LoadMesh(const std::wstring& fileName, CMesh& mesh, const std::wstring& name,
                             unsigned long flags, int) {
    // Callers of this class test for 1 or -1, so a zero count from the mesh is reported as failure
    // too.
    return mesh.LoadFromFile(fileName, name, flags) > 0 ? 1 : -1;
}

long CRenderSystem::LoadMesh(const std::wstring& fileName, CMesh& mesh, int index, unsigned long flags, int) {
    return mesh.LoadFromFile(fileName, index, flags) > 0 ? 1 : -1;
}

int CRenderSystem::GetCountModel(const std::wstring& fileName) const { return GetModelCount(fileName); }

long CRenderSystem::GetMatrixTransform(qrnmath::Mat4f& matrix, const std::wstring& fileName,
                                       const std::wstring& name) const {
    return GetModelMatrixTransform(matrix, fileName, name) > 0 ? 1 : -1;
}

long CRenderSystem::GetAABBox(SModelBox& box, const std::wstring& fileName, const std::wstring& name) const {
    return GetModelAABBox(box, fileName, name) > 0 ? 1 : -1;
}

// --- Cameras of the interface ----------------------------------------------------

qrnmath::Mat4f CRenderSystem::BuildInterfaceView() {
    // The camera looks straight down, so the usual up vector along y would be parallel to the line
    // of sight and give no valid basis. With z as up, world x runs right and world z runs up the
    // picture.
    return qrnmath::Mat4f::LookAtLH({0.0f, kCameraHeight, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
}

const qrnmath::Mat4f& CRenderSystem::GetInterfaceProjection() const {
    // The matrix is rebuilt only when a wide factor differs from the one it was made with. A
    // factor of 1.25 in x shows 1024 * 1.25 = 1280 units across. The reference returned is to the
    // cached matrix, whose contents change on the next rebuild.
    if (projectionKoefX_ != wideKoefX_ || projectionKoefY_ != wideKoefY_) {
        interfaceProjection_ = qrnmath::Mat4f::OrthoLH(kInterfaceWidth * wideKoefX_, kInterfaceHeight * wideKoefY_,
                                                       kNear, kFar);
        projectionKoefX_ = wideKoefX_;
        projectionKoefY_ = wideKoefY_;
    }
    return interfaceProjection_;
}

// --- Meshes -------------------------------------------------------------------------

long CRenderSystem::RenderMesh(const CMesh& mesh, int keepTextures, int applySetings) {
    SMeshDrawOptions options;
    // The parameter says keep and the option says use the mesh's own, so the sense is turned
    // round: 0 binds the textures of the mesh.
    options.meshTextures = keepTextures == 0;
    options.meshSetings = applySetings != 0;
    return DrawMesh(mesh, options);
}

long CRenderSystem::RenderMeshEx(const CMesh& mesh, int keepTextures, int keepSeting, int applyMaterial,
                                 int applySmooth) {
    SMeshDrawOptions options;
    options.meshTextures = keepTextures == 0;
    // Here 0 applies the settings of the mesh, while the last parameter of RenderMesh needs a
    // nonzero value for the same. Take care when changing a call from one to the other.
    options.meshSetings = keepSeting == 0;
    options.meshMaterial = applyMaterial != 0;
    options.meshSmooth = applySmooth != 0;
    return DrawMesh(mesh, options);
}

// Each stage takes the first source that has a picture: a texture given to the sub-mesh, then an
// image held in the model file, then one loaded by name. The sub-mesh must exist, since its state
// is used without a null test.
void CRenderSystem::BindMeshTextures(const CMesh& mesh, int sub) {
    const SSubMeshState& look = *mesh.GetSubMeshState(sub);
    for (int stage = 0; stage < kModelTextureStages && stage < kMaxTextureStages; ++stage) {
        if (CTexture* given = look.textures[stage]; given && !given->IsEmpty()) {
            BindTexture(stage, *given);
            continue;
        }
        if (const CTexture* embedded = mesh.GetFileImage(sub, stage)) {
            BindTexture(stage, *embedded);
            continue;
        }
        const CTexture* named = NamedMeshTexture(mesh, sub, stage);
        // Null means the sub-mesh names no texture here, and an empty one means the load failed.
        // Either way the stage is cleared, or the texture the caller had bound would show on the
        // model.
        if (!named || named->IsEmpty()) {
            UnbindTexture(stage);
        } else {
            BindTexture(stage, *named);
        }
    }
}

const CTexture* CRenderSystem::NamedMeshTexture(const CMesh& mesh, int sub, int stage) {
    const std::wstring& name = mesh.GetTextureName(sub, stage);
    if (name.empty()) return nullptr;
    // The slot lives in the mesh, so each mesh loads a name at most once and later draws go
    // straight to the result.
    CMesh::SNamedTexture& named = mesh.NamedTexture(sub, stage);
    if (!named.tried) {
        // Set before the load, so a failure counts as tried and is not repeated on each frame.
        named.tried = true;
        // A picture missing for one model of a file is missing for every
        // other model of it that names it: told once, read no more. The
        // key is made in room the thread keeps: a model first drawn in
        // play must not allocate.
        thread_local std::wstring key;
        key.clear();
        for (const wchar_t c : mesh.GetFileName()) key += ToUpperLatin(c);
        // The separator keeps the two names apart: without it file "AB" with texture "C" and file
        // "A" with texture "BC" would make the same key.
        key += L'|';
        for (const wchar_t c : name) key += ToUpperLatin(c);
        // A known missing key stops the test before LoadTexture runs, so there is no file access
        // and no second warning; the texture just stays empty.
        if (!missingModelTextures_.count(key) && !LoadTexture(name, named.texture)) {
            missingModelTextures_.insert(key);
            QRN_LOG_WARNING(L"Model file %s: model \"%s\": texture %s is found neither by name nor in the "
                            L"file; drawn untextured.",
                            mesh.GetFileName().c_str(), mesh.GetNameModel().c_str(), name.c_str());
        }
    }
    return &named.texture;
}

// Loads named textures ahead of time, so that the first draw finds them tried already and does not
// read files. It binds nothing and changes no pipeline state.
void CRenderSystem::PrepareMesh(const CMesh& mesh) {
    for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
        SSubMeshDraw geometry;
        if (!mesh.GetDrawData(sub, geometry)) continue;
        for (int stage = 0; stage < kModelTextureStages && stage < kMaxTextureStages; ++stage)
            NamedMeshTexture(mesh, sub, stage);
    }
}

// DrawMesh calls this last, after settings, textures and material, so that the pass has the final
// word. The alpha passed in is already the product of the option's and the material's. All changes
// go through PutState and are undone with the log.
void CRenderSystem::ApplyMeshPass(const SMeshDrawOptions& options, float alpha) {
    auto& rs = state_.renderStates;
    auto& stage0 = state_.stageStates[0];
    switch (options.pass) {
    case EMeshPass::Normal:
        // A fading model must fade whatever its setting says: blend it, and
        // take its alpha from the material when the stage reads the texture's alone.
        if (alpha < 1.0f) {
            // A model that already blends keeps its own factors, so an additive one stays additive
            // while it fades.
            if (!rs[D3DRS_ALPHABLENDENABLE]) {
                PutState(rs[D3DRS_ALPHABLENDENABLE], 1);
                PutState(rs[D3DRS_SRCBLEND], D3DBLEND_SRCALPHA);
                PutState(rs[D3DRS_DESTBLEND], D3DBLEND_INVSRCALPHA);
            }
            if (stage0[D3DTSS_ALPHAOP] == D3DTOP_SELECTARG1 && stage0[D3DTSS_ALPHAARG1] == D3DTA_TEXTURE) {
                PutState(stage0[D3DTSS_ALPHAOP], D3DTOP_MODULATE);
                // When lit, the diffuse colour carries the material alpha that DrawMesh has just
                // set. Unlit, the fade must come from the texture factor, which at alpha 0.5 is
                // 0x80FFFFFF.
                PutState(stage0[D3DTSS_ALPHAARG2], rs[D3DRS_LIGHTING] ? D3DTA_DIFFUSE : D3DTA_TFACTOR);
                PutState(rs[D3DRS_TEXTUREFACTOR], WithAlpha(0xFFFFFFFFu, alpha));
            } else if (!rs[D3DRS_LIGHTING] && stage0[D3DTSS_ALPHAOP] == D3DTOP_MODULATE &&
                       stage0[D3DTSS_ALPHAARG2] == D3DTA_DIFFUSE) {
                // Unlit, the diffuse is the vertices' white and carries no
                // material alpha: the factor brings the fade in.
                PutState(stage0[D3DTSS_ALPHAARG2], D3DTA_TFACTOR);
                PutState(rs[D3DRS_TEXTUREFACTOR], WithAlpha(0xFFFFFFFFu, alpha));
            }
        }
        break;
    case EMeshPass::Overlay:
        // Colour times alpha is added to what is already in the picture, so black adds nothing and
        // lower alpha only weakens the effect. Depth is not written, which leaves the buffer as
        // the models beneath made it.
        PutState(rs[D3DRS_ALPHABLENDENABLE], 1);
        PutState(rs[D3DRS_SRCBLEND], D3DBLEND_SRCALPHA);
        PutState(rs[D3DRS_DESTBLEND], D3DBLEND_ONE);
        PutState(rs[D3DRS_BLENDOP], D3DBLENDOP_ADD);
        PutState(rs[D3DRS_ZWRITEENABLE], 0);
        // A stage that reads the texture's alpha alone would ignore the factor set below, so it is
        // switched to the product of the two.
        if (stage0[D3DTSS_ALPHAOP] == D3DTOP_SELECTARG1 && stage0[D3DTSS_ALPHAARG1] == D3DTA_TEXTURE) {
            PutState(stage0[D3DTSS_ALPHAOP], D3DTOP_MODULATE);
            PutState(stage0[D3DTSS_ALPHAARG2], D3DTA_TFACTOR);
        }
        PutState(rs[D3DRS_TEXTUREFACTOR], WithAlpha(0xFFFFFFFFu, alpha));
        break;
    case EMeshPass::Shadow:
        PutState(rs[D3DRS_LIGHTING], 0);
        PutState(rs[D3DRS_ALPHABLENDENABLE], 1);
        PutState(rs[D3DRS_SRCBLEND], D3DBLEND_SRCALPHA);
        PutState(rs[D3DRS_DESTBLEND], D3DBLEND_INVSRCALPHA);
        PutState(rs[D3DRS_BLENDOP], D3DBLENDOP_ADD);
        PutState(rs[D3DRS_ZWRITEENABLE], 0);
        // The shadow keeps its own strength under a fade: colour 0x80000000 with alpha 0.5 gives
        // 0x40000000.
        PutState(rs[D3DRS_TEXTUREFACTOR], WithAlpha(options.shadowColor, alpha));
        // Colour comes from the factor alone, so the model becomes a flat shape. Alpha still goes
        // through the texture, which keeps cut-out parts out of the shadow.
        PutState(stage0[D3DTSS_COLOROP], D3DTOP_SELECTARG1);
        PutState(stage0[D3DTSS_COLORARG1], D3DTA_TFACTOR);
        PutState(stage0[D3DTSS_ALPHAOP], D3DTOP_MODULATE);
        PutState(stage0[D3DTSS_ALPHAARG1], D3DTA_TEXTURE);
        PutState(stage0[D3DTSS_ALPHAARG2], D3DTA_TFACTOR);
        // A disabled stage ends the chain of texture stages, so a second texture cannot tint the
        // shadow.
        PutState(state_.stageStates[1][D3DTSS_COLOROP], D3DTOP_DISABLE);
        PutState(state_.stageStates[1][D3DTSS_ALPHAOP], D3DTOP_DISABLE);
        break;
    case EMeshPass::DepthMask:
        // Nothing visible is drawn; the model leaves only its depth, which hides what is drawn
        // behind it later. The depth test is switched on as well, because depth is not written
        // while it is off.
        PutState(rs[D3DRS_COLORWRITEENABLE], 0);
        PutState(rs[D3DRS_ZENABLE], 1);
        PutState(rs[D3DRS_ZWRITEENABLE], 1);
        PutState(rs[D3DRS_ALPHABLENDENABLE], 0);
        break;
    }
}

long CRenderSystem::DrawMesh(const CMesh& mesh, const SMeshDrawOptions& options) {
    if (!inFrame_) {
        QRN_LOG_ERROR(L"Draw of model %s outside Begin and End.", mesh.GetNameModel().c_str());
        return E_FAIL;
    }
    // Both early returns come before the log is opened, so neither has anything to close.
    if (mesh.IsEmpty()) return QRN_OK;
    // Only the states the draw changes are saved and put back.
    OpenStateLog();
    long result = QRN_OK;
    bool siblingDrawn = false;
    for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
        SSubMeshDraw geometry;
        // Fewer than three indices make no triangle. Skipping here also avoids an undo for a
        // sub-mesh that changed nothing.
        if (!mesh.GetDrawData(sub, geometry) || geometry.indexCount < 3) continue;
        const SSubMeshState& look = *mesh.GetSubMeshState(sub);
        // Each sub-mesh starts from the caller's state, not from its sibling's.
        if (siblingDrawn) UndoStateLog();
        siblingDrawn = true;
        declaration_ = -1;  // models carry their own vertex layout
        if (options.interface2D) {
            // Assigned without PutState because the log holds copies of both matrices. They are
            // set again for each sub-mesh, as the undo above has just restored the caller's
            // camera.
            state_.view = GetInterfaceView();
            state_.projection = GetInterfaceProjection();
        }
        // The setting goes first, since the textures, material, filters and pass that follow must
        // be able to override its states.
        if (options.meshSetings) {
            int id = look.renderSettingId;
            if (id < 0 && !look.renderSetting.empty()) {
                // The looked-up id is kept with the sub-mesh and trusted only while the settings
                // are of the same generation. A name that was not found is looked up again on each
                // draw.
                if (look.foundInGeneration != setings_.Generation() || look.foundSettingId < 0) {
                    look.foundSettingId = GetRenderSetingID(look.renderSetting);
                    look.foundInGeneration = setings_.Generation();
                }
                id = look.foundSettingId;
            }
            // With no setting found the id is still negative, and the sub-mesh is drawn with the
            // caller's states.
            if (id >= 0) BindRenderSeting(id, 1, 0);
        }
        if (options.meshTextures) BindMeshTextures(mesh, sub);
        float alpha = options.alpha;
        if (options.meshMaterial) {
            SMaterial material;
            material.Diffuse = ToColor(look.material.diffuse);
            material.Ambient = ToColor(look.material.ambient);
            material.Specular = ToColor(look.material.specular);
            material.Emissive = ToColor(look.material.emissive);
            material.Power = look.material.power;
            // Option alpha 0.5 and material alpha 0.8 give 0.4, which goes both into the material
            // for lit drawing and on to ApplyMeshPass for the factor.
            alpha *= material.Diffuse.a;
            material.Diffuse.a = alpha;
            SetMaterial(material);
        } else {
            // The caller's material is scaled in place. The undo between sub-meshes restores it;
            // otherwise a fade of 0.5 would reach 0.25 on the second sub-mesh and 0.125 on the
            // third.
            alpha *= state_.material.Diffuse.a;
            state_.material.Diffuse.a = alpha;
        }
        if (options.meshSmooth && !look.smooth) {
            // Applies to all stages, as a model may use more than one texture. The filter between
            // mip levels is left as it was.
            for (auto& sampler : state_.samplerStates) {
                PutState(sampler[D3DSAMP_MINFILTER], D3DTEXF_POINT);
                PutState(sampler[D3DSAMP_MAGFILTER], D3DTEXF_POINT);
            }
        }
        ApplyMeshPass(options, alpha);
        if (recordDraws_) drawWhat_ = CRecordName::Of(mesh.GetNameModel());
        drawSubMesh_ = sub;
        const long drawn = DrawSubMesh(geometry);
        // A failed sub-mesh does not stop the others; the caller gets the last failure.
        if (drawn < 0) result = drawn;
    }
    // Closing restores the caller's states for the last sub-mesh, which the undo in the loop does
    // not reach. The marks are then cleared so that later draws are not recorded under this
    // model's name.
    CloseStateLog();
    drawWhat_ = CRecordName();
    drawSubMesh_ = -1;
    return result;
}

long CRenderSystem::DrawSubMesh(const SSubMeshDraw& sub) {
    // Indices were checked against the vertices when the file was read; a
    // mesh whose vertices were replaced through LockVertices keeps its count.
    const int primitiveCount = sub.indexCount / 3;
    const auto* vertices = reinterpret_cast<const uint8_t*>(sub.vertices);
    // Models do not go through Draw, which takes no indices, so the recording has to be done here.
    // Its bounds cover all vertices of the sub-mesh, whether or not an index uses them.
    if (recordDraws_) {
        Record(D3DPT_TRIANGLELIST, primitiveCount, sub.vertexCount, kFvfXYZNormalTex1, vertices,
               static_cast<int>(sizeof(SModelVertex)));
    }
    SDrawCall call;
    call.primitive = D3DPT_TRIANGLELIST;
    call.vertexCount = sub.vertexCount;
    call.vertices = vertices;
    call.stride = static_cast<int>(sizeof(SModelVertex));
    call.fvf = kFvfXYZNormalTex1;
    call.state = &state_;
    call.clip = PictureClip();
    call.indices = sub.indices;
    call.indexCount = primitiveCount * 3;
    call.gpu = sub.gpu;
    return backend_->Draw(call) ? QRN_OK : E_FAIL;
}

// --- Interface quads ----------------------------------------------------------------------

// The states of a picture drawn flat over what is there: no depth, blended by
// its alpha, one clamped and filtered texture stage modulated by the vertex
// colour. Called with the state log open, whose close puts the scene's
// states back.
void CRenderSystem::SetFlatPictureStates(const CTexture& texture, bool lit) {
    // Draw lets a bound declaration override the format it is given, so leaving one bound would
    // make it misread the quad's vertices.
    declaration_ = -1;
    auto& rs = state_.renderStates;
    PutState(rs[D3DRS_ZENABLE], 0);
    PutState(rs[D3DRS_ZWRITEENABLE], 0);
    PutState(rs[D3DRS_LIGHTING], lit ? 1 : 0);
    PutState(rs[D3DRS_CULLMODE], D3DCULL_NONE);
    PutState(rs[D3DRS_FILLMODE], D3DFILL_SOLID);
    PutState(rs[D3DRS_ALPHATESTENABLE], 0);
    PutState(rs[D3DRS_ALPHABLENDENABLE], 1);
    PutState(rs[D3DRS_SRCBLEND], D3DBLEND_SRCALPHA);
    PutState(rs[D3DRS_DESTBLEND], D3DBLEND_INVSRCALPHA);
    PutState(rs[D3DRS_BLENDOP], D3DBLENDOP_ADD);
    // All four channel bits, red, green, blue and alpha, in case a depth-only setting had turned
    // them off.
    PutState(rs[D3DRS_COLORWRITEENABLE], 0xF);
    for (int stage = 0; stage < kMaxTextureStages; ++stage) {
        auto& ts = state_.stageStates[static_cast<size_t>(stage)];
        // Stage 0 multiplies texture by diffuse and the rest are off. Each stage is still reset in
        // full, so nothing remains of the scene's arguments.
        PutState(ts[D3DTSS_COLOROP], stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE);
        PutState(ts[D3DTSS_ALPHAOP], stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE);
        PutState(ts[D3DTSS_COLORARG1], D3DTA_TEXTURE);
        PutState(ts[D3DTSS_COLORARG2], D3DTA_DIFFUSE);
        PutState(ts[D3DTSS_ALPHAARG1], D3DTA_TEXTURE);
        PutState(ts[D3DTSS_ALPHAARG2], D3DTA_DIFFUSE);
        // Writing the plain stage number also clears the high bits, which would otherwise keep
        // generated coordinates switched on.
        PutState(ts[D3DTSS_TEXCOORDINDEX], static_cast<uint32_t>(stage));
        PutState(ts[D3DTSS_TEXTURETRANSFORMFLAGS], D3DTTFF_DISABLE);
        if (stage > 0) PutTexture(stage, nullptr);
    }
    auto& sampler = state_.samplerStates[0];
    // With linear filtering a repeating address would blend in texels from the opposite side along
    // the edges of the picture.
    PutState(sampler[D3DSAMP_ADDRESSU], D3DTADDRESS_CLAMP);
    PutState(sampler[D3DSAMP_ADDRESSV], D3DTADDRESS_CLAMP);
    PutState(sampler[D3DSAMP_MINFILTER], D3DTEXF_LINEAR);
    PutState(sampler[D3DSAMP_MAGFILTER], D3DTEXF_LINEAR);
    PutState(sampler[D3DSAMP_MIPFILTER], D3DTEXF_NONE);
    BindTexture(0, texture);
}

long CRenderSystem::DrawScreenQuads(const CTexture& texture, const std::vector<SScreenQuad>& quads,
                                    std::wstring_view what) {
    if (!inFrame_) {
        // A string view need not end in a zero, which %s relies on, so a real string is made for
        // the message.
        QRN_LOG_ERROR(L"Draw of %s outside Begin and End.", std::wstring(what).c_str());
        return E_FAIL;
    }
    if (quads.empty()) return QRN_OK;
    // Only the states the draw changes are saved and put back (the camera
    // with them: the world matrix is put back here).
    OpenStateLog();
    const qrnmath::Mat4f world = state_.world;
    // Runs on every way out of the function. The world matrix needs its own copy because the state
    // log does not cover it.
    const CAtScopeEnd restore([this, &world] {
        CloseStateLog();
        state_.world = world;
    });
    SetFlatPictureStates(texture, false);
    // Interface x 0..1024 and y 0..768 (down), widened about the centre as
    // the interface camera is.
    const float halfW = kInterfaceWidth * 0.5f * wideKoefX_;
    const float halfH = kInterfaceHeight * 0.5f * wideKoefY_;
    const float cx = kInterfaceWidth * 0.5f;
    const float cy = kInterfaceHeight * 0.5f;
    state_.world = qrnmath::Mat4f::Identity();
    state_.view = qrnmath::Mat4f::Identity();
    // Bottom is passed as the larger y, which makes y grow downward. The depth range of 0 to 1
    // puts the quads, all at z 0.5, in its middle.
    state_.projection = qrnmath::Mat4f::OrthoOffCenterLH(cx - halfW, cx + halfW, cy + halfH, cy - halfH, 0.0f, 1.0f);

    // Kept between draws: a frame of text and cursors allocates nothing.
    std::vector<SVertexDiffuseTexture>& vertices = screenQuadVertices_;
    vertices.clear();
    for (const SScreenQuad& q : quads) {
        const SVertexDiffuseTexture tl{q.x0, q.y0, 0.5f, q.color, q.u0, q.v0};
        const SVertexDiffuseTexture tr{q.x1, q.y0, 0.5f, q.color, q.u1, q.v0};
        const SVertexDiffuseTexture bl{q.x0, q.y1, 0.5f, q.color, q.u0, q.v1};
        const SVertexDiffuseTexture br{q.x1, q.y1, 0.5f, q.color, q.u1, q.v1};
        // Two triangles that share the edge from top right to bottom left. Six vertices are
        // written out because this path uses no indices.
        vertices.insert(vertices.end(), {tl, tr, bl, tr, br, bl});
    }
    if (recordDraws_) drawWhat_ = CRecordName::Of(what);
    // Ten quads make 20 triangles, 60 vertices and 60 * 24 = 1440 bytes. All go in one call, so
    // they share one texture and overlap in the order given.
    const long result = Draw(D3DPT_TRIANGLELIST, static_cast<int>(quads.size()) * 2,
                             reinterpret_cast<const uint8_t*>(vertices.data()),
                             static_cast<int>(sizeof(SVertexDiffuseTexture)), kFvfXYZDiffuseTex1,
                             vertices.size() * sizeof(SVertexDiffuseTexture));
    drawWhat_ = CRecordName();
    return result;
}

// --- Flat picture quads --------------------------------------------------------------

long CRenderSystem::DrawFlatQuad(const CTexture& texture, const SFlatQuad& quad, std::wstring_view what) {
    if (!inFrame_) {
        QRN_LOG_ERROR(L"Draw of %s outside Begin and End.", std::wstring(what).c_str());
        return E_FAIL;
    }
    // Only the states the draw changes are saved and put back.
    OpenStateLog();
    // The world matrix is not touched by this draw, so closing the log is enough. That matrix also
    // places the quad.
    const CAtScopeEnd restore([this] { CloseStateLog(); });
    SetFlatPictureStates(texture, quad.lit);
    // Without this flag the quad is seen through the camera the caller has set.
    if (quad.interface2D) {
        state_.view = GetInterfaceView();
        state_.projection = GetInterfaceProjection();
    }
    // The quad lies flat in the plane y = 0, centred on the origin. Its top edge is at positive z,
    // which the interface camera shows as up.
    const float x0 = -quad.width * 0.5f, x1 = quad.width * 0.5f;
    const float zTop = quad.height * 0.5f, zBottom = -quad.height * 0.5f;
    // The texture is read from 0 to these limits, so maxU 0.75 uses its left three quarters.
    const float u1 = quad.maxU, v1 = quad.maxV;
    if (recordDraws_) drawWhat_ = CRecordName::Of(what);
    long result = QRN_OK;
    if (quad.lit) {
        // Lit through the material, as models are; the quad's alpha is the
        // material's.
        struct SLitVertex {
            // Eight floats make 32 bytes, the size StrideOfFvf expects for position, normal and
            // texture coordinates in this order.
            float x, y, z, nx, ny, nz, u, v;
        };
        // Starts from a default material, so nothing of the caller's colours reaches the quad. The
        // log's saved copy brings the old one back.
        state_.material = SMaterial{};
        state_.material.Diffuse.a = quad.alpha;
        const SLitVertex tl{x0, 0, zTop, 0, 1, 0, 0, 0}, tr{x1, 0, zTop, 0, 1, 0, u1, 0};
        const SLitVertex bl{x0, 0, zBottom, 0, 1, 0, 0, v1}, br{x1, 0, zBottom, 0, 1, 0, u1, v1};
        const SLitVertex vertices[6] = {tl, tr, bl, tr, br, bl};
        result = Draw(D3DPT_TRIANGLELIST, 2, reinterpret_cast<const uint8_t*>(vertices), int(sizeof(SLitVertex)),
                      kFvfXYZNormalTex1, sizeof(vertices));
    } else {
        // Unlit, the alpha has to travel in the vertex colour: 0.5 rounds to 128 and gives
        // 0x80FFFFFF. The clamp keeps values outside 0 to 1 from overflowing the byte.
        const uint32_t alpha = static_cast<uint32_t>(std::lround(std::clamp(quad.alpha, 0.0f, 1.0f) * 255.0f));
        const uint32_t colour = alpha << 24 | 0x00FFFFFFu;
        const SVertexDiffuseTexture tl{x0, 0, zTop, colour, 0, 0}, tr{x1, 0, zTop, colour, u1, 0};
        const SVertexDiffuseTexture bl{x0, 0, zBottom, colour, 0, v1}, br{x1, 0, zBottom, colour, u1, v1};
        const SVertexDiffuseTexture vertices[6] = {tl, tr, bl, tr, br, bl};
        result = Draw(D3DPT_TRIANGLELIST, 2, reinterpret_cast<const uint8_t*>(vertices),
                      int(sizeof(SVertexDiffuseTexture)), kFvfXYZDiffuseTex1, sizeof(vertices));
    }
    // Cleared after failed draws too, so the name cannot stick to the next recorded draw.
    drawWhat_ = CRecordName();
    return result;
}

}  // namespace qrncore
