/*
 * Opens a font held in memory with FreeType and turns its glyphs into measurements and coloured
 * RGBA pictures. Load opens the face and applies the raster scale, which refreshes the line
 * metrics; Render then spreads its gradient over those metrics. Distances are divided by the
 * raster scale and so stay in interface pixels, while the pictures' width and height are in raster
 * pixels. SetRasterScale may come before Load, since the scale is kept.
 */
#include "QRNCore/Font/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

#include "QRNCore/Log.h"

namespace qrncore {

namespace {

struct SArgb {
    float a, r, g, b;
};

// Channels become 0..1: 0x80FF0000 gives a = 128/255, r = 1, g = b = 0.
SArgb Unpack(uint32_t argb) {
    return {static_cast<float>((argb >> 24) & 0xFF) / 255.0f, static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((argb >> 8) & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f};
}

SArgb Lerp(const SArgb& a, const SArgb& b, float t) {
    return {a.a + (b.a - a.a) * t, a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Clamped before rounding, so a sum slightly above 1 gives 255 instead of wrapping round to a
// small byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Coverage of a rendered bitmap at (column, row) of its own picture, 0..1.
float Coverage(const FT_Bitmap& bitmap, int column, int row) {
    // Outside its picture a bitmap covers nothing, which lets Render ask both bitmaps about every
    // pixel of their joint box.
    if (column < 0 || row < 0 || column >= static_cast<int>(bitmap.width) || row >= static_cast<int>(bitmap.rows))
        return 0.0f;
    const int pitch = std::abs(bitmap.pitch);
    // A negative pitch means the rows are stored bottom up: row 0 of 10 is then stored row 9.
    const int storedRow = bitmap.pitch >= 0 ? row : static_cast<int>(bitmap.rows) - 1 - row;
    const unsigned char* line = bitmap.buffer + static_cast<size_t>(storedRow) * pitch;
    // Eight pixels share a byte, the leftmost in the highest bit: column 10 is bit 0x20 of byte 1.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (line[column >> 3] & (0x80 >> (column & 7))) ? 1.0f : 0.0f;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const float levels = bitmap.num_grays > 1 ? static_cast<float>(bitmap.num_grays - 1) : 255.0f;
        return static_cast<float>(line[column]) / levels;
    }
    return 0.0f;
}

// Owns an FT_Glyph for the length of a render.
struct SGlyphHolder {
    FT_Glyph glyph = nullptr;
    // Frees whatever glyph the holder has at that moment, on each return path of Render; the
    // conversions to a bitmap replace the pointer in place.
    ~SGlyphHolder() {
        if (glyph) FT_Done_Glyph(glyph);
    }
};

}  // namespace

CFontFace::CFontFace() = default;

CFontFace::~CFontFace() { Release(); }

void CFontFace::Release() {
    // The face goes before the library that owns it, and both pointers are cleared so that a
    // repeated call does nothing.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
    face_ = nullptr;
    library_ = nullptr;
    kerning_.clear();
}

bool CFontFace::Load(std::string bytes, const SFontMetrics& metrics, const SFontEffect& effect,
                     const std::wstring& nameForLog) {
    // The old face must close before bytes_ is replaced: FreeType reads a memory face from the
    // caller's buffer and makes no copy, so bytes_ has to stay unchanged while face_ is open.
    Release();
    bytes_ = std::move(bytes);
    metrics_ = metrics;
    metrics_.size = std::clamp(metrics_.size, kMinFontSize, kMaxFontSize);
    effect_ = effect;
    // Limited by the size already clamped above: at size 20 the outline is at most 10 pixels wide.
    effect_.outlineWidth = std::clamp(effect_.outlineWidth, 0.0f, metrics_.size / 2.0f);
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        QRN_LOG_ERROR(L"Font library could not start for %s.", nameForLog.c_str());
        return false;
    }
    if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0) {
        face_ = nullptr;
        Release();
        QRN_LOG_ERROR(L"Not a font file: %s.", nameForLog.c_str());
        return false;
    }
    // Text is Unicode; a face without a Unicode map can still be used by
    // whatever map FreeType chose.
    FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    hasKerning_ = FT_HAS_KERNING(face_);
    // Gives the new face its pixel size and line metrics, with the scale chosen before or the
    // default.
    SetRasterScale(rasterScale_);
    return true;
}

void CFontFace::SetRasterScale(float scale) {
    rasterScale_ = std::clamp(scale, 0.25f, 8.0f);
    // Kept kernings were measured at the old scale; Load also comes through here.
    kerning_.clear();
    if (!face_) return;
    const float pixels = metrics_.size * rasterScale_;
    if (FT_IS_SCALABLE(face_)) {
        // FreeType takes 1/64 points, and at 72 dpi a point is a pixel: size 20 at scale 1.5 is 30
        // pixels, passed as 1920.
        FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64.0f)), 72, 72);
    } else if (face_->num_fixed_sizes > 0) {
        // A bitmap-only face: the strike nearest the wanted size.
        int best = 0;
        for (int i = 1; i < face_->num_fixed_sizes; ++i) {
            if (std::abs(face_->available_sizes[i].height - pixels) < std::abs(face_->available_sizes[best].height - pixels))
                best = i;
        }
        FT_Select_Size(face_, best);
    }
    UpdateLineMetrics();
}

