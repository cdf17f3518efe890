// A particle effect of the particle library: loaded from an effect file
// ("Data\Particles\<name>"), placed like any scene object, and run at once.
// Scenes create them from their effect entries (PARTICLE_EFFECT), windows
// and scripts own them for buttons, hints and puzzles.
//
// Start, Stop, Clear, IsEffectWorkEnd and SetSinhronizeUpdateRender follow
// the rules of qrngame::CParticleObject. LoadEffect's `infinity` makes the
// effect endless for Stop(0) (a scene's reset then leaves it running).
#pragma once

#include <memory>
#include <string>

#include "ParticleEngine/EffectFile.h"
#include "QRNGame/ParticleObject.h"

namespace ParticleEngine {

class CParticleEffect : public qrngame::CParticleObject {
public:
    explicit CParticleEffect(qrngame::CGameCore* core);
    ~CParticleEffect() override;

    // Loads the effect file and starts it. `matrix`, when given, places the
    // effect (its file position then counts inside that placement);
    // `flags` is kept for the caller and not used. False (logged) when the
    // file is missing or unusable; the effect is then empty.
    bool LoadEffect(const std::wstring& path);
    bool LoadEffect(const std::wstring& path, int infinity, const qrnmath::Mat4f* matrix, int flags);
    bool IsLoaded() const { return desc_ != nullptr; }
    const std::wstring& GetEffectFile() const;
    int GetLoadFlags() const { return loadFlags_; }

    using qrngame::CParticleObject::Load;
    // The scene entry's own part: 0 once an effect file is loaded, negative
    // (logged) without one, so the scene drops an effect whose file failed.
    int Load(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

    // A new effect of the same description and placement, running from the
    // start. Null when this one is not loaded. The caller owns it.
    CParticleEffect* Clone() const;

private:
    void Build();

    std::shared_ptr<const SEffectDesc> desc_;
    int loadFlags_ = 0;
};

}  // namespace ParticleEngine
