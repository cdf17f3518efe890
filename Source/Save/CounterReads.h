// Which of the player's inventory counters a stretch of code read, and what
// it saw: the part of the state of play a hint search's answer depends on
// among the counters (Levels/HintStateKey.h). A CCounterReadLog on the stack
// records into an SCounterReads while it is open; SUserInfo::HasCounter
// notes each name it is asked, found or not. The game reads counters only
// by name (HasCounter); code that reads them otherwise (a walk over the
// list, its length) calls CCounterReadLog::NoteEveryRead, which makes the
// record depend on all of them.
//
// A record opens a new stretch of the open lookup memo (Save/LookupMemo.h),
// so that no answer memoized before it (a region probe) hides a read from
// it. Records nest: a closing one hands what it saw to the one around it.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct SUserInfo;

struct SCounterReads {
    const SUserInfo* player = nullptr;  // the player whose counters were read
    // Read in a way not by name, or another player's counters: no name
    // list tells what the stretch depended on.
    bool all = false;
    std::vector<std::pair<std::wstring, bool>> held;  // name, held then; sorted, unique after Close

    // Whether every read would see now what it saw: same player, and each
    // name read held now exactly when it was held then. Asks through
    // HasCounter, so an enclosing record notes these reads too.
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

    // Called by SUserInfo::HasCounter: `name` of `player` asked, `held` answered.
    static void NoteRead(const SUserInfo& player, const std::wstring& name, bool held);
    // A read of the counters not by name: the open record depends on all.
    static void NoteEveryRead();

private:
    SCounterReads& reads_;
    CCounterReadLog* enclosing_ = nullptr;
};
