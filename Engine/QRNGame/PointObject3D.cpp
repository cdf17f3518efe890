/*
 * Loads a list of points through a mesh and hands them out in model or placed coordinates. Both
 * LoadModel forms derive the point file's name, then pass the mesh's result to Finish, which takes
 * over the mesh's transform as the object's placement only on success.
 */
#include "QRNGame/PointObject3D.h"

#include "QRNGame/ModelCache.h"

namespace qrngame {

CPointObject3D::CPointObject3D(CGameCore* core, int flags) : CBaseGeometryObject(core, flags) {}

CPointObject3D::~CPointObject3D() { CPointObject3D::Release(0); }

int CPointObject3D::LoadModel(const std::wstring& fileName, const std::wstring& name, unsigned long flags, int) {
    return Finish(mesh_.LoadFromFile(PointFileName(fileName), name, flags));
}

int CPointObject3D::LoadModel(const std::wstring& fileName, int index, unsigned long flags, int) {
    return Finish(mesh_.LoadFromFile(PointFileName(fileName), index, flags));
}

int CPointObject3D::Finish(int result) {
    if (result <= 0) return 0;
    AdoptMeshPlacement(mesh_.GetTransform());
    return 1;
}

int CPointObject3D::Release(int flags) {
    mesh_.Release(flags);
    return 0;
}

qrnmath::Vec3f CPointObject3D::GetPoint(int index, bool transformed) const {
    // An index out of range gives a default point, not an error, so callers should check against
    // GetCountPoint.
    if (index < 0 || index >= mesh_.GetCountPoint()) return {};
    qrnmath::Vec3f p = mesh_.GetPoint(index, false);
    return transformed ? GetTempMatrix3D().TransformPoint(p) : p;
}

}  // namespace qrngame