void CFontFace::UpdateLineMetrics() {
    const float toInterface = 1.0f / (64.0f * rasterScale_);
    if (FT_IS_SCALABLE(face_)) {
        // Scaled from font units, because FreeType rounds the ready-made metrics of a scalable
        // face to whole pixels. The descender is negative below the baseline, so its sign is
        // turned to make descent_ a positive depth.
        const FT_Fixed yScale = face_->size->metrics.y_scale;
        ascent_ = static_cast<float>(FT_MulFix(face_->ascender, yScale)) * toInterface;
        descent_ = -static_cast<float>(FT_MulFix(face_->descender, yScale)) * toInterface;
        lineHeight_ = static_cast<float>(FT_MulFix(face_->height, yScale)) * toInterface;
    } else {
        ascent_ = static_cast<float>(face_->size->metrics.ascender) * toInterface;
        descent_ = -static_cast<float>(face_->size->metrics.descender) * toInterface;
        lineHeight_ = static_cast<float>(face_->size->metrics.height) * toInterface;
    }
    // Spacing is added after the minimum, so a negative one can still draw lines together: ascent
    // 15, descent 5, height 18 and spacing -2 give 18. The next line keeps at least one pixel.
    lineHeight_ = std::max(lineHeight_, ascent_ + descent_) + metrics_.lineSpacing;
    lineHeight_ = std::max(lineHeight_, 1.0f);
}

// Index 0 is the face's missing glyph, and also the answer without a face; Kerning gives 0 for it.
unsigned CFontFace::GlyphIndex(char32_t codePoint) const {
    return face_ ? FT_Get_Char_Index(face_, codePoint) : 0;
}

float CFontFace::Kerning(unsigned leftIndex, unsigned rightIndex) const {
    if (!face_ || !hasKerning_ || !metrics_.kerning || leftIndex == 0 || rightIndex == 0) return 0.0f;
    // The left glyph fills the high half, so the pairs (3, 5) and (5, 3) have separate entries. A
    // failed lookup is kept as 0 too and not tried again.
    const uint64_t pair = static_cast<uint64_t>(leftIndex) << 32 | rightIndex;
    if (const auto kept = kerning_.find(pair); kept != kerning_.end()) return kept->second;
    FT_Vector delta{};
    const float kerning = FT_Get_Kerning(face_, leftIndex, rightIndex, FT_KERNING_UNFITTED, &delta) != 0
                              ? 0.0f
                              : static_cast<float>(delta.x) / (64.0f * rasterScale_);
    kerning_.emplace(pair, kerning);
    return kerning;
}

