// The secret of the loft's constellation ("Back_27_MG8.xml"): for each of
// the 29 stars, numbered 1-29 as in the scene's names, whether it must be
// lit (1) or out (0). The demo generator reads this file for the star chart
// hung in the loft, so it is the one place the answer lives. The puzzle
// starts with stars 1-5 lit, which is not the answer.
#pragma once

#include <array>

inline constexpr std::array<unsigned char, 29> g_starPattern = {
    0, 0, 1, 0, 0, 0, 1, 0, 1, 0,  // stars 1-10: 3, 7, 9
    0, 1, 0, 1, 1, 1, 0, 0, 0, 1,  // stars 11-20: 12, 14, 15, 16, 20
    0, 0, 1, 0, 0, 1, 0, 1, 0,     // stars 21-29: 23, 26, 28
};
