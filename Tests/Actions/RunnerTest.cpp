// Named actions: which branch runs, what a run answers in each run type,
// counted actions, the recursion guard and the script hook.
#include <gtest/gtest.h>

#include "Actions/ActionScene.h"
#include "Support/LogCatcher.h"

using namespace testsupport;

namespace {

// The phrase is searched for inside each text, so the rest of the message may change freely. The
// comparison adds 0 or 1, so an entry counts once at most and other logged problems leave the
// count alone.
int RecursionLogs(const LogCatcher& log) {
    int n = 0;
    for (const qrncore::LogEntry& e : log.Entries())
        n += e.text.find(L"Recursive action.") != std::wstring::npos;
    return n;
}

}  // namespace

// In "zero" the first branch is false and the second is true, so b2 runs and its 0 is the answer;
// the third branch is true as well but is not reached. Neither the default steps nor the hook show
// up in the calls, because a branch answering 0 or 1 ends the run.
TEST(ActionRunner, FirstTrueBranchRunsAndItsRetIsTheAnswer) {
    CActionBack back;
    back.Add(L"zero", {Tip(L"default")},
             {Branch({Never()}, {Tip(L"b1")}), Branch({Always()}, {Tip(L"b2")}, 0),
              Branch({Always()}, {Tip(L"b3")}, 1)});
    back.Add(L"one", {Tip(L"default")}, {Branch({Always()}, {Tip(L"b1")}, 1)});
    EXPECT_EQ(back.RunAction(L"zero", ERunType::Plain, nullptr, -1), 0);
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"ShowTip(b2)"}));
    back.calls.clear();
    EXPECT_EQ(back.RunAction(L"one", ERunType::Plain, nullptr, -1), 1);
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"ShowTip(b1)"}));
    // Names entered for the recursion guard must be gone once a run ends, or the next run of the
    // same action would be refused.
    EXPECT_TRUE(back.RunningActions.empty());
}

TEST(ActionRunner, NoBranchRunsTheDefaultStepsThenAsksTheHook) {
    CActionBack back;
    back.Add(L"act", {Tip(L"d1"), Tip(L"d2")}, {Branch({Never()}, {Tip(L"b1")})});
    EXPECT_EQ(back.RunAction(L"act", ERunType::Plain, nullptr, -1), 1);
    EXPECT_EQ(back.calls,
              (std::vector<std::wstring>{L"ShowTip(d1)", L"ShowTip(d2)", L"OnScriptEvent(act,0)"}));
    // The hook double keeps the names running at the moment it is asked. Finding "act" there shows
    // that the hook is called before the action leaves the guard's list.
    ASSERT_EQ(back.hookStacks.size(), 1u);
    EXPECT_EQ(back.hookStacks[0], (std::vector<std::wstring>{L"act"}));

    back.scriptAnswer = 0;  // the script vetoes
    EXPECT_EQ(back.RunAction(L"act", ERunType::Plain, nullptr, -1), 0);
    back.scriptAnswer = 1;
    // Now the script agrees and the action's own Ret is 0. Together with the veto above this shows
    // that either side alone can turn the answer to 0.
    back.Actions[L"act"].Ret = 0;
    EXPECT_EQ(back.RunAction(L"act", ERunType::Plain, nullptr, -1), 0);
}

// A Ret of -1 leaves the answer open: the branch's steps run first, then the default steps, then
// the hook, and the answer comes from that default path.
TEST(ActionRunner, BranchWithRetMinusOneStillRunsTheDefaultsAndTheHook) {
    CActionBack back;
    back.Add(L"act", {Tip(L"default")}, {Branch({Always()}, {Tip(L"branch")}, -1)});
    EXPECT_EQ(back.RunAction(L"act", ERunType::Plain, nullptr, -1), 1);
    EXPECT_EQ(back.calls,
              (std::vector<std::wstring>{L"ShowTip(branch)", L"ShowTip(default)", L"OnScriptEvent(act,0)"}));
}

