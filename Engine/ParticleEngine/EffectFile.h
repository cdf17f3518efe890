// Particle effect files ("Data\Particles\<name>", no extension): the effect's
// position and repeat flag, and its emitters in the emitter schema shared
// with "Emiters.xml". Each file is read once and its description shared by
// every effect loaded from it. The layout is in docs/formats.md, "Particle
// effects and emitter states".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QRNGame/EmiterDesc.h"

namespace ParticleEngine {

struct SEffectDesc {
    std::wstring fileName;
    float x = 0.0f, y = 0.0f, z = 0.0f;  // where the effect stands when loaded
    bool repeat = false;                 // starts again once everything has died
    std::vector<std::shared_ptr<const qrngame::SEmiterDesc>> emitters;
};

// Parses an effect from bytes. Null (with the reason in `error`) when the
// text is not XML, has no `Effect` root, or no usable emitter; a bad emitter
// is skipped and described in `warnings` (one line each).
std::shared_ptr<const SEffectDesc> ParseEffectFile(const std::string& bytes, const std::wstring& fileName,
                                                   std::wstring& error, std::wstring& warnings);

// The cached description of the file, read on first use through the
// resource reader. Null (logged with the file and the fault) when it is
// missing or unusable; a failure is not remembered, so a file that appears
// later loads.
std::shared_ptr<const SEffectDesc> GetEffectFile(const std::wstring& fileName);
void ClearEffectCache();

}  // namespace ParticleEngine
