#include "Levels/CounterReads.h"

#include <algorithm>

#include "Save/LookupMemo.h"
#include "Save/UserInfo.h"

namespace {

CCounterReadLog* g_openLog = nullptr;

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
    if (!reads.walked) {
        reads.walked = true;
        reads.list = list;
    } else if (reads.list != list) {
        reads.unrepeatable = true;
    }
}

}  // namespace

bool SCounterReads::StillHold(const SUserInfo& now) const {
    if (unrepeatable || &now != player) return false;
    if (walked) {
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
    if (!enclosing_) SetCounterReadNote(&CCounterReadLog::NoteRead);
    // What the memo kept so far was worked out unrecorded.
    if (CLookupMemo* memo = CLookupMemo::Open()) memo->StartNewEpoch();
}

CCounterReadLog::~CCounterReadLog() {
    g_openLog = enclosing_;
    if (!enclosing_) SetCounterReadNote(nullptr);
    std::sort(reads_.held.begin(), reads_.held.end());
    reads_.held.erase(std::unique(reads_.held.begin(), reads_.held.end()), reads_.held.end());
    if (!enclosing_) return;
    SCounterReads& outer = enclosing_->reads_;
    if (reads_.unrepeatable) outer.unrepeatable = true;
    if (reads_.walked) NoteList(outer, *reads_.player, reads_.list);
    for (const auto& [name, held] : reads_.held) NoteName(outer, *reads_.player, name, held);
}

void CCounterReadLog::NoteRead(const SUserInfo& player, const std::wstring& name, bool held) {
    if (g_openLog) NoteName(g_openLog->reads_, player, name, held);
}

void CCounterReadLog::NoteEveryRead(const SUserInfo& player) {
    if (g_openLog) NoteList(g_openLog->reads_, player, player.Counters);
}
