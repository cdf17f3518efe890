// Vector helpers and rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "Common/MathHelpers.h"

namespace {

using V = qrnmath::Vec3<float>;

TEST(MathHelpers, RoundFloatTable) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {2.4f, 2.0f},   {2.5f, 2.0f},   {2.6f, 3.0f},   {-2.5f, -2.0f}, {-2.6f, -3.0f},
        {0.5f, 0.0f},   {-0.5f, 0.0f},  {1.5f, 1.0f},   {-1.5f, -1.0f}, {0.0f, 0.0f},
        {3.0f, 3.0f},   {-3.0f, -3.0f}, {0.49999997f, 0.0f}, {0.50000006f, 1.0f},
        {-0.50000006f, -1.0f}, {1.50000012f, 2.0f}, {-2.50000024f, -3.0f},
        {4194304.5f, 4194304.0f}, {8388609.0f, 8388609.0f}, {1e10f, 1e10f}, {-1e10f, -1e10f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "RoundFloat(" << c.in << ")");
        EXPECT_EQ(RoundFloat(c.in), c.out);
    }
    // Between -1 and 0 the result is +0, as an integer truncation gives.
    for (float x : {-0.3f, -0.5f, -0.0f})
        EXPECT_FALSE(std::signbit(RoundFloat(x))) << x;
}

TEST(MathHelpers, VecLengthAndNormalize) {
    EXPECT_EQ(VecLength(V(1, 0, 0)), 1.0f);
    EXPECT_EQ(VecLength(V(0, 0, -1)), 1.0f);
    EXPECT_EQ(VecLength(V(3, 4, 0)), 5.0f);
    EXPECT_EQ(VecLength(V(2, 3, 6)), 7.0f);
    EXPECT_EQ(VecLength(V(0, 0, 0)), 0.0f);

    V zero(0, 0, 0);
    NormalizeVec(zero);  // no division by zero
    EXPECT_EQ(zero, V(0, 0, 0));
    V v(3, 0, 4);
    NormalizeVec(v);
    EXPECT_EQ(v, V(0.6f, 0.0f, 0.8f));
    V unit(0, 1, 0);
    NormalizeVec(unit);
    EXPECT_EQ(unit, V(0, 1, 0));
}

TEST(MathHelpers, RotateAroundY) {
    // By exactly 0 the vector stays bit for bit, signed zeros and NaN included
    // (computing x·1 − z·0 would turn −0 into +0).
    V v(-0.0f, std::numeric_limits<float>::quiet_NaN(), -0.0f);
    V copy = v;
    RotateAroundY(v, 0.0f);
    EXPECT_EQ(std::memcmp(&v, &copy, sizeof v), 0);

    // A quarter turn takes +x to +z; y never changes.
    V x(1, 7, 0);
    RotateAroundY(x, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(x.x, 0.0f, 1e-7f);
    EXPECT_EQ(x.y, 7.0f);
    EXPECT_EQ(x.z, 1.0f);

    V w(1, 2, 3);
    RotateAroundY(w, std::numbers::pi_v<float>);
    EXPECT_NEAR(w.x, -1.0f, 1e-6f);
    EXPECT_EQ(w.y, 2.0f);
    EXPECT_NEAR(w.z, -3.0f, 1e-6f);
}

}  // namespace
