// Seeds: Demo/Data/**/*.png Demo/Data/**/*.jpg Demo/DataLoc/**/*.tga Tests/Render/fixtures/*.png Tests/Platform/Fixtures/colors.*
// The picture decoder (PNG, JPG, TGA) on any bytes. The decoder itself is
// compiled into this program from the distribution's header, so that it is
// instrumented too (the shared library is not): the program's definitions
// take the place of the library's for every caller.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "FuzzSupport.h"
#include "QRNCore/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qrncore::SImage image;
    std::string error;
    qrncore::DecodeImage(fuzz::Bytes(data, size), image, error);
    return 0;
}
