// Measuring, laying out and wrapping text.
#include "FontTestSupport.h"
#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/Utf.h"

using namespace fonttest;
using qrncore::CFontResource;
using qrncore::ETextAlign;
using qrncore::ETextVAlign;
using qrncore::GetTextLenght;
using qrncore::LayoutText;
using qrncore::MeasureText;
using qrncore::STextStyle;

// Checks that measuring, layout, drawing and wrapping follow the same rules for advances, scale
// and spacing. Expected values are mostly computed from the font itself, from a measured width,
// the line height or a glyph, so they hold without fixed pixel numbers. Layout turns text into
// quads that refer to the font's atlas, and drawing passes such quads to one global drawer, which
// a test must remove again after installing it.
TEST_F(FontTest, MeasuresWidthWithScaleAndSpacing) {
    CFontResource& font = Main();
    const float hello = GetTextLenght(font, L"Hello");
    EXPECT_GT(hello, 30.0f);
    EXPECT_GT(GetTextLenght(font, L"Hello there"), hello);
    EXPECT_NEAR(GetTextLenght(font, L"Hello", 2.0f), 2.0f * hello, 1e-3f);
    EXPECT_NEAR(GetTextLenght(font, L"Hello", 1.0f, 3.0f), hello + 4 * 3.0f, 1e-3f);  // four gaps
    EXPECT_NEAR(GetTextLenght(font, L"Hello", 2.0f, 3.0f), 2.0f * (hello + 12.0f), 1e-3f);
    EXPECT_EQ(GetTextLenght(font, L""), 0.0f);
    // Invisible characters take no room and make no gap; a tab is four spaces.
    EXPECT_NEAR(GetTextLenght(font, L"Hel\u00ADlo\r", 1.0f, 3.0f), hello + 12.0f, 1e-3f);
    EXPECT_NEAR(GetTextLenght(font, L"\t"), GetTextLenght(font, L"    "), 1e-3f);
    // Non-ASCII is measured from its own glyphs, not boxes.
    EXPECT_GT(GetTextLenght(font, L"Café"), GetTextLenght(font, L"Caf"));
    EXPECT_GT(GetTextLenght(font, L"Привет"), 40.0f);
    EXPECT_GT(GetTextLenght(font, L"a\u3042b"), GetTextLenght(font, L"ab"));
}

TEST_F(FontTest, KerningAppliesUnlessTheMetricsTurnItOff) {
    CFontResource& font = Main();
    // A and V lean into each other, so kerning has to pull the pair together by more than half a
    // pixel.
    EXPECT_LT(GetTextLenght(font, L"AV"), GetTextLenght(font, L"A") + GetTextLenght(font, L"V") - 0.5f);
    qrncore::SFontMetrics metrics;
    metrics.kerning = false;
    std::string bytes;
    ASSERT_TRUE(qrncore::ReadFontFile(kSans, bytes));
    // The bytes are moved into the call and must not be used afterwards.
    ASSERT_EQ(manager.AddFontFromMemory(L"NoKerning", std::move(bytes), metrics, {}, kSans), qrncore::kFontOk);
    CFontResource& plain = *manager.FindFont(L"NoKerning");
    EXPECT_NEAR(GetTextLenght(plain, L"AV"), GetTextLenght(plain, L"A") + GetTextLenght(plain, L"V"), 1e-3f);
}

TEST_F(FontTest, MultiLineTextIsAsWideAsItsWidestLine) {
    CFontResource& font = Main();
    STextStyle style;
    const float line = font.LineHeight();
    // The carriage return adds neither width nor a line of its own, so the text has three lines.
    qrncore::STextSize size = MeasureText(font, L"ab\nlonger line\r\nc", style);
    EXPECT_EQ(size.lineCount, 3);
    EXPECT_NEAR(size.width, GetTextLenght(font, L"longer line"), 1e-3f);
    EXPECT_NEAR(size.height, 3 * line, 1e-3f);
    style.lineSpacing = 4.0f;
    style.scaleY = 2.0f;
    // Two lines have one gap between them, and scaleY stretches the gap too: 2 * (2 * line + 4).
    // TextLineHeight is the step from one line to the next and therefore includes the gap every
    // time.
    EXPECT_NEAR(MeasureText(font, L"ab\ncd", style).height, 2.0f * (2 * line + 4.0f), 1e-3f);
    EXPECT_NEAR(qrncore::TextLineHeight(font, style), 2.0f * (line + 4.0f), 1e-3f);
    // A line break at the end opens one more, empty line, whereas a text without characters has no
    // height at all.
    EXPECT_EQ(MeasureText(font, L"a\n", style).lineCount, 2);
    EXPECT_EQ(MeasureText(font, L"", style).height, 0.0f);
}

