#include "QRNCore/JpegCheck.h"

#include <cstddef>
#include <cstdint>

namespace qrncore {

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kHuffmanTables = 0xC4;
constexpr int kMaxCodes = 256;

}  // namespace

bool JpegHuffmanTablesFit(std::string_view bytes) {
    // Bytes as the decoder reads them: zero past the end.
    auto at = [&bytes](size_t i) -> uint8_t { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0; };
    // The start of image, after any fill bytes.
    if (at(0) != kMarker) return true;
    size_t i = 1;
    while (i < bytes.size() && at(i) == kMarker) ++i;
    if (at(i) != kStartOfImage) return true;
    ++i;
    while (i + 1 < bytes.size()) {
        if (at(i) != kMarker) {
            ++i;  // entropy-coded data of a scan
            continue;
        }
        const uint8_t marker = at(i + 1);
        if (marker == kEndOfImage) return true;
        // Fill bytes, a stuffed zero, restart markers and the markers
        // without a length.
        if (marker == kMarker || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += marker == kMarker ? 1 : 2;
            continue;
        }
        const size_t length = static_cast<size_t>(at(i + 2)) << 8 | at(i + 3);
        size_t next = i + 2 + length;
        if (marker == kHuffmanTables) {
            // As the decoder walks the segment: tables while its length lasts.
            long left = static_cast<long>(length) - 2;
            size_t p = i + 4;
            while (left > 0) {
                int codes = 0;
                for (size_t k = 1; k <= 16; ++k) codes += at(p + k);
                if (codes > kMaxCodes) return false;
                p += 17 + static_cast<size_t>(codes);
                left -= 17 + codes;
            }
            next = p;
        }
        if (next <= i) return true;
        i = next;
    }
    return true;
}

}  // namespace qrncore