TEST(ActionRunner, MissingActionIsAnsweredByTheHookExceptQueriesAndPatternTests) {
    CActionBack back;
    // An answer of 7, neither 0 nor 1, shows that the script's own number is handed through for a
    // missing action.
    back.scriptAnswer = 7;
    const SActionStep pattern = Tip(L"x");
    EXPECT_EQ(back.RunAction(L"none", ERunType::Plain, nullptr, -1), 7);
    EXPECT_EQ(back.RunAction(L"none", ERunType::Test, nullptr, -1), 7);
    // A query answers 1 for a missing action without asking the script, and a pattern test answers
    // 0 because there are no steps to match. So four runs leave two hook calls.
    EXPECT_EQ(back.RunAction(L"none", ERunType::Query, nullptr, -1), 1);
    EXPECT_EQ(back.RunAction(L"none", ERunType::Test, &pattern, -1), 0);
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"OnScriptEvent(none,0)", L"OnScriptEvent(none,1)"}));
    EXPECT_EQ(back.hookStacks[0], (std::vector<std::wstring>{L"none"}));
}

TEST(ActionRunner, QueryAndTestExecuteNothing) {
    CActionBack back;
    // The only branch is false, so the query falls through to the action's own Ret: 1 here and 0
    // for "ret0" below.
    back.Add(L"ret1", {Tip(L"d")}, {Branch({Never()}, {})});
    back.Add(L"ret0", {Tip(L"d")}, {}, 1, 0);
    EXPECT_EQ(back.RunAction(L"ret1", ERunType::Query, nullptr, -1), 1);
    EXPECT_EQ(back.RunAction(L"ret0", ERunType::Query, nullptr, -1), 0);
    EXPECT_TRUE(back.calls.empty());  // no step, no hook
    // A test without a pattern still asks the hook, with type 1.
    EXPECT_EQ(back.RunAction(L"ret1", ERunType::Test, nullptr, -1), 1);
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"OnScriptEvent(ret1,1)"}));
    EXPECT_TRUE(back.DelayedSteps.empty());
}

// A pattern test picks the branch as a real run would, then looks for an equal step in the chosen
// list alone and answers 1 or 0. Unlike a test without a pattern it does not ask the hook, so the
// calls stay empty to the end.
TEST(ActionRunner, TestWithAPatternLooksInTheStepsThatWouldRun) {
    CActionBack back;
    back.Add(L"defaults", {Tip(L"a"), Tip(L"b")});
    back.Add(L"branch", {Tip(L"a")}, {Branch({Always()}, {Tip(L"c")}, 1)});
    SActionStep pattern = Tip(L"b");
    pattern.Delay = 5.0f;  // never compared
    EXPECT_EQ(back.RunAction(L"defaults", ERunType::Test, &pattern, -1), 1);
    EXPECT_EQ(back.RunAction(L"branch", ERunType::Test, &pattern, -1), 0);
    pattern.par1 = L"c";
    EXPECT_EQ(back.RunAction(L"branch", ERunType::Test, &pattern, -1), 1);
    pattern.par1 = L"a";  // a default step, but the branch would run instead
    EXPECT_EQ(back.RunAction(L"branch", ERunType::Test, &pattern, -1), 0);
    EXPECT_TRUE(back.calls.empty());
}

