// Reading of the engine's model files: glTF 2.0 content, as JSON text or as
// binary glTF, under the extensions .qrnm (drawn models), .qrnt (hit meshes)
// and .qrnP (point models). The layout the engine expects is described in
// docs/formats.md, "Models, hit meshes and point models".
#pragma once

#include <functional>
#include <string>

#include "QRNCore/Model/ModelData.h"

namespace qrncore {

// Reads a whole file by name (relative to the current folder or a data path);
// false when it cannot be read.
using ModelByteReader = std::function<bool(const std::wstring& name, std::string& bytes)>;

// Which reader takes a model file. SubsetFirst (what the game uses):
// the engine's own for the part of glTF the model files use, the library for
// anything else. Library: the library alone (the animation readers, and the
// tests that compare the two).
enum class EGltfReader { SubsetFirst, Library };

// Parses the bytes of a model file. `fileName` names the file in messages
// and is the base for external buffers, which are read through `reader`.
// False (with the reason in `error`) when the content is not a usable glTF
// file; bad parts of a usable file are skipped and described in `warning`.
bool ParseModelFile(const std::string& bytes, const std::wstring& fileName,
                    const ModelByteReader& reader, SModelFile& out,
                    std::wstring& error, std::wstring& warning,
                    EGltfReader how = EGltfReader::SubsetFirst);

}  // namespace qrncore
