// What a stretch of code reads of the state of play, as the profile's
// accessors, the episodes and the scenes note it. The hint search keeps
// these notes in its read records (Levels/CounterReads.h): the record that
// opens first lends its sink here and takes it back when it closes. With no
// record open a note is a test of one pointer.
//
// The accessors live below the hint search, so they tell this sink and
// never the records themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SUserInfo;

// The parts of the state of play a read is noted by.
enum class EReadUnit : uint8_t {
    Episode,      // the running episode's name, current back and End (always read)
    SimpleTask,   // a simple task by kind and name (the first of that name)
    ComplexTask,  // a complex task by kind and name
    SimpleKind,   // every simple task of a kind (a walk)
    ComplexKind,  // every complex task of a kind
    Progress,     // a back's End and Beg counters and its regions'
    Action,       // an action of the episode's own table by name
    BackActions,  // a back's action table and its regions'
    AllActions,   // every action of every table (a walk)
    Saves,        // a back's save and its regions'
    Scene,        // a scene of the episode (its records, groups, modes and regions)
    SceneList,    // which scenes the episode holds
    Carried,      // the item on the cursor
};

// The number a unit is noted by: the same parts give the same number.
uint64_t ReadUnitId(EReadUnit unit, std::wstring_view a = {}, std::wstring_view b = {});
// A scene's unit (EReadUnit::Scene) by the scene's address.
uint64_t SceneUnitId(const void* scene);
// The same from the parts' HashName (Save/NameHash.h).
uint64_t ReadUnitIdOfHashes(EReadUnit unit, uint64_t a, uint64_t b);

// Whoever keeps the notes while a record is open.
class IReadNotes {
public:
    // `name` of `player`'s counters asked, `held` answered.
    virtual void CounterRead(const SUserInfo& player, const std::wstring& name, bool held) = 0;
    // `player`'s counters read not by name (a walk, their number).
    virtual void EveryCounterRead(const SUserInfo& player) = 0;
    // A unit (its ReadUnitId) of the state `owner` belongs to (null: the
    // scenes or the panel).
    virtual void UnitRead(const void* owner, uint64_t unit) = 0;
    virtual void SceneRead(const void* scene) = 0;

protected:
    ~IReadNotes() = default;
};

class CReadNotes {
public:
    // Null: nobody keeps notes. Only the read records set it.
    static void Lend(IReadNotes* sink) { sink_ = sink; }
    // Whether a record is open (the accessors note nothing otherwise).
    static bool Recording() { return sink_ != nullptr; }

    static void NoteRead(const SUserInfo& player, const std::wstring& name, bool held) {
        if (sink_) sink_->CounterRead(player, name, held);
    }
    // A read of `player`'s counters not by name: the open record keeps the
    // list as it is now.
    static void NoteEveryRead(const SUserInfo& player) {
        if (sink_) sink_->EveryCounterRead(player);
    }
    // A read of a unit of the state `owner` belongs to: the player, their
    // episode state or its action table (null: the scenes or the panel). A
    // unit of another player's state makes the record unrepeatable.
    static void NoteUnit(const void* owner, EReadUnit unit, std::wstring_view a = {}, std::wstring_view b = {}) {
        if (sink_) sink_->UnitRead(owner, ReadUnitId(unit, a, b));
    }
    // The same from the parts' HashName, for a reader that hashed them for
    // its own look-up.
    static void NoteUnitOfHashes(const void* owner, EReadUnit unit, uint64_t a, uint64_t b) {
        if (sink_) sink_->UnitRead(owner, ReadUnitIdOfHashes(unit, a, b));
    }
    static void NoteScene(const void* scene) {
        if (sink_) sink_->SceneRead(scene);
    }

private:
    static inline IReadNotes* sink_ = nullptr;
};
