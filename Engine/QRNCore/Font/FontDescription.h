// What a font is made of besides its TrueType file: the metrics description
// (pixel size, characters to bake, spacing and line adjustments) and the
// optional effect description (outline, gradient fill, default shadow). The
// XML readers of both live in the game library (it links the XML layer); the
// font code here only sees the parsed records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrncore {

// An inclusive range of code points.
struct SCodeRange {
    char32_t first = 0;
    char32_t last = 0;
};

// The named ranges metrics files may list ("Latin", "Latin1", "LatinExtA",
// "Cyrillic", "Punctuation"); false for an unknown name.
bool NamedCodeRange(std::wstring_view name, SCodeRange& range);
// Every named range: what a font bakes when its metrics list none.
std::vector<SCodeRange> DefaultCodeRanges();

struct SFontMetrics {
    std::wstring name;          // plain fonts only: the name callers look it up by
    float size = 20.0f;         // pixel size (em height) in interface pixels
    float spacing = 0.0f;       // extra pixels between neighbouring characters
    float lineSpacing = 0.0f;   // extra pixels added to the face's line height
    float baselineShift = 0.0f; // moves this face's glyphs down (sub-font alignment)
    bool kerning = true;        // apply the face's kerning pairs
    std::vector<SCodeRange> ranges;  // baked up front; empty: DefaultCodeRanges
};

// Text shadow: drawn first, offset from the text, in its own colour.
struct STextShadow {
    float offsetX = 0.0f;  // interface pixels, +x right
    float offsetY = 0.0f;  // interface pixels, +y down
    uint32_t color = 0;    // 0xAARRGGBB; alpha 0 draws no shadow
};

struct SFontEffect {
    float outlineWidth = 0.0f;        // pixels around each glyph; 0 none
    uint32_t outlineColor = 0xFF000000;
    uint32_t fillTop = 0xFFFFFFFF;    // fill colour at the top of the line...
    uint32_t fillBottom = 0xFFFFFFFF; // ...and at its bottom (a gradient when they differ)
    bool hasShadow = false;           // the font's default shadow
    STextShadow shadow;
};

// The smallest and largest pixel sizes a metrics file may ask for.
inline constexpr float kMinFontSize = 4.0f;
inline constexpr float kMaxFontSize = 256.0f;

}  // namespace qrncore
