// Reading data files by data path, for every loader of the engine (XML
// documents, textures, models, sounds): through the active file system when
// one exists, otherwise from the disk relative to the current folder, with
// the path matched without regard to case.
#pragma once

#include <string>

namespace qrnfile {

class CFileSystem;

bool ReadDataFile(const std::wstring& path, std::string& bytes);
bool DataFileExists(const std::wstring& path);

// The newest file system alive, or null. Only for the calling thread's
// immediate use: it may be destroyed afterwards.
CFileSystem* ActiveFileSystem();

}  // namespace qrnfile
