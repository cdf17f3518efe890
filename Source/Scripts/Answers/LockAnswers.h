// The answers of the game's locks, in one place: the scripts judge by them
// and tools/make_puzzles.py reads this file to draw the demo's clues (the
// symbol frieze, the switch sketch, the numbers over the two rows, the
// chalked number, the painted cubes), so a clue always shows the answer.
// Keep each answer a plain brace list of integers on its own line: the
// generator reads them by name.
#pragma once

#include <array>

namespace lockanswers {

// The two symbol locks: the five buttons' 0-based indices in press order.
inline constexpr std::array<int, 5> kSymbolSequence = {2, 4, 0, 3, 1};

// The strongbox keypad: six digits, each a key 1..9 (the diary's page 2).
inline constexpr std::array<int, 6> kKeypadCode = {3, 7, 1, 9, 4, 2};

// The toggle panel: buttons 1..6, 1 up and 0 down.
inline constexpr std::array<int, 6> kTogglePattern = {0, 1, 0, 0, 1, 0};

// The two rows of buttons: the press place (0 first) of L1, L2, L3, R1, R2, R3.
inline constexpr std::array<int, 6> kRowPressPlaces = {4, 0, 2, 1, 5, 3};

// The three-dial lock: the digit of dial 1, 2 and 3.
inline constexpr std::array<int, 3> kDialCombination = {6, 2, 9};

// The cube lock: the face (1..4) of cubes 1..4.
inline constexpr std::array<int, 4> kCubeFaces = {3, 1, 4, 2};

}  // namespace lockanswers