TEST_F(FontTest, LayoutPlacesTheBlockByItsAlignment) {
    CFontResource& font = Main();
    const float width = GetTextLenght(font, L"Wide text");
    const float height = font.LineHeight() * 2;
    struct Case {
        ETextAlign align;
        ETextVAlign valign;
        float left, top;
    };
    // The point (100, 50) is an anchor: the block begins there, is centred on it or ends at it,
    // depending on the alignment.
    const Case cases[] = {
        {ETextAlign::Left, ETextVAlign::Top, 100.0f, 50.0f},
        {ETextAlign::Center, ETextVAlign::Center, 100.0f - width / 2, 50.0f - height / 2},
        {ETextAlign::Right, ETextVAlign::Bottom, 100.0f - width, 50.0f - height},
    };
    for (const Case& c : cases) {
        STextStyle style;
        style.align = c.align;
        style.valign = c.valign;
        const qrncore::STextLayout layout = LayoutText(font, L"Wide text\nab", 100.0f, 50.0f, style);
        EXPECT_NEAR(layout.left, c.left, 1e-3f);
        EXPECT_NEAR(layout.top, c.top, 1e-3f);
        EXPECT_EQ(layout.lineCount, 2);
        // Eight letters in the first line and two in the second, so quad 8 below is the a of the
        // second line. The assertion protects that index.
        ASSERT_EQ(layout.quads.size(), 10u);  // no quad for the space
        for (const qrncore::STextQuad& quad : layout.quads) {
            // Glyph shapes may reach slightly past their advance, hence the small allowance around
            // the block.
            EXPECT_GE(quad.x0, layout.left - 1.0f);
            EXPECT_LE(quad.x1, layout.left + layout.width + 1.0f);
            EXPECT_GE(quad.y0, layout.top - 0.5f);
            EXPECT_LE(quad.y1, layout.top + layout.height + 0.5f);
        }
        // The short second line follows the alignment too.
        const float secondLeft = layout.quads[8].x0 - font.Glyph(U'a').left;
        const float secondWidth = GetTextLenght(font, L"ab");
        // The part of a line's width that lies left of the anchor: none, half or all of it. Each
        // line is placed by its own width and not by that of the block.
        const float share = c.align == ETextAlign::Left ? 0.0f : c.align == ETextAlign::Center ? 0.5f : 1.0f;
        EXPECT_NEAR(secondLeft, 100.0f - share * secondWidth, 0.5f);  // snapped to whole pixels
    }
}

