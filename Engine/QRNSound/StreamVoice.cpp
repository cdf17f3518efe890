/*
 * Buffers stereo sound between a producer and the audio device in a ring holding one second, under
 * one mutex because the two sides run on different threads. Feed writes at the tail and keeps the
 * counters; FillDevice drains the head into 16-bit samples. Playing begins only once a tenth of a
 * second is queued.
 */
#include "QRNSound/StreamVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qrnsound {

void CStreamVoice::SetRate(int rate) {
    std::lock_guard lock(mutex_);
    if (rate <= 0 || rate == rate_) return;
    rate_ = rate;
    // The emptied ring no longer matches the capacity, so the next Feed allocates it for the new
    // rate.
    ring_.clear();
    read_ = size_ = 0;
}

void CStreamVoice::Feed(const float* stereo, int frames) {
    if (!stereo || frames <= 0) return;
    std::lock_guard lock(mutex_);
    const size_t capacity = size_t(rate_);
    if (ring_.size() != capacity * 2) {
        ring_.assign(capacity * 2, 0.0f);
        read_ = size_ = 0;
    }
    for (int i = 0; i < frames; ++i) {
        const float l = stereo[2 * i];
        const float r = stereo[2 * i + 1];
        peak_ = std::max({peak_, std::fabs(l), std::fabs(r)});
        if (size_ == capacity) {  // full: the oldest frame gives way
            read_ = (read_ + 1) % capacity;
            --size_;
        }
        // The tail wraps: with capacity 44100, read_ 44000 and size_ 200, the frame goes to slot
        // 100.
        const size_t at = (read_ + size_) % capacity;
        ring_[2 * at] = l;
        ring_[2 * at + 1] = r;
        ++size_;
    }
    // Frames that were overwritten count too: this measures what was fed, not what was heard.
    delivered_ += double(frames) / double(rate_);
}

void CStreamVoice::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool CStreamVoice::IsPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void CStreamVoice::Clear() {
    std::lock_guard lock(mutex_);
    read_ = size_ = 0;
    primed_ = false;
}

double CStreamVoice::QueuedSeconds() const {
    std::lock_guard lock(mutex_);
    return double(size_) / double(rate_);
}

double CStreamVoice::SecondsDelivered() const {
    std::lock_guard lock(mutex_);
    return delivered_;
}

float CStreamVoice::Peak() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

void CStreamVoice::ResetCounters() {
    std::lock_guard lock(mutex_);
    delivered_ = 0.0;
    peak_ = 0.0f;
}

void CStreamVoice::FillDevice(uint8_t* out, int bytes, int channels) {
    if (!out || bytes <= 0) return;
    // Silence goes in first, so the early returns and a queue that runs short leave no stale
    // samples.
    std::memset(out, 0, size_t(bytes));
    if (channels < 1) return;
    std::lock_guard lock(mutex_);
    if (paused_) return;
    // At 44100 this waits for 4410 queued frames.
    if (!primed_ && size_ < size_t(rate_ / 10)) return;
    primed_ = true;
    const size_t capacity = ring_.size() / 2;
    auto* samples = reinterpret_cast<int16_t*>(out);
    const int frames = bytes / int(sizeof(int16_t)) / channels;
    // Clamping comes before scaling, since a louder sample would not fit in 16 bits.
    auto pcm = [](float v) { return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
    for (int i = 0; i < frames && size_ > 0; ++i) {
        if (size_ == 1) primed_ = false;  // this is the last frame held
        const float l = ring_[2 * read_];
        const float r = ring_[2 * read_ + 1];
        read_ = (read_ + 1) % capacity;
        --size_;
        int16_t* frame = samples + size_t(i) * size_t(channels);
        if (channels == 1) {
            frame[0] = pcm((l + r) * 0.5f);
        } else {
            frame[0] = pcm(l);
            frame[1] = pcm(r);
        }
    }
}

}  // namespace qrnsound
