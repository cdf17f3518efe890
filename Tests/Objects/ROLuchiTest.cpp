// CROLuchi: the ray's alpha follows its looping random track; the overlay
// pass is drawn only when its range shows.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/GameRandom.h"
#include "EffectCoreFolder.h"
#include "Objects/ROLuchi.h"

namespace keyframetest {
namespace {

class ROLuchi : public EffectCoreFolder {
protected:
    void TearDown() override { ForceGameRand(-1); }
};

TEST_F(ROLuchi, TheRayFlickersWithinItsRangeForEver) {
    CROLuchi ray(&core_);
    ASSERT_EQ(LoadFrom(ray, "<Properties NameModel=\"F_Key\" Time1=\"0.5\" Time2=\"1\" Alpha1=\"0.2\" Alpha2=\"0.6\"/>"),
              0);
    ray.SetAlpha(0.5f);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        const auto draws = Frame(ray, 0.05f);
        ASSERT_EQ(draws.size(), 1u) << i;  // no overlay pass at range 0
        EXPECT_NEAR(draws[0].materialAlpha, 0.5f * ray.GetRayAlpha(), 1e-5);
        lowest = std::min(lowest, ray.GetRayAlpha());
        highest = std::max(highest, ray.GetRayAlpha());
    }
    EXPECT_GE(lowest, 0.0f);  // from the start value 0 into the range
    EXPECT_LE(highest, 0.6f + 1e-5);
    EXPECT_GT(highest - lowest, 0.1f);  // it moves, after 15 s still
}

TEST_F(ROLuchi, AnOverlayRangeAddsAnOverlayPass) {
    ForceGameRand(kGameRandMax);
    CROLuchi ray(&core_);
    ASSERT_EQ(LoadFrom(ray, "<Properties NameModel=\"F_Key\" Alpha1Overlay=\"0.5\" Alpha2Overlay=\"0.5\" Overlay=\"1\"/>"),
              0);
    ray.Update(5.0f, nullptr);
    EXPECT_FLOAT_EQ(ray.GetOverlayAlpha(), 0.5f);
    const auto draws = Frame(ray, 0.0f);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_NEAR(draws[0].materialAlpha, 0.5f, 1e-5);
    EXPECT_NEAR(draws[1].materialAlpha, 0.7f, 1e-5);
    CROLuchi none(&core_);
    ASSERT_EQ(LoadFrom(none, "<Properties NameModel=\"Nobody\"/>"), 0);
    EXPECT_TRUE(Frame(none, 0.1f).empty());
}

// A turning record (ROTATE) turns the ray about its model's place (F_Key
// stands at x 100, z -50), as a scene's reset puts it back there.
TEST_F(ROLuchi, TurnsAboutItsModelsPlace) {
    CROLuchi ray(&core_);
    ASSERT_EQ(LoadFrom(ray, "<Properties NameModel=\"F_Key\" Alpha1=\"0.5\" Alpha2=\"0.5\"/>"), 0);
    const auto still = Frame(ray, 0.5f);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_NEAR(still[0].world.m[3][0], 100.0f, 1e-3);
    EXPECT_NEAR(still[0].world.m[3][2], -50.0f, 1e-3);
    ray.RotateAxisY(1.0f);
    const auto turned = Frame(ray, 0.0f);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0].world.m[3][0], 100.0f, 1e-3);
    EXPECT_NEAR(turned[0].world.m[3][2], -50.0f, 1e-3);
    EXPECT_NEAR(turned[0].world.m[0][0], std::cos(1.0f), 1e-4);
    ray.LoadTransformForMesh();
    const auto reset = Frame(ray, 0.0f);
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_NEAR(reset[0].world.m[0][0], 1.0f, 1e-5);
    EXPECT_NEAR(reset[0].world.m[3][0], 100.0f, 1e-3);
}

}  // namespace
}  // namespace keyframetest
