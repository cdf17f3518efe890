// The one streamed voice of the sound output: sound that is made while the
// game runs (the sound tracks of videos) rather than read from a sound list.
// The producer feeds stereo samples at Rate() as its time advances; the
// audio device pulls them through the mixer's music hook (named sounds are
// all mixer chunks, so the hook is free). Without a device (headless, or no
// audio output) nothing is heard, but what is fed is still counted, so tests
// can see how many seconds were delivered and how loud they were.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace qrnsound {

class CStreamVoice {
public:
    static constexpr int kDefaultRate = 44100;

    // Frames per second the producer feeds (the device's own rate once it is open).
    int Rate() const { return rate_; }
    void SetRate(int rate);

    // Appends `frames` stereo frames (interleaved left, right; -1 to 1). At
    // most one second is held; older samples give way to newer ones.
    void Feed(const float* stereo, int frames);
    // While paused the device plays silence and keeps what is queued.
    void SetPaused(bool paused);
    bool IsPaused() const;
    // Drops what is queued (a video stopped or started over).
    void Clear();

    // Seconds queued and not yet played.
    double QueuedSeconds() const;

    // What was fed since the last ResetCounters: seconds, and the largest
    // sample magnitude.
    double SecondsDelivered() const;
    float Peak() const;
    void ResetCounters();

    // Audio thread: writes `bytes` of signed 16-bit samples with
    // `channels` channels (1 or 2; more get the stereo pair and silence).
    void FillDevice(uint8_t* out, int bytes, int channels);

private:
    mutable std::mutex mutex_;
    std::vector<float> ring_;  // stereo frames, read_ .. read_ + size_ (wrapping)
    size_t read_ = 0;
    size_t size_ = 0;          // frames held
    bool paused_ = false;
    // After running dry the device waits for a tenth of a second of sound
    // before it plays again, so frame-sized feeds do not crackle.
    bool primed_ = false;
    int rate_ = kDefaultRate;
    double delivered_ = 0.0;
    float peak_ = 0.0f;
};

}  // namespace qrnsound
