// The picture every glyph of one font is baked into: RGBA pixels (straight
// alpha, 8 bits a channel, rows top to bottom) in memory, for the renderer to
// upload as one texture. Glyphs are packed on shelves; when one no longer
// fits the atlas doubles in size, keeping what it holds at the same pixel
// places, and its revision changes so the renderer knows to upload again.
#pragma once

#include <cstdint>
#include <vector>

namespace qrncore {

// A glyph's place in the atlas, in pixels (the transparent border around it
// is outside this rectangle).
struct SAtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class CFontAtlas {
public:
    static constexpr int kInitialSize = 256;
    static constexpr int kMaxSize = 4096;
    // Transparent pixels kept around each glyph so filtering never reaches a
    // neighbour.
    static constexpr int kPadding = 1;

    CFontAtlas();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // width * height * 4 bytes: R, G, B, A.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Changes whenever the pixels or the size change.
    uint64_t Revision() const { return revision_; }

    // Reserves room for a width x height picture and copies `rgba` (rows of
    // width * 4 bytes) into it. False when the atlas is at its largest and
    // full; `rect` is then untouched.
    bool Insert(int width, int height, const uint8_t* rgba, SAtlasRect& rect);

    // Empties the atlas back to its first size.
    void Clear();

private:
    struct SShelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };

    bool Reserve(int cellWidth, int cellHeight, int& x, int& y);
    bool Grow();

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<SShelf> shelves_;
    uint64_t revision_ = 0;
};

}  // namespace qrncore
