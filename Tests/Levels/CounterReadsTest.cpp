// A record of counter reads holds again exactly while every read it made
// would see what it saw: names asked (found or not), a walked list, nested
// records, another player's counters.
#include <gtest/gtest.h>

#include <functional>

#include "Levels/CounterReads.h"
#include "Save/UserInfo.h"

// Each case goes through the same steps: reads made while a log is open on the player, a change
// once it has closed, then the question whether the record still holds. Both players are made
// afresh for each case, and only the first is given a Lamp, so Rope and Pebble start out missing.
TEST(CounterReads, ARecordHoldsWhileEveryReadWouldSeeTheSame) {
    struct SCase {
        const char* what;
        std::function<void(SUserInfo& player, SUserInfo& other)> reads;  // inside the record
        std::function<void(SUserInfo& player)> change;                   // after it closed
        bool holds;
    };
    // The answer is dropped, as only the trace the read leaves in the open record matters.
    const auto ask = [](const wchar_t* name) { return [=](SUserInfo& p, SUserInfo&) { (void)p.HasCounter(name); }; };
    const auto walk = [](SUserInfo& p, SUserInfo&) { CReadNotes::NoteEveryRead(p); };
    const auto set = [](const wchar_t* name, int value) { return [=](SUserInfo& p) { p.SetCounter(name, value); }; };
    const auto remove = [](const wchar_t* name) { return [=](SUserInfo& p) { p.RemoveCounter(name); }; };
    const auto nothing = [](SUserInfo&) {};
    // Inside a record of its own, handed on when it closes.
    const auto nested = [](std::function<void(SUserInfo&, SUserInfo&)> inner) {
        // Captures `inner` by copy, since the returned function runs long after the parameter of
        // `nested` is gone.
        return [=](SUserInfo& p, SUserInfo& o) {
            SCounterReads reads;
            // Declared after `reads`, so it is destroyed first and its record still exists when it
            // closes.
            const CCounterReadLog log(reads, p);
            inner(p, o);
        };
    };
    // Asking for a name notes only whether it is there: Lamp going from 1 to 5 keeps that record,
    // while a walk saw the 1 and is broken by the same change.
    const SCase cases[] = {
        {"nothing read, a rope comes", [](SUserInfo&, SUserInfo&) {}, set(L"Rope", 1), true},
        {"a missing rope read, the rope comes", ask(L"Rope"), set(L"Rope", 1), false},
        {"a missing rope read, a pebble comes", ask(L"Rope"), set(L"Pebble", 1), true},
        {"a missing rope read, a rope of another case comes", ask(L"Rope"), set(L"rope", 1), true},
        {"the lamp read, its count changes", ask(L"Lamp"), set(L"Lamp", 5), true},
        {"the lamp read, it goes", ask(L"Lamp"), remove(L"Lamp"), false},
        {"the list walked, nothing changes", walk, nothing, true},
        {"the list walked, a count changes", walk, set(L"Lamp", 5), false},
        {"the list walked, a pebble comes", walk, set(L"Pebble", 1), false},
        {"another player's counters read", [](SUserInfo&, SUserInfo& o) { (void)o.HasCounter(L"Lamp"); }, nothing,
         false},
        {"a nested record read the missing rope, the rope comes", nested(ask(L"Rope")), set(L"Rope", 1), false},
        {"a nested record walked, a count changes", nested(walk), set(L"Lamp", 5), false},
        {"a nested record read another player's", nested([](SUserInfo&, SUserInfo& o) { (void)o.HasCounter(L"Lamp"); }),
         nothing, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SUserInfo player;
        SUserInfo other;
        player.SetCounter(L"Lamp", 1);
        SCounterReads reads;
        {
            // The block ends the log before the change, so the record is complete by then.
            const CCounterReadLog log(reads, player);
            c.reads(player, other);
        }
        c.change(player);
        EXPECT_EQ(reads.StillHold(player), c.holds);
        // Holds for the case that read nothing too: a record answers only for the player its log
        // was opened on.
        EXPECT_FALSE(reads.StillHold(other));
    }
}
