// Faces, atlases and the font registry.
#include <algorithm>
#include <map>

#include "FontTestSupport.h"
#include "QRNCore/DiskFile.h"

using namespace fonttest;
using qrncore::CFontResource;
using qrncore::SGlyph;

namespace {

// The pixel (RGBA) of the atlas at (x, y).
const uint8_t* Texel(const qrncore::CFontAtlas& atlas, int x, int y) {
    // Rows lie one after another with four bytes to a pixel: in an atlas 256 wide, (2, 1) starts
    // at byte (256 + 2) * 4 = 1032. There is no range check, so x and y must lie inside the atlas.
    // The pointer leads into the atlas's own pixels and should be read before anything more is
    // inserted.
    return &atlas.Pixels()[(static_cast<size_t>(y) * atlas.Width() + x) * 4];
}

}  // namespace

TEST_F(FontTest, BakesTheDefaultRangesWithSaneMetrics) {
    CFontResource& font = Main();
    ASSERT_EQ(font.FaceCount(), 1u);
    const qrncore::CFontAtlas& atlas = font.Atlas();
    EXPECT_EQ(atlas.Pixels().size(), static_cast<size_t>(atlas.Width()) * atlas.Height() * 4);
    EXPECT_TRUE(std::any_of(atlas.Pixels().begin(), atlas.Pixels().end(), [](uint8_t b) { return b != 0; }));

    // Baked when the font was added: the atlas does not change on first use.
    const uint64_t revision = atlas.Revision();
    // The letters come from different blocks: ASCII, Latin-1, Latin Extended, Cyrillic and
    // punctuation. A face of 0 or more means that a real face supplied the glyph; the replacement
    // box has -1.
    for (wchar_t c : std::wstring(L"AgéŽЖя—")) {
        const SGlyph& glyph = font.Glyph(c);
        EXPECT_GE(glyph.face, 0) << static_cast<int>(c);
        EXPECT_GT(glyph.rect.width, 0);
        EXPECT_GT(glyph.rect.height, 0);
    }
    EXPECT_EQ(atlas.Revision(), revision);

    // Glyph positions count downwards from the baseline, so a top of -14.6 with a height of 14.6
    // puts the foot of the H on the baseline at 0.
    const SGlyph& capital = font.Glyph(U'H');
    EXPECT_GT(capital.advance, 8.0f);
    EXPECT_LT(capital.advance, 20.0f);
    EXPECT_NEAR(capital.top, -14.6f, 1.5f);  // cap height of DejaVu Sans at 20 px, above the baseline
    EXPECT_NEAR(capital.height, 14.6f, 1.5f);
    const SGlyph& descender = font.Glyph(U'g');
    EXPECT_GT(descender.top + descender.height, 2.0f);  // reaches below the baseline
    // A space has nothing to draw but still moves the pen, so code that uses the rectangle has to
    // cope with a width of 0.
    EXPECT_TRUE(font.Glyph(U' ').rect.width == 0 && font.Glyph(U' ').advance > 0.0f);

    EXPECT_GT(font.Ascent(), 14.0f);
    EXPECT_GT(font.Descent(), 3.0f);
    // The line may be taller than ascent and descent together, because a face can ask for a gap
    // between lines.
    EXPECT_GE(font.LineHeight(), font.Ascent() + font.Descent());
    EXPECT_LT(font.LineHeight(), 30.0f);
}

