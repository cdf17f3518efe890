// Value tracks: the rules' draws, stepping over keys, loops and their end,
// the cap on passes in one step, and the output between keys.
#include <gtest/gtest.h>

#include "Common/GameRandom.h"
#include "Objects/PPMoveSystemTimeOld.h"

using qrngame::CPPMoveKey;
using qrngame::CPPMoveSystemTimeOldF;
using qrngame::CPPValueF;

namespace {

CPPValueF Rule(float min, float max = 0.0f, float speed = 0.0f, int random = 0) {
    CPPValueF rule;
    rule.Min = min;
    rule.Max = max;
    rule.Speed = speed;
    rule.Random = random;
    return rule;
}

CPPMoveKey<CPPValueF> Key(float duration, float value, int interpolate = 1) {
    CPPMoveKey<CPPValueF> key;
    key.duration = Rule(duration);
    key.value = Rule(value);
    key.interpolate = interpolate;
    return key;
}

class ForcedRand {
public:
    explicit ForcedRand(int value) { ForceGameRand(value); }
    ~ForcedRand() { ForceGameRand(-1); }
};

}  // namespace

TEST(ValueTrack, RuleKindsDrawByTheirSpeedAndRandomFlags) {
    const ForcedRand rand(kGameRandMax / 2);
    struct Case {
        const char* kind;
        CPPValueF rule;
        int resetPhase;
        float first, second;
    };
    const float half = 2.0f + 2.0f * (static_cast<float>(kGameRandMax / 2) / kGameRandMax);
    const Case cases[] = {
        {"constant", Rule(3.0f), 1, 3.0f, 3.0f},
        {"random", Rule(2.0f, 4.0f, 0.0f, 1), 1, half, half},
        {"ramp, phase kept", Rule(1.0f, 0.0f, 0.5f, 0), 0, 1.0f, 1.5f},
        {"sweep, phase kept", Rule(0.0f, 10.0f, 0.75f, 1), 0, 0.0f, 7.5f},
        // The default: the phase goes back before every draw, so both give Min.
        {"ramp, phase reset", Rule(1.0f, 0.0f, 0.5f, 0), 1, 1.0f, 1.0f},
        {"sweep, phase reset", Rule(0.0f, 10.0f, 0.75f, 1), 1, 0.0f, 0.0f},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.kind);
        c.rule.ResetPhaseOn = c.resetPhase;
        c.rule.AddChannel();
        c.rule.AddChannel();
        for (float expected : {c.first, c.second}) {
            c.rule.ResetPhase(1);
            c.rule.Draw(1);
            EXPECT_FLOAT_EQ(c.rule.ValueFor(1), expected);
        }
    }
    // A sweep's phase wraps to 0 once above 1: 0, 0.75, (1.5 -> 0) 0.
    CPPValueF sweep = Rule(0.0f, 10.0f, 0.75f, 1);
    sweep.ResetPhaseOn = 0;
    sweep.AddChannel();
    for (int i = 0; i < 3; ++i) sweep.Draw(0);
    EXPECT_FLOAT_EQ(sweep.ValueFor(0), 0.0f);
}

