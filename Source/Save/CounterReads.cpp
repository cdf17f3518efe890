/*
 * Records what is read of the state of play while a log is open, and lets StillHold tell later
 * whether the counter reads would give the same answers. The static note functions write to the
 * innermost open log and do nothing when there is none. A closing log tidies its record and
 * replays it into the one around it, so logs have to close in the reverse order of opening.
 */
#include "Save/CounterReads.h"

#include <algorithm>

#include "Save/LookupMemo.h"
#include "Save/NameHash.h"

namespace {

// The innermost open log; the outer ones are reached through enclosing_.
CCounterReadLog* g_openLog = nullptr;

bool SamePlayer(SCounterReads& reads, const SUserInfo& player) {
    if (&player == reads.player) return true;
    reads.unrepeatable = true;
    return false;
}

void NoteName(SCounterReads& reads, const SUserInfo& player, const std::wstring& name, bool held) {
    if (SamePlayer(reads, player)) reads.held.emplace_back(name, held);
}

// The first walk keeps a copy of the list. A later walk that finds it changed can't be matched by
// one stored list, so the record is given up.
void NoteList(SCounterReads& reads, const SUserInfo& player, const std::vector<SUserCounter>& list) {
    if (!SamePlayer(reads, player)) return;
    if (!reads.walked) {
        reads.walked = true;
        reads.list = list;
    } else if (reads.list != list) {
        reads.unrepeatable = true;
    }
}

uint64_t Mix(uint64_t z) {
    // splitmix64's finish.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Sorted(std::vector<uint64_t>& units) {
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
}

}  // namespace

// Mixing a in before b makes the order count: (x, y) and (y, x) get different inputs to the outer
// Mix.
uint64_t ReadUnitIdOfHashes(EReadUnit unit, uint64_t a, uint64_t b) {
    return Mix(Mix(static_cast<uint64_t>(unit) * 0x9E3779B97F4A7C15ull ^ a) ^ b);
}

uint64_t ReadUnitId(EReadUnit unit, std::wstring_view a, std::wstring_view b) {
    return ReadUnitIdOfHashes(unit, HashName(a), HashName(b));
}

uint64_t SceneUnitId(const void* scene) {
    return Mix(Mix(static_cast<uint64_t>(EReadUnit::Scene) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(scene)));
}

bool SCounterReads::StillHold(const SUserInfo& now) const {
    if (unrepeatable || &now != player) return false;
    if (walked) {
        // The comparison below reads the list directly, so it has to be noted by hand; HasCounter
        // notes its own reads.
        CCounterReadLog::NoteEveryRead(now);
        if (now.Counters != list) return false;
    }
    return std::all_of(held.begin(), held.end(),
                       [&](const auto& read) { return now.HasCounter(read.first) == read.second; });
}

CCounterReadLog::CCounterReadLog(SCounterReads& reads, const SUserInfo& player) : reads_(reads), enclosing_(g_openLog) {
    reads_ = SCounterReads{};
    reads_.player = &player;
    g_openLog = this;
    // One hook serves the whole chain, since NoteRead looks up the innermost log itself. Only the
    // outermost log sets and removes it.
    if (!enclosing_) SetCounterReadNote(&CCounterReadLog::NoteRead);
    // What the memo kept so far was worked out unrecorded.
    if (CLookupMemo* memo = CLookupMemo::Open()) memo->StartNewEpoch();
}

CCounterReadLog::~CCounterReadLog() {
    g_openLog = enclosing_;
    if (!enclosing_) SetCounterReadNote(nullptr);
    // A name seen both held and not held keeps two pairs, and StillHold then fails, as one of them
    // can't match.
    std::sort(reads_.held.begin(), reads_.held.end());
    reads_.held.erase(std::unique(reads_.held.begin(), reads_.held.end()), reads_.held.end());
    Sorted(reads_.units);
    if (!enclosing_) return;
    SCounterReads& outer = enclosing_->reads_;
    if (reads_.unrepeatable) outer.unrepeatable = true;
    // Replayed through the note functions so that the player is checked again, this time against
    // the outer record's.
    if (reads_.walked) NoteList(outer, *reads_.player, reads_.list);
    for (const auto& [name, held] : reads_.held) NoteName(outer, *reads_.player, name, held);
    // Units of another player made this record unrepeatable, which the
    // outer one now is too: the units themselves are the same for both.
    outer.units.insert(outer.units.end(), reads_.units.begin(), reads_.units.end());
}

bool CCounterReadLog::Recording() { return g_openLog != nullptr; }

void CCounterReadLog::NoteUnit(const void* owner, EReadUnit unit, std::wstring_view a, std::wstring_view b) {
    if (!g_openLog) return;
    SCounterReads& reads = g_openLog->reads_;
    const SUserInfo* player = reads.player;
    if (owner && owner != player && owner != &player->EpisodState && owner != &player->EpisodState.Actions) {
        reads.unrepeatable = true;
        return;
    }
    reads.units.push_back(ReadUnitId(unit, a, b));
}

void CCounterReadLog::NoteScene(const void* scene) {
    if (g_openLog) g_openLog->reads_.units.push_back(SceneUnitId(scene));
}

void CCounterReadLog::NoteRead(const SUserInfo& player, const std::wstring& name, bool held) {
    if (g_openLog) NoteName(g_openLog->reads_, player, name, held);
}

void CCounterReadLog::NoteEveryRead(const SUserInfo& player) {
    if (g_openLog) NoteList(g_openLog->reads_, player, player.Counters);
}