TEST_F(FontTest, MissingCharacterIsAReplacementBox) {
    CFontResource& font = Main();
    // The first is a Japanese letter that the face lacks. The second is a lone surrogate, which is
    // no character at all and cannot be written as a character literal, hence the cast.
    for (char32_t c : {U'\u3042', static_cast<char32_t>(0xD800)}) {
        const SGlyph& glyph = font.Glyph(c);
        EXPECT_EQ(glyph.face, -1);
        EXPECT_GT(glyph.advance, 0.0f);
        // With two columns or fewer the middle pixel would be part of the border, and the check
        // for a hollow box would mean nothing.
        ASSERT_GT(glyph.rect.width, 2);
        // Hollow: border drawn, middle empty.
        const qrncore::CFontAtlas& atlas = font.Atlas();
        EXPECT_GT(Texel(atlas, glyph.rect.x, glyph.rect.y)[3], 0);
        EXPECT_EQ(Texel(atlas, glyph.rect.x + glyph.rect.width / 2, glyph.rect.y + glyph.rect.height / 2)[3], 0);
    }
}

TEST_F(FontTest, GradientAndOutlineAreBakedIntoTheAtlas) {
    ASSERT_EQ(manager.AddResourceFontEffect(L"Gradient", kSans, Fixture("Gradient_Effect.xml"),
                                            Fixture("Main_Metrik.xml")),
              qrncore::kFontOk);
    ASSERT_EQ(manager.AddResourceFontEffect(L"Outline", kSans, Fixture("Outline_Effect.xml"),
                                            Fixture("Main_Metrik.xml")),
              qrncore::kFontOk);
    CFontResource& gradient = *manager.FindFont(L"Gradient");
    const SGlyph& bar = gradient.Glyph(U'I');
    const int middle = bar.rect.x + bar.rect.width / 2;
    // Both samples stay one row inside the rectangle, away from softened edges: with a height of
    // 15 they are rows 1 and 13 of 0 to 14.
    const uint8_t* top = Texel(gradient.Atlas(), middle, bar.rect.y + 1);
    const uint8_t* bottom = Texel(gradient.Atlas(), middle, bar.rect.y + bar.rect.height - 2);
    EXPECT_GT(top[0], top[2]);        // red over blue near the top
    EXPECT_GT(bottom[2], bottom[0]);  // blue over red near the bottom

    CFontResource& outline = *manager.FindFont(L"Outline");
    const SGlyph& plain = Main().Glyph(U'I');
    const SGlyph& outlined = outline.Glyph(U'I');
    // The outline widens the bitmap on both sides, yet the advance stays that of the plain font,
    // so outlined text measures the same.
    EXPECT_GE(outlined.rect.width, plain.rect.width + 3);
    EXPECT_EQ(outlined.advance, plain.advance);
    const uint8_t* edge = Texel(outline.Atlas(), outlined.rect.x + 1, outlined.rect.y + outlined.rect.height / 2);
    EXPECT_GT(edge[1], 200);  // green outline
    EXPECT_LT(edge[0], 60);
    const uint8_t* inside =
        Texel(outline.Atlas(), outlined.rect.x + outlined.rect.width / 2, outlined.rect.y + outlined.rect.height / 2);
    EXPECT_EQ(inside[0], 255);  // white fill over it
    EXPECT_EQ(inside[3], 255);
}

TEST_F(FontTest, RasterScaleSharpensWithoutChangingMeasures) {
    CFontResource& font = Main();
    const float width = qrncore::GetTextLenght(font, L"Hello, world");
    // Copied as a number, because the glyph's rectangle is different once the raster scale
    // changes.
    const int pixels = font.Glyph(U'H').rect.height;
    manager.SetRasterScale(2.0f);
    EXPECT_NEAR(qrncore::GetTextLenght(font, L"Hello, world"), width, 0.5f);
    // The rectangle counts atlas pixels and doubles with the raster scale, while the glyph's
    // height is in layout units and stays. A rectangle 15 high becomes about 30 and the height
    // remains about 15.
    EXPECT_NEAR(font.Glyph(U'H').rect.height, 2 * pixels, 2);
    EXPECT_NEAR(font.Glyph(U'H').height, static_cast<float>(pixels), 1.0f);
}

