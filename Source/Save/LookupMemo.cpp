#include "Save/LookupMemo.h"

namespace {

CLookupMemo* g_open = nullptr;
uint64_t g_lastEpoch = 0;

}  // namespace

CLookupMemo::CLookupMemo() {
    if (g_open) {
        epoch_ = g_open->epoch_;
        return;
    }
    outermost_ = true;
    epoch_ = ++g_lastEpoch;
    g_open = this;
}

CLookupMemo::~CLookupMemo() {
    if (outermost_) g_open = nullptr;
}

void CLookupMemo::StartNewEpoch() { epoch_ = ++g_lastEpoch; }

CLookupMemo* CLookupMemo::Open() { return g_open; }