TEST_F(FontTest, QuadsMapGlyphsToTheAtlas) {
    CFontResource& font = Main();
    STextStyle style;
    style.scaleX = 2.0f;
    style.scaleY = 1.5f;
    style.color = 0xFFD2D26E;
    const qrncore::STextLayout layout = LayoutText(font, L"Жé\u3042", 10.0f, 20.0f, style);
    ASSERT_EQ(layout.quads.size(), 3u);
    EXPECT_EQ(layout.atlas, &font.Atlas());
    // Texture coordinates are fractions of the atlas size, so quads fit only the state of the
    // atlas they were made from; the revision identifies it.
    EXPECT_EQ(layout.atlasRevision, font.Atlas().Revision());
    const qrncore::SGlyph& zhe = font.Glyph(U'Ж');
    const qrncore::STextQuad& quad = layout.quads[0];
    EXPECT_NEAR(quad.x0, 10.0f + zhe.left * 2.0f, 1e-3f);
    // The y passed in is the top of the line. The baseline lies one ascent below it, and the
    // glyph's top is counted from there, all stretched by scaleY.
    EXPECT_NEAR(quad.y0, 20.0f + (font.Ascent() + zhe.top) * 1.5f, 1e-3f);
    EXPECT_NEAR(quad.x1 - quad.x0, zhe.width * 2.0f, 1e-3f);
    EXPECT_NEAR(quad.u0 * font.Atlas().Width(), static_cast<float>(zhe.rect.x), 1e-2f);
    EXPECT_NEAR(quad.v1 * font.Atlas().Height(), static_cast<float>(zhe.rect.y + zhe.rect.height), 1e-2f);
    for (const qrncore::STextQuad& q : layout.quads) {
        EXPECT_EQ(q.color, 0xFFD2D26Eu);
        EXPECT_TRUE(q.u0 >= 0.0f && q.u0 < q.u1 && q.u1 <= 1.0f);
        EXPECT_TRUE(q.v0 >= 0.0f && q.v0 < q.v1 && q.v1 <= 1.0f);
    }
}

TEST_F(FontTest, ShadowQuadsComeFirst) {
    // Called only to add the font, since the cases look it up by name and the result is
    // dereferenced.
    Main();
    ASSERT_EQ(manager.AddResourceFontEffect(L"Shadowed", kSans, Fixture("Gradient_Effect.xml"),
                                            Fixture("Main_Metrik.xml")),
              qrncore::kFontOk);
    struct Case {
        const char* what;
        const wchar_t* font;
        std::optional<qrncore::STextShadow> shadow;
        bool useFontShadow;
        size_t quads;
        float dx, dy;
        uint32_t shadowColor;
    };
    // Two letters give two quads, or four with a shadow. Shadow alpha is multiplied by that of the
    // text: 0xFF with 0x80 gives 0x80 in the first row. A fully transparent shadow in the style
    // still replaces the font's own and then draws nothing, which leaves two quads.
    const Case cases[] = {
        {"explicit shadow", L"Main", qrncore::STextShadow{-2.0f, 4.0f, 0xFF102030}, true, 4, -2.0f, 4.0f, 0x80102030},
        {"no shadow", L"Main", std::nullopt, true, 2, 0, 0, 0},
        {"the font's shadow", L"Shadowed", std::nullopt, true, 4, 3.0f, 2.0f, 0x40000000},
        {"font shadow switched off", L"Shadowed", std::nullopt, false, 2, 0, 0, 0},
        {"transparent shadow wins", L"Shadowed", qrncore::STextShadow{1.0f, 1.0f, 0x00000000}, true, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        STextStyle style;
        style.color = 0x80FFFFFF;  // half transparent: the shadow's alpha halves too
        style.shadow = c.shadow;
        style.useFontShadow = c.useFontShadow;
        const qrncore::STextLayout layout = LayoutText(*manager.FindFont(c.font), L"Hi", 0.0f, 0.0f, style);
        ASSERT_EQ(layout.quads.size(), c.quads) << c.what;
        // Two quads mean that there is no shadow to compare.
        if (c.quads != 4) continue;
        // All shadow quads precede the text, so that no shadow covers a letter; quad i is the
        // shadow of quad i + 2.
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(layout.quads[i].color, c.shadowColor) << c.what;
            EXPECT_EQ(layout.quads[i + 2].color, 0x80FFFFFFu) << c.what;
            EXPECT_NEAR(layout.quads[i].x0 - layout.quads[i + 2].x0, c.dx, 1e-3f) << c.what;
            EXPECT_NEAR(layout.quads[i].y1 - layout.quads[i + 2].y1, c.dy, 1e-3f) << c.what;
            // The shadow reuses the letter's place in the atlas and differs only in position and
            // colour.
            EXPECT_EQ(layout.quads[i].u0, layout.quads[i + 2].u0) << c.what;
        }
    }
}

