// What the effects put on the screen (a real window, under Xvfb): black
// particles with alpha still show their texture under the added blend, and
// the fire's texture has its row 0 at the flame's bottom.
#include <gtest/gtest.h>

#include <vector>

#include "Common/GameRandom.h"
#include "Objects/Fire.h"
#include "Objects/PointsSystem.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "tinyxml.h"

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 384;

struct SRgb {
    int r, g, b;
};

class EffectPixels : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
        ASSERT_TRUE(core.GetFileSystem()->InsertPath(testsupport::Fixture("fixtures"), qrnfile::PATH_ALL_TYPES));
        ASSERT_TRUE(testsupport::OpenRealWindow(core, L"Effect pixels", kWidth, kHeight));
        ASSERT_GT(render().LoadSetingsFromXml(qrncore::WidePath(QRN_SOURCE_ROOT) + L"/Demo/BaseSetings.xml", 1), 0);
        // The scenes' ambient light, which lights the fire's material.
        render().SetRenderState(qrncore::D3DRS_AMBIENT, 0xFEFEFEFEu);
    }
    void TearDown() override { ForceGameRand(-1); }

    qrncore::CRenderSystem& render() { return *core.GetRender(); }

    // The frame with `object` drawn over black, interface space: world x
    // -512..512 across, z 384..-384 down; a pixel is two units.
    std::vector<uint32_t> Draw(qrngame::CBaseObject& object) {
        render().SetKeepLastFrame(true);
        EXPECT_EQ(render().Begin(), qrncore::QRN_OK);
        render().Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u);
        render().SetTransform(qrncore::D3DTS_VIEW, render().GetInterfaceView());
        render().SetTransform(qrncore::D3DTS_PROJECTION, render().GetInterfaceProjection());
        object.Render();
        EXPECT_EQ(render().End(), qrncore::QRN_OK);
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(render().ReadScreenshot(pixels, width, height));
        EXPECT_EQ(width, kWidth);
        return pixels;
    }
    // The pixel showing world point (x, z).
    static SRgb At(const std::vector<uint32_t>& pixels, float x, float z) {
        const int px = static_cast<int>((x + 512.0f) / 2.0f), py = static_cast<int>((384.0f - z) / 2.0f);
        const uint32_t p = pixels[static_cast<size_t>(py) * kWidth + static_cast<size_t>(px)];
        return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
    }

    testsupport::QuietLog quiet;
    qrngame::CGameCore core;
};

TEST_F(EffectPixels, BlackParticlesWithAlphaShowTheirTexture) {
    PointsSystem drops(&render());
    SPointsSystemDesc desc;
    desc.textureName = L"particle.png";  // white
    desc.capacity = 1;
    desc.lifetime = 0.0f;
    ASSERT_EQ(drops.Init(desc), 1);
    drops.Emit(0, 0, 0, 0, 0, 0, 0, 0);
    drops.Newest().size = 40;
    drops.Newest().colour = 0xC0000000u;  // black, alpha 0.75
    drops.Step(0.0f);
    const std::vector<uint32_t> pixels = Draw(drops);
    const SRgb inside = At(pixels, 0, 0);
    EXPECT_NEAR(inside.r, 191, 12);
    EXPECT_NEAR(inside.g, 191, 12);
    EXPECT_NEAR(inside.b, 191, 12);
    const SRgb outside = At(pixels, 100, 0);
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
}

TEST_F(EffectPixels, TheFireTexturesRowZeroIsAtTheFlamesBottom) {
    qrncore::ClearModelCache();
    CFire fire(&core);
    TiXmlDocument doc;
    doc.Parse("<Properties NameModel=\"Tall_fire\"/>");
    ASSERT_EQ(fire.Load(doc.RootElement(), testsupport::Fixture("fixtures/effects.qrnm").c_str(), 0), 0);
    ForceGameRand(1);  // the ignition strip (row 2) catches whole; no cell is worked
    fire.Update(0.1f, nullptr);
    const std::vector<uint32_t> pixels = Draw(fire);
    // The flame stands from z -150 to 170; row 2 of 16 is 40 to 60 above its bottom.
    const SRgb lit = At(pixels, 0, -100);
    EXPECT_GT(lit.r, 200);
    EXPECT_GT(lit.g, 150);
    EXPECT_LT(lit.b, 60);
    for (float z : {-140.0f, 0.0f, 150.0f}) {
        const SRgb dark = At(pixels, 0, z);
        EXPECT_EQ(dark.r + dark.g + dark.b, 0) << "z " << z;
    }
    qrncore::ClearModelCache();
}

}  // namespace
