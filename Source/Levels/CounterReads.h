// Which of the player's inventory counters a stretch of code read, and what
// it saw: the part of the state of play a hint search's answer depends on
// among the counters (Levels/HintStateKey.h). A CCounterReadLog on the stack
// records into an SCounterReads while it is open; SUserInfo::HasCounter
// notes each name it is asked, found or not, through the counter-read note
// the outermost open record sets (Save/UserInfo.h), so the profile knows
// nothing of the log. Code that reads the counters
// otherwise (a walk over the list, its length) calls
// CCounterReadLog::NoteEveryRead, which keeps the whole list as it was.
//
// A record opens a new stretch of the open lookup memo (Save/LookupMemo.h),
// so that no answer memoized before it (a region probe) hides a read from
// it. Records nest: a closing one hands what it saw to the one around it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Save/UserInfo.h"

struct SCounterReads {
    const SUserInfo* player = nullptr;  // the player whose counters were read
    // Another player's counters were read, or two walks saw two lists:
    // nothing tells when the reads would see the same again.
    bool unrepeatable = false;
    bool walked = false;              // the whole list was read ...
    std::vector<SUserCounter> list;   // ... and was this
    std::vector<std::pair<std::wstring, bool>> held;  // name, held then; sorted, unique after the log closes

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

    // The counter-read note while a record is open: `name` of `player`
    // asked, `held` answered.
    static void NoteRead(const SUserInfo& player, const std::wstring& name, bool held);
    // A read of `player`'s counters not by name: the open record keeps the
    // list as it is now.
    static void NoteEveryRead(const SUserInfo& player);

private:
    SCounterReads& reads_;
    CCounterReadLog* enclosing_ = nullptr;
};
