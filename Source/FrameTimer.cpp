#include "FrameTimer.h"

#include <thread>

CFrameTimer g_frameTimer;

void CFrameTimer::Start(unsigned framesPerSecond) {
    const int period = framesPerSecond ? static_cast<int>(1000u / framesPerSecond) : 0;
    // A new pace counts from now.
    if (period != period_) next_ = period ? TClock::now() + std::chrono::milliseconds(period) : TClock::time_point{};
    period_ = period;
}

void CFrameTimer::Wait() {
    if (period_ == 0) return;
    const std::chrono::milliseconds period(period_);
    const TClock::time_point now = TClock::now();
    if (now >= next_) {
        // The tick passed while the frame ran: it is this wait's, and the
        // next one is a period after it (or after now, when several passed).
        next_ += period;
        if (next_ <= now) next_ = now + period;
        return;
    }
    std::this_thread::sleep_until(next_);
    next_ = TClock::now() + period;
}
