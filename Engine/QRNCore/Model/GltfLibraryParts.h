// Parts of the glTF library's own reading, over the JSON values of a parsed
// document, for the engine's subset reader (GltfSubset.cpp): materials,
// textures and images are few in a file and carry free-form parts (extras)
// whose reading the engine keeps exactly as the library's. Each is false
// when the library would refuse the object.
#pragma once

#include "QRNCore/Model/GltfJson.h"
#include "QRNCore/Model/GltfLoader.h"

namespace qrncore {

bool ReadGltfMaterial(const rapidjson::Value& o, tinygltf::Material& material);
bool ReadGltfTexture(const rapidjson::Value& o, tinygltf::Texture& texture);
// Only for an image named by a file (a "uri" that is no data URI, no
// "bufferView"): the caller checks that first.
bool ReadGltfExternalImage(const rapidjson::Value& o, int index, tinygltf::Image& image);

}  // namespace qrncore
