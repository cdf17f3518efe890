/*
 * An atomic exchange takes the handler out before calling it, so a second or nested run finds
 * null.
 */
#include "QRNCore/DisplayLoss.h"

#include <atomic>

namespace qrncore {

namespace {
std::atomic<void (*)()> g_handler{nullptr};
}  // namespace

void SetDisplayLostHandler(void (*handler)()) { g_handler = handler; }

void RunDisplayLostHandler() {
    if (void (*handler)() = g_handler.exchange(nullptr)) handler();
}

}  // namespace qrncore
