// CROBliki: the pool and the birth rate, the alpha over a glint's life, bad
// lifetimes, an empty pool and a missing point model.
#include <gtest/gtest.h>

#include "Common/GameRandom.h"
#include "EffectCoreFolder.h"
#include "Objects/ROBliki.h"

namespace keyframetest {
namespace {

class ROBliki : public EffectCoreFolder {
protected:
    void TearDown() override { ForceGameRand(-1); }
    int Load(CROBliki& glints, const std::string& attributes) {
        return LoadFrom(glints, "<Properties NameModel=\"F_Key\" NameSpline=\"PSpline\" " + attributes + "/>");
    }
    static int AlphaOf(uint32_t color) { return static_cast<int>(color >> 24); }
};

TEST_F(ROBliki, APoolOfGlintsBornAtAFixedRateSwellAndFade) {
    CROBliki glints(&core_);
    ASSERT_EQ(Load(glints, "T=\"1\" ProcentVisible=\"40\" Alpha=\"1\""), 0);  // 5 points: a pool of 2
    ASSERT_EQ(glints.GetCapacity(), 2);
    // A birth every T / (2 x 0.4) = 1.25 s.
    struct SAt {
        float dt;
        size_t live;
    };
    for (const SAt& at : {SAt{1.2f, 0}, SAt{0.1f, 1}, SAt{0.5f, 1}}) {
        glints.Update(at.dt, nullptr);
        EXPECT_EQ(glints.GetGlints().size(), at.live);
    }
    // Half its life: the peak.
    ASSERT_EQ(glints.GetVertices().size(), 6u);
    EXPECT_NEAR(glints.GetGlints()[0].age, 0.5f, 1e-4);  // born at age 0 in its update
    EXPECT_EQ(AlphaOf(glints.GetVertices()[0].color), 255);
    EXPECT_EQ(Frame(glints, 0.0f).size(), 1u);  // one call for the pool
    // Never more than the pool, and a long frame births no more than it.
    for (int i = 0; i < 20; ++i) {
        glints.Update(0.3f, nullptr);
        EXPECT_LE(glints.GetGlints().size(), 2u);
    }
    glints.Update(1e6f, nullptr);
    EXPECT_LE(glints.GetGlints().size(), 2u);
}

TEST_F(ROBliki, BadLifetimesAnEmptyPoolAndMissingPoints) {
    CROBliki bad(&core_);
    ASSERT_EQ(Load(bad, "T=\"0\" ProcentVisible=\"100\""), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"lifetime T 0 is not above 0"), 1);
    bad.Update(100.0f, nullptr);  // no hang
    EXPECT_LE(static_cast<int>(bad.GetGlints().size()), bad.GetCapacity());

    CROBliki empty(&core_);
    ASSERT_EQ(Load(empty, "ProcentVisible=\"0\""), 0);
    EXPECT_EQ(empty.GetCapacity(), 0);
    EXPECT_TRUE(Frame(empty, 10.0f).empty());

    CROBliki noPoints(&core_);
    ASSERT_EQ(LoadFrom(noPoints, "<Properties NameModel=\"F_Key\" NameSpline=\"Nobody\"/>"), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"point model Nobody"), 1);
    EXPECT_TRUE(Frame(noPoints, 10.0f).empty());
    std::vector<std::wstring> names{L"x"};
    noPoints.GetModelNames(names);
    EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace keyframetest
