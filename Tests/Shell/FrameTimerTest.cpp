#include <gtest/gtest.h>

#include "QRNCore/AutoResetEvent.h"
#include "Shell/FrameTimer.h"

TEST(FrameTimer, PeriodIsWholeMillisecondsAndZeroStops) {
    CFrameTimer timer;
    timer.Start(60);
    EXPECT_EQ(timer.Period(), 16);
    EXPECT_TRUE(timer.IsRunning());
    timer.Wait();  // returns at the first grid point
    timer.Start(1000);
    EXPECT_EQ(timer.Period(), 1);
    timer.Wait();
    timer.Stop();
    EXPECT_EQ(timer.Period(), 0);
    EXPECT_FALSE(timer.IsRunning());
    timer.Wait();  // a stopped timer never blocks
}

TEST(FrameTimer, AWaitEndsOnTheGridAndALateLoopCatchesUpAtOnce) {
    struct SCase {
        int64_t last, now, expected;
    };
    // A grid of 16 from 100.
    const SCase cases[] = {
        {100, 100, 116},  // right after the last point: the next one
        {100, 115, 116},  // just before it
        {100, 116, 116},  // due now: no sleep, the same point
        {100, 131, 116},  // a frame late: the missed point, at once
        {100, 150, 148},  // three points missed: one wait, at once, on the grid
        {148, 150, 164},  // and the next wait is back on the grid
    };
    for (const SCase& c : cases)
        EXPECT_EQ(frametimer::NextDeadline(c.last, c.now, 16), c.expected) << c.last << " " << c.now;
}

TEST(AutoResetEvent, SignalsCollapseAndOneWaitConsumesThem) {
    qrncore::CAutoResetEvent event;
    EXPECT_FALSE(event.TryWait());
    event.Set();
    event.Set();
    EXPECT_TRUE(event.TryWait());
    EXPECT_FALSE(event.TryWait());
}
