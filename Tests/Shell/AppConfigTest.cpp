/*
 * Loads XML fixtures into fresh CConfigApp objects and checks what Load leaves in them: lists,
 * logo times, fonts and, after a failure, the defaults. Load also reaches outside the object,
 * because it fills the process-wide default text look that labels take up in their own Load. The
 * debug switch comes from an environment variable, which the last test unsets before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "QRNCore/XmlUtil.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/TextInitInfo.h"
#include "Shell/AppConfig.h"
#include "Support/Fixtures.h"

namespace {

std::wstring Fixture(const char* name) { return testsupport::Fixture(std::string("fixtures/") + name); }

TEST(AppConfig, ReadsEveryListWhateverTheCaseOfNames) {
    CConfigApp config;
    ASSERT_TRUE(config.Load(Fixture("config.xml")));
    EXPECT_EQ(config.SaveDir, L"Amber Harbor");
    // The extra parentheses keep the macro from splitting the braced list at its comma; the
    // one-element lists need none.
    EXPECT_EQ(config.PathTextures, (std::vector<std::wstring>{L"Data\\Textures", L"Data\\Textures2"}));
    EXPECT_EQ(config.PathModels, std::vector<std::wstring>{L"Data\\Models"});
    EXPECT_EQ(config.PathAnimations, std::vector<std::wstring>{L"Data\\Anim"});
    EXPECT_EQ(config.DataFiles, (std::vector<std::wstring>{L"base.pak", L"loc.pak"}));
    // Only the first render-settings file counts.
    EXPECT_EQ(config.RenderSetingFiles, std::vector<std::wstring>{L"first.xml"});
    EXPECT_EQ(config.TextFiles, std::vector<std::wstring>{L"DataLoc\\Text\\texts.xml"});
    EXPECT_EQ(config.TextRoots, std::vector<std::wstring>{L"Menu"});
    EXPECT_EQ(config.IsGuideOn(), 1);
    // Holds only while AMBERHARBOR_DEBUG is not set to 1 around the run, since the same file then
    // gives 1, as the last test shows.
    EXPECT_EQ(config.IsDebug(), 0);
    EXPECT_FLOAT_EQ(config.LogoTimePlus, 0.25f);
    EXPECT_FLOAT_EQ(config.LogoTimeVisible, 3.0f);
    EXPECT_FLOAT_EQ(config.LogoTimeMinus, 0.75f);
    EXPECT_EQ(config.LogoSkip, 1);
}

TEST(AppConfig, TheTextDefaultInitGivesControlsTheirTextLook) {
    CConfigApp config;
    ASSERT_TRUE(config.Load(Fixture("config_text_default.xml")));
    EXPECT_EQ(qrngame::GetDefInitText().font, L"Menu");

    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    TiXmlDocument doc;
    // Plain sets no text attribute and must take font, colour and scale from the default; Own
    // names its font and colour, which win over it.
    doc.Parse(R"(<Form><Label Name="Plain"/><Label Name="Own" Font="Other" ColorText="0xFFFFFFFF"/></Form>)");
    qrngame::CGUILabel plain(&core), own(&core);
    ASSERT_GE(plain.Load(doc.RootElement()->FirstChildElement(), 3), 0);
    ASSERT_GE(own.Load(doc.RootElement()->FirstChildElement()->NextSiblingElement(), 3), 0);
    // Both labels have loaded by now, so the checks below also show that they keep their look
    // after this call on the shared default.
    qrngame::LoadDefaultInitText(nullptr);

    EXPECT_EQ(plain.GetTextLook().font, L"Menu");
    EXPECT_EQ(plain.GetTextLook().color, 0xFF102030u);
    EXPECT_FLOAT_EQ(plain.GetTextLook().scale, 1.5f);
    EXPECT_EQ(plain.GetTextLook().align, qrncore::ETextAlign::Left) << "the alignment stays the label's own";
    EXPECT_EQ(own.GetTextLook().font, L"Other");
    EXPECT_EQ(own.GetTextLook().color, 0xFFFFFFFFu);
}

TEST(AppConfig, FontsFollowTheSubFontRules) {
    CConfigApp config;
    ASSERT_TRUE(config.Load(Fixture("config.xml")));
    // Fatal on a mismatch, because the indexes 0 to 2 below would otherwise read past the end.
    ASSERT_EQ(config.Fonts.size(), 3u);

    const SFontInfo& named = config.Fonts[0];
    EXPECT_EQ(named.FontName, L"Main");
    ASSERT_EQ(named.SubFonts.size(), 2u);  // the one without FileFont is skipped
    EXPECT_EQ(named.SubFonts[1].FileFont, L"b.ttf");
    EXPECT_EQ(named.SubFonts[1].FileEffect, L"glow.xml");  // kept from the sub-font before

    // A named font without a usable sub-font falls back to its own files.
    const SFontInfo& fallback = config.Fonts[1];
    EXPECT_TRUE(fallback.FontName.empty());
    EXPECT_EQ(fallback.FileFont, L"own.ttf");
    EXPECT_EQ(fallback.FileEffect, L"own_fx.xml");
    EXPECT_EQ(fallback.FileMetrik, L"own.xml");

    // A font without a metrics file is never kept.
    EXPECT_EQ(config.Fonts[2].FileFont, L"plain.ttf");
}

TEST(AppConfig, MissingOrBrokenFileKeepsTheDefaults) {
    for (const char* name : {"does-not-exist.xml", "broken.xml", "wrong-root.xml"}) {
        CConfigApp config;
        // Load must reset the object even when it returns false: this 7 comes out as 0 and the
        // stale folder as empty.
        config.LogoSkip = 7;
        config.SaveDir = L"stale";
        EXPECT_FALSE(config.Load(Fixture(name))) << name;
        EXPECT_TRUE(config.SaveDir.empty()) << name;
        EXPECT_EQ(config.LogoSkip, 0) << name;
        EXPECT_FLOAT_EQ(config.LogoTimePlus, 0.5f);
        EXPECT_FLOAT_EQ(config.LogoTimeVisible, 2.0f);
        EXPECT_FLOAT_EQ(config.LogoTimeMinus, 0.5f);
        EXPECT_TRUE(config.Fonts.empty());
    }
}

}  // namespace

// One object loads the same file twice with only the variable changed between, so the step from 0
// to 1 comes from the environment.
TEST(AppConfig, OnlyTheEnvironmentSwitchesTheDeveloperAidsOn) {
    CConfigApp config;
    ::unsetenv("AMBERHARBOR_DEBUG");
    ASSERT_TRUE(config.Load(testsupport::Fixture("fixtures/config.xml")));
    EXPECT_EQ(config.IsDebug(), 0);
    ::setenv("AMBERHARBOR_DEBUG", "1", 1);
    ASSERT_TRUE(config.Load(testsupport::Fixture("fixtures/config.xml")));
    EXPECT_EQ(config.IsDebug(), 1);
    ::unsetenv("AMBERHARBOR_DEBUG");
}
