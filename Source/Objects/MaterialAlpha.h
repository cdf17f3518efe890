// The first material of a mesh, its diffuse and ambient alpha carrying an
// effect's opacity (streams, dusty beams).
#pragma once

#include "QRNCore/Model/Mesh.h"

// The mesh's first material (the default one when it has none).
inline qrncore::SModelMaterial FirstMaterial(const qrncore::CMesh& mesh) {
    qrncore::SSubMeshState sub;
    return mesh.GetSubMesh(0, sub) ? sub.material : qrncore::SModelMaterial{};
}

// Sets `material`'s diffuse and ambient alpha and gives it to the first sub-mesh.
inline void SetMaterialAlpha(qrncore::CMesh& mesh, qrncore::SModelMaterial& material, float alpha) {
    material.diffuse.w = material.ambient.w = alpha;
    qrncore::SSubMeshState sub;
    if (!mesh.GetSubMesh(0, sub)) return;
    sub.material = material;
    mesh.SetSubMesh(0, sub);
}
