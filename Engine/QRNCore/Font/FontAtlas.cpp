#include "QRNCore/Font/FontAtlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace qrncore {

namespace {

// Revisions are unique across atlases, so a renderer keeping textures by
// atlas never mistakes a new atlas at a dead one's address for the old one.
uint64_t NextRevision() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

}  // namespace

CFontAtlas::CFontAtlas() { Clear(); }

void CFontAtlas::Clear() {
    width_ = kInitialSize;
    height_ = kInitialSize;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    shelves_.clear();
    revision_ = NextRevision();
}

bool CFontAtlas::Insert(int width, int height, const uint8_t* rgba, SAtlasRect& rect) {
    if (width < 0 || height < 0) return false;
    int x = 0;
    int y = 0;
    const int cellWidth = width + 2 * kPadding;
    const int cellHeight = height + 2 * kPadding;
    while (!Reserve(cellWidth, cellHeight, x, y)) {
        if (!Grow()) return false;
    }
    rect = {x + kPadding, y + kPadding, width, height};
    for (int row = 0; row < height; ++row) {
        uint8_t* target = &pixels_[(static_cast<size_t>(rect.y + row) * width_ + rect.x) * 4];
        std::memcpy(target, rgba + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    }
    revision_ = NextRevision();
    return true;
}

bool CFontAtlas::Reserve(int cellWidth, int cellHeight, int& x, int& y) {
    if (cellWidth > width_) return false;
    // The lowest shelf that is tall enough and has room, wasting as little
    // height as possible.
    SShelf* best = nullptr;
    for (SShelf& shelf : shelves_) {
        if (shelf.height >= cellHeight && shelf.nextX + cellWidth <= width_ &&
            (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + cellHeight > height_) return false;
        shelves_.push_back({top, cellHeight, 0});
        best = &shelves_.back();
    }
    x = best->nextX;
    y = best->y;
    best->nextX += cellWidth;
    return true;
}

bool CFontAtlas::Grow() {
    if (width_ >= kMaxSize && height_ >= kMaxSize) return false;
    // Alternate: wider first (existing shelves get longer), then taller.
    const int newWidth = width_ <= height_ && width_ < kMaxSize ? width_ * 2 : width_;
    const int newHeight = newWidth == width_ ? std::min(height_ * 2, kMaxSize) : height_;
    std::vector<uint8_t> grown(static_cast<size_t>(newWidth) * newHeight * 4, 0);
    for (int row = 0; row < height_; ++row) {
        std::memcpy(&grown[static_cast<size_t>(row) * newWidth * 4], &pixels_[static_cast<size_t>(row) * width_ * 4],
                    static_cast<size_t>(width_) * 4);
    }
    pixels_ = std::move(grown);
    width_ = newWidth;
    height_ = newHeight;
    revision_ = NextRevision();
    return true;
}

}  // namespace qrncore
