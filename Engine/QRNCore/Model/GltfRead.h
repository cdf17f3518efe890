// Bytes of a glTF file, JSON text or binary, into the glTF reader's model:
// one way for the model files and the animation clips. Images are not
// decoded here: the bytes of a data-URI image are kept in the image for the
// model reader, a buffer view's stay in the buffer. External buffers are
// read through the engine's file hook.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "QRNCore/Model/GltfLoader.h"
#include "QRNCore/Model/ModelFile.h"

namespace qrncore {

// Arrays and objects nested deeper than this are refused: the library turns
// some parts (extras, extensions) into values by recursion, and a file could
// nest them past any stack. Model files nest half a dozen deep.
inline constexpr size_t kMaxGltfJsonDepth = 256;

// The one extension the model reader reads.
inline constexpr std::string_view kGltfQuantizationExtension = "KHR_mesh_quantization";

// True when a file's reference (an image's or a buffer's "uri") stays inside
// the data folders: no absolute path, no drive, no ".." among its parts.
bool IsDataFolderReference(std::string_view reference);
// A file reference of a URI as the file name it stands for: every "%XX"
// (two hexadecimal digits) becomes its byte. A "%" without two digits, and
// "%00", which no file name holds, stay as written; so does "+", which only
// forms use for a space.
std::string DecodeUriReference(std::string_view reference);
// What a model reader says of a reference that leaves them.
std::string OutsideDataFoldersWhy(const std::string& reference);

// The extensions of a file's "extensionsRequired" that the engine does not
// read, each once, and the error that refuses a file needing them.
std::vector<std::string> ExtensionsNotRead(const std::vector<std::string>& required);
std::string RequiredExtensionsError(const std::vector<std::string>& notRead);

// Checks the chunk layout of a binary file (the header, a JSON chunk, an
// optional BIN chunk) against the bytes actually there, so that no length
// in the file can lead a read past its end. False with the reason in `why`.
bool CheckBinaryGltfLayout(const std::string& bytes, std::string& why);

// Parses `bytes` (binary when they start with "glTF", else JSON text).
// `fileName` is the base for external buffers, read through `reader`.
// False with the reason in `error`; the reader's remarks go to `warning`.
// `how` lets the engine's subset reader (GltfSubset.h) take a binary file
// first: it fills only the parts the model files use, so the readers that
// need the rest (animations, skins) leave it to the library.
bool ReadGltf(const std::string& bytes, const std::wstring& fileName, const ModelByteReader& reader,
              tinygltf::Model& model, std::string& error, std::string& warning,
              EGltfReader how = EGltfReader::Library);

}  // namespace qrncore
