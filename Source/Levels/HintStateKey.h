// The state of play a level's "is there something to hint at here" reads,
// taken apart into units (EReadUnit, Save/ReadNotes.h): each task by kind
// and name, each back's progress, action table and save, the episode's own
// actions by name, each scene of the episode (its records, groups and modes,
// its regions' too), the carried item, the episode's name and current back.
// The map's route search takes the state at every press (CHintStateLog::
// Take), and the log keeps which units changed from one press to the next.
//
// A level keeps with its answer the units its search read and the counters
// it asked (Levels/CounterReads.h), and answers again without searching while
// no unit it read changed since and every counter still is as it was: a
// pick-up in one scene leaves the levels that never read that scene, its
// tasks or its saves as they were. That is sound because:
// - every read of those parts goes through an accessor that notes its unit
//   in the open record: the player's task, progress, action and save
//   accessors, the episode's look-up of a scene by name, the conditions
//   and the hint search that ask for the carried item; a level's own scene
//   and the episode's name are read by every search and always count;
// - the record catches reads in other scenes and in the story's conditions
//   too (it is one for the whole run of the search), and a region probe the
//   lookup memo kept from before the record opened is made again inside it;
// - a search changes nothing but the level's own records (their refresh
//   from the saves): a level whose refresh changed them counts its scene as
//   changed at the next press, so a level that read it then searches again;
// - a unit's value folds every field a read of it may see; two units that
//   fall on one number only make more levels search.
//
// The hint search runs actions only in test and query mode, and scripts
// answer a test with 1, so nothing outside these is read. A new field that
// the search reads must be folded into its unit here; a new way to read the
// state must note its unit (CReadNotes::NoteUnit).
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

class CBaseBack;

class CHintStateLog {
public:
    CHintStateLog();
    CHintStateLog(const CHintStateLog&) = delete;
    CHintStateLog& operator=(const CHintStateLog&) = delete;

    // The state of play of these scenes now (the episode's scenes, each
    // with its regions); the units that changed since the last take are
    // the next generation's changes. A state equal to the last take's as a
    // whole, with no scene changed since, makes no new generation.
    void Take(const std::vector<CBaseBack*>& scenes);
    // The generation of the last take (0 before the first).
    uint64_t Generation() const { return generation_; }
    // Tells one log from another, even at the same address.
    uint64_t Serial() const { return serial_; }
    // Whether a unit of the sorted `units` changed in a generation after
    // `since`; true too when the log no longer reaches back that far.
    bool ChangedSince(uint64_t since, const std::vector<uint64_t>& units) const;
    // The scene's unit changed after the last take (a search refreshed its
    // records): it counts as changed in the next generation.
    void SceneChanged(const CBaseBack& scene);
    // Whether the scene's unit is now what the last take saw.
    bool SceneAsTaken(CBaseBack& scene) const;

private:
    using TUnits = std::vector<std::pair<uint64_t, uint64_t>>;  // unit, value
    struct SChanges {
        uint64_t generation = 0;
        bool everything = false;
        std::vector<uint64_t> units;  // sorted
    };
    // The units that differ between two takes, sorted; false when too many.
    static bool Diff(TUnits& before, TUnits& now, std::vector<uint64_t>& changed);

    uint64_t serial_;
    uint64_t generation_ = 0;
    TUnits units_;     // the last take
    TUnits previous_;  // the one before, kept for its storage
    std::vector<std::pair<const CBaseBack*, uint64_t>> scenes_;  // scene units of the last take
    std::vector<std::pair<const CBaseBack*, uint64_t>> scenesNext_;  // ... and the next one's storage
    std::deque<SChanges> history_;
    std::vector<uint64_t> pending_;  // changed since the last take
};

// The value of a scene's unit as a take folds it.
uint64_t HintSceneValue(CBaseBack& scene);
