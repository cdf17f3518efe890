// Timers over a replaceable monotonic clock.
#include "QRNCore/Timer.h"

#include <atomic>
#include <chrono>

namespace qrncore {

namespace {
const CMonotonicClock g_systemClock;
std::atomic<const IClock*> g_globalClock{nullptr};
}  // namespace

double CMonotonicClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SetGlobalClock(const IClock* clock) { g_globalClock.store(clock); }

const IClock& GetGlobalClock() {
    const IClock* clock = g_globalClock.load();
    // The fallback is chosen at each call, so a null global clock needs no special care from
    // timers.
    return clock ? *clock : g_systemClock;
}

CTimer::CTimer() {
    start_ = last_ = Clock().Now();
}

const IClock& CTimer::Clock() const { return clock_ ? *clock_ : GetGlobalClock(); }

float CTimer::GetElapsedTime() {
    // One reading serves as both the end of this span and the start of the next, so no time is
    // lost between them.
    const double now = Clock().Now();
    const double elapsed = now - last_;
    last_ = now;
    return elapsed > 0.0 ? static_cast<float>(elapsed) : 0.0f;
}

float CTimer::PeekElapsedTime() const {
    const double elapsed = Clock().Now() - last_;
    return elapsed > 0.0 ? static_cast<float>(elapsed) : 0.0f;
}

// The start time stays as it was, so GetTotalTime runs on.
void CTimer::ZeroTimer() { last_ = Clock().Now(); }

double CTimer::GetTotalTime() const { return Clock().Now() - start_; }

void CTimer::SetClock(const IClock* clock) {
    clock_ = clock;
    // Readings of two clocks share no zero point, so both marks, and with them the total time,
    // start afresh.
    start_ = last_ = Clock().Now();
}

}  // namespace qrncore
