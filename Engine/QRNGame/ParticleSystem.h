// The scene's particle system (type keyword PARTICLE, and the particle
// layers the game panel lends to scenes): emitters described in its scene
// entry, plus emitters that game code adds by state name at run time
// (AddEmiter with an emitter record) and switches by id.
//
// Entry (`Properties` of a PARTICLE object): the attributes `Infinity` and
// `Repeat`, an optional `NameModel` whose placement in the scene's model file
// (or `FileModel`) places the system, and `Emiter` children in the emitter
// schema of the effect files.
#pragma once

#include <string>

#include "QRNGame/ParticleObject.h"

namespace qrngame {

class CBaseParamInitEmiter;

class CParticleSystem : public CParticleObject {
public:
    // Emitters' pools are limited to this many particles each unless Init
    // gives another limit.
    static constexpr int kDefaultCapacity = 2000;

    explicit CParticleSystem(CGameCore* core);
    ~CParticleSystem() override;

    // Empties the system and sets the limit (0: the default).
    int Init(int capacity);
    int GetCapacity() const { return capacity_; }

    using CParticleObject::Load;
    // Reads the scene entry. Negative (logged) when it holds no usable
    // emitter; a bad emitter is skipped with a log line.
    int Load(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

    // The scene's play step: Start whatever n is.
    void Play(int n);

    // Starts the record's emitter state: its id (never reused), or -1 when
    // the state is unknown (logged once per name) or the record names none.
    // `value` above 0 starts it on, 0 (or below) off.
    int AddEmiter(const CBaseParamInitEmiter& record, float value);
    // 0 off, 1 on, 3 ended: no more births, removed once its particles are
    // gone (at once, with them, when `flag` is not 0). A stale or unknown id
    // switches nothing. False when the id is not running.
    bool SetEmiterState(int id, int state, int flag);
    bool HasEmiter(int id) const;

private:
    int capacity_ = kDefaultCapacity;
    int nextId_ = 1;
};

}  // namespace qrngame
