// The frame timer: a worker thread that sleeps one frame period (1000 / fps
// whole milliseconds, so 16 ms at 60) and then signals an auto-reset event on
// which the frame loop waits. The period is read by the thread on every turn;
// stopping sets it to 0 and joins the thread, which notices within a period.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "QRNCore/AutoResetEvent.h"

class CFrameTimer {
public:
    CFrameTimer() = default;
    ~CFrameTimer();
    CFrameTimer(const CFrameTimer&) = delete;
    CFrameTimer& operator=(const CFrameTimer&) = delete;

    // Starts (or re-paces) the timer; 0 stops it.
    void Start(unsigned framesPerSecond);
    void Stop() { Start(0); }
    // Waits for the next signal; returns at once when the timer never ran.
    void Wait();

    int Period() const { return period_.load(); }
    bool IsRunning() const { return thread_.joinable(); }

private:
    void ThreadProc();

    std::atomic<int> period_{0};
    std::unique_ptr<qrncore::CAutoResetEvent> event_;
    std::thread thread_;
};

extern CFrameTimer g_frameTimer;
