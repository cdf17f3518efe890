// Model file reading lives in the core library; these are its names here.
#pragma once

#include "QRNCore/Model/ModelFile.h"
#include "QRNGame/ModelData.h"

namespace qrngame {
using qrncore::ModelByteReader;
using qrncore::ParseModelFile;
}  // namespace qrngame
