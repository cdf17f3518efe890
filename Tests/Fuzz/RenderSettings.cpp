// Seeds: Demo/BaseSetings.xml Tests/Platform/Fixtures/BaseSetings.xml Tests/Render/fixtures/RenderSetings.xml
// The render settings files.
#include "FuzzSupport.h"
#include "QRNCore/RenderSetings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    qrncore::CRenderSetingsManager setings;
    setings.LoadSetingsFromText(fuzz::Bytes(data, size), L"Fuzz.xml", 1);
    return 0;
}
