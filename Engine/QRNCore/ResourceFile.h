// The one place where the render system reads a file's bytes (textures,
// render settings). Names are resolved against the current folder until the
// file layer installs its own reader, which then finds them in packs and
// search paths; nothing else has to change for that.
#pragma once

#include <functional>
#include <string>

namespace qrncore {

using ResourceReader = std::function<bool(const std::wstring& name, std::string& bytes)>;

// Reads the whole named file; false when it cannot be found or read.
bool ReadResourceFile(const std::wstring& name, std::string& bytes);

// Replaces the reader (null: back to plain files on disk).
void SetResourceReader(ResourceReader reader);

}  // namespace qrncore