TEST_F(FontTest, AtlasGrowsKeepingWhatItHolds) {
    qrncore::CFontAtlas atlas;
    // The first tile gets a byte of its own, so that it can be told from the filler after the
    // atlas has grown.
    std::vector<uint8_t> marked(10 * 10 * 4, 0xAB);
    qrncore::SAtlasRect first;
    ASSERT_TRUE(atlas.Insert(10, 10, marked.data(), first));
    std::vector<uint8_t> filler(60 * 60 * 4, 0x11);
    // Each insertion overwrites this rectangle, so after the loop it names the last tile. The loop
    // runs until the atlas covers 1024 * 1024 pixels, and the assertion leaves the test if an
    // insertion fails, so it cannot spin.
    qrncore::SAtlasRect rect;
    while (atlas.Width() * atlas.Height() < 1024 * 1024) ASSERT_TRUE(atlas.Insert(60, 60, filler.data(), rect));
    // The rectangle handed out before the growth is used unchanged: growing must keep both the
    // pixels and their coordinates. The first and the last pixel of the 10 by 10 tile are read.
    EXPECT_EQ(Texel(atlas, first.x, first.y)[0], 0xAB);
    EXPECT_EQ(Texel(atlas, first.x + 9, first.y + 9)[3], 0xAB);
    EXPECT_EQ(Texel(atlas, first.x + 10, first.y)[3], 0);  // padding stays clear
    EXPECT_EQ(Texel(atlas, rect.x + 59, rect.y + 59)[0], 0x11);
    // The width is one over the limit, so the refusal does not depend on how much room is left.
    EXPECT_FALSE(atlas.Insert(qrncore::CFontAtlas::kMaxSize + 1, 1, filler.data(), rect));
}

TEST_F(FontTest, FontsAreFoundByNameWithoutRegardToCase) {
    CFontResource& font = Main();
    // The addresses are compared, so the other spelling has to lead to the same font and not to an
    // equal one.
    EXPECT_EQ(manager.FindFont(L"MAIN"), &font);
    EXPECT_EQ(manager.FindFont(L"Other"), nullptr);
    // Plain fonts: the metrics' Name, else the font file's name.
    EXPECT_EQ(manager.AddResourceFont(kSans, Fixture("Small_Metrik.xml")), qrncore::kFontOk);
    EXPECT_EQ(manager.AddResourceFontEffect(kMono, Fixture("Outline_Effect.xml"), Fixture("Main_Metrik.xml")),
              qrncore::kFontOk);
    EXPECT_NE(manager.FindFont(L"smalllatin"), nullptr);
    EXPECT_NE(manager.FindFont(L"DejaVuSansMono"), nullptr);
    // Main, the font named by its metrics and the one named by its file.
    EXPECT_EQ(manager.FontCount(), 3u);
}

TEST_F(FontTest, SubFontsSupplyWhatTheFirstFaceLacks) {
    ASSERT_EQ(manager.AddResourceFont(L"Mixed", kMath, Fixture("Main_Metrik.xml")), qrncore::kFontOk);
    CFontResource& font = *manager.FindFont(L"Mixed");
    EXPECT_EQ(font.Glyph(U'Ж').face, -1);
    // Adding under a name already taken, here in another case, appends a face to that font instead
    // of making a second one. The reference obtained above stays usable.
    ASSERT_EQ(manager.AddResourceFont(L"mixed", kSans, Fixture("Main_Metrik.xml")), qrncore::kFontOk);
    EXPECT_EQ(font.FaceCount(), 2u);
    // Faces are tried in the order they were added, so a letter that both have still comes from
    // face 0.
    EXPECT_EQ(font.Glyph(U'a').face, 0);
    EXPECT_EQ(font.Glyph(U'Ж').face, 1);  // no longer the box
    EXPECT_EQ(manager.FontCount(), 1u);
}

