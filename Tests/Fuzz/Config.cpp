// Seeds: Demo/DataLoc/config.xml
// The configuration ("DataLoc\config.xml").
#include "FuzzSupport.h"
#include "Shell/AppConfig.h"

// Loads the input as the configuration and checks no result afterwards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // Must stay alive during the load: its destructor unsets the reader.
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    CConfigApp config;
    config.Load(L"DataLoc\\config.xml");
    return 0;
}
