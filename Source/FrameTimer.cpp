/*
 * Paces the frame loop with a worker thread that sets the event Wait blocks on.
 */
#include "FrameTimer.h"

#include <chrono>

CFrameTimer g_frameTimer;

CFrameTimer::~CFrameTimer() { Stop(); }

void CFrameTimer::Start(unsigned framesPerSecond) {
    // Above 1000 frames per second the division gives 0, which stops the timer.
    period_ = framesPerSecond ? static_cast<int>(1000u / framesPerSecond) : 0;
    if (period_ != 0) {
        if (!event_) event_ = std::make_unique<qrncore::CAutoResetEvent>();
        if (!thread_.joinable()) thread_ = std::thread(&CFrameTimer::ThreadProc, this);
        return;
    }
    // Joined before the event goes: the thread still calls Set after its last sleep.
    if (thread_.joinable()) thread_.join();
    event_.reset();
}

void CFrameTimer::Wait() {
    if (event_) event_->Wait();
}

void CFrameTimer::ThreadProc() {
    for (int period = period_.load(); period != 0; period = period_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(period));
        event_->Set();
    }
}
