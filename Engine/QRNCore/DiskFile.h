// Whole-file reads and atomic writes of files on disk (settings, profiles,
// timing files), outside the packs and search paths of the file system.
#pragma once

#include <string>
#include <string_view>

namespace qrncore {

// Reads the whole file; false when it cannot be opened or read.
bool ReadDiskFile(const std::wstring& path, std::string& bytes);

// Writes the bytes to a temporary file beside the target, flushes it to the
// disk and renames it over the target, so a failed or interrupted write
// leaves the previous file whole. False (and the target untouched) on any
// failure; the temporary file is removed then.
bool WriteDiskFileAtomic(const std::wstring& path, std::string_view bytes);

bool DiskFileExists(const std::wstring& path);

}  // namespace qrncore
