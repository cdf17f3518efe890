// A point model: an ordered, named list of points (spline paths, spots where
// sparkles appear), read from the point file that goes with a model file.
#pragma once

#include <string>

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/ModelMesh.h"

namespace qrngame {

class CPointObject3D : public CBaseGeometryObject {
public:
    explicit CPointObject3D(CGameCore* core, int flags = 0);
    ~CPointObject3D() override;

    // Loads the point model `name` from the point file of `fileName` (its
    // last character replaced by "P"; a name already ending in "P" is used
    // as it is). 1 on success, 0 on failure.
    int LoadModel(const std::wstring& fileName, const std::wstring& name, unsigned long flags, int options);
    int LoadModel(const std::wstring& fileName, int index, unsigned long flags, int options);

    using CBaseGeometryObject::Load;
    int Release(int flags) override;

    int GetCountPoint() const { return mesh_.GetCountPoint(); }
    // Point `index` in file order; `transformed` places it with the object
    // (where the file puts it unless moved), else in model coordinates.
    qrnmath::Vec3f GetPoint(int index, bool transformed) const;

    CMesh* GetMesh() { return &mesh_; }
    const CMesh* GetMesh() const { return &mesh_; }
    bool IsLoaded() const { return !mesh_.IsEmpty(); }

private:
    int Finish(int result);

    CMesh mesh_;
};

}  // namespace qrngame
