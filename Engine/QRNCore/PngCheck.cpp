#include "QRNCore/PngCheck.h"

#include <cstdint>

namespace qrncore {

namespace {
constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t Big32(std::string_view bytes, size_t at) {
    return (uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
           (uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
           (uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
           uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}
}  // namespace

bool PngChunksFit(std::string_view bytes) {
    if (bytes.substr(0, kSignature.size()) != kSignature) return true;
    size_t at = kSignature.size();
    // A chunk: its length, its type, the data, a CRC. Only data claimed past
    // the end is refused here; a stream cut short elsewhere is the decoder's
    // to judge (it reads the last chunk's CRC not at all).
    while (bytes.size() - at >= 8) {
        const uint64_t length = Big32(bytes, at);
        if (length + 8 > bytes.size() - at) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        if (length + 12 >= bytes.size() - at) return true;
        at += static_cast<size_t>(length) + 12;
    }
    return true;
}

}  // namespace qrncore
