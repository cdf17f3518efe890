// Seeds: Demo/Data/Models/*.qrnm Demo/Data/Level/*.qrn? Tests/Models/fixtures/* Tests/Render/fixtures/models.qrnm
// The model file reader (JSON text and binary glTF), external buffers served
// from the same bytes.
#include "FuzzSupport.h"
#include "QRNCore/Model/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string bytes = fuzz::Bytes(data, size);
    qrncore::SModelFile file;
    std::wstring error, warning;
    qrncore::ParseModelFile(
        bytes, L"Fuzz.qrnm",
        [&bytes](const std::wstring&, std::string& out) {
            out = bytes;
            return true;
        },
        file, error, warning);
    return 0;
}
