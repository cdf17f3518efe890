// Drawn models: loading by name or number and the draws of each pass.
#include "QRNGame/StaticObject3D.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"

namespace qrngame {

CStaticObject3D::CStaticObject3D(CGameCore* core, int flags) : CBaseGeometryObject(core, flags) {}

// The call names its class because virtual dispatch inside a destructor would not reach a derived
// override anyway.
CStaticObject3D::~CStaticObject3D() { CStaticObject3D::Release(0); }

int CStaticObject3D::LoadModel(const std::wstring& fileName, const std::wstring& name, unsigned long flags,
                               int options) {
    return Finish(mesh_.LoadFromFile(fileName, name, flags), options);
}

int CStaticObject3D::LoadModel(const qrncore::ModelFilePtr& file, const std::wstring& fileName,
                               const std::wstring& name, unsigned long flags, int options) {
    return Finish(mesh_.LoadFromFile(file, fileName, name, flags), options);
}

int CStaticObject3D::LoadModel(const std::wstring& fileName, int index, unsigned long flags, int options) {
    return Finish(mesh_.LoadFromFile(fileName, index, flags), options);
}

// Shared end of the LoadModel forms. A result of 0 or less returns 0 and leaves the options and
// the object's placement as they were; otherwise the mesh's own transform becomes the placement.
int CStaticObject3D::Finish(int result, int options) {
    if (result <= 0) return 0;
    options_ = options;
    AdoptMeshPlacement(mesh_.GetTransform());
    return 1;
}

// With an empty mesh there is nothing to load, which counts as success: 1 comes back without
// asking the mesh.
int CStaticObject3D::Load(unsigned long flags) { return mesh_.IsEmpty() ? 1 : mesh_.Load(flags); }
int CStaticObject3D::UnLoad(unsigned long flags) { return mesh_.UnLoad(flags); }

int CStaticObject3D::Release(int flags) {
    mesh_.Release(flags);
    options_ = 0;
    return 0;
}

// Collects what the draw methods have in common, so that they change only the fields their pass
// needs. The request points at mesh_ and does not own it, so it must not outlive this object.
SMeshDrawRequest CStaticObject3D::MakeDrawRequest(EMeshDrawMode mode, float alpha) const {
    SMeshDrawRequest request;
    request.mesh = &mesh_;
    request.world = GetTempMatrix3D();
    request.alpha = alpha;
    request.mode = mode;
    request.render2D = GetRender2D();
    request.loadOptions = options_;
    return request;
}

int CStaticObject3D::Render() { return Draw(MakeDrawRequest(EMeshDrawMode::Normal, GetAlpha())); }

int CStaticObject3D::RenderEx(int textures, int setings, int material, int smooth) {
    // Any non-zero argument counts as on. The other draw methods leave these four switches at the
    // defaults of SMeshDrawRequest.
    SMeshDrawRequest request = MakeDrawRequest(EMeshDrawMode::Normal, GetAlpha());
    request.meshTextures = textures != 0;
    request.meshSetings = setings != 0;
    request.meshMaterial = material != 0;
    request.meshSmooth = smooth != 0;
    return Draw(request);
}

int CStaticObject3D::RenderAsOverlay(float alpha) { return Draw(MakeDrawRequest(EMeshDrawMode::Overlay, alpha)); }

int CStaticObject3D::RenderAsOverlayZ(float alpha) {
    CGameCore* core = GetCore();
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    if (render) render->SetZEnable(1);
    const int result = RenderAsOverlay(alpha);
    // Depth is switched off here, not put back to its earlier setting, so a caller that needs it
    // afterwards has to enable it again.
    if (render) render->SetZEnable(0);
    return result;
}

int CStaticObject3D::RenderShadow(float dx, float dz, float alpha) {
    return RenderShadow(dx, dz, alpha, {0.0f, 0.0f, 0.0f, 1.0f});
}

int CStaticObject3D::RenderShadow(float dx, float dz, float alpha, const qrnmath::Vec4f& colour) {
    SMeshDrawRequest request = MakeDrawRequest(EMeshDrawMode::Shadow, alpha);
    // In Direct3D's row-vector order the right-hand matrix acts last, so dx and dz shift the
    // placed model along the world axes and are not turned or scaled with it.
    request.world = request.world * qrnmath::Mat4f::Translation(dx, 0.0f, dz);
    request.colour = colour;
    return Draw(request);
}

void CStaticObject3D::PrepareDraw() {
    CGameCore* core = GetCore();
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    // Unlike SubmitMesh, this does not ask for an open frame, so preparation can be requested
    // ahead of drawing.
    if (render && !mesh_.IsEmpty()) render->PrepareMesh(mesh_);
}

// The fixed alpha of 1 keeps Draw from skipping the mask when the object's own alpha is 0.
int CStaticObject3D::RenderTruncateTexture() { return Draw(MakeDrawRequest(EMeshDrawMode::DepthMask, 1.0f)); }

int CStaticObject3D::Draw(const SMeshDrawRequest& request) const {
    // The result is 0 whether or not anything was submitted, so callers cannot tell a skipped draw
    // from it.
    if (mesh_.IsEmpty() || request.alpha <= 0.0f) return 0;
    SubmitMesh(request);
    return 0;
}

namespace {

qrncore::EMeshPass PassOf(EMeshDrawMode mode) {
    switch (mode) {
    case EMeshDrawMode::Overlay: return qrncore::EMeshPass::Overlay;
    case EMeshDrawMode::Shadow: return qrncore::EMeshPass::Shadow;
    case EMeshDrawMode::DepthMask: return qrncore::EMeshPass::DepthMask;
    case EMeshDrawMode::Normal: break;
    }
    // Reached by Normal and by any value without a case above.
    return qrncore::EMeshPass::Normal;
}

uint32_t ToArgb(const qrnmath::Vec4f& c) {
    // Clamping comes before scaling because a channel above 1 would spill into the neighbouring
    // byte: 1.5 would give 383. The vector holds red, green, blue, alpha in x, y, z, w, so (1,
    // 0.5, 0, 1) becomes 0xFFFF8000, with 127.5 rounded up to 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.w) << 24 | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

}  // namespace

// Drawn at once through the render system, with the world matrix of the
// request; outside a frame (or without a core) nothing is drawn.
void CStaticObject3D::SubmitMesh(const SMeshDrawRequest& request) const {
    CGameCore* core = GetCore();
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    if (!render || !render->InFrame() || !request.mesh) return;
    // The matrix has to be set before DrawMesh, which receives only the mesh and the options and
    // no placement.
    render->SetTransform(qrncore::D3DTS_WORLD, request.world);
    qrncore::SMeshDrawOptions options;
    options.alpha = request.alpha;
    options.pass = PassOf(request.mode);
    options.shadowColor = ToArgb(request.colour);
    options.interface2D = request.render2D != 0;
    options.meshTextures = request.meshTextures;
    options.meshSetings = request.meshSetings;
    options.meshMaterial = request.meshMaterial;
    options.meshSmooth = request.meshSmooth;
    render->DrawMesh(*request.mesh, options);
}

}  // namespace qrngame
