// The model file cache lives in the core library (the render system's
// GetCountModel, GetMatrixTransform and GetAABBox use it); its names here.
#pragma once

#include "QRNCore/Model/ModelCache.h"
#include "QRNGame/ModelFile.h"

namespace qrngame {
using qrncore::ClearModelCache;
using qrncore::GetModelAABBox;
using qrncore::GetModelCount;
using qrncore::GetModelFile;
using qrncore::GetModelMatrixTransform;
using qrncore::PointFileName;
}  // namespace qrngame
