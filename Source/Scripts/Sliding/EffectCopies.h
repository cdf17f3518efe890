// One particle effect file for many pieces: loaded once, each piece given a
// copy, stopped with `stopMode` until the piece starts it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ParticleEngine {
class CParticleEffect;
}
namespace qrngame {
class CGameCore;
}

// `count` copies, or none when the file does not load (the engine logs why).
std::vector<std::unique_ptr<ParticleEngine::CParticleEffect>> LoadEffectCopies(qrngame::CGameCore* core,
                                                                             const std::wstring& file, int count,
                                                                             int stopMode);