// The result is reset first, so nothing of an earlier glyph remains. A glyph with an empty picture
// still succeeds and carries its advance.
bool CFontFace::Render(unsigned glyphIndex, SGlyphBitmap& out) const {
    out = SGlyphBitmap{};
    if (!face_) return false;
    // Light hinting snaps only vertically, so the unhinted advances used for
    // measuring match what is drawn at any raster scale.
    if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    // The linear advance is unhinted and in 1/65536 pixels: 983040 at scale 1.5 is 10 interface
    // pixels. Bitmap faces use the slot's advance, in 1/64 pixels.
    out.advance = FT_IS_SCALABLE(face_) ? static_cast<float>(slot->linearHoriAdvance) / (65536.0f * rasterScale_)
                                        : static_cast<float>(slot->advance.x) / (64.0f * rasterScale_);

    SGlyphHolder fill;
    if (FT_Get_Glyph(slot, &fill.glyph) != 0) return false;
    SGlyphHolder outline;
    // The stroke works on a copy, as the fill needs the plain shape. Bitmap glyphs have no contour
    // to stroke and go without an outline.
    if (effect_.outlineWidth > 0.0f && fill.glyph->format == FT_GLYPH_FORMAT_OUTLINE &&
        FT_Glyph_Copy(fill.glyph, &outline.glyph) == 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library_, &stroker) == 0) {
            // The radius is in 1/64 raster pixels: width 2 at scale 1.5 is 192.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(effect_.outlineWidth * rasterScale_ * 64.0f)),
                           FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            if (FT_Glyph_Stroke(&outline.glyph, stroker, 1) != 0) outline.glyph = nullptr;
            FT_Stroker_Done(stroker);
        }
        if (outline.glyph && FT_Glyph_To_Bitmap(&outline.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            // A failed conversion leaves the unconverted glyph in place; it is dropped, since the
            // code below reads any outline glyph as a bitmap, and the fill is drawn alone.
            FT_Done_Glyph(outline.glyph);
            outline.glyph = nullptr;
        }
    }
    if (FT_Glyph_To_Bitmap(&fill.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) return false;

    const auto* fillBitmap = reinterpret_cast<FT_BitmapGlyph>(fill.glyph);
    const auto* outlineBitmap = reinterpret_cast<FT_BitmapGlyph>(outline.glyph);
    // The picture spans both bitmaps; tops are measured upward from the baseline.
    int left = fillBitmap->left;
    int top = fillBitmap->top;
    int right = left + static_cast<int>(fillBitmap->bitmap.width);
    // Heights count upward here: top 12 with 15 rows puts the bottom at -3.
    int bottom = top - static_cast<int>(fillBitmap->bitmap.rows);
    if (outlineBitmap) {
        left = std::min(left, outlineBitmap->left);
        top = std::max(top, outlineBitmap->top);
        right = std::max(right, outlineBitmap->left + static_cast<int>(outlineBitmap->bitmap.width));
        bottom = std::min(bottom, outlineBitmap->top - static_cast<int>(outlineBitmap->bitmap.rows));
    }
    out.width = std::max(0, right - left);
    out.height = std::max(0, top - bottom);
    out.left = static_cast<float>(left) / rasterScale_;
    // Turned to y down from the baseline: top 18 at scale 1.5 with shift 1 gives -11.
    out.top = static_cast<float>(-top) / rasterScale_ + metrics_.baselineShift;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);

    const SArgb fillTop = Unpack(effect_.fillTop);
    const SArgb fillBottom = Unpack(effect_.fillBottom);
    const SArgb outlineColor = Unpack(effect_.outlineColor);
    const float lineTop = ascent_ * rasterScale_;
    // At least 1, so the gradient never divides by zero.
    const float lineSpan = std::max(1.0f, (ascent_ + descent_) * rasterScale_);
    for (int row = 0; row < out.height; ++row) {
        // Gradient across the line box, so every glyph shares it.
        const float above = static_cast<float>(top - row) - 0.5f;
        // With ascent 15, descent 5 and scale 1, a pixel centre 4.5 above the baseline is at (15 -
        // 4.5) / 20 = 0.525. Outline rows beyond the line box take the end colours.
        const SArgb fillColor = Lerp(fillTop, fillBottom, std::clamp((lineTop - above) / lineSpan, 0.0f, 1.0f));
        for (int column = 0; column < out.width; ++column) {
            const int x = left + column;
            const int y = top - row;
            const float f = Coverage(fillBitmap->bitmap, x - fillBitmap->left, fillBitmap->top - y) * fillColor.a;
            const float o = outlineBitmap
                                ? Coverage(outlineBitmap->bitmap, x - outlineBitmap->left, outlineBitmap->top - y) *
                                      outlineColor.a
                                : 0.0f;
            // The fill over the outline, straight alpha.
            const float alpha = f + o * (1.0f - f);
            uint8_t* pixel = &out.rgba[(static_cast<size_t>(row) * out.width + column) * 4];
            // The pixel stays transparent black from the assign above, and the divisions below are
            // spared a zero.
            if (alpha <= 0.0f) continue;
            const float under = o * (1.0f - f);
            // Dividing by alpha turns the weighted sum into straight alpha: white fill at 0.5 over
            // an opaque black outline gives alpha 1 and colour 0.5, stored as 128.
            pixel[0] = ToByte((fillColor.r * f + outlineColor.r * under) / alpha);
            pixel[1] = ToByte((fillColor.g * f + outlineColor.g * under) / alpha);
            pixel[2] = ToByte((fillColor.b * f + outlineColor.b * under) / alpha);
            pixel[3] = ToByte(alpha);
        }
    }
    return true;
}

}  // namespace qrncore
