// The game's random numbers. Every draw comes from one 15-bit generator
// (values 0..32767), because the game scales draws as value / 32767: the C
// library's rand() here reaches 2^31-1 and would break every such scaling.
// The generator is the classic linear congruential one, seeded once at start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

constexpr int kGameRandMax = 32767;

void SeedGameRand(uint32_t seed);
// 0..32767.
int GameRand();
// Tests: every draw returns `value` (0..32767) until called with a negative one.
void ForceGameRand(int value);
// Tests: the next draws return `values` (each clamped to 0..32767) in order,
// then the generator takes over again.
void ScriptGameRand(std::initializer_list<int> values);
// GameRand() / 32767: from 0 to 1, both ends included.
float Rand01();
// An index into a list of `count` entries drawn as Rand01() * count, clamped
// to the last index (Rand01 can return exactly 1). 0 for an empty list.
size_t RandIndex(size_t count);
