// Seeds: Demo/Data/**/*.png Demo/Data/**/*.jpg Demo/Data/**/*.tga Tests/Render/fixtures/*.png
// The picture decoder (PNG, JPG, TGA) on any bytes.
#include "FuzzSupport.h"
#include "QRNCore/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qrncore::SImage image;
    std::string error;
    qrncore::DecodeImage(fuzz::Bytes(data, size), image, error);
    return 0;
}
