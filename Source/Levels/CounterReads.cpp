/*
 * Records what is read about one player while a result is worked out, so that StillHold can later
 * tell whether the same reads would give the same answers. Creating a CCounterReadLog makes it the
 * innermost record, and g_notes writes each reported read into it. Its destructor sorts the notes,
 * drops duplicates and adds them to the enclosing record, so logs must end in the reverse order of
 * their creation.
 */
#include "Levels/CounterReads.h"

#include <algorithm>

#include "Save/LookupMemo.h"

namespace {

CCounterReadLog* g_openLog = nullptr;

// Players are compared by address: an equal copy still counts as another player and makes the
// record unrepeatable.
bool SamePlayer(SCounterReads& reads, const SUserInfo& player) {
    if (&player == reads.player) return true;
    reads.unrepeatable = true;
    return false;
}

void NoteName(SCounterReads& reads, const SUserInfo& player, const std::wstring& name, bool held) {
    if (SamePlayer(reads, player)) reads.held.emplace_back(name, held);
}

void NoteList(SCounterReads& reads, const SUserInfo& player, const std::vector<SUserCounter>& list) {
    if (!SamePlayer(reads, player)) return;
    // The first walk keeps a copy of the whole list. A later walk that finds it different means
    // that the counters changed during the recording, so no single state can match the record.
    if (!reads.walked) {
        reads.walked = true;
        reads.list = list;
    } else if (reads.list != list) {
        reads.unrepeatable = true;
    }
}

void Sorted(std::vector<uint64_t>& units) {
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
}

// The notes go to the innermost open record; only the outermost lends
// this sink, so nesting needs no more than g_openLog.
class COpenLogNotes final : public IReadNotes {
public:
    void CounterRead(const SUserInfo& player, const std::wstring& name, bool held) override {
        NoteName(CCounterReadLog::OpenReads(), player, name, held);
    }
    void EveryCounterRead(const SUserInfo& player) override {
        NoteList(CCounterReadLog::OpenReads(), player, player.Counters);
    }
    void UnitRead(const void* owner, uint64_t unit) override {
        SCounterReads& reads = CCounterReadLog::OpenReads();
        const SUserInfo* player = reads.player;
        // A null owner is accepted as the player's own; a foreign one spoils the record and its
        // unit is not kept.
        if (owner && owner != player && owner != &player->EpisodState && owner != &player->EpisodState.Actions) {
            reads.unrepeatable = true;
            return;
        }
        reads.units.push_back(unit);
    }
    void SceneRead(const void* scene) override { CCounterReadLog::OpenReads().units.push_back(SceneUnitId(scene)); }
};

COpenLogNotes g_notes;

}  // namespace

SCounterReads& CCounterReadLog::OpenReads() { return g_openLog->reads_; }

bool SCounterReads::StillHold(const SUserInfo& now) const {
    if (unrepeatable || &now != player) return false;
    if (walked) {
        // Counters is compared directly below, so the walk is noted by hand for any record open at
        // this moment.
        CReadNotes::NoteEveryRead(now);
        if (now.Counters != list) return false;
    }
    return std::all_of(held.begin(), held.end(),
                       [&](const auto& read) { return now.HasCounter(read.first) == read.second; });
}

CCounterReadLog::CCounterReadLog(SCounterReads& reads, const SUserInfo& player) : reads_(reads), enclosing_(g_openLog) {
    reads_ = SCounterReads{};
    reads_.player = &player;
    g_openLog = this;
    if (!enclosing_) CReadNotes::Lend(&g_notes);
    // What the memo kept so far was worked out unrecorded.
    if (CLookupMemo* memo = CLookupMemo::Open()) memo->StartNewEpoch();
}

CCounterReadLog::~CCounterReadLog() {
    g_openLog = enclosing_;
    if (!enclosing_) CReadNotes::Lend(nullptr);
    // Sorting brings equal pairs together, as unique drops only neighbours. A name read both as
    // held and as not held keeps both pairs, and StillHold then fails.
    std::sort(reads_.held.begin(), reads_.held.end());
    reads_.held.erase(std::unique(reads_.held.begin(), reads_.held.end()), reads_.held.end());
    Sorted(reads_.units);
    if (!enclosing_) return;
    SCounterReads& outer = enclosing_->reads_;
    if (reads_.unrepeatable) outer.unrepeatable = true;
    if (reads_.walked) NoteList(outer, *reads_.player, reads_.list);
    for (const auto& [name, held] : reads_.held) NoteName(outer, *reads_.player, name, held);
    // Units of another player made this record unrepeatable, which the
    // outer one now is too: the units themselves are the same for both.
    outer.units.insert(outer.units.end(), reads_.units.begin(), reads_.units.end());
}

