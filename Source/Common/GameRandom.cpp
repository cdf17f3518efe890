#include "Common/GameRandom.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_state{1};
std::atomic<int> g_forced{-1};
}  // namespace

void ForceGameRand(int value) { g_forced = value > kGameRandMax ? kGameRandMax : value; }

void SeedGameRand(uint32_t seed) { g_state = seed; }

int GameRand() {
    if (const int forced = g_forced.load(std::memory_order_relaxed); forced >= 0) return forced;
    uint32_t state = g_state.load(std::memory_order_relaxed);
    state = state * 214013u + 2531011u;
    g_state.store(state, std::memory_order_relaxed);
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

float Rand01() { return static_cast<float>(GameRand()) / static_cast<float>(kGameRandMax); }

size_t RandIndex(size_t count) {
    if (count == 0) return 0;
    size_t index = static_cast<size_t>(Rand01() * static_cast<float>(count));
    return index < count ? index : count - 1;
}
