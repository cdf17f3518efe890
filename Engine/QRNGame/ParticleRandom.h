// The particle library's own random numbers: a small generator each emitter
// owns and seeds, so a run is repeatable (one seed, one sequence, whatever
// else draws rand()) and the game's random sequence is not disturbed by how
// many particles are born.
#pragma once

#include <cstdint>

namespace qrngame {

class CParticleRandom {
public:
    explicit CParticleRandom(uint32_t seed = 1u) { Seed(seed); }
    // A zero seed would stay zero; it is replaced by a fixed odd value.
    void Seed(uint32_t seed) { state_ = seed != 0 ? seed : 0x9E3779B9u; }
    // xorshift32: period 2^32 - 1.
    uint32_t Next() {
        uint32_t x = state_;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        state_ = x;
        return x;
    }
    // Uniform in [0, 1).
    float Next01() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [lo, hi] (either order).
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
    uint32_t GetState() const { return state_; }

private:
    uint32_t state_ = 1u;
};

}  // namespace qrngame
