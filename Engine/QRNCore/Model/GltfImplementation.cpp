// Compiles the header-only glTF reader once for the engine, over RapidJSON
// (GltfJson.h): its parse costs a fraction of the default JSON layer's on
// model files. The few parts of the library's own reading that the engine's
// subset reader reuses are opened to it at the end (GltfLibraryParts.h).
#include "QRNCore/Model/GltfJson.h"
#include <rapidjson/prettywriter.h>
#include <rapidjson/rapidjson.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#define TINYGLTF_USE_RAPIDJSON
#define TINYGLTF_NO_INCLUDE_RAPIDJSON
#define TINYGLTF_IMPLEMENTATION
#include "QRNCore/Model/GltfLoader.h"
#include "QRNCore/Model/GltfLibraryParts.h"

namespace qrncore {

bool ReadGltfTexture(const rapidjson::Value& o, tinygltf::Texture& texture) {
    std::string err;
    return tinygltf::ParseTexture(&texture, &err, o, false, std::string());
}

bool ReadGltfImage(const rapidjson::Value& o, int index, tinygltf::Image& image) {
    std::string err, warn;
    // Without an image loader, neither kind touches the file hooks or the
    // picture decoder: a file keeps its name, a buffer view its number.
    return tinygltf::ParseImage(&image, index, &err, &warn, o, false, std::string(), nullptr, nullptr, nullptr) &&
           err.empty() && warn.empty();
}

}  // namespace qrncore
