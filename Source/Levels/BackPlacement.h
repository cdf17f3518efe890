// Placement helpers shared by the scene's files: putting a record's drawable
// or hit mesh back where its model file puts it under the scene's view, and
// reading where it stands now.
#pragma once

#include "QRNGame/BaseGeometryObject.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

namespace backplacement {

// The engine's transform reload (when asked), then the scene's view as world
// matrix. Objects without a placement of their own take neither.
inline void ReloadPlacement(qrngame::CBaseObject* object, const qrnmath::Mat4f& view, bool reload) {
    if (!object) return;
    if (reload) object->LoadTransformForMesh();
    if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(object)) geometry->SetWorldMatrix3D(view);
}

// The object as one with a place in the scene, or null.
inline qrngame::CBaseGeometryObject* Placed(qrngame::CBaseObject* object) {
    return dynamic_cast<qrngame::CBaseGeometryObject*>(object);
}

}  // namespace backplacement
