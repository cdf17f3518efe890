/*
 * Loads a particle effect once and clones it for each piece, handing back stopped copies.
 */
#include "Scripts/EffectCopies.h"

#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Log.h"

std::vector<std::unique_ptr<ParticleEngine::CParticleEffect>> LoadEffectCopies(qrngame::CGameCore* core,
                                                                             const std::wstring& file, int count,
                                                                             int stopMode) {
    std::vector<std::unique_ptr<ParticleEngine::CParticleEffect>> copies;
    auto first = std::make_unique<ParticleEngine::CParticleEffect>(core);
    // The empty vector is the failure signal GiveEffectCopies checks before it logs.
    if (!first->LoadEffect(file, 0, nullptr, 11)) return copies;
    for (int i = 0; i < count; ++i) {
        copies.emplace_back(first->Clone());
        // A null clone keeps its entry, so the vector still holds `count` entries and copy i
        // belongs to piece i.
        if (copies.back()) copies.back()->Stop(stopMode);
    }
    return copies;
}

void LogEffectMissing(const wchar_t* what, const std::wstring& file, const wchar_t* pieces, const std::wstring& scene) {
    QRN_LOG_ERROR(L"The %s %s did not load: the %s go without. BackName = %s", what, file.c_str(), pieces, scene.c_str());
}
