// What the two particle objects share (the scene's particle systems and the
// particle library's effects): a list of running emitters driven together,
// their start and stop rules, stepping in slices, and drawing one call per
// emitter. The effect adds its file, the system its emitters added by name.
//
// Start and stop:
//   Start          every emitter of the object's description runs again from
//                  its delay (living particles go on).
//   Stop(0)        stops and clears, unless the object was made endless
//                  (SetInfinity non-zero): then nothing happens.
//   Stop(1)        stops and clears.
//   Stop(other)    ends emission and lets the living particles die.
// A stopped object starts again only through Start. With the repeat flag,
// an object that is not stopped starts again by itself once nothing will
// emit and every particle has died.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/ParticleEmitter.h"

namespace qrngame {

class CParticleObject : public CBaseGeometryObject {
public:
    explicit CParticleObject(CGameCore* core);
    ~CParticleObject() override;

    // Callers pass a number (scene steps pass theirs, 0 included): every
    // value restarts alike.
    void Start(int n = 0);
    int Stop(int mode) override;
    // Every particle gone; emitters keep their state.
    void Clear();
    // Nothing will be emitted any more and no particle lives.
    bool IsEffectWorkEnd() const;

    // 1: Update only stores the time, and Render steps before it draws (for
    // effects placed between the two).
    void SetSinhronizeUpdateRender(int on);
    int Update(float dt, CMouseCursor* cursor) override;
    int Render() override;
    // Every emitter's first draw's reading made now (its texture, its
    // vertex room), for an effect made ahead and first drawn in play.
    void PrepareDraw();
    int Release(int flags) override;

    void SetInfinity(int infinity) { infinity_ = infinity; }
    int GetInfinity() const { return infinity_; }
    void SetRepeat(bool repeat) { repeat_ = repeat; }
    // Reseeds every emitter from one number (runs become repeatable).
    void SetSeed(uint32_t seed);
    int GetParticleCount() const;
    int GetEmitterCount() const { return static_cast<int>(emitters_.size()); }
    const CParticleEmitter* GetEmitter(int index) const;

protected:
    struct SEntry {
        std::unique_ptr<CParticleEmitter> emitter;
        int id = -1;
        bool described = true;  // part of the object's description (Start restarts it)
        bool removeWhenDead = false;
        std::wstring what;
    };
    // Adds an emitter; `seed` 0 draws the next seed.
    SEntry& AddEmitter(std::shared_ptr<const SEmiterDesc> desc, int capacity, bool described,
                       const std::wstring& what);
    std::vector<SEntry>& Entries() { return emitters_; }
    const std::vector<SEntry>& Entries() const { return emitters_; }
    void ClearEmitters() { emitters_.clear(); }
    // Steps everything by dt (sliced); removes emitters that asked for it.
    void Advance(float dt);
    // Live particles of all emitters, for a shared limit.
    int SpaceLeft(int limit) const;

private:
    void RestartDescribed();

    std::vector<SEntry> emitters_;
    int infinity_ = 0;
    bool repeat_ = false;
    bool stopped_ = false;
    int sinhronize_ = 0;
    float pendingTime_ = 0.0f;
};

// A different seed for every emitter made, so effects side by side differ.
uint32_t NextParticleSeed();

}  // namespace qrngame
