// The picture decoder refuses what it cannot read safely before decoding:
// pictures too large to be textures (a few bytes can claim gigabytes), PNG
// chunks longer than their file, and JPEG Huffman tables the decoder would
// overrun.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "QRNCore/DiskFile.h"
#include "QRNCore/ImageDecode.h"
#include "QRNCore/JpegCheck.h"
#include "QRNCore/PngCheck.h"
#include "Support/Fixtures.h"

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

// The distribution's JPEG decoder writes past its arrays for a Huffman table
// of more than 256 codes; such a file is refused before it is decoded, with
// or without fill bytes before its start.
TEST(ImageDecode, JpegHuffmanTablesOfMoreThan256CodesAreRefused) {
    auto jpegWithTable = [](const std::string& start, int codesPerLength) {
        std::string jpeg = start;
        std::string table(1, '\x00');  // DC table 0
        for (int k = 0; k < 16; ++k) table += static_cast<char>(codesPerLength);
        table += std::string(static_cast<size_t>(16 * codesPerLength), '\x01');
        const size_t length = table.size() + 2;
        jpeg += "\xFF\xC4";
        jpeg += static_cast<char>(length >> 8);
        jpeg += static_cast<char>(length & 0xFF);
        return jpeg + table + "\xFF\xD9";
    };
    const std::string soi("\xFF\xD8", 2), filled("\xFF\xFF\xFF\xD8", 4);
    for (const std::string& start : {soi, filled}) {
        EXPECT_FALSE(qrncore::JpegHuffmanTablesFit(jpegWithTable(start, 17)));  // 272 codes
        EXPECT_TRUE(qrncore::JpegHuffmanTablesFit(jpegWithTable(start, 16)));   // 256
        qrncore::SImage image;
        std::string error;
        EXPECT_FALSE(qrncore::DecodeImage(jpegWithTable(start, 17), image, error));
        EXPECT_NE(error.find("Huffman"), std::string::npos) << error;
    }
    // A real JPEG passes.
    std::string bytes;
    ASSERT_TRUE(qrncore::ReadDiskFile(testsupport::Fixture("Fixtures/colors.jpg"), bytes));
    EXPECT_TRUE(qrncore::JpegHuffmanTablesFit(bytes));
    qrncore::SImage image;
    std::string error;
    EXPECT_TRUE(qrncore::DecodeImage(bytes, image, error)) << error;
}

// The decoder sizes its data buffer by what a PNG chunk claims before reading
// it; a chunk claiming more than the file holds is refused before decoding.
TEST(ImageDecode, PngChunksClaimingMoreThanTheFileAreRefused) {
    const std::string good = PngClaiming(2, 2);
    EXPECT_TRUE(qrncore::PngChunksFit(good));
    EXPECT_TRUE(qrncore::PngChunksFit(good.substr(0, good.size() - 3))) << "a cut inside the last chunk's header";
    EXPECT_TRUE(qrncore::PngChunksFit("not a picture"));
    // The empty data chunk (after the signature and the 25-byte header chunk)
    // claims 2 GB.
    std::string huge = good;
    const size_t idat = 8 + 25;
    huge.replace(idat, 4, std::string("\x80\x00\x00\x00", 4));
    EXPECT_FALSE(qrncore::PngChunksFit(huge));
    qrncore::SImage image;
    std::string error;
    EXPECT_FALSE(qrncore::DecodeImage(huge, image, error));
    EXPECT_NE(error.find("PNG chunk"), std::string::npos) << error;
    // A real picture passes.
    std::string bytes;
    ASSERT_TRUE(qrncore::ReadDiskFile(testsupport::Fixture("Fixtures/colors.png"), bytes));
    EXPECT_TRUE(qrncore::PngChunksFit(bytes));
}
