// Measuring and laying out text in one font: widths for centring and
// clipping, line heights, word wrapping to a width, and the textured quads
// that draw a text (shadow first) in the 1024 x 768 interface space, x to
// the right and y down, with uvs in the font's atlas and 0xAARRGGBB colours.
//
// Widths are pen advances plus kerning plus spacing between neighbouring
// characters, all multiplied by the horizontal scale. "\n" starts a new line
// ("\r" is ignored), a tab is four spaces wide, invisible format characters
// (soft hyphen, zero-width space and the like) take no room.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QRNCore/Font/FontResource.h"

namespace qrncore {

enum class ETextAlign { Left, Center, Right };
enum class ETextVAlign { Top, Center, Bottom };

struct STextStyle {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float spacing = 0.0f;       // extra pixels between characters, added to the font's own
    float lineSpacing = 0.0f;   // extra pixels between lines
    uint32_t color = 0xFFFFFFFF;
    ETextAlign align = ETextAlign::Left;     // the position is the left end, middle or right end
    ETextVAlign valign = ETextVAlign::Top;   // the position is the block's top, middle or bottom
    // The shadow drawn under the text; when unset, the font effect's shadow
    // (if any) unless useFontShadow is off. Its alpha is multiplied by the
    // text colour's alpha, so a fading text fades its shadow too.
    std::optional<STextShadow> shadow;
    bool useFontShadow = true;
};

struct STextQuad {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // top-left and bottom-right corners
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // atlas coordinates, 0..1, v down
    uint32_t color = 0xFFFFFFFF;                       // multiplies the atlas texel
};

struct STextLayout {
    const CFontAtlas* atlas = nullptr;
    uint64_t atlasRevision = 0;       // the uvs hold while the atlas keeps this revision
    std::vector<STextQuad> quads;     // shadow quads first, then the text
    size_t shadowQuads = 0;           // how many of the quads are the shadow's
    uint32_t shadowColor = 0;         // the shadow's own colour, before the text's alpha
    float left = 0.0f, top = 0.0f;    // the text block
    float width = 0.0f, height = 0.0f;
    int lineCount = 0;
};

struct STextSize {
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // lines x line height plus line spacing between them
    int lineCount = 0;    // an empty text has none; "a\n" has two
};

// How many texts were measured, wrapped or laid out since the program
// started: a caller that keeps a layout does not add to it by drawing again.
uint64_t TextLayoutCount();

// A shadow colour under a text of colour `text`: the shadow's alpha
// multiplied by the text's.
uint32_t ShadowColor(uint32_t shadow, uint32_t text);

// Width of the widest line at a scale and an extra spacing per gap.
float GetTextLenght(CFontResource& font, std::wstring_view text, float scale = 1.0f, float spacing = 0.0f);
STextSize MeasureText(CFontResource& font, std::wstring_view text, const STextStyle& style);
// One line's height at the style's vertical scale (includes line spacing).
float TextLineHeight(const CFontResource& font, const STextStyle& style);

// Quads for the text placed at (x, y) by the style's alignment.
STextLayout LayoutText(CFontResource& font, std::wstring_view text, float x, float y, const STextStyle& style);

// Splits a text into lines no wider than maxWidth: at "\n", then between
// words (the spaces at a break are dropped, leading spaces of a paragraph
// kept); a word wider than maxWidth alone is broken between characters.
// maxWidth <= 0 splits at "\n" only.
std::vector<std::wstring> WrapText(CFontResource& font, std::wstring_view text, float maxWidth,
                                   const STextStyle& style);

}  // namespace qrncore
