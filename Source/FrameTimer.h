// The frame timer: the frame loop waits one frame period (1000 / fps whole
// milliseconds, so 16 ms at 60) from the end of the previous wait, as a
// ticking timer would pace it: a wait begun after the next tick already
// passed (a frame that took longer) returns at once, and ticks missed while
// a frame ran collapse into that one. The loop's own thread sleeps: no
// worker wakes it, which halves the wake-ups of an idle screen.
#pragma once

#include <chrono>

class CFrameTimer {
public:
    CFrameTimer() = default;
    CFrameTimer(const CFrameTimer&) = delete;
    CFrameTimer& operator=(const CFrameTimer&) = delete;

    // Starts (or re-paces) the timer; 0 stops it.
    void Start(unsigned framesPerSecond);
    void Stop() { Start(0); }
    // Waits for the next tick; returns at once when the timer is stopped.
    void Wait();

    int Period() const { return period_; }
    bool IsRunning() const { return period_ != 0; }

private:
    using TClock = std::chrono::steady_clock;

    int period_ = 0;
    TClock::time_point next_{};  // the next tick; the epoch before the first wait
};

extern CFrameTimer g_frameTimer;
