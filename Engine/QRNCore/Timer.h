// Elapsed time on a monotonic clock. The clock is replaceable so that the
// headless backend can hand tests a clock they move by hand.
#pragma once

namespace qrncore {

// A source of seconds since some fixed point; only differences matter.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

// The steady clock of the system.
class CMonotonicClock final : public IClock {
public:
    double Now() const override;
};

// A clock that moves only when told to (headless runs and tests).
class CManualClock final : public IClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

// The clock timers use unless they were given their own. Setting null puts
// the system clock back. The clock must outlive the timers that read it.
void SetGlobalClock(const IClock* clock);
const IClock& GetGlobalClock();

class CTimer {
public:
    CTimer();
    virtual ~CTimer() = default;

    // Seconds since the last call or the last ZeroTimer, then restarts.
    float GetElapsedTime();
    // Seconds since the last restart, without restarting.
    float PeekElapsedTime() const;
    // Restarts the count (so idle time is not handed to the next frame).
    void ZeroTimer();
    // Seconds since the timer was made.
    double GetTotalTime() const;

    // Reads this clock instead of the global one (null: the global one).
    void SetClock(const IClock* clock);

private:
    const IClock& Clock() const;

    const IClock* clock_ = nullptr;
    double start_ = 0.0;
    double last_ = 0.0;
};

}  // namespace qrncore
