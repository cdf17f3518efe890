#include <gtest/gtest.h>

#include "FrameTimer.h"
#include "QRNCore/AutoResetEvent.h"

TEST(FrameTimer, PeriodIsWholeMillisecondsAndZeroStops) {
    CFrameTimer timer;
    timer.Start(60);
    EXPECT_EQ(timer.Period(), 16);
    EXPECT_TRUE(timer.IsRunning());
    timer.Wait();  // returns once the worker has signalled
    timer.Start(1000);
    EXPECT_EQ(timer.Period(), 1);
    timer.Wait();
    timer.Stop();
    EXPECT_EQ(timer.Period(), 0);
    EXPECT_FALSE(timer.IsRunning());
    timer.Wait();  // a stopped timer never blocks
}

TEST(AutoResetEvent, SignalsCollapseAndOneWaitConsumesThem) {
    qrncore::CAutoResetEvent event;
    EXPECT_FALSE(event.TryWait());
    event.Set();
    event.Set();
    EXPECT_TRUE(event.TryWait());
    EXPECT_FALSE(event.TryWait());
}
