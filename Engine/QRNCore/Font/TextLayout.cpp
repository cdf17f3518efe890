/*
 * Turns text in one font into sizes, wrapped lines or textured quads. Measuring, wrapping and
 * layout all cut the text with SplitLines and walk each line with WalkLine, so a measured width
 * matches the pen positions that are drawn. LayoutText walks its lines twice, first for widths and
 * then for quads, and turns atlas pixels into uvs only after both walks. Those three entry points
 * also raise one plain counter, which has no lock.
 */
#include "QRNCore/Font/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace qrncore {

namespace {

// Text is laid out on the main thread only, like the rest of drawing.
uint64_t g_layouts = 0;

// Invisible characters take neither room nor a gap, a tab moves the pen without a glyph being
// emitted, and a visible one does both.
enum class ECharKind { Invisible, Tab, Visible };

constexpr int kTabSpaces = 4;

// The tab is tested first because 0x09 also lies in the control range below 0x20. That range is
// what drops "\r". A space (0x20) counts as Visible, so it has an advance and takes part in
// kerning.
ECharKind Classify(wchar_t c) {
    if (c == L'\t') return ECharKind::Tab;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return ECharKind::Invisible;
    if (c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF)
        return ECharKind::Invisible;
    return ECharKind::Visible;
}

// The returned views point into the caller's text, which must outlive them. Empty text gives no
// lines, but "a\n" gives "a" and an empty line, because the last search starts at the end and
// still pushes its empty tail.
std::vector<std::wstring_view> SplitLines(std::wstring_view text) {
    std::vector<std::wstring_view> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(L'\n', start);
        lines.push_back(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
        if (end == std::wstring_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Walks one line, calling emit(glyph, pen x) for each visible glyph; returns
// the line's width, unscaled.
template <class Emit>
float WalkLine(CFontResource& font, std::wstring_view line, float spacing, Emit&& emit) {
    float pen = 0.0f;
    const SGlyph* previous = nullptr;
    bool first = true;
    for (wchar_t c : line) {
        const ECharKind kind = Classify(c);
        if (kind == ECharKind::Invisible) continue;
        // Spacing goes before each counted character except the first, so n characters have n - 1
        // gaps. Invisible ones were skipped above: "A", soft hyphen, "B" has one gap, and B still
        // kerns against A.
        if (!first) pen += spacing;
        first = false;
        if (kind == ECharKind::Tab) {
            pen += kTabSpaces * font.Glyph(U' ').advance;
            // Nothing kerns across a tab.
            previous = nullptr;
            continue;
        }
        const SGlyph& glyph = font.Glyph(static_cast<char32_t>(c));
        if (previous) pen += font.Kerning(*previous, glyph);
        emit(glyph, pen);
        pen += glyph.advance;
        // The pointer is used after the next Glyph call, so the font must keep the glyphs it has
        // returned in place.
        previous = &glyph;
    }
    return pen;
}

// Runs the same walk as drawing with an emit that does nothing. It still asks the font for each
// glyph, which LayoutText relies on to have the atlas complete before it builds uvs.
float LineWidth(CFontResource& font, std::wstring_view line, float spacing) {
    return WalkLine(font, line, spacing, [](const SGlyph&, float) {});
}

float SpacingOf(const CFontResource& font, const STextStyle& style) { return font.Spacing() + style.spacing; }

// Rounds to the nearest raster pixel and returns to interface units: 10.3 at a raster scale of 2
// becomes 20.6, then 21, then 10.5.
float SnapToRaster(float value, float rasterScale) { return std::round(value * rasterScale) / rasterScale; }

// Line spacing counts only between lines: 3 lines of height 20 with spacing 4 give 3 * 20 + 2 * 4
// = 68 before scaling. Without the early return, zero lines would count as minus one gap.
float BlockHeight(const CFontResource& font, const STextStyle& style, int lines) {
    if (lines <= 0) return 0.0f;
    return (static_cast<float>(lines) * font.LineHeight() + static_cast<float>(lines - 1) * style.lineSpacing) *
           style.scaleY;
}

}  // namespace

uint64_t TextLayoutCount() { return g_layouts; }

uint32_t ShadowColor(uint32_t shadow, uint32_t text) {
    // Adding 127 rounds the division to the nearest step, and an opaque side leaves the other
    // unchanged. Two alphas of 128 give (16384 + 127) / 255 = 64.
    const uint32_t alpha = ((shadow >> 24) * (text >> 24) + 127) / 255;
    return (alpha << 24) | (shadow & 0x00FFFFFF);
}

// The distance from one baseline to the next. It includes one line spacing, so multiplying it by
// the line count gives more than BlockHeight when the spacing is positive.
float TextLineHeight(const CFontResource& font, const STextStyle& style) {
    return (font.LineHeight() + style.lineSpacing) * style.scaleY;
}

STextSize MeasureText(CFontResource& font, std::wstring_view text, const STextStyle& style) {
    ++g_layouts;
    STextSize size;
    const float spacing = SpacingOf(font, style);
    for (std::wstring_view line : SplitLines(text)) {
        size.width = std::max(size.width, LineWidth(font, line, spacing) * style.scaleX);
        ++size.lineCount;
    }
    size.height = BlockHeight(font, style, size.lineCount);
    return size;
}

// The extra spacing is scaled along with the glyphs, since the style's scale applies to the whole
// line width.
float GetTextLenght(CFontResource& font, std::wstring_view text, float scale, float spacing) {
    STextStyle style;
    style.scaleX = scale;
    style.scaleY = scale;
    style.spacing = spacing;
    return MeasureText(font, text, style).width;
}

STextLayout LayoutText(CFontResource& font, std::wstring_view text, float x, float y, const STextStyle& style) {
    ++g_layouts;
    STextLayout layout;
    const std::vector<std::wstring_view> lines = SplitLines(text);
    const float spacing = SpacingOf(font, style);
    // Kept per line because each line is aligned by its own width, not by the block's.
    std::vector<float> widths;
    for (std::wstring_view line : lines) {
        widths.push_back(LineWidth(font, line, spacing) * style.scaleX);
        layout.width = std::max(layout.width, widths.back());
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.height = BlockHeight(font, style, layout.lineCount);
    layout.top = y;
    // With y = 100 and a height of 40, Center puts the top at 80 and Bottom at 60.
    if (style.valign == ETextVAlign::Center) layout.top = y - layout.height / 2.0f;
    if (style.valign == ETextVAlign::Bottom) layout.top = y - layout.height;
    layout.left = x;
    if (style.align == ETextAlign::Center) layout.left = x - layout.width / 2.0f;
    if (style.align == ETextAlign::Right) layout.left = x - layout.width;

    // Text quads with atlas pixel coordinates; every glyph is baked by now,
    // so the atlas size used below is final.
    std::vector<STextQuad> textQuads;
    const float step = TextLineHeight(font, style);
    for (size_t i = 0; i < lines.size(); ++i) {
        float lineLeft = x;
        if (style.align == ETextAlign::Center) lineLeft = x - widths[i] / 2.0f;
        if (style.align == ETextAlign::Right) lineLeft = x - widths[i];
        const float baseline = layout.top + static_cast<float>(i) * step + font.Ascent() * style.scaleY;
        WalkLine(font, lines[i], spacing, [&](const SGlyph& glyph, float pen) {
            // A glyph with no picture gets no quad; WalkLine still advances the pen past it.
            if (glyph.rect.width <= 0 || glyph.rect.height <= 0) return;
            STextQuad quad;
            quad.x0 = lineLeft + (pen + glyph.left) * style.scaleX;
            quad.y0 = baseline + glyph.top * style.scaleY;
            // At their own size glyphs land on whole raster pixels, so the
            // baked pictures are not smeared across two.
            if (style.scaleX == 1.0f) quad.x0 = SnapToRaster(quad.x0, font.RasterScale());
            if (style.scaleY == 1.0f) quad.y0 = SnapToRaster(quad.y0, font.RasterScale());
            // The far corner is measured from the snapped near one, so snapping moves the quad
            // without changing its size.
            quad.x1 = quad.x0 + glyph.width * style.scaleX;
            quad.y1 = quad.y0 + glyph.height * style.scaleY;
            quad.u0 = static_cast<float>(glyph.rect.x);
            quad.v0 = static_cast<float>(glyph.rect.y);
            quad.u1 = static_cast<float>(glyph.rect.x + glyph.rect.width);
            quad.v1 = static_cast<float>(glyph.rect.y + glyph.rect.height);
            quad.color = style.color;
            textQuads.push_back(quad);
        });
    }
    const CFontAtlas& atlas = font.Atlas();
    const float toU = 1.0f / static_cast<float>(atlas.Width());
    const float toV = 1.0f / static_cast<float>(atlas.Height());
    for (STextQuad& quad : textQuads) {
        quad.u0 *= toU;
        quad.u1 *= toU;
        quad.v0 *= toV;
        quad.v1 *= toV;
    }
    layout.atlas = &atlas;
    // Read after the last glyph lookup, so atlas changes caused by this layout are already counted
    // in it.
    layout.atlasRevision = atlas.Revision();

    STextShadow shadow;
    bool hasShadow = false;
    // A shadow set in the style wins even when useFontShadow is off; that flag only governs the
    // font's own shadow.
    if (style.shadow) {
        shadow = *style.shadow;
        hasShadow = true;
    } else if (style.useFontShadow) {
        hasShadow = font.DefaultShadow(shadow);
    }
    const uint32_t shadowColor = ShadowColor(shadow.color, style.color);
    // A shadow that would be fully transparent, as under text of alpha 0, adds no quads and leaves
    // shadowQuads at 0.
    if (hasShadow && (shadowColor >> 24) != 0) {
        layout.shadowQuads = textQuads.size();
        layout.shadowColor = shadow.color;
        layout.quads.reserve(textQuads.size() * 2);
        // Each quad is copied, so the text's own quads stay unshifted. The offsets are not
        // multiplied by the style's scale.
        for (STextQuad quad : textQuads) {
            quad.x0 += shadow.offsetX;
            quad.x1 += shadow.offsetX;
            quad.y0 += shadow.offsetY;
            quad.y1 += shadow.offsetY;
            quad.color = shadowColor;
            layout.quads.push_back(quad);
        }
    }
    layout.quads.insert(layout.quads.end(), textQuads.begin(), textQuads.end());
    return layout;
}

// Fills lines greedily, one paragraph at a time. Each paragraph yields at least one line, so blank
// lines survive, while empty text yields none.
std::vector<std::wstring> WrapText(CFontResource& font, std::wstring_view text, float maxWidth,
                                   const STextStyle& style) {
    ++g_layouts;
    std::vector<std::wstring> result;
    const float spacing = SpacingOf(font, style);
    // Measures the whole candidate line each time, so kerning and spacing across the joins are
    // included.
    auto fits = [&](std::wstring_view line) { return LineWidth(font, line, spacing) * style.scaleX <= maxWidth; };
    for (std::wstring_view paragraph : SplitLines(text)) {
        std::wstring clean;
        for (wchar_t c : paragraph) {
            if (c != L'\r') clean += c;
        }
        // An empty paragraph has width 0 and leaves here as an empty line when maxWidth is
        // positive.
        if (maxWidth <= 0.0f || fits(clean)) {
            result.push_back(std::move(clean));
            continue;
        }
        std::wstring line;
        bool paragraphStart = true;
        size_t at = 0;
        while (at < clean.size()) {
            const size_t wordStart = clean.find_first_not_of(L' ', at);
            if (wordStart == std::wstring::npos) break;  // trailing spaces
            size_t wordEnd = clean.find(L' ', wordStart);
            if (wordEnd == std::wstring::npos) wordEnd = clean.size();
            // Both views point into clean, which must not change while the words are being taken
            // from it.
            const std::wstring_view spaces(clean.data() + at, wordStart - at);
            const std::wstring_view word(clean.data() + wordStart, wordEnd - wordStart);
            at = wordEnd;
            std::wstring candidate;
            if (paragraphStart) {
                candidate.assign(spaces);  // an indent stays with the first word
                candidate += word;
            } else if (line.empty()) {
                candidate.assign(word);
            } else {
                candidate = line;
                candidate += spaces;
                candidate += word;
            }
            paragraphStart = false;
            if (fits(candidate)) {
                line = std::move(candidate);
                continue;
            }
            // The finished line goes out and the word starts the next one without the spaces
            // before it. With no line yet, the candidate is the paragraph's first word with its
            // indent.
            if (!line.empty()) {
                result.push_back(std::move(line));
                line.assign(word);
            } else {
                line = std::move(candidate);
            }
            // A word too wide alone: break it between characters, at least
            // one character a line so the loop always moves on.
            while (!fits(line)) {
                // With characters 10 wide, no spacing and maxWidth 30, "abcdefg" gives "abc" and
                // "def", and "g" stays in line for the next word to join.
                size_t keep = 1;
                while (keep < line.size() && fits(std::wstring_view(line).substr(0, keep + 1))) ++keep;
                // Reached when a single character is wider than maxWidth; it is kept as it is,
                // since it cannot be split.
                if (keep >= line.size()) break;
                result.push_back(line.substr(0, keep));
                line.erase(0, keep);
            }
        }
        // paragraphStart is still true when the paragraph held only spaces; it then becomes one
        // empty line.
        if (!line.empty() || paragraphStart) result.push_back(std::move(line));
    }
    return result;
}

}  // namespace qrncore
