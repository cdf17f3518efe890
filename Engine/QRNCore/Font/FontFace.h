// One TrueType (or other FreeType-readable) face at one pixel size, with its
// metrics and effect descriptions: answers which characters it has, renders
// a glyph into an RGBA picture (outline and gradient of the effect baked in)
// and gives kerning and line metrics. Sizes are in interface pixels; glyphs
// are rasterised at size x raster scale so text stays sharp when the
// interface is stretched to a larger screen.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "QRNCore/Font/FontDescription.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace qrncore {

// A rendered glyph: its picture in raster pixels and its placement in
// interface pixels relative to the pen on the baseline (y down).
struct SGlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    float left = 0.0f;          // from the pen to the picture's left edge
    float top = 0.0f;           // from the baseline down to the picture's top (negative above)
    float advance = 0.0f;       // pen move after the glyph
};

class CFontFace {
public:
    CFontFace();
    ~CFontFace();
    CFontFace(const CFontFace&) = delete;
    CFontFace& operator=(const CFontFace&) = delete;

    // Takes the file's bytes (kept alive for FreeType). False, logged with
    // `nameForLog`, when FreeType cannot read them.
    bool Load(std::string bytes, const SFontMetrics& metrics, const SFontEffect& effect,
              const std::wstring& nameForLog);
    bool IsLoaded() const { return face_ != nullptr; }

    // Rasterises at metrics size x scale (1 = one interface pixel a pixel).
    void SetRasterScale(float scale);
    float RasterScale() const { return rasterScale_; }

    const SFontMetrics& Metrics() const { return metrics_; }
    const SFontEffect& Effect() const { return effect_; }

    // The face's glyph index of a character; 0 when it has none.
    unsigned GlyphIndex(char32_t codePoint) const;
    bool Render(unsigned glyphIndex, SGlyphBitmap& out) const;
    // Pen adjustment between two glyphs of this face, in interface pixels.
    // Each pair is asked of FreeType once per raster scale and kept.
    float Kerning(unsigned leftIndex, unsigned rightIndex) const;

    // Line metrics in interface pixels (ascent above the baseline and
    // descent below it both positive; line height includes lineSpacing).
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineHeight() const { return lineHeight_; }

private:
    void Release();
    void UpdateLineMetrics();

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    std::string bytes_;
    SFontMetrics metrics_;
    SFontEffect effect_;
    float rasterScale_ = 1.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    bool hasKerning_ = false;
    // Kerning by (left index << 32 | right index), at the current scale.
    mutable std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace qrncore
