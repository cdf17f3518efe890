// Where each chip of the six-chip row belongs: chip k (1..6) on slot k - 1.
// The demo's chips and slots carry the same numbers, so a player sees it.
#pragma once

constexpr int SixChipRowHome(int chip) { return chip - 1; }
