// CROListopad: entry edges and crossing times from the wind, restarts,
// each leaf's own tilt, no wind at all, and the leaf models it needs.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/GameRandom.h"
#include "EffectCoreFolder.h"
#include "Objects/ROListopad.h"

namespace keyframetest {
namespace {

class ROListopad : public EffectCoreFolder {
protected:
    void TearDown() override { ForceGameRand(-1); }
    int Load(CROListopad& leaves, const std::string& attributes) {
        return LoadFrom(leaves, "<Properties M1=\"F_Key\" M2=\"K_Key_01\" " + attributes + "/>");
    }
};

TEST_F(ROListopad, LeavesEnterOnTheEdgeTheWindBlowsFromAndCrossInTheirTime) {
    struct SRow {
        const char* wind;
        bool topOrBottom;
        float crossing;
    };
    const SRow rows[] = {
        {"vx=\"0\" vy=\"-100\"", true, (2 * 50 + 768) / 100.0f},
        {"vx=\"0\" vy=\"50\"", true, (2 * 50 + 768) / 50.0f},
        {"vx=\"-200\" vy=\"0\"", false, (2 * 50 + 1024) / 200.0f},
    };
    for (const SRow& row : rows) {
        for (int draw : {0, kGameRandMax / 2, kGameRandMax}) {
            SCOPED_TRACE(std::string(row.wind) + " " + std::to_string(draw));
            ForceGameRand(draw);
            CROListopad leaves(&core_);
            ASSERT_EQ(Load(leaves, std::string(row.wind) + " Num=\"3\" R=\"100\""), 0);
            ASSERT_EQ(leaves.GetLeaves().size(), 3u);
            const CROListopad::SLeaf& leaf = leaves.GetLeaves()[0];
            EXPECT_NEAR(leaf.crossingTime, row.crossing, 1e-3);
            if (row.topOrBottom) {
                EXPECT_NEAR(std::fabs(leaf.start.z), 50 + 384 + 100, 1e-3);
            } else {
                EXPECT_NEAR(std::fabs(leaf.start.x), 50 + 512, 1e-3);
            }
        }
    }
    // Across the field a leaf starts again from its edge, its time from 0.
    ForceGameRand(kGameRandMax);
    CROListopad leaves(&core_);
    ASSERT_EQ(Load(leaves, "Num=\"1\""), 0);
    const float crossing = leaves.GetLeaves()[0].crossingTime;
    EXPECT_FLOAT_EQ(leaves.GetLeaves()[0].time, crossing);  // the random start put it at the far edge
    leaves.Update(0.1f, nullptr);
    EXPECT_FLOAT_EQ(leaves.GetLeaves()[0].time, 0.0f);
    leaves.Update(crossing, nullptr);
    EXPECT_FLOAT_EQ(leaves.GetLeaves()[0].time, crossing);
    leaves.Update(0.1f, nullptr);  // across: started again
    EXPECT_FLOAT_EQ(leaves.GetLeaves()[0].time, 0.0f);
}

TEST_F(ROListopad, EachLeafHasItsOwnTiltAndNoWindLeavesThemSwingingInPlace) {
    ScriptGameRand({});
    CROListopad leaves(&core_);
    ASSERT_EQ(Load(leaves, "Num=\"2\" Rot3D=\"0.5\""), 0);
    leaves.Update(0.3f, nullptr);
    for (const CROListopad::SLeaf& leaf : leaves.GetLeaves()) {
        const qrnmath::Mat4f m = leaves.LeafOrientation(leaf);
        EXPECT_FLOAT_EQ(m.m[1][1], std::cos(0.5f * leaf.angle));
        EXPECT_FLOAT_EQ(m.m[1][2], std::sin(0.5f * leaf.angle));
        EXPECT_FLOAT_EQ(m.m[2][2], std::cos(0.5f * leaf.angle) * std::cos(leaf.angle));
    }
    EXPECT_EQ(Frame(leaves, 0.0f).size(), 2u);

    CROListopad still(&core_);
    ASSERT_EQ(Load(still, "Num=\"4\" vx=\"0\" vy=\"0\""), 0);
    for (int i = 0; i < 20; ++i) still.Update(0.5f, nullptr);
    for (const CROListopad::SLeaf& leaf : still.GetLeaves()) {
        EXPECT_TRUE(std::isfinite(leaf.position.x) && std::isfinite(leaf.position.z));
        EXPECT_LT(std::fabs(leaf.position.z - leaf.start.z), 2 * 110 + 1);  // within its swing
    }
    EXPECT_EQ(Frame(still, 0.0f).size(), 4u);
}

TEST_F(ROListopad, ItNeedsItsLeafModels) {
    CROListopad leaves(&core_);
    EXPECT_LT(LoadFrom(leaves, "<Properties M2=\"F_Key\"/>"), 0);  // the reading stops at the missing M1
    EXPECT_LT(LoadFrom(leaves, "<Properties M1=\"F_Key\" M2=\"Nobody\"/>"), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"ROListopad failed load model Nobody"), 1);
    ASSERT_EQ(LoadFrom(leaves, "<Properties M1=\"F_Key\" M3=\"K_Key_01\"/>"), 0);
    EXPECT_EQ(leaves.GetModelCount(), 1);
    EXPECT_EQ(leaves.GetLeaves().size(), 100u);
}

}  // namespace
}  // namespace keyframetest
