#include "Shell/FrameTimer.h"

#include <time.h>

#include <cerrno>

CFrameTimer g_frameTimer;

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
constexpr int64_t kNanosPerMilli = 1'000'000;

int64_t MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

}  // namespace

int64_t frametimer::NextDeadline(int64_t last, int64_t now, int64_t period) {
    if (last + period > now) return last + period;
    return last + (now - last) / period * period;
}

void CFrameTimer::Start(unsigned framesPerSecond) {
    const bool wasRunning = IsRunning();
    period_ = framesPerSecond ? static_cast<int>(1000u / framesPerSecond) : 0;
    // A re-paced timer keeps its grid's origin; a started one lays it now.
    if (IsRunning() && !wasRunning) deadline_ = MonotonicNow();
}

void CFrameTimer::Wait() {
    if (!IsRunning()) return;
    deadline_ = frametimer::NextDeadline(deadline_, MonotonicNow(), period_ * kNanosPerMilli);
    const timespec until{static_cast<time_t>(deadline_ / kNanosPerSecond), static_cast<long>(deadline_ % kNanosPerSecond)};
    // An absolute deadline: a signal that interrupts the sleep costs no time.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}
