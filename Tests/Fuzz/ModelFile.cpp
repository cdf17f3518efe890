// Seeds: Demo/Data/Models/*.qrnm Demo/Data/Level/*.qrn? Tests/Models/fixtures/* Tests/Render/fixtures/models.qrnm Tests/Models/fixtures/peer/source.gl* Tests/Models/fixtures/peer/copy.glb Tests/Models/fixtures/peer/quantize*.glb
// The model file reader (JSON text and binary glTF), external buffers served
// from the same bytes. Every file is read both ways, by the engine's own
// reader for the part of glTF it knows (the library after it) and by the
// library alone: the two give the same models, the same errors and the same
// warnings, or the engine's reader took a file it should have left.
#include <cstdlib>

#include "FuzzSupport.h"
#include "QRNCore/Model/ModelFile.h"
#include "Support/SameModelFile.h"

namespace {

struct SRead {
    qrncore::SModelFile file;
    std::wstring error, warning;
    bool loaded = false;
};

SRead Read(const std::string& bytes, qrncore::EGltfReader how) {
    SRead read;
    read.loaded = qrncore::ParseModelFile(
        bytes, L"Fuzz.qrnm",
        [&bytes](const std::wstring&, std::string& out) {
            out = bytes;
            return true;
        },
        read.file, read.error, read.warning, how);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string bytes = fuzz::Bytes(data, size);
    const SRead first = Read(bytes, qrncore::EGltfReader::SubsetFirst);
    const SRead library = Read(bytes, qrncore::EGltfReader::Library);
    if (first.loaded != library.loaded || first.error != library.error || first.warning != library.warning ||
        (first.loaded && !testsupport::SameModelFile(first.file, library.file)))
        std::abort();
    return 0;
}
