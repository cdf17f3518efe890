#include "QRNSound/SoundFileRead.h"

#include "QRNFileSystem/DataFile.h"

namespace qrnsound {

// Through the file system (packs, search folders, names without case) when
// one is mounted, else from the disk.
bool ReadSoundFile(const std::wstring& dataPath, std::string& bytes) {
    return qrnfile::ReadDataFile(dataPath, bytes);
}

}  // namespace qrnsound
