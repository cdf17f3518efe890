#include "QRNSound/SoundFileRead.h"

#include "QRNCore/DiskFile.h"

namespace qrnsound {

// For now relative to the current folder; data paths may use '\'.
bool ReadSoundFile(const std::wstring& dataPath, std::string& bytes) {
    return qrncore::ReadDiskFile(dataPath, bytes);
}

}  // namespace qrnsound
