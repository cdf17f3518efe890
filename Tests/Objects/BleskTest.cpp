// CBlesk: a sparkle's phases (times -> state, alpha, scale, spin), staggered
// starts, Begin Scale 0, what is drawn, and the missing parts.
#include <gtest/gtest.h>

#include "EffectCoreFolder.h"
#include "Objects/Blesk.h"

namespace keyframetest {
namespace {

class Blesk : public EffectCoreFolder {
protected:
    int Load(CBlesk& sparkles, const std::string& point, int beginScale = 1) {
        return LoadFrom(sparkles, "<Properties NameModel=\"F_Key\" NamePoint=\"Data\\Level\\scene.qrnP\" "
                                  "NameModelPoint=\"PSpline\"><Point " +
                                      point + "/><Begin Scale=\"" + std::to_string(beginScale) +
                                      "\" MinTime=\"1\" MaxTime=\"1\" MinSpeed=\"1\" MaxSpeed=\"1\"/>"
                                      "<Center MinTime=\"1\" MaxTime=\"1\" MinSpeed=\"3\" MaxSpeed=\"3\"/>"
                                      "<End MinTime=\"1\" MaxTime=\"1\" MinSpeed=\"7\" MaxSpeed=\"7\"/></Properties>");
    }
};

// A sparkle flares, shines and fades; its spin eases from one phase's speed
// to the next only over a tenth of a phase (Begin's last, End's first).
TEST_F(Blesk, ASparkleFlaresShinesAndFades) {
    CBlesk sparkles(&core_);
    ASSERT_EQ(Load(sparkles, "BaseScale=\"0.5\" MinScale=\"2\" MaxScale=\"2\" MinAlpha=\"0.8\" MaxAlpha=\"0.8\""), 0);
    ASSERT_FALSE(sparkles.GetPoints().empty());
    struct SAt {
        float dt;
        int state;
        float alpha, scale, spin;
    };
    const SAt timeline[] = {
        {0.1f, 2, 0.0f, 0.5f, 1.0f},      // the wait of the first point is 0
        {0.85f, 2, 0.68f, 1.775f, 1.0f},  // Begin, short of its last tenth: its own spin
        {0.1f, 3, 0.76f, 1.925f, 2.0f},   // half-way through the last tenth
        {0.1f, 4, 0.8f, 2.0f, 3.0f},      // Center
        {1.0f, 5, 0.8f, 2.0f, 3.0f},      // End begins
        {0.05f, 5, 0.76f, 2.0f, 5.0f},    // half-way through its first tenth
        {0.45f, 6, 0.4f, 2.0f, 7.0f},     // past it: End's own spin
        {0.5f, 0, 0.0f, 2.0f, 7.0f},      // back to rest
        {0.1f, 1, 0.0f, 2.0f, 7.0f},
    };
    float t = 0;
    for (const SAt& at : timeline) {
        t += at.dt;
        SCOPED_TRACE(t);
        sparkles.Update(at.dt, nullptr);
        const CBlesk::SPoint& point = sparkles.GetPoints()[0];
        EXPECT_EQ(point.state, at.state);
        EXPECT_NEAR(point.alpha, at.alpha, 1e-4);
        EXPECT_NEAR(point.scale, at.scale, 1e-4);
        EXPECT_NEAR(point.spin, at.spin, 1e-3);
    }
}

TEST_F(Blesk, FixedWaitsStaggerTheStartsAndBeginScaleZeroKeepsTheSize) {
    CBlesk sparkles(&core_);
    ASSERT_EQ(Load(sparkles, "BaseScale=\"0.5\" MinDeltaTime=\"2\" MaxDeltaTime=\"2\"", 0), 0);
    const auto& points = sparkles.GetPoints();
    const size_t n = points.size();
    ASSERT_GT(n, 1u);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(points[i].state, 1);
        EXPECT_NEAR(points[i].duration, 2.0f * static_cast<float>(i) / static_cast<float>(n), 1e-5);
    }
    EXPECT_EQ(Frame(sparkles, 1.0f).size(), n);  // waiting or flaring: all drawn
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(points[i].state, 2 * i <= n ? 2 : 1) << i;  // waits up to 1 s are over
    sparkles.Update(0.5f, nullptr);
    for (const auto& point : points) {
        if (point.state >= 2) {
            EXPECT_FLOAT_EQ(point.scale, 0.5f);
        }
    }
}

TEST_F(Blesk, MissingParts) {
    CBlesk sparkles(&core_);
    EXPECT_LT(LoadFrom(sparkles, "<Properties NameModel=\"F_Key\" NamePoint=\"Data\\Level\\scene.qrnm\"><Point/>"
                                 "<Begin/><End/></Properties>"),
              0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"No find teg Center"), 1);
    EXPECT_LT(LoadFrom(sparkles, "<Properties NameModel=\"F_Key\"/>"), 0);
    EXPECT_EQ(log_.Count(L"No find attribute  NamePoint"), 1);
    EXPECT_EQ(LoadFrom(sparkles, "<Properties NameModel=\"F_Key\" NamePoint=\"Data\\Level\\none.qrnm\"/>"), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"Load blesk point model."), 1);
    EXPECT_TRUE(Frame(sparkles, 0.1f).empty());
    EXPECT_EQ(LoadFrom(sparkles, "<Properties NameModel=\"Nobody\"/>"), 0);
    EXPECT_EQ(log_.Count(L"Load blesk model."), 1);
}

}  // namespace
}  // namespace keyframetest
