// An auto-reset event: Set wakes one waiter, or is remembered until the next
// Wait when nobody waits; several Sets with nobody waiting collapse into one.
#pragma once

#include <condition_variable>
#include <mutex>

namespace qrncore {

class CAutoResetEvent {
public:
    void Set();
    // Blocks until the event is set, then resets it.
    void Wait();
    // False when the event was not set (it stays unset).
    bool TryWait();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};

}  // namespace qrncore
