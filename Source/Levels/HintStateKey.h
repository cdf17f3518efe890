// One number for the state of play a level's "is there something to hint at
// here" reads, the player's inventory counters aside: the player's tasks,
// progress, action run counts and saved object states, and every scene's
// object records, groups and modes (its regions' too), and the carried item.
// The map's route search asks a level again only when the key moved or a
// counter its last search read changed: between two hint presses in which
// nothing it reads happened, a level on the way answers what it said before.
//
// The counters stay out of the key, as most moves of play pick up or use an
// item that few levels' searches ask about. A level keeps with its answer the
// names its search asked and whether each was held (Levels/CounterReads.h), and
// answers again only while every one still is. That is sound because:
// - the game reads counters by name only through SUserInfo::HasCounter,
//   which notes each name it is asked, found or not, in the open record; the
//   one walk over the list (the panel's reset) notes the whole list, and an
//   answer that read it holds only while the list is the same, counts and
//   order included; a read of another player's counters never holds again;
// - HasCounter reads no count, so a count that changes changes no answer
//   unless the list was walked;
// - the record catches reads in other scenes and in the story's conditions
//   too (it is one for the whole run of the search), and a region probe the
//   lookup memo kept from before the record opened is made again inside it.
//
// The hint search runs actions only in test and query mode, and scripts
// answer a test with 1, so nothing outside these is read. A new field that
// the search reads must be folded in here too; a new way to read the
// counters other than by name must tell the record
// (CCounterReadLog::NoteEveryRead).
#pragma once

#include <cstdint>
#include <vector>

class CBaseBack;

uint64_t HintStateKey(const std::vector<CBaseBack*>& scenes);
