#include "Save/CounterReads.h"

#include <algorithm>

#include "Save/LookupMemo.h"
#include "Save/UserInfo.h"

namespace {

CCounterReadLog* g_openLog = nullptr;

void MarkAll(SCounterReads& reads) {
    reads.all = true;
    reads.held.clear();
}

void Note(SCounterReads& reads, const SUserInfo& player, const std::wstring& name, bool held) {
    if (reads.all) return;
    if (&player != reads.player) return MarkAll(reads);
    reads.held.emplace_back(name, held);
}

}  // namespace

bool SCounterReads::StillHold(const SUserInfo& now) const {
    if (all || &now != player) return false;
    return std::all_of(held.begin(), held.end(),
                       [&](const auto& read) { return now.HasCounter(read.first) == read.second; });
}

CCounterReadLog::CCounterReadLog(SCounterReads& reads, const SUserInfo& player) : reads_(reads), enclosing_(g_openLog) {
    reads_ = SCounterReads{&player, false, {}};
    g_openLog = this;
    // What the memo kept so far was worked out unrecorded.
    if (CLookupMemo* memo = CLookupMemo::Open()) memo->StartNewEpoch();
}

CCounterReadLog::~CCounterReadLog() {
    g_openLog = enclosing_;
    std::sort(reads_.held.begin(), reads_.held.end());
    reads_.held.erase(std::unique(reads_.held.begin(), reads_.held.end()), reads_.held.end());
    if (!enclosing_) return;
    if (reads_.all) {
        MarkAll(enclosing_->reads_);
        return;
    }
    for (const auto& [name, held] : reads_.held) Note(enclosing_->reads_, *reads_.player, name, held);
}

void CCounterReadLog::NoteRead(const SUserInfo& player, const std::wstring& name, bool held) {
    if (g_openLog) Note(g_openLog->reads_, player, name, held);
}

void CCounterReadLog::NoteEveryRead() {
    // The enclosing records learn it when this one closes.
    if (g_openLog) MarkAll(g_openLog->reads_);
}
