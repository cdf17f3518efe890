// The engine's own reading of a model file's JSON (a binary file's JSON
// chunk, or a text file whole), for the small part of glTF the engine's
// model files use (docs/formats.md, "Models, hit meshes and point models":
// which parts). It reads each object in one
// pass where the library looks every property up by name and copies
// free-form parts it never needs. Anything outside that part, or anything the
// library would read another way or refuse, makes it answer false, and the
// library reads the file as before: a file loads to the same meshes, the same
// warnings and the same errors either way.
#pragma once

#include <cstddef>
#include <string_view>

#include "QRNCore/Model/GltfLoader.h"

namespace qrncore {

// Reads `json` (a binary file's JSON chunk or a text file, already checked
// to be UTF-8; nesting deeper than the library is let read is refused as it
// parses) and the BIN chunk's `binSize` bytes at `bin` (null when the file
// has none, as a text file has not: its buffers are data URIs) into `model`. False when the
// library has to read the file; `model` is then left in no defined state.
bool ReadGltfSubset(std::string_view json, const unsigned char* bin, size_t binSize, tinygltf::Model& model);

}  // namespace qrncore
