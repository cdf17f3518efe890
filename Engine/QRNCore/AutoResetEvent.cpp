/*
 * The flag, guarded by the mutex, holds the signal; the condition variable only wakes waiters.
 */
#include "QRNCore/AutoResetEvent.h"

namespace qrncore {

void CAutoResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    cv_.notify_one();
}

void CAutoResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    // The predicate handles spurious wakeups and an earlier Set.
    cv_.wait(lock, [this] { return signalled_; });
    signalled_ = false;
}

bool CAutoResetEvent::TryWait() {
    std::lock_guard lock(mutex_);
    bool was = signalled_;
    signalled_ = false;
    return was;
}

}  // namespace qrncore