TEST_F(FontTest, DrawingHandsTheQuadsToTheInstalledDrawer) {
    CFontResource& font = Main();
    size_t drawn = 0;
    const qrncore::CFontAtlas* atlas = nullptr;
    // The drawer keeps references to local variables, so it has to be removed before the test
    // ends.
    qrncore::SetTextQuadDrawer([&](const qrncore::CFontAtlas& a, const std::vector<qrncore::STextQuad>& quads) {
        atlas = &a;
        drawn += quads.size();
    });
    qrncore::DrawTextAt(font, L"ab c", 0.0f, 0.0f, {});
    qrncore::DrawTextAt(font, L"   ", 0.0f, 0.0f, {});  // nothing to draw: no call
    qrncore::SetTextQuadDrawer(nullptr);
    // Without a drawer the call does nothing, so the count below stays at the three letters of the
    // first call.
    qrncore::DrawTextAt(font, L"ignored", 0.0f, 0.0f, {});
    EXPECT_EQ(drawn, 3u);
    EXPECT_EQ(atlas, &font.Atlas());
}

TEST_F(FontTest, WrapsToAWidth) {
    // A monospaced face makes widths a count of characters.
    ASSERT_EQ(manager.AddResourceFont(L"Mono", kMono, Fixture("Main_Metrik.xml")), qrncore::kFontOk);
    CFontResource& font = *manager.FindFont(L"Mono");
    const float cell = GetTextLenght(font, L"x");
    // The cases count in cells, which makes sense only if four letters are exactly four cells
    // wide.
    ASSERT_NEAR(GetTextLenght(font, L"xxxx"), 4 * cell, 1e-3f);
    struct Case {
        const wchar_t* text;
        float characters;  // width in cells; 0 no wrapping
        std::vector<std::wstring> lines;
    };
    // A break swallows the spaces around it, while spaces at the start of the text stay. A word
    // longer than the line is cut: ten letters at width 4 give 4, 4 and 2. Even half a cell takes
    // one character per line, so wrapping always moves on. An empty text gives no lines, but an
    // empty line within a text is kept.
    const std::vector<Case> cases = {
        {L"one two three", 8, {L"one two", L"three"}},
        {L"one two three", 13, {L"one two three"}},
        {L"one   two", 5, {L"one", L"two"}},
        {L"abcdefghij", 4, {L"abcd", L"efgh", L"ij"}},
        {L"ab abcdefghij", 4, {L"ab", L"abcd", L"efgh", L"ij"}},
        {L"  indent word", 8, {L"  indent", L"word"}},
        {L"line one\nline two", 4, {L"line", L"one", L"line", L"two"}},
        {L"a\r\n\nb", 10, {L"a", L"", L"b"}},
        {L"tiny", 0.5f, {L"t", L"i", L"n", L"y"}},
        {L"words stay whole", 0, {L"words stay whole"}},
        {L"Привет мир", 6, {L"Привет", L"мир"}},
        {L"", 10, {}},
    };
    for (const Case& c : cases) {
        // A hundredth is added so that rounding cannot push out a line that fits exactly. The
        // comparison counts as 0 or 1, so a width of 0 stays 0 and still means no wrapping.
        EXPECT_EQ(qrncore::WrapText(font, c.text, c.characters * cell + 0.01f * (c.characters > 0), {}), c.lines)
            << qrncore::WideToUtf8(c.text);
    }
    // Wrapping follows the style's scale and spacing.
    STextStyle wide;
    wide.scaleX = 2.0f;
    // Doubled, the text needs 14 cells and has 7, so it breaks at the space.
    EXPECT_EQ(qrncore::WrapText(font, L"one two", 7 * cell, wide).size(), 2u);
    STextStyle spaced;
    spaced.spacing = cell;
    // Four letters and three gaps of one cell make 7 cells, which fit into 7.5. With 6.5 only
    // three letters and two gaps fit, 5 cells, and the d moves down.
    EXPECT_EQ(qrncore::WrapText(font, L"abcd", 7.5f * cell, spaced),
              (std::vector<std::wstring>{L"abcd"}));
    EXPECT_EQ(qrncore::WrapText(font, L"abcd", 6.5f * cell, spaced),
              (std::vector<std::wstring>{L"abc", L"d"}));
}
