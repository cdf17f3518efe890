// An object's model instance is the core library's qrncore::CMesh (the
// render system draws it); the object classes here use it under its own name.
#pragma once

#include "QRNCore/Model/Mesh.h"
#include "QRNGame/ModelData.h"

namespace qrngame {
using qrncore::CMesh;
using qrncore::SSubMeshState;
}  // namespace qrngame
