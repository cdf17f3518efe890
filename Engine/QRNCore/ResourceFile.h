// The one place where the render system reads a file's bytes (textures,
// render settings). Names are resolved against the current folder until the
// file layer installs its own reader, which then finds them in packs and
// search paths; nothing else has to change for that.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qrncore {

using ResourceReader = std::function<bool(const std::wstring& name, std::string& bytes)>;

// Reads the whole named file; false when it cannot be found or read.
bool ReadResourceFile(const std::wstring& name, std::string& bytes);

// Replaces the reader (null: back to plain files on disk).
void SetResourceReader(ResourceReader reader);

// A count that moves whenever what a file name reads may have changed (a
// reader installed, a file system mounted): a cache of parsed files keeps
// the count it was filled at and starts afresh when the count has moved.
uint64_t ResourceGeneration();
void NewResourceGeneration();

}  // namespace qrncore
