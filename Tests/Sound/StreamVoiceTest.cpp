// The streamed voice as the audio device pulls it: nothing until a tenth of
// a second is queued, then the samples in order as 16-bit pairs (or their
// mix for one channel), silence while paused, and a new wait after running dry.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "QRNSound/StreamVoice.h"

namespace {

std::vector<int16_t> Pull(qrnsound::CStreamVoice& voice, int frames, int channels) {
    std::vector<int16_t> out(size_t(frames) * size_t(channels), 123);
    voice.FillDevice(reinterpret_cast<uint8_t*>(out.data()), int(out.size() * sizeof(int16_t)), channels);
    return out;
}

TEST(StreamVoice, PlaysQueuedSamplesOnceATenthOfASecondIsThere) {
    qrnsound::CStreamVoice voice;
    voice.SetRate(1000);
    std::vector<float> ramp;
    for (int i = 0; i < 150; ++i) ramp.insert(ramp.end(), {i / 1000.0f, -i / 1000.0f});
    voice.Feed(ramp.data(), 50);
    EXPECT_EQ(Pull(voice, 10, 2), std::vector<int16_t>(20, 0));  // 50 of the 100 it waits for
    voice.Feed(ramp.data() + 100, 100);
    std::vector<int16_t> stereo = Pull(voice, 10, 2);
    EXPECT_EQ(stereo[2], 33);  // frame 1: 0.001 x 32767
    EXPECT_EQ(stereo[3], -33);
    EXPECT_EQ(Pull(voice, 1, 1)[0], 0);  // frame 10 of the ramp, mixed to one channel
    voice.SetPaused(true);
    EXPECT_EQ(Pull(voice, 5, 2), std::vector<int16_t>(10, 0));
    voice.SetPaused(false);
    EXPECT_EQ(Pull(voice, 139, 2)[0], 360);  // frame 11 played on from where it stopped
    EXPECT_EQ(Pull(voice, 4, 2), std::vector<int16_t>(8, 0));  // dry
    voice.Feed(ramp.data(), 20);
    EXPECT_EQ(Pull(voice, 4, 2), std::vector<int16_t>(8, 0));  // waiting again
    EXPECT_NEAR(voice.SecondsDelivered(), 0.17, 1e-9);
    EXPECT_NEAR(voice.Peak(), 0.149f, 1e-6);
}

}  // namespace
