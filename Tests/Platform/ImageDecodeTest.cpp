// The picture decoder refuses pictures too large to be textures before it
// allocates them: a few bytes can claim gigabytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "QRNCore/ImageDecode.h"

namespace {

void PutBig32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A PNG signature and header claiming width x height, one empty data chunk
// and the end chunk (the decoder does not check the chunks' CRCs).
std::string PngClaiming(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutBig32(png, 13);
    png += "IHDR";
    PutBig32(png, width);
    PutBig32(png, height);
    png += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    PutBig32(png, 0);
    PutBig32(png, 0);
    png += "IDAT";
    PutBig32(png, 0);
    PutBig32(png, 0);
    png += "IEND";
    PutBig32(png, 0);
    return png;
}

}  // namespace

TEST(ImageDecode, PicturesBeyondTheSideLimitAreRefusedUnread) {
    struct Case {
        uint32_t width, height;
    } cases[] = {{16, 16775952}, {16775952, 16}, {qrncore::kMaxPictureSide + 1, 1}};
    for (const Case& c : cases) {
        const std::string bomb = PngClaiming(c.width, c.height);
        qrncore::SImage image;
        std::string error;
        EXPECT_FALSE(qrncore::DecodeImage(bomb, image, error)) << c.width << " x " << c.height;
        EXPECT_NE(error.find("8192"), std::string::npos) << error;
        EXPECT_TRUE(image.pixels.empty());
    }
    // At the limit the size is no reason to refuse (this one has no pixel data).
    qrncore::SImage image;
    std::string error;
    EXPECT_FALSE(qrncore::DecodeImage(PngClaiming(qrncore::kMaxPictureSide, 1), image, error));
    EXPECT_EQ(error.find("8192"), std::string::npos) << error;
}
