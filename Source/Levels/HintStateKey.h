// One number for the state of play a level's "is there something to hint at
// here" reads: the player's tasks, progress, inventory, action run counts and
// saved object states, and every scene's object records, groups and modes
// (its regions' too), and the carried item. The map's route search asks a
// level again only when the key moved: between two hint presses in which
// nothing happened the levels on the way answer from what they said before.
//
// The hint search runs actions only in test and query mode, and scripts
// answer a test with 1, so nothing outside these is read. A new field that
// the search reads must be folded in here too.
#pragma once

#include <cstdint>
#include <vector>

class CBaseBack;

uint64_t HintStateKey(const std::vector<CBaseBack*>& scenes);
