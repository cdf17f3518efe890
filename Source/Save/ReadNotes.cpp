/*
 * Turns a kind of read and up to two names, or a scene's address, into one 64-bit number by mixing
 * the parts in turn.
 */
#include "Save/ReadNotes.h"

#include "Save/NameHash.h"

namespace {

uint64_t Mix(uint64_t z) {
    // splitmix64's finish.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

uint64_t ReadUnitIdOfHashes(EReadUnit unit, uint64_t a, uint64_t b) {
    // The inner Mix runs before b goes in, so the order of a and b counts.
    return Mix(Mix(static_cast<uint64_t>(unit) * 0x9E3779B97F4A7C15ull ^ a) ^ b);
}

uint64_t ReadUnitId(EReadUnit unit, std::wstring_view a, std::wstring_view b) {
    return ReadUnitIdOfHashes(unit, HashName(a), HashName(b));
}

uint64_t SceneUnitId(const void* scene) {
    return Mix(Mix(static_cast<uint64_t>(EReadUnit::Scene) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(scene)));
}
