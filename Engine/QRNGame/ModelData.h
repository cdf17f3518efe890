// The model records live in the core library (the render system loads and
// draws them); the object classes here use them under their engine names.
#pragma once

#include "QRNCore/Model/ModelData.h"

namespace qrngame {
using qrncore::kModelTextureStages;
using qrncore::ModelFilePtr;
using qrncore::SModelBox;
using qrncore::SModelEntry;
using qrncore::SModelFile;
using qrncore::SModelMaterial;
using qrncore::SModelSubMesh;
using qrncore::SModelVertex;
}  // namespace qrngame
