// Checked reads of glTF accessors into plain arrays, for code that needs
// whole attributes, key times or matrices of a glTF file (the model
// animations). Every element is checked against its buffer first, so a
// hostile file gives an error, never a read outside the data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QRNCore/Model/GltfLoader.h"

namespace qrncore {

// The accessor's elements as floats, `type` (TINYGLTF_TYPE_...) components
// each, normalised integers mapped to 0..1 or -1..1, values that are not
// finite read as 0. False with the reason in `why`.
bool ReadGltfFloats(const tinygltf::Model& model, int accessor, int type, std::vector<float>& out,
                    std::string& why);
// Unsigned integer elements (joint indices, indices).
bool ReadGltfUInts(const tinygltf::Model& model, int accessor, int type, std::vector<uint32_t>& out,
                   std::string& why);

}  // namespace qrncore