// With Ref at 3 the first run matches refIs(3) and leaves 2, and the second matches refIs(2) and
// leaves 1. The Always branch stands first but is passed over in both, since it has no counter
// condition. Both runs answer 0 although the branches taken have a Ret of 1.
TEST(ActionRunner, CountedActionTakesOnlyCounterBranchesUntilItsLastRun) {
    CActionBack back;
    const auto refIs = [](int n) {
        return Condition(kConditionRefQual, kConditionTypeBeginAction, L"", L"", L"", n);
    };
    back.Add(L"act", {Tip(L"default")},
             {Branch({Always()}, {Tip(L"always")}), Branch({refIs(3)}, {Tip(L"ref3")}, 1),
              Branch({refIs(2)}, {Tip(L"ref2")}, 1)},
             3);
    EXPECT_EQ(back.RunAction(L"act", ERunType::Plain, nullptr, -1), 0);
    EXPECT_EQ(back.RunAction(L"act", ERunType::Plain, nullptr, -1), 0);
    EXPECT_EQ(back.Actions[L"act"].Ref, 1);
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"ShowTip(ref3)", L"ShowTip(ref2)"}));
    back.calls.clear();
    // The third run takes the plain path: the first true branch.
    EXPECT_EQ(back.RunAction(L"act", ERunType::Plain, nullptr, -1), 0);
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"ShowTip(always)"}));
}

// The three run types that act bring Ref from 3 to 2; tests, with or without a pattern, and
// queries leave it at 3. No call is recorded in any case: while runs remain, neither the default
// steps nor the hook are reached.
TEST(ActionRunner, CountedActionUsesUpARunOnlyWhenItActs) {
    const SActionStep pattern = Tip(L"x");
    const struct {
        ERunType type;
        const SActionStep* pattern;
        int refAfter;
    } cases[] = {{ERunType::Plain, nullptr, 2}, {ERunType::Finishing, nullptr, 2}, {ERunType::AtOnce, nullptr, 2},
                 {ERunType::Test, nullptr, 3},  {ERunType::Test, &pattern, 3},      {ERunType::Query, nullptr, 3}};
    for (const auto& c : cases) {
        // A fresh scene for each type, so that each case starts from a Ref of 3.
        CActionBack back;
        back.Add(L"mc_region_B1", {Tip(L"d")}, {}, 3);
        back.RunAction(L"mc_region_B1", c.type, c.pattern, -1);
        EXPECT_EQ(back.Actions[L"mc_region_B1"].Ref, c.refAfter) << "type " << static_cast<int>(c.type);
        EXPECT_TRUE(back.calls.empty()) << "type " << static_cast<int>(c.type);
    }
}

// The "probe" action does not exist, so running it asks the hook, which records the running names.
// That is how the branch's own name becomes visible; it stands in the list in place of "act".
TEST(ActionRunner, BranchesFromTheFifteenthOnShareOneName) {
    CActionBack back;
    std::vector<SActionIfBlock> branches(17, Branch({Never()}, {RunE(L"probe")}));
    const struct {
        size_t branch;  // from 1
        const wchar_t* name;
    } cases[] = {{1, L"act_if1"}, {14, L"act_if14"}, {15, L"act_if15"}, {16, L"act_if15"}, {17, L"act_if15"}};
    for (const auto& c : cases) {
        // Adding the action again puts all 17 branches back to Never, so only the branch of this
        // case is true. Branches are counted from 1 here, hence the index minus one.
        SActionInfo& action = back.Add(L"act", {}, branches);
        action.IfBlocks[c.branch - 1].Conditions = {Always()};
        back.hookStacks.clear();
        back.RunAction(L"act", ERunType::Plain, nullptr, -1);
        ASSERT_EQ(back.hookStacks.size(), 1u);
        EXPECT_EQ(back.hookStacks[0], (std::vector<std::wstring>{c.name, L"probe"})) << c.branch;
    }
    // While branch 15 runs, branch 16 counts as running: taken, nothing run.
    LogCatcher log;
    back.Actions[L"act"].IfBlocks[15].Conditions = {Always()};
    back.RunningActions = {L"act_if15"};
    back.calls.clear();
    // The last round of the loop left branch 17 true as well. A single log entry shows that the
    // run stops at branch 16 and does not go on to try 17, which would be refused under the same
    // name.
    EXPECT_EQ(back.RunBackAction(L"act", ERunType::Plain, nullptr, -1), 0);
    EXPECT_TRUE(back.calls.empty());
    EXPECT_EQ(RecursionLogs(log), 1);
}

