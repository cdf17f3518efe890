// Parts of the glTF library's own reading, over the JSON values of a parsed
// document, for the engine's subset reader (GltfSubset.cpp): textures and
// images are few in a file, and read as the library reads them. Each is
// false when the library would refuse the object.
#pragma once

#include "QRNCore/Model/GltfJson.h"
#include "QRNCore/Model/GltfLoader.h"

namespace qrncore {

bool ReadGltfTexture(const rapidjson::Value& o, tinygltf::Texture& texture);
// Only for an image named by a file (a "uri" that is no data URI, no
// "bufferView") or held by a buffer view (no "uri"): the caller checks that
// first. Neither is decoded here.
bool ReadGltfImage(const rapidjson::Value& o, int index, tinygltf::Image& image);

}  // namespace qrncore
