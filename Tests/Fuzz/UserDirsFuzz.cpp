// Seeds: Tests/Extras/fixtures/user-dirs.dirs
// libFuzzer target: the pictures folder read from any user-dirs.dirs text.
// Whatever is found is absolute and never ends in a separator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "QRNCore/Desktop/PicturesFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string dir = qrncore::ParsePicturesDir(text, "/home/fuzz");
    if (!dir.empty() && (dir.front() != '/' || (dir.size() > 1 && dir.back() == '/'))) std::abort();
    return 0;
}
