// A hit mesh: an invisible model from a .qrnt file that says where on the
// screen an object can be pointed at. Scenes, windows and puzzles test the
// cursor's scene point against it from above (in the x-z plane).
#pragma once

#include <string>
#include <vector>

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GeometryRegion3D.h"
#include "QRNGame/ModelMesh.h"

namespace qrngame {

class CTriangleObject3D : public CBaseGeometryObject {
public:
    explicit CTriangleObject3D(CGameCore* core, int flags = 0);
    ~CTriangleObject3D() override;

    // As CStaticObject3D::LoadModel: 1 on success, 0 on failure.
    int LoadModel(const std::wstring& fileName, const std::wstring& name, unsigned long flags, int options);
    int LoadModel(const std::wstring& fileName, int index, unsigned long flags, int options);
    int LoadModel(const qrncore::ModelFilePtr& file, const std::wstring& fileName, const std::wstring& name,
                  unsigned long flags, int options);

    using CBaseGeometryObject::Load;
    int Release(int flags) override;
    void UpdateTempMatrix() override;

    // Non-zero when `point` lies over the mesh seen from above: inside a
    // triangle, or on its edge, in x and z after the object's placement.
    // `height` receives the mesh's y there (the highest where parts
    // overlap) and `region` the number of the sub-mesh hit, so one hit mesh
    // can hold several pick regions.
    int PickOrthoPointY(const qrnmath::Vec3f& point) const;
    int PickOrthoPointY(const qrnmath::Vec3f& point, float& height) const;
    int PickOrthoPointY(const qrnmath::Vec3f& point, float& height, int& region) const;

    CMesh* GetMesh() { return &mesh_; }
    const CMesh* GetMesh() const { return &mesh_; }
    bool IsLoaded() const { return !mesh_.IsEmpty(); }
    SModelBox GetAABBox() const { return mesh_.GetAABBox(); }

    // The mesh's region seen from above, for emitters that sparkle over the
    // object. Not built until CreateRegion: its check (IsEmpty) then
    // answers true. CreateRegion builds it from the current placement and
    // returns 1, or 0 when the mesh covers nothing from above.
    const CGeometryRegion3D* GetRegion() const { return &region_; }
    int CreateRegion();

private:
    struct SPickTriangle {
        qrnmath::Vec3f a, b, c;
        int region;
    };
    int Finish(int result);
    void BuildPickTriangles() const;

    CMesh mesh_;
    // Triangles in scene coordinates, rebuilt after the placement changes.
    mutable std::vector<SPickTriangle> triangles_;
    mutable float minX_ = 0, maxX_ = 0, minZ_ = 0, maxZ_ = 0;
    mutable bool trianglesValid_ = false;
    CGeometryRegion3D region_;
};

}  // namespace qrngame
