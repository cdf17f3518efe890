/*
 * Opens and closes the stretches in which look-ups may use indexes. The outermost memo draws a new
 * epoch and stretch number and is published in g_open; a nested one copies both numbers.
 * Fingerprints are stored in the outermost memo and end with it, while the list indexes stay for
 * the next stretch.
 */
#include "Save/LookupMemo.h"

namespace {

CLookupMemo* g_open = nullptr;
uint64_t g_lastEpoch = 0;
uint64_t g_lastStretch = 0;
// Lists come and go (a profile loaded, a test's own): past this many kept
// indexes, the next stretch starts without them.
constexpr size_t kMostKeptLists = 256;

}  // namespace

CLookupMemo::CLookupMemo() : lists_(&KeptLists()) {
    if (g_open) {
        epoch_ = g_open->epoch_;
        stretch_ = g_open->stretch_;
        return;
    }
    outermost_ = true;
    epoch_ = ++g_lastEpoch;
    stretch_ = ++g_lastStretch;
    // Cleared only while no memo is open, since an open memo's lastList_ can point into this map.
    // 256 lists are kept, 257 are dropped.
    if (lists_->size() > kMostKeptLists) lists_->clear();
    g_open = this;
}

CLookupMemo::~CLookupMemo() {
    if (outermost_) g_open = nullptr;
}

void CLookupMemo::StartNewEpoch() { epoch_ = ++g_lastEpoch; }

CLookupMemo* CLookupMemo::Open() { return g_open; }

void CLookupMemo::Vouch(const void* list, uint64_t names) {
    if (!g_open) return;
    CLookupMemo& outermost = *g_open;
    for (auto& [known, fingerprint] : outermost.vouched_) {
        if (known == list) {
            fingerprint = names;
            return;
        }
    }
    outermost.vouched_.emplace_back(list, names);
}

uint64_t CLookupMemo::Vouched(const void* list) const {
    for (const auto& [known, fingerprint] : g_open->vouched_)
        if (known == list) return fingerprint;
    // 0 makes Fit compare the names themselves.
    return 0;
}

std::unordered_map<const void*, CNameSlots>& CLookupMemo::KeptLists() {
    static std::unordered_map<const void*, CNameSlots> kept;
    return kept;
}
