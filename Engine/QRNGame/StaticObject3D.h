// A drawn model loaded by name (or number) from a model file: scene objects,
// interface parts, frames of frame animations.
#pragma once

#include <string>

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/MeshDrawRequest.h"
#include "QRNGame/ModelMesh.h"

namespace qrngame {

class CStaticObject3D : public CBaseGeometryObject {
public:
    explicit CStaticObject3D(CGameCore* core, int flags = 0);
    ~CStaticObject3D() override;

    // Loads model `name` (or number `index` in file order) of the file and
    // places the object where the file puts it. `flags` and `options` are
    // handed to the renderer. 1 on success, 0 on failure (the object is then
    // empty and draws nothing).
    int LoadModel(const std::wstring& fileName, const std::wstring& name, unsigned long flags, int options);
    int LoadModel(const std::wstring& fileName, int index, unsigned long flags, int options);
    // By name from the file already found (CMesh::LoadFromFile).
    int LoadModel(const qrncore::ModelFilePtr& file, const std::wstring& fileName, const std::wstring& name,
                  unsigned long flags, int options);

    using CBaseGeometryObject::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Release(int flags) override;

    int Render() override;
    // Drawn in its own look, binding only the parts of it that are asked
    // for (textures, render settings, materials, unsmoothed sampling); the
    // rest is the render system's state, such as a material set before.
    int RenderEx(int textures, int setings, int material, int smooth);
    // Drawn once more, added over what is there, with this opacity.
    int RenderAsOverlay(float alpha);
    // The same with the depth test on, so what stands in front hides it.
    int RenderAsOverlayZ(float alpha);
    // A flat drop shadow offset by (dx, dz), black or in `colour`.
    int RenderShadow(float dx, float dz, float alpha);
    int RenderShadow(float dx, float dz, float alpha, const qrnmath::Vec4f& colour);
    // Depth only: a mask (the "Alpha_*" models) that hides what is drawn
    // behind it afterwards with the depth test on.
    int RenderTruncateTexture();

    // Its first draw's reading made now (RenderSystem::PrepareMesh), for a
    // model made ahead and first drawn in play.
    void PrepareDraw();

    CMesh* GetMesh() { return &mesh_; }
    const CMesh* GetMesh() const { return &mesh_; }
    bool IsLoaded() const { return !mesh_.IsEmpty(); }
    SModelBox GetAABBox() const { return mesh_.GetAABBox(); }
    int GetLoadOptions() const { return options_; }

    // The request Render and its variants hand to the renderer.
    SMeshDrawRequest MakeDrawRequest(EMeshDrawMode mode, float alpha) const;

private:
    int Finish(int result, int options);
    int Draw(const SMeshDrawRequest& request) const;
    void SubmitMesh(const SMeshDrawRequest& request) const;

    CMesh mesh_;
    int options_ = 0;
};

}  // namespace qrngame
