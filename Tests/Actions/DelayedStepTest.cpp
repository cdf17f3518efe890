// Delayed steps: the drawn delay, the order of steps due in one frame, the
// lateness that carries over to steps they queue, and the flush.
#include <gtest/gtest.h>

#include "Actions/ActionScene.h"
#include "Common/GameRandom.h"
#include "Support/SceneDoubles.h"

using namespace testsupport;

TEST(DelayedSteps, DelayIsTimePlusADrawWithinTheRangeAndTheActionKeepsItsStep) {
    CActionBack back;
    SActionStep ranged = Tip(L"ranged", 1.0f);
    ranged.TimeRange = 2.0f;
    back.Add(L"act", {Tip(L"fixed", 2.0f), ranged});
    SeedGameRand(11);
    Rand01();  // the fixed step draws too
    const float expected = 1.0f + 2.0f * Rand01();
    SeedGameRand(11);
    back.RunAction(L"act", ERunType::Plain, nullptr, -1);
    ASSERT_EQ(back.DelayedSteps.size(), 2u);
    EXPECT_EQ(back.DelayedSteps[0].Delay, 2.0f);
    EXPECT_EQ(back.DelayedSteps[1].Delay, expected);
    EXPECT_GE(expected, 1.0f);
    EXPECT_LE(expected, 3.0f);
    EXPECT_EQ(back.Actions[L"act"].Steps[0].Delay, 0.0f);

    back.UpdateDelayedSteps(1.99f);
    EXPECT_EQ(back.Count(L"ShowTip(fixed)"), 0);
    back.UpdateDelayedSteps(0.01f);
    EXPECT_EQ(back.Count(L"ShowTip(fixed)"), 1);
    back.UpdateDelayedSteps(1.0f);
    EXPECT_TRUE(back.HasNoDelayedSteps());
    EXPECT_EQ(back.Count(L"ShowTip(ranged)"), 1);

    // A finishing run at once does not wait.
    back.calls.clear();
    back.RunAction(L"act", ERunType::AtOnce, nullptr, -1);
    EXPECT_EQ(back.calls.size(), 3u);  // two tips and the hook
    EXPECT_TRUE(back.HasNoDelayedSteps());
}

TEST(DelayedSteps, AWaitingCopyIsItsStepAsReadWhateverTheStepBeforeItLeft) {
    // The copies reuse the storage of steps that ran: nothing of a longer,
    // fuller step that waited before may show through a later one.
    CActionBack back;
    SActionStep full = Tip(L"a long tip that waited first", 0.1f);
    full.par2 = L"second";
    full.par3 = L"third";
    full.par4 = L"fourth";
    full.key_tips = L"key_of_the_tip";
    full.par_i2 = 7;
    back.Add(L"full", {full});
    const SActionStep plain = Tip(L"short", 0.2f);
    back.Add(L"plain", {plain});
    back.RunAction(L"full", ERunType::Plain, nullptr, -1);
    back.UpdateDelayedSteps(0.1f);
    EXPECT_TRUE(back.HasNoDelayedSteps());

    back.RunAction(L"plain", ERunType::Plain, nullptr, -1);
    ASSERT_EQ(back.DelayedSteps.size(), 1u);
    SActionStep waiting = back.DelayedSteps[0];
    EXPECT_EQ(waiting.Delay, 0.2f);
    waiting.Delay = plain.Delay;
    EXPECT_EQ(waiting, plain);
    back.UpdateDelayedSteps(0.2f);
    EXPECT_EQ(back.Count(L"ShowTip(short)"), 1);
}

TEST(DelayedSteps, StepsDueInOneFrameRunMostOverdueFirst) {
    CActionBack back;
    back.Add(L"act", {Tip(L"a", 0.3f), Tip(L"b", 0.1f), Tip(L"c", 0.3f), Tip(L"later", 0.9f)});
    back.RunAction(L"act", ERunType::Plain, nullptr, -1);
    back.calls.clear();
    back.UpdateDelayedSteps(0.5f);
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"ShowTip(b)", L"ShowTip(a)", L"ShowTip(c)"}));
    ASSERT_EQ(back.DelayedSteps.size(), 1u);
    EXPECT_FLOAT_EQ(back.DelayedSteps[0].Delay, 0.4f);
}

TEST(DelayedSteps, LatenessCarriesOverToTheStepsALateStepQueues) {
    CActionBack back;
    back.Add(L"chain", {Tip(L"next", 0.5f), Tip(L"soon", 0.1f)});
    back.Add(L"start", {RunE(L"chain", 0.2f)});
    back.RunAction(L"start", ERunType::Plain, nullptr, -1);
    back.calls.clear();
    back.UpdateDelayedSteps(0.5f);  // the chain starts 0.3 s late
    // "soon" was due 0.2 s ago and ran in the same frame; "next" waits 0.2 s.
    EXPECT_EQ(back.Count(L"ShowTip(soon)"), 1);
    ASSERT_EQ(back.DelayedSteps.size(), 1u);
    EXPECT_NEAR(back.DelayedSteps[0].Delay, 0.2f, 1e-6f);
    back.UpdateDelayedSteps(0.19f);
    EXPECT_EQ(back.Count(L"ShowTip(next)"), 0);
    back.UpdateDelayedSteps(0.02f);
    EXPECT_EQ(back.Count(L"ShowTip(next)"), 1);
}

TEST(DelayedSteps, FlushRunsInDelayOrderRepeatsActionsAtOnceAndDropsTheFarOnes) {
    CActionBack back;
    CRecordingEpisod episode;
    back.Episod = &episode;
    SActionStep run = Step(kCommandRun, kTypeAction, L"a_ring");
    run.time = 2.0f;
    SActionStep sound = Step(kCommandRun, kTypeSound, L"bell");
    sound.time = 0.5f;
    back.Add(L"act", {run, run, sound, Tip(L"first", 0.1f), Tip(L"never", 10000.0f)});
    back.Add(L"requeue", {Tip(L"again", 0.3f)});
    back.RunAction(L"act", ERunType::Plain, nullptr, -1);
    back.DelayedSteps.push_back(RunE(L"requeue"));
    back.DelayedSteps.back().Delay = 1.0f;
    back.calls.clear();
    back.FlushDelayedSteps();
    EXPECT_EQ(back.calls,
              (std::vector<std::wstring>{L"ShowTip(first)", L"OnScriptEvent(requeue,2)", L"ShowTip(again)"}));
    EXPECT_EQ(episode.calls, (std::vector<std::wstring>{L"RunActionInBack(,,a_ring,2,null,-1)",
                                                        L"RunActionInBack(,,a_ring,8,null,-1)"}));
    EXPECT_TRUE(back.HasNoDelayedSteps());
}
