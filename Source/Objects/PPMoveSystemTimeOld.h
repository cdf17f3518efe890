// Value tracks: a float that moves over time from key to key, each key
// saying how long the move into it takes and what value it reaches (both
// value rules, see PPValue.h). One track serves several channels, each with
// its own time, key position and drawn values. The main menu's light rays
// and the ray effect objects build one-key tracks with a random duration and
// a random target that loop for ever: a smooth random flicker.
//
// One change from the original: it counted wraps to the first key to stop a
// track whose keys all last 0 from looping for ever in one step, but zeroed
// that count whenever the key index passed 2, so a track of three or more
// such keys never stopped. Here the keys reached in one step are counted and
// the step ends after 11 passes over the keys, dropping the rest of the time
// (a one-key track still stops after its 11 wraps).
#pragma once

#include <algorithm>
#include <vector>

#include "Objects/PPValue.h"

namespace qrngame {

// One key: the rule of the move's duration, the rule of the value reached,
// and whether the output moves linearly into it (1) or holds the previous
// value until the key is reached (0).
template <class TValue>
struct CPPMoveKey {
    TValue duration;
    TValue value;
    int interpolate = 0;
};

template <class T>
struct SPPMoveChannel {
    T current{};          // the channel's time
    T keyLeftTime{};      // time of the key left last
    T nextKeyTime{};      // time of the next key
    T toConsume{};        // time still to consume in the next step
    T goalTime{};         // current + frame time, written by callers (not read here)
    T leftValue{};        // value at the key left last
    T nextValue{};        // value of the next key
    int nextKey = 0;
    int loopsLeft = 0;    // negative: for ever; 0: stop at the end; n: n more passes
};

template <class TValue, class T>
class CPPMoveSystemTimeOld {
public:
    using Key = CPPMoveKey<TValue>;
    using Channel = SPPMoveChannel<T>;

    // Passes over the keys one step may make before the rest of its time is dropped.
    static constexpr int kMaxPassesPerStep = 11;

    CPPMoveSystemTimeOld() { channels_.reserve(10); }
    virtual ~CPPMoveSystemTimeOld() = default;

    // Keys are added before the channels.
    void AddKey(const Key& key) { keys_.push_back(key); }
    // Loops given to channels added from now on.
    void SetDefaultLoops(int loops) { defaultLoops_ = loops; }

    // A new channel at time 0 before key 0; its index is returned.
    int AddChannel() {
        Channel channel;
        channel.loopsLeft = defaultLoops_;
        channels_.push_back(channel);
        for (Key& key : keys_) {
            key.value.AddChannel();
            key.duration.AddChannel();
        }
        return static_cast<int>(channels_.size()) - 1;
    }

    // The caller's part of a frame: the frame time becomes the time to
    // consume (only while keys are left), then StepTime.
    int Advance(int k, T dt) {
        if (Channel* channel = Find(k); channel && channel->nextKey < KeyCount()) {
            channel->toConsume = dt;
            channel->goalTime = channel->current + dt;
        }
        return StepTime(k);
    }

    // -1: no keys, no such channel, or the track has just ended; -2: past
    // the last key already; 0: nothing to consume or no key reached; 1: at
    // least one key reached.
    int StepTime(int k) {
        Channel* c = Find(k);
        if (keys_.empty() || !c) return -1;
        if (c->nextKey >= KeyCount()) return -2;
        T& r = c->toConsume;
        if (!(r > T{})) return 0;
        bool reached = false;
        int keysReached = 0;
        while (r > T{}) {
            if (c->current + r < c->nextKeyTime) {
                c->current += r;
                r = T{};
                break;
            }
            ++c->nextKey;
            r = c->current + r - c->nextKeyTime;
            c->current = c->nextKeyTime;
            if (c->nextKey >= KeyCount()) {
                if (c->loopsLeft == 0) return -1;
                c->nextKey = 0;
                if (c->loopsLeft > 0) --c->loopsLeft;
            }
            Key& key = keys_[static_cast<size_t>(c->nextKey)];
            key.duration.ResetPhase(k);
            key.duration.Draw(k);
            c->keyLeftTime = c->nextKeyTime;
            c->nextKeyTime += key.duration.ValueFor(k);
            c->leftValue = c->nextValue;
            key.value.ResetPhase(k);
            key.value.Draw(k);
            c->nextValue = key.value.ValueFor(k);
            reached = true;
            if (++keysReached >= kMaxPassesPerStep * KeyCount()) r = T{};
        }
        return reached ? 1 : 0;
    }

    // The channel's output; 0 without keys or for an unknown channel.
    virtual T GetValue(int k) {
        const Channel* c = Find(k);
        if (keys_.empty() || !c) return T{};
        if (c->nextKey >= KeyCount()) return c->nextValue;
        if (keys_[static_cast<size_t>(c->nextKey)].interpolate == 0) return c->leftValue;
        const T span = c->nextKeyTime - c->keyLeftTime;
        const T f = span > T{} ? std::clamp((c->current - c->keyLeftTime) / span, T{}, T{1}) : T{1};
        return (1 - f) * c->leftValue + f * c->nextValue;
    }

    int KeyCount() const { return static_cast<int>(keys_.size()); }
    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    Channel* Find(int k) {
        return k >= 0 && k < ChannelCount() ? &channels_[static_cast<size_t>(k)] : nullptr;
    }
    const Key& GetKey(int i) const { return keys_[static_cast<size_t>(i)]; }

private:
    std::vector<Key> keys_;
    std::vector<Channel> channels_;
    int defaultLoops_ = 0;
};

using CPPValueF = CPPValue<float>;
using CPPMoveSystemTimeOldF = CPPMoveSystemTimeOld<CPPValue<float>, float>;

// The flicker the menu's rays and the ray effects use: one key, a random
// duration in `minTime`..`maxTime` and a random value in `minValue`..
// `maxValue`, interpolated, looping for ever, with one channel.
void BuildFlickerTrack(CPPMoveSystemTimeOldF& track, float minTime, float maxTime, float minValue, float maxValue);

}  // namespace qrngame
