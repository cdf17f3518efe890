// What a stretch of code read of the state of play: the part a hint
// search's answer depends on (Levels/HintStateKey.h). A CCounterReadLog on
// the stack records into an SCounterReads while it is open.
//
// Of the player's inventory counters it keeps what was seen:
// SUserInfo::HasCounter notes each name it is asked, found or not. Code that
// reads the counters otherwise (a walk over the list, its length) calls
// CCounterReadLog::NoteEveryRead, which keeps the whole list as it was.
//
// Of the rest it keeps which parts (units, EReadUnit) were read, not what
// they held: the accessors of the player's tasks, progress, action table and
// back saves note the unit they read (a task by kind and name, a walk over a
// kind, a back's progress, ...), and so do the episode's look-up of another
// scene and the reads of the carried item. Whether a unit changed since is
// the state log's to say (Levels/HintStateKey.h).
//
// A record opens a new stretch of the open lookup memo (Save/LookupMemo.h),
// so that no answer memoized before it (a region probe) hides a read from
// it. Records nest: a closing one hands what it saw to the one around it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Save/UserInfo.h"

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

struct SCounterReads {
    const SUserInfo* player = nullptr;  // the player whose counters were read
    // Another player's counters were read, or two walks saw two lists:
    // nothing tells when the reads would see the same again.
    bool unrepeatable = false;
    bool walked = false;              // the whole list was read ...
    std::vector<SUserCounter> list;   // ... and was this
    std::vector<std::pair<std::wstring, bool>> held;  // name, held then; sorted, unique after the log closes
    std::vector<uint64_t> units;  // the units read (ReadUnitId); sorted, unique after the log closes

    // Whether every read would see now what it saw: the same player, each
    // name read held now exactly when it was held then, and a walked list
    // the same (names, counts, order). Asks through HasCounter and
    // NoteEveryRead, so an enclosing record notes these reads too.
    bool StillHold(const SUserInfo& now) const;
};

class CCounterReadLog {
public:
    // Starts recording into `reads` (emptied) the reads of `player`'s counters.
    CCounterReadLog(SCounterReads& reads, const SUserInfo& player);
    // Stops; sorts the names (a name read twice kept once) and hands the
    // reads to the enclosing record, if any.
    ~CCounterReadLog();
    CCounterReadLog(const CCounterReadLog&) = delete;
    CCounterReadLog& operator=(const CCounterReadLog&) = delete;

    // The counter-read note while a record is open (SUserInfo::HasCounter
    // calls it through the note the outermost record sets): `name` of
    // `player` asked, `held` answered.
    static void NoteRead(const SUserInfo& player, const std::wstring& name, bool held);
    // A read of `player`'s counters not by name: the open record keeps the
    // list as it is now.
    static void NoteEveryRead(const SUserInfo& player);
    // A read of a unit of the state `owner` belongs to: the player, their
    // episode state or its action table (null: the scenes or the panel). A
    // unit of another player's state makes the record unrepeatable.
    static void NoteUnit(const void* owner, EReadUnit unit, std::wstring_view a = {}, std::wstring_view b = {});
    static void NoteScene(const void* scene);
    // Whether a record is open (the accessors note nothing otherwise).
    static bool Recording();

private:
    SCounterReads& reads_;
    CCounterReadLog* enclosing_ = nullptr;
};
