// Seeds: Demo/DataLoc/Sounds/*.xml Demo/DataLoc/SoundsCE/*.xml
// The sound lists.
#include "FuzzSupport.h"
#include "QRNSound/SoundList.h"

// Hands the input to the sound list reader through serve, set up first, and drops the entries: no
// result is checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    std::vector<qrnsound::SoundListEntry> entries;
    qrnsound::ReadSoundList(L"DataLoc\\Sounds\\Sounds.xml", entries);
    return 0;
}
