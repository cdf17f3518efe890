// The named emitter states of "Data\Particles\Emiters.xml": descriptions in
// the emitter schema of the effect files, which the scene's particle systems
// start by name (CParticleSystem::AddEmiter with a record naming the state).
// The game loads the file once at start (CGame::LoadParticleInfo).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "QRNGame/EmiterDesc.h"

namespace qrngame {

class CParticleStateManager {
public:
    // Reads every `Emiter` of the root. False (logged with the file and the
    // fault) when the file is missing or not XML, or holds no usable state;
    // a bad state is skipped with a log line, and a name seen before keeps
    // its first description. Loading again adds to what is known.
    bool Load(const std::wstring& fileName);
    // The same from the file's bytes; `fileName` names it in the log.
    bool Parse(const std::string& bytes, const std::wstring& fileName);
    void Clear() { states_.clear(); }

    // The state of that name (without regard to case), or null.
    std::shared_ptr<const SEmiterDesc> Find(const std::wstring& name) const;
    int GetCount() const { return static_cast<int>(states_.size()); }
    // Logs an unknown state's name the first time it is asked for; true the
    // first time.
    bool ReportUnknown(const std::wstring& name);

private:
    std::map<std::wstring, std::shared_ptr<const SEmiterDesc>> states_;  // upper-case name
    std::set<std::wstring> reported_;
};

}  // namespace qrngame
