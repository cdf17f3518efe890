// CLuchiPil: the beam and its dust layers in the draw record (layer matrix,
// coordinates generated from the camera-space position), the layers'
// scrolling, the alpha drift, and a fixed beam that keeps its material.
#include <gtest/gtest.h>

#include "Common/GameRandom.h"
#include "EffectCoreFolder.h"
#include "Objects/LuchiPil.h"

namespace keyframetest {
namespace {

// A 1 x 1 uncompressed 32-bit TGA.
std::string OnePixelTga() {
    // The header is 18 bytes, zero except for the image type, the low bytes of width and height,
    // the bits per pixel and the number of alpha bits.
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = 1;
    tga[14] = 1;
    tga[16] = 32;
    tga[17] = 8;
    return tga + std::string("\x80\x80\x80\xff", 4);
}

class LuchiPil : public EffectCoreFolder {
protected:
    void SetUp() override {
        // The file system sees the folder as it was when first opened, so the texture is written
        // before the base class sets up.
        Write("Data/Textures/dust.tga", OnePixelTga());
        EffectCoreFolder::SetUp();
    }
    void TearDown() override { ForceGameRand(-1); }
    static float MaterialAlpha(const qrncore::SDrawRecord& draw) { return draw.materialAlpha; }
};

TEST_F(LuchiPil, DrawsTheBeamThenEachDustLayerOnGeneratedCoordinates) {
    CLuchiPil beam(&core_);
    ASSERT_EQ(LoadFrom(beam, "<Properties NameModel=\"F_Key\" TexturePil=\"Data\\Textures\\dust.tga\">"
                             "<Pil du=\"0.25\" su=\"0.01\" sv=\"0.02\" Speed=\"0.5\"/><PIL Speed=\"-7\"/></Properties>"),
              0);
    ASSERT_EQ(beam.GetLayers().size(), 2u);
    // An offset falls by Speed x dt and wraps within (-1, 0]. The first layer moves 0.05 a step,
    // so it stands at -0.5 after ten. The second, at -7, moves 0.7 a step the other way and has to
    // stay in the same range.
    for (int step = 1; step <= 40; ++step) {
        beam.Update(0.1f, nullptr);
        for (const auto& layer : beam.GetLayers()) {
            EXPECT_LE(layer.offset, 0.0f);
            EXPECT_GT(layer.offset, -1.0f);
        }
        if (step == 10) {
            EXPECT_NEAR(beam.GetLayers()[0].offset, -0.5f, 1e-4);
        }
    }
    const auto draws = Frame(beam, 0.0f);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_FALSE(draws[0].texCoordsGenerated1);  // the beam itself
    // Draw 0 is the beam, so draw i belongs to layer i - 1. The frame above was drawn with a step
    // of 0, so the matrices can be compared with the layers as they stand.
    for (size_t i = 1; i < draws.size(); ++i) {
        const auto& layer = beam.GetLayers()[i - 1];
        EXPECT_TRUE(draws[i].texCoordsGenerated1);
        EXPECT_EQ(draws[i].textureTransformFlags1, static_cast<uint32_t>(qrncore::D3DTTFF_COUNT2));
        EXPECT_EQ(draws[i].textureTransform1, layer.matrix);
        EXPECT_EQ(draws[i].texture1, L"Data\\Textures\\dust.tga");
    }
    const qrnmath::Mat4f& first = draws[1].textureTransform1;
    EXPECT_FLOAT_EQ(first.m[0][0], 0.01f);
    EXPECT_FLOAT_EQ(first.m[1][1], 0.02f);
    // The generated coordinate is a position in camera space, so du in the third row makes u shift
    // with depth, by 0.25 a unit.
    EXPECT_FLOAT_EQ(first.m[2][0], 0.25f);
    // The stage has to be switched off again after the layers, or the next mesh drawn would have
    // its coordinates transformed as well.
    EXPECT_EQ(core_.GetRender()->GetTextureStageState(1, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS),
              static_cast<uint32_t>(qrncore::D3DTTFF_DISABLE));
}

TEST_F(LuchiPil, TheAlphaDriftsOnlyWhenBothRangesAreRandom) {
    CLuchiPil fixed(&core_);
    ASSERT_EQ(LoadFrom(fixed, "<Properties NameModel=\"F_Key\"><Luchi MinDTime=\"1\" MaxDTime=\"2\" "
                              "MinAlpha=\"0.5\" MaxAlpha=\"0.5\"/></Properties>"),
              0);
    fixed.SetAlpha(0.4f);  // material alpha 0.4 x the file's 1
    // Five seconds are well past MaxDTime, so a drift would have begun by now. MinAlpha equals
    // MaxAlpha, which leaves no range to pick from.
    for (int i = 0; i < 50; ++i) fixed.Update(0.1f, nullptr);
    EXPECT_NEAR(MaterialAlpha(Frame(fixed, 0.1f)[0]), 0.4f, 1e-5);

    CLuchiPil drifting(&core_);
    ASSERT_EQ(LoadFrom(drifting, "<Properties NameModel=\"F_Key\"><Luchi MinDTime=\"1\" MaxDTime=\"3\" "
                                 "MinAlpha=\"0\" MaxAlpha=\"0.5\" Speed=\"2\"/></Properties>"),
              0);
    ScriptGameRand({0, kGameRandMax});  // target 0, next change after 3 s
    drifting.Update(0.1f, nullptr);
    EXPECT_FLOAT_EQ(drifting.GetTargetAlpha(), 0.0f);
    // The alpha moves toward its target by Speed x dt: 1 - 2 x 0.1 = 0.8. The next step of 0.5 s
    // would take away 1.0 and end at -0.2 if it did not stop at the target.
    EXPECT_NEAR(drifting.GetBeamAlpha(), 0.8f, 1e-5);
    drifting.Update(0.5f, nullptr);
    EXPECT_FLOAT_EQ(drifting.GetBeamAlpha(), 0.0f);  // stops at the target
    EXPECT_NEAR(MaterialAlpha(Frame(drifting, 0.1f)[0]), 0.0f, 1e-5);
}

TEST_F(LuchiPil, BadInput) {
    CLuchiPil beam(&core_);
    EXPECT_LT(LoadFrom(beam, "<Properties/>"), 0);
    // An unknown model still loads with 0, unlike a missing NameModel; the beam just has nothing
    // to draw.
    EXPECT_EQ(LoadFrom(beam, "<Properties NameModel=\"Nobody\"><Pil/></Properties>"), 0);
    EXPECT_EQ(log_.Count(L"Load luchi model."), 1);
    EXPECT_TRUE(Frame(beam, 0.1f).empty());
}

}  // namespace
}  // namespace keyframetest
