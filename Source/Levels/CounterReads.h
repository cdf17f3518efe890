// What a stretch of code read of the state of play: the part a hint
// search's answer depends on (Levels/HintStateKey.h). A CCounterReadLog on
// the stack records into an SCounterReads while it is open; the code that
// reads tells it through the notes of Save/ReadNotes.h.
//
// Of the player's inventory counters it keeps what was seen:
// SUserInfo::HasCounter notes each name it is asked, found or not. Code that
// reads the counters otherwise (a walk over the list, its length) calls
// CReadNotes::NoteEveryRead, which keeps the whole list as it was.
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

#include "Save/ReadNotes.h"
#include "Save/UserInfo.h"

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

    // The innermost open record's reads (the sink lent to Save/ReadNotes.h
    // writes there; it is lent only while a record is open).
    static SCounterReads& OpenReads();

private:
    SCounterReads& reads_;
    CCounterReadLog* enclosing_ = nullptr;
};
