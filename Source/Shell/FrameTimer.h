// The frame timer paces the frame loop on the loop's own thread: Wait sleeps
// to the next point of a grid of whole-millisecond periods (1000 / fps, so
// 16 ms at 60) laid from Start, with an absolute deadline. One sleep a frame
// and no other thread to wake: an idle menu costs little more than its
// frames. A loop that comes back late has missed grid points; they count as
// one, so that wait returns at once and the grid goes on from there.
#pragma once

#include <cstdint>

namespace frametimer {

// The grid point a wait ends at, in nanoseconds of one clock: `last` is the
// point the previous wait ended at, `period` the grid's step. The next point
// while it is still ahead of `now`; else the latest point not after `now`
// (already due: the missed points collapse into it).
int64_t NextDeadline(int64_t last, int64_t now, int64_t period);

}  // namespace frametimer

class CFrameTimer {
public:
    // Starts (or re-paces) the timer; 0 stops it.
    void Start(unsigned framesPerSecond);
    void Stop() { Start(0); }
    // Sleeps to the next grid point; returns at once when the timer is stopped.
    void Wait();

    int Period() const { return period_; }
    bool IsRunning() const { return period_ != 0; }

private:
    int period_ = 0;        // milliseconds; 0 when stopped
    int64_t deadline_ = 0;  // the grid point the last wait ended at (monotonic clock, ns)
};

extern CFrameTimer g_frameTimer;
