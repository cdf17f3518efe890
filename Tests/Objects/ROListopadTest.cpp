// CROListopad: entry edges and crossing times from each leaf's velocity,
// restarts, the swing, each leaf's own tilt, no wind at all, and the leaf
// models it needs.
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

// Each leaf enters on the edge its own velocity (the wind turned by up to
// half of dAngle) comes from, and its crossing time carries it over the
// whole field and both margins along its main axis.
TEST_F(ROListopad, EachLeafEntersOnTheEdgeItsOwnVelocityComesFromAndCrossesTheWholeField) {
    struct SRow {
        const char* wind;
        int draw;   // every random draw: the leaf's turn, its edge, its place
        bool side;  // enters through the left or right edge
    };
    const SRow rows[] = {
        {"vx=\"0\" vy=\"-100\" dAngle=\"0\"", 0, false},
        {"vx=\"0\" vy=\"50\" dAngle=\"0\"", kGameRandMax, false},
        {"vx=\"-200\" vy=\"0\" dAngle=\"0\"", kGameRandMax / 2, true},
        // The default spread turns the downward wind half a radian either
        // way: a leaf drawn to the edge's low end comes in from a side.
        {"vx=\"0\" vy=\"-100\"", kGameRandMax, false},
        {"vx=\"0\" vy=\"-100\"", 0, true},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(std::string(row.wind) + " " + std::to_string(row.draw));
        ForceGameRand(row.draw);
        CROListopad leaves(&core_);
        ASSERT_EQ(Load(leaves, std::string(row.wind) + " Num=\"3\" R=\"100\""), 0);
        ASSERT_EQ(leaves.GetLeaves().size(), 3u);
        const CROListopad::SLeaf& leaf = leaves.GetLeaves()[0];
        const float vx = leaf.velocity.x, vz = leaf.velocity.z;
        if (std::fabs(vz) < std::fabs(vx)) {
            EXPECT_NEAR(std::fabs(vx) * leaf.crossingTime, 2 * 50 + 1024, 1e-2);
        } else {
            EXPECT_NEAR(std::fabs(vz) * leaf.crossingTime, 2 * 50 + 768, 1e-2);
        }
        if (row.side) {
            EXPECT_NEAR(std::fabs(leaf.start.x), 50 + 512, 1e-3);
            EXPECT_LE(leaf.start.x * vx, 0.0f) << "it starts on the side it moves away from";
        } else {
            EXPECT_NEAR(std::fabs(leaf.start.z), 50 + 384 + 100, 1e-3);
            EXPECT_LE(leaf.start.z * vz, 0.0f) << "it starts on the edge it moves away from";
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

// A leaf swings on its radius by Razmah + 0.2 r about its drift, and turns
// by its own angle amplitude (r + 0.5).
TEST_F(ROListopad, ALeafSwingsByRazmahAboutItsDrift) {
    for (const char* razmah : {"0.5", "0.9"}) {
        SCOPED_TRACE(razmah);
        ForceGameRand(kGameRandMax);  // r = 1: scale 1, radius 110, frequency 2
        CROListopad leaves(&core_);
        ASSERT_EQ(Load(leaves, std::string("Num=\"1\" Razmah=\"") + razmah + "\""), 0);
        leaves.Update(0.1f, nullptr);  // the random start put it at the far edge: it starts again
        leaves.Update(0.3f, nullptr);
        const CROListopad::SLeaf& leaf = leaves.GetLeaves()[0];
        const float amplitude = std::stof(razmah) + 0.2f;
        ASSERT_NEAR(leaf.time, 0.3f, 1e-6);
        const float s = std::sin(0.3f * 2.0f);
        const qrnmath::Vec3f swing = leaf.position - leaf.start - leaf.velocity * 0.3f;
        EXPECT_NEAR(swing.x, 110.0f * std::sin(s * amplitude), 1e-3);
        EXPECT_NEAR(swing.z, 110.0f * (1.0f - std::cos(s * amplitude)), 1e-3);
        EXPECT_NEAR(leaf.angle, s * 1.5f, 1e-5);
    }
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
