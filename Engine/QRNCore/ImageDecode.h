// Decoding of texture pictures (TGA, JPG, PNG) into A8R8G8B8 words, and
// encoding of screenshots as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrncore {

struct SImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // ARGB words, top row first
};

// The largest picture side read, in pixels: more than any texture of the
// game, and within what every OpenGL 2.1 driver takes.
constexpr int kMaxPictureSide = 8192;

// False with a reason when the bytes are not a picture it can read, or one
// larger than kMaxPictureSide on a side.
bool DecodeImage(std::string_view bytes, SImage& image, std::string& error);

// Writes the picture as PNG (alpha kept). False when it cannot be written.
bool WritePng(const std::wstring& path, const SImage& image);

}  // namespace qrncore