TEST(ValueTrack, ConstantRuleKeepsOneEntryForEveryChannel) {
    CPPMoveSystemTimeOldF track;
    track.AddKey(Key(1.0f, 5.0f));
    track.SetDefaultLoops(-1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(track.AddChannel(), i);
    EXPECT_EQ(track.GetKey(0).value.values.size(), 1u);
    EXPECT_EQ(track.GetKey(0).duration.values.size(), 1u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(track.Advance(k, 0.5f), 1);
        EXPECT_FLOAT_EQ(track.GetKey(0).value.ValueFor(k), 5.0f);
    }
}

TEST(ValueTrack, StepResultsAndValuesAlongTheKeys) {
    // Keys at 0 (value 2), 1 (value 4, interpolated) and 3 (value 8, held).
    CPPMoveSystemTimeOldF track;
    track.AddKey(Key(0.0f, 2.0f));
    track.AddKey(Key(1.0f, 4.0f));
    track.AddKey(Key(2.0f, 8.0f, 0));
    track.AddChannel();  // default loops 0: stop at the end
    struct Step {
        float dt;
        int result;
        float value;
    };
    const Step steps[] = {
        // A new channel reaches key 0 at once and enters key 1: from 0 to 4
        // (key 0's value comes only after a wrap).
        {0.0f, 0, 0.0f},   // nothing to consume
        {0.25f, 1, 1.0f},  // a quarter of the way
        {0.25f, 0, 2.0f},  // no key reached
        {0.5f, 1, 4.0f},   // key 1 reached; key 2 holds the previous value
        {1.0f, 0, 4.0f},
        {5.0f, -1, 8.0f},  // the end: the last key's value stays
        {1.0f, -2, 8.0f},
        {1.0f, -2, 8.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dt);
        EXPECT_EQ(track.Advance(0, s.dt), s.result);
        EXPECT_FLOAT_EQ(track.GetValue(0), s.value);
    }
    EXPECT_EQ(track.StepTime(1), -1) << "no such channel";
    EXPECT_FLOAT_EQ(track.GetValue(7), 0.0f);
    CPPMoveSystemTimeOldF empty;
    empty.AddChannel();
    EXPECT_EQ(empty.Advance(0, 1.0f), -1);
    EXPECT_FLOAT_EQ(empty.GetValue(0), 0.0f);
}

TEST(ValueTrack, LongFramePassesSeveralKeysInOneStep) {
    CPPMoveSystemTimeOldF track;
    for (int i = 0; i < 4; ++i) track.AddKey(Key(1.0f, static_cast<float>(i + 1), 0));
    track.SetDefaultLoops(1);
    track.AddChannel();
    EXPECT_EQ(track.Advance(0, 2.5f), 1);  // keys at 0, 1 and 2 reached
    EXPECT_EQ(track.Find(0)->nextKey, 3);
    EXPECT_EQ(track.Advance(0, 2.0f), 1);  // key 3, then the wrap to key 0 (one loop used)
    EXPECT_EQ(track.Find(0)->nextKey, 1);
    EXPECT_EQ(track.Find(0)->loopsLeft, 0);
}

// The flicker of the menu's rays: targets in 0.85..1 every 0.1..0.3 s, for ever.
TEST(ValueTrack, FlickerMovesLinearlyBetweenRandomTargetsForEver) {
    SeedGameRand(7);
    CPPMoveSystemTimeOldF track;
    qrngame::BuildFlickerTrack(track, 0.1f, 0.3f, 0.85f, 1.0f);
    EXPECT_FLOAT_EQ(track.GetValue(0), 0.0f) << "the first value is 0";
    int keys = 0;
    for (int frame = 0; frame < 600; ++frame) {  // 10 s at 60 frames a second
        const int result = track.Advance(0, 1.0f / 60.0f);
        ASSERT_GE(result, 0);
        keys += result;
        if (frame > 30) {
            EXPECT_GE(track.GetValue(0), 0.85f);
            EXPECT_LE(track.GetValue(0), 1.0f);
        }
        const auto* c = track.Find(0);
        const float duration = c->nextKeyTime - c->keyLeftTime;
        EXPECT_GE(duration, 0.1f - 1e-5f);
        EXPECT_LE(duration, 0.3f + 1e-5f);
    }
    EXPECT_GT(keys, 10 / 0.3 - 2);  // a new target every 0.1 to 0.3 s
}

// Zero-length keys: a step stops after 11 passes and drops the rest of its
// time, whatever the number of keys (three or more looped for ever before).
TEST(ValueTrack, ZeroLengthKeysStopAfterElevenPasses) {
    for (int keyCount : {1, 2, 3, 5}) {
        SCOPED_TRACE(keyCount);
        CPPMoveSystemTimeOldF track;
        for (int i = 0; i < keyCount; ++i) track.AddKey(Key(0.0f, static_cast<float>(i)));
        track.SetDefaultLoops(-1);
        track.AddChannel();
        EXPECT_EQ(track.Advance(0, 1.0f), 1);
        const auto* c = track.Find(0);
        EXPECT_FLOAT_EQ(c->toConsume, 0.0f) << "the rest is dropped";
        EXPECT_FLOAT_EQ(c->current, 0.0f);
    }
    // A finite loop count ends the track in the same step.
    CPPMoveSystemTimeOldF finite;
    for (int i = 0; i < 3; ++i) finite.AddKey(Key(0.0f, 1.0f));
    finite.SetDefaultLoops(2);
    finite.AddChannel();
    EXPECT_EQ(finite.Advance(0, 1.0f), -1);
    EXPECT_EQ(finite.Advance(0, 1.0f), -2);
}