// All four run types are refused with 0; they differ only in the log. Finishing and at-once runs
// stay silent.
TEST(ActionRunner, RunningActionIsRefusedAndLoggedExceptInFinishingRuns) {
    const struct {
        ERunType type;
        int logs;
    } cases[] = {{ERunType::Plain, 1}, {ERunType::Finishing, 0}, {ERunType::Query, 1}, {ERunType::AtOnce, 0}};
    for (const auto& c : cases) {
        CActionBack back;
        back.Add(L"act", {Tip(L"d")});
        back.RunningActions = {L"act"};
        LogCatcher log;
        EXPECT_EQ(back.RunBackAction(L"act", c.type, nullptr, -1), 0) << static_cast<int>(c.type);
        EXPECT_TRUE(back.calls.empty());
        EXPECT_EQ(RecursionLogs(log), c.logs) << "type " << static_cast<int>(c.type);
        // A refused run must leave the list as it was: the name belongs to the outer run, which
        // takes it out itself.
        EXPECT_EQ(back.RunningActions.size(), 1u);
    }
}

TEST(ActionRunner, StepRunningItsOwnActionIsRefusedNowAndRunsWhenDelayed) {
    CActionBack back;
    back.Add(L"self", {Tip(L"s"), RunE(L"self")});
    {
        LogCatcher log;
        back.RunAction(L"self", ERunType::Plain, nullptr, -1);
        EXPECT_EQ(back.Count(L"ShowTip(s)"), 1);
        EXPECT_EQ(RecursionLogs(log), 1);
    }
    back.calls.clear();
    back.Actions[L"self"].Steps[1].time = 0.5f;
    back.RunAction(L"self", ERunType::Plain, nullptr, -1);
    ASSERT_EQ(back.DelayedSteps.size(), 1u);
    LogCatcher log;
    // The step is due at 0.5 s, when the first run has long ended, so the guard lets it through.
    // It runs 0.1 s late, and the copy it queues has 0.4 s left, so it stays waiting instead of
    // running in the same frame.
    back.UpdateDelayedSteps(0.6f);
    EXPECT_EQ(back.Count(L"ShowTip(s)"), 2);
    EXPECT_EQ(RecursionLogs(log), 0);
    EXPECT_EQ(back.DelayedSteps.size(), 1u);  // queued itself once more
}

TEST(ActionRunner, BaseSceneHasNoActionsAndPassesSubSceneRunsToItsParent) {
    CBaseBack plain(nullptr);
    EXPECT_FALSE(plain.HasAction(L"act"));
    EXPECT_EQ(plain.RunAction(L"act", ERunType::Plain, nullptr, -1), 1);  // the base hook
    EXPECT_EQ(plain.RunAction(L"act", ERunType::Query, nullptr, -1), 1);
    // Without a parent scene there is nobody to pass a region's run to, and the answer is 0
    // instead of the hook's 1.
    EXPECT_EQ(plain.RunBackActionIn(L"reg", L"act", ERunType::Plain, nullptr, -1), 0);
    EXPECT_EQ(plain.RunActionIn(L"reg", L"act", ERunType::Plain, nullptr, -1), 0);

    CActionBack parent;
    plain.ParentBack = &parent;
    EXPECT_EQ(plain.RunBackActionIn(L"reg", L"act", ERunType::Finishing, nullptr, -1), 1);
    EXPECT_EQ(parent.calls, (std::vector<std::wstring>{L"RunBackActionIn(reg,act,2,0,-1)"}));
    parent.Add(L"obj", {});
    plain.ApplyVisibleIn(L"reg", L"obj", 1, L"", 0);
    EXPECT_EQ(parent.calls.back(), L"ApplyVisibleIn(reg,obj,1,,0)");
    EXPECT_FALSE(plain.IsObjectVisibleIn(L"reg", L"obj"));
}