TEST_F(FontTest, FailuresAreLoggedAndNegative) {
    struct Case {
        const char* what;
        std::wstring name, font, effect, metrics;
        long expected;
    };
    // Each row spoils one input and keeps the others good, so the expected code can only come from
    // that input. An empty effect selects the call without an effect.
    const std::vector<Case> cases = {
        {"missing font file", L"A", L"/nonexistent/Font.ttf", L"", Fixture("Main_Metrik.xml"), qrncore::kFontNoFile},
        {"missing metrics", L"A", kSans, L"", Fixture("None.xml"), qrncore::kFontBadMetrics},
        {"metrics of the wrong kind", L"A", kSans, L"", Fixture("Outline_Effect.xml"), qrncore::kFontBadMetrics},
        {"malformed effect", L"A", kSans, Fixture("Broken.xml"), Fixture("Main_Metrik.xml"), qrncore::kFontBadEffect},
        {"not a font", L"A", Fixture("Main_Metrik.xml"), L"", Fixture("Main_Metrik.xml"), qrncore::kFontBadFile},
        {"no name", L"", kSans, L"", Fixture("Main_Metrik.xml"), qrncore::kFontNoName},
    };
    for (const Case& c : cases) {
        // A catcher for each case keeps the errors of one from counting for the next.
        testsupport::LogCatcher log;
        const long result = c.effect.empty() ? manager.AddResourceFont(c.name, c.font, c.metrics)
                                             : manager.AddResourceFontEffect(c.name, c.font, c.effect, c.metrics);
        EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_GT(log.Count(qrncore::LogLevel::Error), 0) << c.what;
    }
    // A failed call must not leave a half-made font under its name.
    EXPECT_EQ(manager.FontCount(), 0u);

    // The default font still measures and lays out; one warning per unknown name.
    testsupport::LogCatcher log;
    CFontResource& fallback = manager.FindFontOrDefault(L"A");
    // The same unknown name in another case must not bring a second warning.
    manager.FindFontOrDefault(L"a");
    EXPECT_EQ(&fallback, &manager.DefaultFont());
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning), 1);
    EXPECT_GT(qrncore::GetTextLenght(fallback, L"Hello"), 20.0f);
    EXPECT_EQ(qrncore::LayoutText(fallback, L"Hello", 0, 0, {}).quads.size(), 5u);
}

TEST_F(FontTest, WithoutDescriptionReadersNothingIsAdded) {
    // The readers are global; SetUp installs them again for the next test of the fixture.
    qrncore::SetFontDescriptionReaders(nullptr, nullptr);
    testsupport::LogCatcher log;
    EXPECT_EQ(manager.AddResourceFont(L"A", kSans, Fixture("Main_Metrik.xml")), qrncore::kFontNoReaders);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error), 1);
}

TEST_F(FontTest, FontFilesAreReadThroughTheReaderHook) {
    std::string sans;
    // Read before the hook is set, so that the hook can serve real font bytes under a path that
    // the disk does not have.
    ASSERT_TRUE(qrncore::ReadDiskFile(kSans, sans));
    std::vector<std::wstring> asked;
    // The one resource reader serves the metrics files too: those come
    // from the disk, and only the font files are counted.
    qrncore::SetResourceReader([&](const std::wstring& path, std::string& bytes) {
        if (!path.ends_with(L".ttf")) return qrncore::ReadDiskFile(path, bytes);
        asked.push_back(path);
        if (path != L"Data\\Fonts\\Main.ttf") return false;
        bytes = sans;
        return true;
    });
    EXPECT_EQ(manager.AddResourceFont(L"Packed", L"Data\\Fonts\\Main.ttf", Fixture("Main_Metrik.xml")),
              qrncore::kFontOk);
    // This file does exist on the disk, but the hook refuses it. The failure shows that a refusal
    // is final and the disk is not tried behind the hook's back.
    EXPECT_EQ(manager.AddResourceFont(L"Disk", kSans, Fixture("Main_Metrik.xml")), qrncore::kFontNoFile);
    EXPECT_EQ(asked.size(), 2u);
    // The hook refers to local variables of this test and must be gone before they are.
    qrncore::SetResourceReader(nullptr);
}
