// qrn_contactsheet SHEET.png PICTURE.png...
//
// One picture of many: each picture scaled down into a tile of a grid, four
// tiles a row, a tile's number drawn in its corner. The numbers and the
// pictures' names are printed, one line a tile, so that a person can find
// the screen behind a tile. Exit code 0 when the sheet was written.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QRNCore/ImageDecode.h"
#include "QRNCore/Utf.h"

namespace {

constexpr int kColumns = 4;
constexpr int kTileWidth = 480;
constexpr int kGap = 8;

// The digits in a 3 x 5 font, a row of three bits each.
constexpr const char* kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                     "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                     "111101111101111", "111101111001111"};

void DrawNumber(qrncore::SImage& sheet, int number, int left, int top) {
    const std::string text = std::to_string(number);
    const int scale = 4;
    const int width = static_cast<int>(text.size()) * 4 * scale + scale;
    for (int y = top; y < top + 7 * scale && y < sheet.height; ++y)
        for (int x = left; x < left + width && x < sheet.width; ++x) sheet.pixels[y * sheet.width + x] = 0xFF000000u;
    for (size_t k = 0; k < text.size(); ++k) {
        const char* glyph = kDigits[text[k] - '0'];
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx) {
                if (glyph[gy * 3 + gx] != '1') continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx) {
                        const int x = left + scale + static_cast<int>(k) * 4 * scale + gx * scale + sx;
                        const int y = top + scale + gy * scale + sy;
                        if (x < sheet.width && y < sheet.height) sheet.pixels[y * sheet.width + x] = 0xFFFFE080u;
                    }
            }
    }
}

// The picture scaled into the tile at (left, top), each tile pixel the
// mean of the picture's pixels under it.
void DrawTile(qrncore::SImage& sheet, const qrncore::SImage& picture, int left, int top, int tileHeight) {
    for (int ty = 0; ty < tileHeight; ++ty) {
        const int y0 = ty * picture.height / tileHeight, y1 = std::max(y0 + 1, (ty + 1) * picture.height / tileHeight);
        for (int tx = 0; tx < kTileWidth; ++tx) {
            const int x0 = tx * picture.width / kTileWidth, x1 = std::max(x0 + 1, (tx + 1) * picture.width / kTileWidth);
            uint64_t r = 0, g = 0, b = 0, n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
                    r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF, ++n;
                }
            sheet.pixels[static_cast<size_t>(top + ty) * sheet.width + left + tx] =
                0xFF000000u | static_cast<uint32_t>(r / n) << 16 | static_cast<uint32_t>(g / n) << 8 |
                static_cast<uint32_t>(b / n);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SHEET.png PICTURE.png...\n", argv[0]);
        return 2;
    }
    std::vector<std::pair<std::string, qrncore::SImage>> pictures;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        qrncore::SImage image;
        std::string error;
        if (!qrncore::DecodeImage(bytes, image, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            continue;
        }
        pictures.emplace_back(std::filesystem::path(argv[i]).filename().string(), std::move(image));
    }
    if (pictures.empty()) return 1;
    const qrncore::SImage& first = pictures.front().second;
    const int tileHeight = kTileWidth * first.height / first.width;
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    qrncore::SImage sheet;
    sheet.width = kColumns * (kTileWidth + kGap) + kGap;
    sheet.height = rows * (tileHeight + kGap) + kGap;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0xFF303030u);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int left = kGap + static_cast<int>(i % kColumns) * (kTileWidth + kGap);
        const int top = kGap + static_cast<int>(i / kColumns) * (tileHeight + kGap);
        DrawTile(sheet, pictures[i].second, left, top, tileHeight);
        DrawNumber(sheet, static_cast<int>(i + 1), left, top);
        std::printf("%zu %s\n", i + 1, pictures[i].first.c_str());
    }
    return qrncore::WritePng(qrncore::Utf8ToWide(argv[1]), sheet) ? 0 : 1;
}
