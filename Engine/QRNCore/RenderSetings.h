// Named render settings: bundles of render, texture-stage and sampler states
// that the data files name ("MT_PARTICLE", "MT_FIRE") and the code binds
// before it draws. They are read from XML files ("BaseSetings.xml" and those
// the configuration names); the format is described in docs/formats.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrncore {

enum class EStateKind { Render, Stage, Sampler };

struct SStateEntry {
    EStateKind kind = EStateKind::Render;
    int stage = 0;
    int state = 0;
    uint32_t value = 0;
};

struct SRenderSeting {
    std::wstring name;
    std::vector<SStateEntry> entries;  // applied in this order
};

class CRenderSetingsManager {
public:
    // Reads a settings file through the resource reader. Returns the number
    // of settings read (0 or more), negative (logged) when the file is
    // missing or is not XML. A setting whose name is already known replaces
    // the old one (keeping its id) when replace is 1, else the old one stays.
    long LoadSetingsFromXml(const std::wstring& fileName, int replace);
    // The same from XML text already in memory; sourceName is for the log.
    long LoadSetingsFromText(std::string_view xml, const std::wstring& sourceName, int replace);

    // -1 when no setting has that name (compared without regard to case).
    int GetRenderSetingID(const std::wstring& name) const;
    const SRenderSeting* Get(int id) const;
    int GetCount() const { return static_cast<int>(setings_.size()); }
    void Clear();
    // Changes whenever an id found by name may have changed (settings added
    // or cleared); never 0, and never the same for two managers.
    uint64_t Generation() const { return generation_; }

    // Adds or replaces one setting; returns its id.
    int Add(SRenderSeting seting, bool replace);

private:
    void Changed();

    std::vector<SRenderSeting> setings_;
    uint64_t generation_ = 0;
};

// Name tables of the settings format (exposed for tests and tools): a state
// name ("SRCBLEND", with or without its "D3DRS_" prefix) to its number, and a
// value text ("SRCALPHA", "TEXTURE|COMPLEMENT", "0x80", "TRUE") to its value.
bool LookUpStateName(EStateKind kind, std::wstring_view name, int& state);
bool ParseStateValue(EStateKind kind, int state, std::wstring_view text, uint32_t& value);

}  // namespace qrncore
