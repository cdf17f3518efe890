// The seed the game's random numbers start from. AMBERHARBOR_SEED, when it
// holds a whole number from 0 to 4294967295, makes every run draw the same
// numbers (a play script's asteroids fly the same way each time); unset, the
// caller's fallback is used (the clock, or a replay's fixed seed). A value
// that is set but no such number is logged and the fallback used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The seed AMBERHARBOR_SEED's text gives; empty when it is none.
std::optional<uint32_t> ParseGameSeed(const std::string& text);

uint32_t ChooseGameSeed(uint32_t fallback);
