// The game's 15-bit random generator.
#include <gtest/gtest.h>

#include <cstdint>

#include "Common/GameRandom.h"

namespace {

// The multiplicative inverse of the generator's multiplier modulo 2^32, so a
// seed can be found whose next draw is any wanted value.
constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;
constexpr uint32_t Inverse(uint32_t a) {
    uint32_t x = a;  // Newton's iteration doubles the correct low bits each step
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}
static_assert(kMultiplier * Inverse(kMultiplier) == 1u);

uint32_t SeedGiving(int value) {
    uint32_t state = static_cast<uint32_t>(value) << 16;
    return (state - kIncrement) * Inverse(kMultiplier);
}

TEST(GameRandom, ClassicSequenceAndRange) {
    SeedGameRand(1);
    EXPECT_EQ(GameRand(), 41);
    EXPECT_EQ(GameRand(), 18467);
    EXPECT_EQ(GameRand(), 6334);

    SeedGameRand(12345);
    int lowest = kGameRandMax, highest = 0;
    for (int i = 0; i < (1 << 20); ++i) {
        int r = GameRand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kGameRandMax);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        float f = Rand01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, kGameRandMax);
}

TEST(GameRandom, RandIndexNeverPassesTheLastEntry) {
    for (size_t count : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{1000}}) {
        SCOPED_TRACE(testing::Message() << "count " << count);
        SeedGameRand(SeedGiving(kGameRandMax));
        EXPECT_EQ(Rand01(), 1.0f);  // the top draw is exactly 1
        SeedGameRand(SeedGiving(kGameRandMax));
        EXPECT_EQ(RandIndex(count), count - 1);
        SeedGameRand(SeedGiving(0));
        EXPECT_EQ(RandIndex(count), 0u);
        SeedGameRand(SeedGiving(kGameRandMax - 1));
        EXPECT_LT(RandIndex(count), count);
    }
    EXPECT_EQ(RandIndex(0), 0u);
}

}  // namespace

namespace {

TEST(GameRandom, AScriptGivesItsValuesInOrderThenTheGeneratorTakesOver) {
    SeedGameRand(1);
    ScriptGameRand({0, 40000, -3, 16384});
    EXPECT_EQ(GameRand(), 0);
    EXPECT_EQ(GameRand(), kGameRandMax);  // clamped
    EXPECT_EQ(GameRand(), 0);
    EXPECT_FLOAT_EQ(Rand01(), 16384.0f / 32767.0f);
    EXPECT_EQ(GameRand(), 41);  // the seeded sequence, untouched by the script
}

}  // namespace
