// Picture decoding through stb_image and PNG writing through stb_image_write.
#include "QRNCore/ImageDecode.h"

#include "QRNCore/DiskFile.h"
#include "QRNCore/JpegCheck.h"
#include "QRNCore/PngCheck.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <string>

namespace qrncore {

// The picture is reset first and filled only after every check has passed, so a failed call leaves
// it empty. The error text is written only on failure.
bool DecodeImage(std::string_view bytes, SImage& image, std::string& error) {
    image = SImage{};
    // stb_image takes the length as an int, so the casts below depend on this limit.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty file" : "file too large";
        return false;
    }
    // Bytes that do not start as a JPEG pass this check, so it can run before the format is known.
    if (!JpegHuffmanTablesFit(bytes)) {
        error = "JPEG Huffman table of more than 256 codes";
        return false;
    }
    if (!PngChunksFit(bytes)) {
        error = "PNG chunk longer than the file";
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // The size first: a few bytes may claim a picture of gigabytes, which
    // the decoder would try to allocate.
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w,
                              &h, &channels) &&
        (w > kMaxPictureSide || h > kMaxPictureSide)) {
        error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                std::to_string(kMaxPictureSide) + " per side";
        return false;
    }
    // When the size query above fails, the side limit is not applied and this call supplies the
    // reason. The final 4 asks for RGBA whatever the file holds, so channels is not used
    // afterwards.
    stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!rgba) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown format";
        return false;
    }
    // From here on the decoder's buffer must be freed on each way out.
    if (w <= 0 || h <= 0) {
        stbi_image_free(rgba);
        error = "empty picture";
        return false;
    }
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        // The decoder's bytes come as R, G, B, A: 11 22 33 FF in hex becomes 0xFF112233. Widening
        // to uint32_t first keeps the shift by 24 out of signed int.
        image.pixels[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) |
                          uint32_t{p[2]};
    }
    stbi_image_free(rgba);
    return true;
}

namespace {
// The encoder may hand over its output in pieces, so each is appended to the string passed as
// context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

bool WritePng(const std::wstring& path, const SImage& image) {
    // The encoder reads width * height pixels, so a pixel list of another length is refused.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
        return false;
    }
    std::vector<unsigned char> rgba(image.pixels.size() * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t c = image.pixels[i];
        // The reverse of the packing in DecodeImage; each cast keeps the low 8 bits.
        rgba[i * 4 + 0] = static_cast<unsigned char>(c >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(c >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(c);
        rgba[i * 4 + 3] = static_cast<unsigned char>(c >> 24);
    }
    std::string png;
    // Encodes into memory first, so a failure here leaves the disk untouched. The last argument is
    // the row stride in bytes, with no padding.
    if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, rgba.data(),
                                image.width * 4)) {
        return false;
    }
    return WriteDiskFileAtomic(path, png);
}

}  // namespace qrncore
