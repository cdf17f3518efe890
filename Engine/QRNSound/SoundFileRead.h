// The one place where the sound library reads files: a sound list's sound
// files are read by their data path through here, so that moving the reads
// onto the file system (packs, search paths) is a change to this one spot.
#pragma once

#include <string>

namespace qrnsound {

// Reads the whole file at the data path; false when it cannot be read.
bool ReadSoundFile(const std::wstring& dataPath, std::string& bytes);

}  // namespace qrnsound
