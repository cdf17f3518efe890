// Seeds: Demo/Data/Particles/* Tests/Particles/fixtures/Data/Particles/*
// Particle effect files and the emitter states of "Emiters.xml" (one emitter
// schema): every accepted emitter is run for a long and a short frame, which
// must keep its pool within its capacity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ParticleEngine/EffectFile.h"
#include "QRNCore/Log.h"
#include "QRNGame/ParticleEmitter.h"
#include "QRNGame/ParticleStateManager.h"

namespace {

void Run(const std::shared_ptr<const qrngame::SEmiterDesc>& desc) {
    qrngame::CParticleEmitter emitter(desc, 0, 7u);
    emitter.Update(2.0f, qrnmath::Mat4f::Identity(), 1.0f);
    emitter.Update(1.0f / 60.0f, qrnmath::Mat4f::Translation(5, 0, 5), 2.0f);
    if (emitter.GetCount() > emitter.GetCapacity() || emitter.GetCapacity() > qrngame::kMaxParticleCapacity)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        qrncore::SetLogEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring error, warnings;
    if (auto effect = ParticleEngine::ParseEffectFile(bytes, L"fuzz", error, warnings)) {
        if (effect->emitters.empty()) std::abort();
        for (const auto& desc : effect->emitters) Run(desc);
    }
    qrngame::CParticleStateManager states;
    if (states.Parse(bytes, L"fuzz")) {
        if (states.GetCount() == 0) std::abort();
        for (const wchar_t* name : {L"pm_fv_part1", L"part_find_sel"})
            if (auto desc = states.Find(name)) Run(desc);
    }
    return 0;
}
