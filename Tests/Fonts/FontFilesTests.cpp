// Our metrics and effect description files, and the font descriptor defaults.
#include "FontTestSupport.h"
#include "QRNGame/FontInitInfo.h"
#include "QRNCore/XmlUtil.h"

using namespace fonttest;

namespace {

// Feeds short XML texts and fixture files to the readers of metrics, effects and font descriptors,
// and checks the values that come out, including those filled in, clamped or refused with a
// warning. Parse returns the root of the caller's document, or null when the text is malformed;
// the element belongs to that document, which must live as long as the element is used. The
// default descriptor is global state: its test loads one, reads through it and finally resets it.
TiXmlElement* Parse(TiXmlDocument& doc, const std::string& xml) {
    return ParseXmlDocument(doc, xml, L"test") ? doc.RootElement() : nullptr;
}

}  // namespace

TEST(FontFiles, MetricsAttributesAndRanges) {
    struct Case {
        const char* xml;
        float size;
        std::vector<std::pair<char32_t, char32_t>> ranges;
        int warnings;
    };
    // A range with From alone covers one character. In the third row the size is raised to the
    // minimum and the unknown range name is dropped, which makes two warnings. In the fourth the
    // size is lowered to the maximum, one range is reversed and one lacks its From, which makes
    // three. None of this makes the parse fail.
    const std::vector<Case> cases = {
        {R"(<FontMetrics/>)", 20.0f, {}, 0},
        {R"(<FontMetrics Size="31"><RANGE name="cyrillic"/><Range From="0x2116"/></FontMetrics>)",
         31.0f, {{0x400, 0x4FF}, {0x2116, 0x2116}}, 0},
        {R"(<FontMetrics Size="2"><Range From="65" To="90"/><Range Name="Greek"/></FontMetrics>)",
         qrncore::kMinFontSize, {{65, 90}}, 2},
        {R"(<FontMetrics Size="900"><Range From="0x50" To="0x40"/><Range To="0x40"/></FontMetrics>)",
         qrncore::kMaxFontSize, {}, 3},
    };
    for (const Case& c : cases) {
        testsupport::LogCatcher log;
        TiXmlDocument doc;
        qrncore::SFontMetrics metrics;
        ASSERT_TRUE(qrngame::ParseFontMetrics(Parse(doc, c.xml), metrics, L"test")) << c.xml;
        EXPECT_EQ(metrics.size, c.size) << c.xml;
        // An assertion, because the loop below indexes both lists by the expected length.
        ASSERT_EQ(metrics.ranges.size(), c.ranges.size()) << c.xml;
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            EXPECT_EQ(metrics.ranges[i].first, c.ranges[i].first) << c.xml;
            EXPECT_EQ(metrics.ranges[i].last, c.ranges[i].second) << c.xml;
        }
        EXPECT_EQ(log.Count(qrncore::LogLevel::Warning), c.warnings) << c.xml;
    }

    TiXmlDocument doc;
    qrncore::SFontMetrics metrics;
    ASSERT_TRUE(qrngame::ParseFontMetrics(
        Parse(doc, R"(<FontMetrics Name="Títul" Spacing="1.5" LineSpacing="-2" BaselineShift="1" Kerning="0"/>)"),
        metrics, L"test"));
    EXPECT_EQ(metrics.name, L"Títul");
    EXPECT_EQ(metrics.spacing, 1.5f);
    EXPECT_EQ(metrics.lineSpacing, -2.0f);
    EXPECT_EQ(metrics.baselineShift, 1.0f);
    EXPECT_FALSE(metrics.kerning);
}

TEST(FontFiles, EffectElements) {
    TiXmlDocument doc;
    qrncore::SFontEffect effect;
    ASSERT_TRUE(qrngame::ParseFontEffect(
        Parse(doc, R"(<FontEffect><fill Color="0xFF112233"/><Shadow OffsetY="2"/><Outline Width="-1"/></FontEffect>)"),
        effect, L"test"));
    // A single Color fills both ends of the gradient. The shadow gives only OffsetY, so its other
    // offset is 0 and its colour half-transparent black, and the negative outline width ends up as
    // 0.
    EXPECT_EQ(effect.fillTop, 0xFF112233u);
    EXPECT_EQ(effect.fillBottom, 0xFF112233u);
    EXPECT_TRUE(effect.hasShadow);
    EXPECT_EQ(effect.shadow.offsetX, 0.0f);
    EXPECT_EQ(effect.shadow.offsetY, 2.0f);
    EXPECT_EQ(effect.shadow.color, 0x80000000u);
    EXPECT_EQ(effect.outlineWidth, 0.0f);

    ASSERT_TRUE(qrngame::ReadFontEffectFile(Fixture("Gradient_Effect.xml"), effect));
    EXPECT_EQ(effect.fillTop, 0xFFFF0000u);
    EXPECT_EQ(effect.fillBottom, 0xFF0000FFu);
    EXPECT_FALSE(qrngame::ReadFontEffectFile(Fixture("Main_Metrik.xml"), effect));  // wrong root
}

TEST(FontFiles, DescriptorsTakeMissingValuesFromTheDefault) {
    qrngame::SInitInfoFont info;
    // Without an element the values come from the default descriptor, which nothing has loaded at
    // this point, so the built-in ones appear.
    qrngame::ReadInitInfoFont(nullptr, info);
    EXPECT_EQ(info.RenderName, L"RS_FONTRENDER");
    EXPECT_EQ(info.MaxChar, 100u);
    EXPECT_EQ(info.Bold, 1u);
    EXPECT_EQ(info.ScaleX, 1.0f);

    TiXmlDocument defaults;
    qrngame::LoadDefaultInitFont(Parse(defaults, R"(<DefaultInit Name="Main" MaxChar="250" ScaleX="0.8" Width="9"/>)"));
    TiXmlDocument form;
    // The element's own attribute wins, then the loaded default, then the built-in value: ScaleX
    // is 1.25 rather than 0.8, MaxChar is 250, and RenderNameShadow keeps its built-in text.
    // Attribute names match in any case.
    qrngame::ReadInitInfoFont(Parse(form, R"(<FontText scalex="1.25" Height="30" RenderName="RS_TEXT"/>)"), info);
    EXPECT_EQ(info.Name, L"Main");
    EXPECT_EQ(info.MaxChar, 250u);
    EXPECT_EQ(info.ScaleX, 1.25f);
    EXPECT_EQ(info.RenderName, L"RS_TEXT");
    EXPECT_EQ(info.RenderNameShadow, L"RS_FONTRENDER");
    EXPECT_EQ(info.Width, 0);  // not taken from the default
    EXPECT_EQ(info.Height, 30);

    // Loading null restores the built-in values, so that later tests do not inherit this default.
    qrngame::LoadDefaultInitFont(nullptr);
    EXPECT_EQ(qrngame::GetDefInitFont().MaxChar, 100u);
    EXPECT_TRUE(qrngame::GetDefInitFont().Name.empty());
}
