// The table of game states: the 26 numbers the game uses have one row each,
// every other number none, and the states that only pass on never draw.
#include <gtest/gtest.h>

#include <set>

#include "Shell/Game.h"
#include "Shell/GameStates.h"

TEST(GameStates, EveryStateNumberHasOneRowAndOthersNone) {
    const std::set<int> used = {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 21, 22, 23, 24, 25, 28, 29,
                                95, 96, 99, 100, 102};
    ASSERT_EQ(used.size(), 26u);
    for (int state = -1; state <= 110; ++state) {
        const SGameStateInfo* info = FindGameState(static_cast<EGameState>(state));
        EXPECT_EQ(info != nullptr, used.count(state) == 1) << state;
        if (info) {
            EXPECT_EQ(info->state, state);
        }
    }
    for (int passing : {21, 22, 24, 95, 96, 99, 102}) {
        const SGameStateInfo* info = FindGameState(static_cast<EGameState>(passing));
        ASSERT_NE(info, nullptr);
        EXPECT_NE(info->enter, nullptr) << passing;
        EXPECT_EQ(info->update, nullptr) << passing;
        EXPECT_EQ(info->render, nullptr) << passing;
    }
}
