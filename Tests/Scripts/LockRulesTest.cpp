// The locks' judging rules against their answers, the dial's and the
// belt's wrapping.
#include <gtest/gtest.h>

#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Locks/LockRules.h"

// Checks the rule functions on plain values, with no scene or harness loaded. The accepted answers
// are written out as literals, so changing what a rule accepts means changing them here too.
TEST(LockRules, OnlyTheAnswerInItsOrderIsRight) {
    EXPECT_TRUE(IsTargetSequence({2, 4, 0, 3, 1}));
    // The right buttons with the last two swapped: order counts, not just membership.
    EXPECT_FALSE(IsTargetSequence({2, 4, 0, 1, 3}));
    EXPECT_FALSE(IsTargetSequence({0, 0, 0, 0, 0}));
    EXPECT_TRUE(IsTogglePattern({0, 1, 0, 0, 1, 0}));
    // Holds both needed buttons on, but the extra ones must spoil it.
    EXPECT_FALSE(IsTogglePattern({1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(IsRowOrder({4, 0, 2, 1, 5, 3}));
    EXPECT_FALSE(IsRowOrder({0, 1, 2, 3, 4, 5}));
    // Right except for a -1 in the last place.
    EXPECT_FALSE(IsRowOrder({4, 0, 2, 1, 5, -1}));
    EXPECT_TRUE(IsCubeCombination({3, 1, 4, 2}));
    EXPECT_FALSE(IsCubeCombination({1, 1, 1, 1}));
    // Each answer is a real input: distinct buttons, places and keys in range.
    for (const int i : lockanswers::kSymbolSequence) EXPECT_TRUE(i >= 0 && i < 5);
    for (const int d : lockanswers::kKeypadCode) EXPECT_TRUE(d >= 1 && d <= 9);
    for (const int d : lockanswers::kDialCombination) EXPECT_TRUE(d >= 0 && d <= 9);
    for (const int f : lockanswers::kCubeFaces) EXPECT_TRUE(f >= 1 && f <= 4);
}

TEST(LockRules, DialsAndBeltsWrapAtBothEnds) {
    DialCounter dial;
    // A new dial starts at 0, so one step down must wrap to 9.
    dial.StepDown();
    EXPECT_EQ(dial.Value(), 9);
    dial.StepUp();
    EXPECT_EQ(dial.Value(), 0);
    struct Case {
        int step, count, delta, after;
    };
    const Case cases[] = {
        {7, 8, +1, 0}, {0, 8, -1, 7}, {3, 8, +1, 4}, {4, 5, +1, 0}, {0, 5, -1, 4}, {0, 0, +1, 0}, {0, 0, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(StepBelt(c.step, c.count, c.delta), c.after) << c.step << " " << c.count;
    // Clamping does not wrap: 7 of 5 stops at 4, not 2.
    EXPECT_EQ(ClampBeltStep(7, 5), 4);
    EXPECT_EQ(ClampBeltStep(-2, 5), 0);
    // With no steps the result is 0, not count - 1.
    EXPECT_EQ(ClampBeltStep(3, 0), 0);
}
