/*
 * Takes each draw from the first source that has one: the forced value, the scripted queue, then
 * the generator. Rand01 and RandIndex draw through GameRand, so forcing or scripting steers them
 * too.
 */
#include "Common/GameRandom.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

namespace {
std::atomic<uint32_t> g_state{1};
std::atomic<int> g_forced{-1};
std::atomic<bool> g_scripted{false};
std::mutex g_scriptMutex;
std::deque<int> g_script;

// The next scripted value, or -1 when none is left.
int NextScripted() {
    // The flag is set only while the queue holds values, so ordinary draws skip the mutex.
    if (!g_scripted.load(std::memory_order_relaxed)) return -1;
    std::lock_guard<std::mutex> lock(g_scriptMutex);
    if (g_script.empty()) return -1;
    const int value = g_script.front();
    g_script.pop_front();
    if (g_script.empty()) g_scripted = false;
    return value;
}
}  // namespace

void ScriptGameRand(std::initializer_list<int> values) {
    std::lock_guard<std::mutex> lock(g_scriptMutex);
    g_script.clear();
    for (int value : values) g_script.push_back(std::clamp(value, 0, kGameRandMax));
    g_scripted = !g_script.empty();
}

// A negative value is stored unchanged, and GameRand reads it as not forced.
void ForceGameRand(int value) { g_forced = value > kGameRandMax ? kGameRandMax : value; }

void SeedGameRand(uint32_t seed) { g_state = seed; }

int GameRand() {
    if (const int forced = g_forced.load(std::memory_order_relaxed); forced >= 0) return forced;
    if (const int scripted = NextScripted(); scripted >= 0) return scripted;
    uint32_t state = g_state.load(std::memory_order_relaxed);
    state = state * 214013u + 2531011u;
    g_state.store(state, std::memory_order_relaxed);
    // The low 16 bits are dropped: seed 1 steps the state to 2745024, and the draw is 41.
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

float Rand01() {
    return static_cast<float>(GameRand()) / static_cast<float>(kGameRandMax);
}

size_t RandIndex(size_t count) {
    if (count == 0) return 0;
    size_t index = static_cast<size_t>(Rand01() * static_cast<float>(count));
    return index < count ? index : count - 1;
}
