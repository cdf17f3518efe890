/*
 * Maps characters to glyphs drawn into one atlas. Glyph looks in the glyphs_ cache, then asks
 * faces_ in order, and the first face that has the character renders it through Bake; if none
 * does, the entry is a copy of the shared box from Replacement. Cached rects refer to places in
 * atlas_, so the cache, the box and the atlas must be reset together, as SetRasterScale does.
 * Sizes in SGlyph are interface pixels, while the pictures in the atlas are raster pixels.
 */
#include "QRNCore/Font/FontResource.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/Log.h"

namespace qrncore {

namespace {

// Line metrics of a font that has no face at all (the default font when its
// file is missing from the system): every character is a replacement box.
constexpr float kFacelessSize = 20.0f;

}  // namespace

CFontResource::CFontResource(std::wstring name) : name_(std::move(name)) {}

void CFontResource::AddFace(std::unique_ptr<CFontFace> face) {
    if (!face || !face->IsLoaded()) return;
    // Must precede BakeRanges, which renders with this face at once: Bake divides picture sizes by
    // rasterScale_, so the two scales have to agree.
    face->SetRasterScale(rasterScale_);
    faces_.push_back(std::move(face));
    // Characters that fell back to the box may be in the new face.
    std::erase_if(glyphs_, [](const auto& entry) { return entry.second.face < 0; });
    BakeRanges(*faces_.back());
}

void CFontResource::BakeRanges(const CFontFace& face) {
    std::vector<SCodeRange> ranges = face.Metrics().ranges;
    if (ranges.empty()) ranges = DefaultCodeRanges();
    for (const SCodeRange& range : ranges) {
        for (char32_t c = range.first; c <= range.last && c <= 0x10FFFF; ++c) {
            // Glyph searches the faces from the front, so a character that an earlier face also
            // has is still drawn by that one. The test keeps characters this face lacks from being
            // cached as boxes.
            if (face.GlyphIndex(c) != 0) Glyph(c);
            if (c == range.last) break;  // a range ending at the largest value must not wrap
        }
    }
}

bool CFontResource::HasCharacter(char32_t codePoint) const {
    return std::any_of(faces_.begin(), faces_.end(),
                       [&](const auto& face) { return face->GlyphIndex(codePoint) != 0; });
}

// The reference survives the adding of other glyphs, as unordered_map does not move its elements,
// but not SetRasterScale, nor AddFace if it is a box.
const SGlyph& CFontResource::Glyph(char32_t codePoint) {
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) return found->second;
    for (size_t i = 0; i < faces_.size(); ++i) {
        const unsigned index = faces_[i]->GlyphIndex(codePoint);
        if (index != 0) return glyphs_.emplace(codePoint, Bake(static_cast<int>(i), index)).first->second;
    }
    return glyphs_.emplace(codePoint, Replacement()).first->second;
}

SGlyph CFontResource::Bake(int faceNumber, unsigned glyphIndex) {
    SGlyph glyph;
    glyph.face = faceNumber;
    glyph.index = glyphIndex;
    SGlyphBitmap bitmap;
    if (!faces_[faceNumber]->Render(glyphIndex, bitmap)) {
        // FreeType could not draw it: keep the box's look and advance.
        glyph = Replacement();
        return glyph;
    }
    glyph.advance = bitmap.advance;
    if (bitmap.width > 0 && bitmap.height > 0) {
        // When Insert fails, the glyph is cached with zero size but its real advance, so it is
        // invisible yet the text keeps its width. It is not tried again until SetRasterScale
        // empties the cache.
        if (atlas_.Insert(bitmap.width, bitmap.height, bitmap.rgba.data(), glyph.rect)) {
            glyph.left = bitmap.left;
            glyph.top = bitmap.top;
            glyph.width = static_cast<float>(bitmap.width) / rasterScale_;
            glyph.height = static_cast<float>(bitmap.height) / rasterScale_;
        } else if (!atlasFullLogged_) {
            atlasFullLogged_ = true;
            QRN_LOG_WARNING(L"Font %s: glyph atlas is full; further characters are not drawn.", name_.c_str());
        }
    }
    return glyph;
}

float CFontResource::EmSize() const { return faces_.empty() ? kFacelessSize : faces_.front()->Metrics().size; }

const SGlyph& CFontResource::Replacement() {
    if (replacementBaked_) return replacement_;
    replacementBaked_ = true;
    // A hollow box sitting on the baseline, about the size of a capital.
    const float em = EmSize();
    const int width = std::max(3, static_cast<int>(std::lround(em * 0.5f * rasterScale_)));
    const int height = std::max(4, static_cast<int>(std::lround(em * 0.7f * rasterScale_)));
    // At em 20 and scale 2 the box is 20 by 28 raster pixels with a border of 3 (2.5 rounded up).
    // The minimums of 3, 4 and 1 keep the middle hollow even at tiny sizes.
    const int border = std::max(1, static_cast<int>(std::lround(em * rasterScale_ / 16.0f)));
    const uint32_t color = faces_.empty() ? 0xFFFFFFFFu : faces_.front()->Effect().fillTop;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x >= border && x < width - border && y >= border && y < height - border) continue;
            uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // The color is packed with alpha in the high byte: 0xFF204060 is written as 20 40 60
            // FF.
            pixel[0] = static_cast<uint8_t>(color >> 16);
            pixel[1] = static_cast<uint8_t>(color >> 8);
            pixel[2] = static_cast<uint8_t>(color);
            pixel[3] = static_cast<uint8_t>(color >> 24);
        }
    }
    // A fresh SGlyph has face -1, the mark by which AddFace drops cached boxes and Kerning skips
    // them.
    replacement_ = SGlyph{};
    replacement_.advance = em * 0.7f;
    if (atlas_.Insert(width, height, rgba.data(), replacement_.rect)) {
        replacement_.left = em * 0.1f;
        replacement_.top = -static_cast<float>(height) / rasterScale_;
        replacement_.width = static_cast<float>(width) / rasterScale_;
        replacement_.height = static_cast<float>(height) / rasterScale_;
    }
    return replacement_;
}

float CFontResource::Kerning(const SGlyph& left, const SGlyph& right) const {
    // Glyph indices count within one face, so a pair from two faces has no kerning to look up.
    if (left.face < 0 || left.face != right.face) return 0.0f;
    return faces_[left.face]->Kerning(left.index, right.index);
}

// With no face, the size of 20 splits into 16 above the baseline and 4 below, with a line height
// of 24.
float CFontResource::Ascent() const { return faces_.empty() ? kFacelessSize * 0.8f : faces_.front()->Ascent(); }

float CFontResource::Descent() const { return faces_.empty() ? kFacelessSize * 0.2f : faces_.front()->Descent(); }

float CFontResource::LineHeight() const {
    return faces_.empty() ? kFacelessSize * 1.2f : faces_.front()->LineHeight();
}

float CFontResource::Spacing() const { return faces_.empty() ? 0.0f : faces_.front()->Metrics().spacing; }

bool CFontResource::DefaultShadow(STextShadow& shadow) const {
    if (faces_.empty() || !faces_.front()->Effect().hasShadow) return false;
    shadow = faces_.front()->Effect().shadow;
    return true;
}

void CFontResource::SetRasterScale(float scale) {
    rasterScale_ = std::clamp(scale, 0.25f, 8.0f);
    glyphs_.clear();
    replacementBaked_ = false;
    atlasFullLogged_ = false;
    atlas_.Clear();
    for (auto& face : faces_) face->SetRasterScale(rasterScale_);
    for (auto& face : faces_) BakeRanges(*face);
}

}  // namespace qrncore
