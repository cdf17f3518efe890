// The episode's own actions: the runner with the backs asked first, counted
// actions, branches and test runs; the delayed-step queue; the conditions;
// tasks, items and the hidden-object list; music and the global loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "Logic/ActionQueue.h"
#include "Logic/StoryDoubles.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/TempFolder.h"

using namespace testsupport;

namespace {

// A back that runs its own actions from the live action table and records
// the task and item calls the episode makes of it; it answers from its call
// log's answers ("Has:" + name, "Visible:" + object, "Pieces").
class CActionLevel : public CFakeLevel {
public:
    using CFakeLevel::CFakeLevel;

    // A nonzero answer means yes, so a test can make this back claim an action by setting
    // answers[L"Has:" + name] without adding anything to the live action table.
    bool HasAction(const std::wstring& name) override { return Answer(L"Has:" + name) != 0; }
    void OpenSimpleObject(const std::wstring& kind, const std::wstring& name, const std::wstring& transition,
                          int mark) override {
        // The arguments are joined with bare commas and the tests match the whole text, so an
        // empty transition shows as two commas in a row: OpenSimple(find,Funnel,,0).
        Record(L"OpenSimple", kind + L"," + name + L"," + transition + L"," + std::to_wstring(mark));
    }
    void OpenComplexObject(const std::wstring& kind, const std::wstring& name, const std::wstring& transition,
                           int mark) override {
        Record(L"OpenComplex", kind + L"," + name + L"," + transition + L"," + std::to_wstring(mark));
    }
    void CloseComplexObject(const std::wstring& kind, const std::wstring& name) override {
        Record(L"CloseComplex", kind + L"," + name);
    }
    // Ids continue from the pieces already in the task, so they stay distinct when several backs
    // add to one task: with two pieces present, the next back's first gets id 3. Each piece is
    // added active and with no line of the hidden-object list.
    void CollectComplexPieces(const std::wstring&, SComplexTask& task) override {
        for (int i = 0; i < Answer(L"Pieces"); ++i)
            task.Pieces.push_back({static_cast<int32_t>(task.Pieces.size()) + 1, 1, 0, {}});
    }
    bool IsObjectVisibleIn(const std::wstring&, const std::wstring& name) override {
        return Answer(L"Visible:" + name) != 0;
    }
    void ApplyUpdateAll(const std::wstring& name, int value) override {
        Record(L"UpdateAll", name + L"," + std::to_wstring(value));
    }
    // Recorded and accepted without conditions, so a false from AddPredmet in these tests was
    // decided by the episode before it got here.
    bool QueueItemMenu(const std::wstring& name) override {
        Record(L"QueueItemMenu", name);
        return true;
    }
};

// Timing and integer fields keep the defaults of SActionStep. A test that needs time, Delay,
// TimeRange or par_i2 sets it on the returned copy.
SActionStep Step(uint32_t command, uint32_t type, const std::wstring& par1 = {}, const std::wstring& par2 = {},
                 const std::wstring& par3 = {}) {
    SActionStep step;
    step.Command = command;
    step.Type = type;
    step.par1 = par1;
    step.par2 = par2;
    step.par3 = par3;
    return step;
}

// The number lands in par_i1, which the counter conditions compare with the action's Ref and
// kConditionCountRestKus compares with a count of pieces.
SActionCondition Condition(uint32_t condition, uint32_t type, const std::wstring& par1 = {},
                           const std::wstring& par2 = {}, int32_t number = 0) {
    SActionCondition c;
    c.Condition = condition;
    c.Type = type;
    c.par1 = par1;
    c.par2 = par2;
    c.par_i1 = number;
    return c;
}

// An episode with two recording backs, wired to the logic and context of StoryFixture and to the
// live user state in g_currentUser. Tests write actions straight into that state and then drive
// the episode, so changes to the tables take effect on the next run.
class EpisodeActions : public StoryFixture {
protected:
    EpisodeActions() {
        g_logic = &logic;
        g_currentUser.EpisodState.Name = L"Ep1";
        episode.Name = L"Ep1";
        episode.SetContext(&context);
        for (const wchar_t* name : {L"Quay.xml", L"Street.xml"}) {
            backs.push_back(std::make_unique<CActionLevel>(name));
            backs.back()->SetContext(&context);
            // The episode gets plain pointers while `backs` keeps ownership. The order matters to
            // the runner tests: the quay is asked before the street.
            episode.Backs.push_back(backs.back().get());
        }
    }
    // The episode's pointers are emptied before the members are destroyed, so nothing in it still
    // refers to the backs. g_logic is a global that outlives the fixture, and left set it would
    // point at a dead object in the next test.
    ~EpisodeActions() override {
        episode.Backs.clear();
        episode.Back = episode.TargetBack = nullptr;
        g_logic = nullptr;
    }
    CActionLevel& quayBack() { return *backs[0]; }
    CActionLevel& street() { return *backs[1]; }
    SActionInfo& Action(const std::wstring& name) {
        // The entry is created on first use and returned again later. The result is a reference
        // into the live table, so a test sees the runner's own changes through it, such as Ref
        // counting down.
        SActionInfo& action = g_currentUser.EpisodState.Actions.Actions[name];
        action.Name = name;
        return action;
    }
    int End() const { return g_currentUser.EpisodState.End; }
    // The action `name` of the back `back` in the live table.
    SActionInfo& BackAction(const std::wstring& back, const std::wstring& name) {
        // Both lookups create what is missing, so the back needs no table of its own beforehand.
        // The key has to be the name the back was constructed with, for example L"Quay.xml".
        SActionInfo& action = g_currentUser.EpisodState.Actions.Backs[back].Actions[name];
        action.Name = name;
        return action;
    }

    // Declared before the episode, so it is destroyed after it and the backs outlive the object
    // that points at them.
    std::vector<std::unique_ptr<CActionLevel>> backs;
    CBaseEpisod episode;
};

// ---- Runner ----------------------------------------------------------------------

TEST_F(EpisodeActions, BacksAnswerFirstAndARefusalEndsTheRun) {
    SActionInfo& action = Action(L"a_go");
    action.Steps.push_back(Step(kCommandRun, kTypeEnd));
    // Each executed End step without a back name takes one off this number, which makes it the
    // tests' count of how often the episode's own steps ran.
    g_currentUser.EpisodState.End = 3;
    BackAction(L"Quay.xml", L"a_go") = SetValueAction(L"a_go", L"Went", 1.0f);
    SActionIfBlock refuse;  // no condition: always taken, and it answers no
    refuse.Ret = 0;
    // Both backs now define a_go, and the street's version answers 0. That answer becomes the
    // result of the whole run and keeps the episode from its own default step, although the quay
    // has already acted.
    BackAction(L"Street.xml", L"a_go").IfBlocks = {refuse};

    EXPECT_EQ(episode.RunAction(L"a_go", ERunType::Plain, nullptr, -1), 0);
    EXPECT_EQ(End(), 3);  // no branch and no default step
    EXPECT_FLOAT_EQ(quayBack().GetNamedValue(L"Went"), 1.0f) << "the quay, asked first, ran its own";

    // With the refusing action gone, the same call gets past the backs and runs the default step:
    // End goes from 3 to 2.
    g_currentUser.EpisodState.Actions.Backs[L"Street.xml"].Actions.erase(L"a_go");
    EXPECT_EQ(episode.RunAction(L"a_go", ERunType::Plain, nullptr, -1), 1);
    EXPECT_EQ(End(), 2);

    // A name the episode does not hold: every back, then the hook, which
    // unlocks the map.
    BackAction(L"Street.xml", L"a_OpenMap") = SetValueAction(L"a_OpenMap", L"Map", 1.0f);
    EXPECT_EQ(episode.RunAction(L"a_OpenMap", ERunType::Plain, nullptr, -1), 1);
    EXPECT_FLOAT_EQ(street().GetNamedValue(L"Map"), 1.0f);
    EXPECT_EQ(g_currentUser.MapUnlocked, 1);
    // RunActionE asks no back.
    BackAction(L"Quay.xml", L"a_nobody") = SetValueAction(L"a_nobody", L"Asked", 1.0f);
    // An action nobody defines in the episode still answers 1, so the result alone does not tell
    // whether anything ran. The named value does: -1 is what GetNamedValue gives for a value that
    // was never set.
    EXPECT_EQ(episode.RunActionE(L"a_nobody", ERunType::Plain, nullptr, -1), 1);
    EXPECT_FLOAT_EQ(quayBack().GetNamedValue(L"Asked"), -1.0f);
}

// Ref is compared before it is lowered. With Ref 3, the first plain run finds no branch for 2 and
// leaves Ref at 2; the second takes the branch for 2, moves End from 5 to 4 and leaves Ref at 1.
TEST_F(EpisodeActions, CountedActionAnswersOneAndCountsDownOnlyWhenRun) {
    SActionInfo& action = Action(L"a_knock");
    action.Ref = 3;
    SActionIfBlock last;
    last.Conditions.push_back(Condition(kConditionRefQual, kConditionTypeBeginAction, {}, {}, 2));
    last.Steps.push_back(Step(kCommandRun, kTypeEnd));
    SActionIfBlock plain;  // no counter condition: never taken in a counted action
    plain.Conditions.push_back(Condition(kConditionVisible, kConditionTypeSadanieSimple, L"find", L"x"));
    plain.Steps.push_back(Step(kCommandRun, kTypeEnd));
    // The branch without a counter condition stands first, so if it could be taken, End would
    // already drop on the first plain run.
    action.IfBlocks = {plain, last};
    g_currentUser.EpisodState.End = 5;
    // The quay defines the same name, which for an ordinary action would make it run first. Its
    // value staying at -1 shows that a counted action is not offered to the backs.
    BackAction(L"Quay.xml", L"a_knock") = SetValueAction(L"a_knock", L"Knocked", 1.0f);

    EXPECT_EQ(episode.RunAction(L"a_knock", ERunType::Test, nullptr, -1), 1);  // a test run
    EXPECT_EQ(action.Ref, 3);
    EXPECT_EQ(episode.RunAction(L"a_knock", ERunType::Plain, nullptr, -1), 1);
    EXPECT_EQ(action.Ref, 2);
    EXPECT_EQ(End(), 5);
    EXPECT_EQ(episode.RunAction(L"a_knock", ERunType::Plain, nullptr, -1), 1);  // Ref 2: the last branch
    EXPECT_EQ(End(), 4);
    EXPECT_EQ(action.Ref, 1);
    EXPECT_FLOAT_EQ(quayBack().GetNamedValue(L"Knocked"), -1.0f) << "the backs take no part";
}

TEST_F(EpisodeActions, TestRunsChangeNothingAndAnswerForAPattern) {
    SActionInfo& action = Action(L"a_look");
    action.Steps.push_back(Step(kCommandRun, kTypeEnd));
    SActionStep delayed = Step(kCommandRun, kTypeEnd);
    // In a plain run a step with a time is put in DelayedSteps. Having one here lets the check for
    // an empty queue at the end prove that a test run queues nothing either.
    delayed.time = 1.0f;
    action.Steps.push_back(delayed);
    g_currentUser.EpisodState.End = 2;

    EXPECT_EQ(episode.RunAction(L"a_look", ERunType::Test, nullptr, -1), 1);
    // With a pattern the first back's answer stands; without backs the
    // default steps answer.
    SActionStep pattern = Step(kCommandRun, kTypeBeg);
    // The action has no Beg step, yet the answer is 1, because it comes from the back and not from
    // a comparison with the episode's steps.
    EXPECT_EQ(episode.RunAction(L"a_look", ERunType::Test, &pattern, 0x3), 1);
    episode.Backs.clear();
    pattern = Step(kCommandRun, kTypeEnd);
    // With no backs left, the pattern is compared with the default steps: End is among them and
    // answers 1, Beg is not and answers 0 below.
    EXPECT_EQ(episode.RunAction(L"a_look", ERunType::Test, &pattern, 0x3), 1);
    pattern.Type = kTypeBeg;
    EXPECT_EQ(episode.RunAction(L"a_look", ERunType::Test, &pattern, 0x3), 0);
    EXPECT_EQ(End(), 2);
    EXPECT_TRUE(episode.DelayedSteps.empty());
    EXPECT_TRUE(episode.RunningActions.empty());
}

// Branches are tried in order and the first whose conditions hold is taken, its Ret being the
// answer. The first run takes `shut` and returns 0 with End untouched; once the plank is counted,
// `open` is taken, returns 1 and lowers End from 2 to 1.
TEST_F(EpisodeActions, BranchesByConditionRetAndRecursion) {
    SActionInfo& action = Action(L"a_crate");
    SActionIfBlock shut;  // the plank does not lie yet
    shut.Conditions.push_back(Condition(kConditionNoExist, kConditionTypePredmet, L"Plank"));
    shut.Ret = 0;
    SActionIfBlock open;
    open.Ret = 1;
    open.Steps.push_back(Step(kCommandRun, kTypeEnd));
    open.Steps.push_back(Step(kCommandRun, kTypeAction, L"a_crate"));  // itself, while running
    action.IfBlocks = {shut, open};
    // An End step that names a back lowers that back's own End in Progress instead of the
    // episode's, so this default step can be told apart from the End step in the branch.
    action.Steps.push_back(Step(kCommandRun, kTypeEnd, L"Quay.xml"));
    g_currentUser.EpisodState.End = 2;
    g_currentUser.EpisodState.Progress[L"Quay.xml"].End = 1;

    EXPECT_EQ(episode.RunAction(L"a_crate", ERunType::Plain, nullptr, -1), 0);
    EXPECT_EQ(End(), 2);

    // The counter makes the NoExist condition false, so the runner moves on to the second branch.
    g_currentUser.SetCounter(L"Plank", 1);
    LogCatcher log;
    EXPECT_EQ(episode.RunAction(L"a_crate", ERunType::Plain, nullptr, -1), 1);
    EXPECT_EQ(End(), 1);
    // A taken branch skips the default steps: the quay's own End stands.
    EXPECT_EQ(g_currentUser.EpisodState.Progress[L"Quay.xml"].End, 1);
    ASSERT_EQ(log.Entries().size(), 1u);
    // A branch runs under the action's name with its position counted from one, so the second
    // branch is a_crate_if2. The nested call is refused with this message instead of recursing
    // without end.
    EXPECT_NE(log.Entries()[0].text.find(L"Recursive action. EpisodName = Ep1 ActionName = a_crate_if2"),
              std::wstring::npos);
    // Finishing runs meet their own actions without a word.
    g_currentUser.RemoveCounter(L"Plank");
    // With the plank gone the first branch applies again, and it now contains the same self-call.
    // The count of log entries staying at 1 shows that a finishing run skips it silently.
    action.IfBlocks[0].Ret = 1;
    action.IfBlocks[0].Steps.push_back(Step(kCommandRun, kTypeAction, L"a_crate"));
    EXPECT_EQ(episode.RunAction(L"a_crate", ERunType::Finishing, nullptr, -1), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
}

// The suffix is the index plus one, held at 15: index 13 gives a_if14, while 14 and 40 both give
// a_if15. Names past that point no longer identify a single branch.
TEST(ActionBranchNames, FromTheFifteenthOnAllShareOneName) {
    const std::wstring action = L"a";
    CActionBranchNames names(action);
    EXPECT_EQ(names.At(0), L"a_if1");
    EXPECT_EQ(names.At(13), L"a_if14");
    EXPECT_EQ(names.At(14), L"a_if15");
    EXPECT_EQ(names.At(40), L"a_if15");
}

// ---- Delayed steps -----------------------------------------------------------

TEST_F(EpisodeActions, OvershootCarriesOverAndEqualDelaysKeepOrder) {
    SActionStep child = Step(kCommandRun, kTypeEnd);
    child.time = 0.5f;
    Action(L"a_child").Steps.push_back(child);
    SActionStep parent = Step(kCommandRun, kTypeAction, L"a_child");
    parent.Delay = 0.2f;
    episode.DelayedSteps.push_back(parent);
    // The parent was due after 0.2 s, so it runs 0.2 s late in this 0.4 s update. The child's 0.5
    // s delay is shortened by that lateness and 0.3 s is left, which keeps chained steps in time
    // at any frame length.
    episode.UpdateDelayedSteps(0.4f);
    ASSERT_EQ(episode.DelayedSteps.size(), 1u);
    EXPECT_NEAR(episode.DelayedSteps[0].Delay, 0.3f, 1e-5f);

    episode.DelayedSteps.clear();
    for (const wchar_t* track : {L"first", L"second", L"third"}) {
        SActionStep add = Step(kCommandAdd, kTypeMusic, track);
        // The track is a plain pointer, so it is compared through a wstring to compare the text
        // and not the address. After the 0.2 s update the third step is 0.15 s overdue and the
        // other two 0.1 s.
        add.Delay = track == std::wstring(L"third") ? 0.05f : 0.1f;
        episode.DelayedSteps.push_back(add);
    }
    episode.UpdateDelayedSteps(0.2f);
    // The most overdue first, then equal delays in queue order: the music
    // list fills in the order the steps ran.
    EXPECT_EQ(episode.MusicList, (std::vector<std::wstring>{L"third", L"first", L"second"}));
}

// When the queue holds the same action more than once, the earlier run is a finishing one and the
// last runs at once. The two modes are told apart by where the quay's timed step ends up.
TEST_F(EpisodeActions, FlushRunsARepeatedActionAsFinishingThenAtOnce) {
    for (int i = 0; i < 2; ++i) {
        SActionStep again = Step(kCommandRun, kTypeAction, L"a_again");
        again.Delay = 1.0f + static_cast<float>(i);
        episode.DelayedSteps.push_back(again);
    }
    SActionStep forever = Step(kCommandRun, kTypeEnd);
    // A delay this long counts as never due, so the flush throws the step away instead of running
    // it. If it ran, End would fall from 1 to 0.
    forever.Delay = 10000.0f;
    episode.DelayedSteps.push_back(forever);
    g_currentUser.EpisodState.End = 1;
    // The quay's a_again has a step a second off: a finishing run queues it
    // in the quay, a run at once sets its value now.
    SActionStep later = SetValueStep(L"Again", 1.0f);
    later.time = 1.0f;
    BackAction(L"Quay.xml", L"a_again").Steps = {later};
    episode.FlushDelayedSteps();
    // One queued step and one value already set account for the two runs: had both been finishing
    // runs the value would still be -1, and had both run at once the quay's queue would be empty.
    ASSERT_EQ(quayBack().DelayedSteps.size(), 1u) << "the first run was a finishing one";
    EXPECT_EQ(quayBack().DelayedSteps[0].par1, L"Again");
    EXPECT_FLOAT_EQ(quayBack().GetNamedValue(L"Again"), 1.0f) << "the second ran at once";
    EXPECT_EQ(End(), 1);  // dropped
    EXPECT_TRUE(episode.DelayedSteps.empty());
}

TEST_F(EpisodeActions, DrawnDelaysStayWithinTimeAndTimeRange) {
    SActionStep gull = Step(kCommandRun, kTypeEnd);
    gull.time = 2.0f;
    gull.TimeRange = 3.0f;
    // A step with a time is queued with a randomly drawn delay of time plus at most TimeRange,
    // here 2 to 5 seconds. The checks cover only those bounds, so they hold for any sequence of
    // random numbers.
    for (int i = 0; i < 200; ++i) episode.ExecuteActionStep(gull, ERunType::Plain, 1);
    ASSERT_EQ(episode.DelayedSteps.size(), 200u);
    for (const SActionStep& step : episode.DelayedSteps) {
        EXPECT_GE(step.Delay, 2.0f);
        EXPECT_LE(step.Delay, 5.0f);
    }
}

// ---- Conditions ------------------------------------------------------------------

TEST_F(EpisodeActions, ConditionsReadBacksTasksAndItems) {
    SEpisodState& state = g_currentUser.EpisodState;
    state.PutSimpleTask(L"find", {L"Funnel", 1, L""});
    SComplexTask shown;
    shown.Name = L"OilCan";
    // State 2 reads as visible but not open, and State 3 as deleted. The rows for OilCan and Chest
    // depend on these two values.
    shown.State = 2;
    // Two of the three pieces are active, so two are left to find. Chest copies the same pieces,
    // yet its row for a remaining count of 2 is false because the task is deleted.
    shown.Pieces = {{1, 1, 0, {}}, {2, 1, 0, {}}, {3, 0, 0, {}}};
    state.PutComplexTask(L"push", shown);
    SComplexTask gone = shown;
    gone.Name = L"Chest";
    gone.State = 3;
    state.PutComplexTask(L"push", gone);
    g_currentUser.SetCounter(L"Key", 1);
    // Only the quay sees the gull. A condition naming a back the episode lacks therefore reads as
    // not visible, which makes the NoVisible form true.
    quayBack().answers[L"Visible:Gull"] = 1;
    SActionInfo action;
    action.Ref = 1;

    struct Row {
        SActionCondition condition;
        bool expected;
    };
    auto obj = [](uint32_t code, const std::wstring& back) {
        return Condition(code, kConditionTypeObj, L"Gull", back);
    };
    // Rows also pin down how names are matched: quay.xml finds Quay.xml whatever the case, but the
    // item key is not Key. Pairs of condition and type that the episode does not know count as
    // true, so they never block a branch.
    const std::vector<Row> rows = {
        {obj(kConditionVisible, L""), false},  // an object condition always names a back
        {obj(kConditionNoVisible, L""), true},
        {obj(kConditionVisible, L"quay.xml"), true},
        {obj(kConditionVisible, L"Attic.xml"), false},
        {obj(kConditionNoVisible, L"Attic.xml"), true},
        {Condition(kConditionOpen, kConditionTypeSadanieSimple, L"find", L"Funnel"), true},
        {Condition(kConditionVisible, kConditionTypeSadanieComplex, L"push", L"OilCan"), true},
        {Condition(kConditionOpen, kConditionTypeSadanieComplex, L"push", L"OilCan"), false},
        {Condition(kConditionNoOpen, kConditionTypeSadanieComplex, L"push", L"OilCan"), true},
        {Condition(kConditionDelete, kConditionTypeSadanieComplex, L"push", L"Chest"), true},
        {Condition(kConditionNoDelete, kConditionTypeSadanieComplex, L"push", L"Chest"), false},
        {Condition(kConditionCountRestKus, kConditionTypeSadanieComplex, L"push", L"OilCan", 2), true},
        {Condition(kConditionCountRestKus, kConditionTypeSadanieComplex, L"push", L"Chest", 2), false},
        {Condition(kConditionExist, kConditionTypePredmet, L"Key"), true},
        {Condition(kConditionExist, kConditionTypePredmet, L"key"), false},
        {Condition(kConditionNoExist, kConditionTypePredmet, L"Coin"), true},
        {Condition(kConditionCursor, kConditionTypePredmet, L"EMPTY"), true},  // no panel
        {Condition(kConditionRefQual, kConditionTypeBeginAction, {}, {}, 1), true},
        {Condition(kConditionRefNoQual, kConditionTypeObj, {}, {}, 1), false},
        {Condition(kConditionVisible, kConditionTypeBeginAction, L"x"), true},
        {Condition(kConditionOpen, kConditionTypeObj, L"Gull", L"Quay.xml"), true},  // no such pair
        {Condition(kUnknownActionCode, kConditionTypeObj, L"Gull"), true},
    };
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(episode.CheckCondition(rows[i].condition, action), rows[i].expected) << "row " << i;
    // This check accepts a condition only if it tests the action's counter. Row 2, a visible
    // object, holds for CheckCondition but fails here; row 17, the Ref test for 1, passes. Both
    // are picked by position, so a row inserted above them shifts the indexes.
    EXPECT_FALSE(episode.CheckIndexCondition(rows[2].condition, action));
    EXPECT_TRUE(episode.CheckIndexCondition(rows[17].condition, action));
}

// Two steps name the same missing back and the action runs twice, which makes four chances to warn
// but one log entry. The entry has to name both the action and the back, so the data can be found
// from the log.
TEST_F(EpisodeActions, AStepAtABackTheEpisodeDoesNotHoldIsWarnedOncePerActionAndBack) {
    SActionInfo& action = Action(L"a_typo");
    action.Steps.push_back(Step(kCommandRun, kTypeEnd, L"Quai.xml"));
    action.Steps.push_back(Step(kCommandUpdate, kTypeObj, L"Gull", L"Quai.xml"));
    LogCatcher log;
    episode.RunAction(L"a_typo", ERunType::Plain, nullptr, -1);
    episode.RunAction(L"a_typo", ERunType::Plain, nullptr, -1);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find(L"a_typo"), std::wstring::npos);
    EXPECT_NE(log.Entries()[0].text.find(L"Quai.xml"), std::wstring::npos);
}

// A Run/Action step whose action nothing defines would be answered "done"
// with nothing run: said once per name. A name a back defines, and
// "a_OpenMap" (the episode's own), are not.
TEST_F(EpisodeActions, AStepRunningAnActionNothingDefinesIsWarnedOncePerName) {
    SActionInfo& door = Action(L"mc_door");
    door.Steps.push_back(Step(kCommandRun, kTypeAction, L"a_no_such_action"));
    door.Steps.push_back(Step(kCommandRun, kTypeAction, L"a_quay_only"));
    door.Steps.push_back(Step(kCommandRun, kTypeAction, kOpenMapAction));
    // The quay only claims this action through its answers and has no such entry in the table.
    // That is enough to keep the step from being reported.
    quayBack().answers[L"Has:a_quay_only"] = 1;
    LogCatcher log;
    episode.RunAction(L"mc_door", ERunType::Plain, nullptr, -1);
    episode.RunAction(L"mc_door", ERunType::Plain, nullptr, -1);
    ASSERT_EQ(log.Entries().size(), 1u) << testing::PrintToString(log.ProblemTexts());
    EXPECT_EQ(log.Entries()[0].level, qrncore::LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].text.find(L"runs the action a_no_such_action, which no episode, back or region"),
              std::wstring::npos);
    EXPECT_NE(log.Entries()[0].text.find(L"mc_door"), std::wstring::npos);
}

// ---- Tasks and items ------------------------------------------------------------

TEST_F(EpisodeActions, CameraReachesOnlyTheCurrentBackInABackMode) {
    // The camera transition belongs to the scene on screen. In the back mode the current back
    // receives it and the others get an empty transition, so they open the object without moving a
    // camera. In the clip mode below, the street gets the transition unchanged.
    episode.Back = &quayBack();
    episode.Mode = kEpisodBack;
    episode.OpenSimpleTask(L"find", L"Funnel", L"tip", L"Camera", 0);
    EXPECT_TRUE(quayBack().Called(L"OpenSimple(find,Funnel,Camera,0)"));
    EXPECT_TRUE(street().Called(L"OpenSimple(find,Funnel,,0)"));
    episode.Mode = kEpisodClip;
    episode.OpenSimpleTask(L"find", L"Coin", L"tip", L"camera", 1);
    EXPECT_TRUE(street().Called(L"OpenSimple(find,Coin,camera,1)"));
    // The task is stored in the live state as open, with the text passed to the call, apart from
    // what the backs are told.
    SSimpleTask task;
    ASSERT_TRUE(g_currentUser.EpisodState.FindSimpleTask(L"find", L"Coin", task));
    EXPECT_EQ(task.State, 1);
    EXPECT_EQ(task.Text, L"tip");
}

TEST_F(EpisodeActions, ComplexTasksStorePiecesByKind) {
    // Three ways to define a hidden item: a bare count gives that many pieces, a piece list gives
    // its length, and an entry with neither gives none. The last line creates the Buoy entry by
    // merely indexing it, so Buoy is known but empty, unlike Anchor further down.
    logic.FindPredmets[L"Rope"].Count = 3;
    logic.FindPredmets[L"Net"].Pieces.resize(2);
    logic.FindPredmets[L"Buoy"];
    auto pieces = [](const std::wstring& kind, const std::wstring& name) {
        SComplexTask task;
        // The -1 keeps a task that was not stored apart from one stored with no pieces, which
        // gives 0.
        if (!g_currentUser.EpisodState.FindComplexTask(kind, name, task)) return -1;
        EXPECT_EQ(task.State, 1);
        return static_cast<int>(task.Pieces.size());
    };
    episode.OpenComplexTask(L"find", L"Rope", L"", L"", 0);
    episode.OpenComplexTask(L"find", L"Net", L"", L"", 0);
    episode.OpenComplexTask(L"find", L"Buoy", L"", L"", 0);
    EXPECT_EQ(pieces(L"find", L"Rope"), 3);
    EXPECT_EQ(pieces(L"find", L"Net"), 2);
    EXPECT_EQ(pieces(L"find", L"Buoy"), 0);

    // "free" stores nothing, yet every back hears of it.
    episode.OpenComplexTask(L"free", L"Gate", L"", L"", 0);
    EXPECT_EQ(pieces(L"free", L"Gate"), -1);
    EXPECT_TRUE(street().Called(L"OpenComplex(free,Gate,,0)"));

    // Names that resolve to nothing: logged, nothing stored, nobody told.
    LogCatcher log;
    // Anchor has no entry in FindPredmets, and no back offers a piece for OilCan yet. A push task
    // gets its pieces from the backs, so the same call succeeds once the street answers with two.
    episode.OpenComplexTask(L"find", L"Anchor", L"", L"", 0);
    episode.OpenComplexTask(L"push", L"OilCan", L"", L"", 0);
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(pieces(L"push", L"OilCan"), -1);
    EXPECT_FALSE(street().Called(L"OpenComplex(push,OilCan,,0)"));
    street().answers[L"Pieces"] = 2;
    episode.OpenComplexTask(L"push", L"OilCan", L"", L"", 0);
    EXPECT_EQ(pieces(L"push", L"OilCan"), 2);

    // Deleted: State 3 without pieces, and still reads as deleted.
    episode.DeleteComplexTask(L"push", L"OilCan");
    EXPECT_TRUE(episode.IsComplexTaskDeleted(L"push", L"OilCan"));
    EXPECT_EQ(g_currentUser.EpisodState.CountComplexPieces(L"push", L"OilCan"), 0);
    EXPECT_TRUE(quayBack().Called(L"CloseComplex(push,OilCan)"));
    // Closing a task that was never opened reports false, as there was nothing to close, but the
    // task reads as deleted all the same.
    EXPECT_FALSE(episode.DeleteSimpleTaskQuiet(L"find", L"Never", nullptr));
    EXPECT_TRUE(episode.IsSimpleTaskDeleted(L"find", L"Never"));
}

TEST_F(EpisodeActions, ItemsGoToTheCountersOrTheItemMenuBySource) {
    logic.PushPredmets[L"Key"].Count = 2;
    // False does not mean the item was lost: it is counted at once, as the next check shows, even
    // with no panel to display it.
    EXPECT_FALSE(episode.AddPredmet(L"Key", L""));  // no panel yet
    EXPECT_TRUE(g_currentUser.HasCounter(L"Key"));
    // The item menu only in a back mode with a back.
    EXPECT_FALSE(episode.AddPredmet(L"Coin", L"predmet_menu"));
    episode.Mode = kEpisodBack;
    episode.Back = &quayBack();
    // The source is compared without regard to case. True is returned here because the current
    // back took the item into its menu, and the exact call list shows that it was asked for
    // nothing else.
    EXPECT_TRUE(episode.AddPredmet(L"Coin", L"Predmet_Menu"));
    EXPECT_EQ(quayBack().calls, (std::vector<std::wstring>{L"QueueItemMenu(Coin)"}));
    // The step hands the item over whatever its source.
    SActionStep add = Step(kCommandAdd, kTypePredmet, L"Key", L"after_hog");
    g_currentUser.RemoveCounter(L"Key");
    episode.ExecuteActionStep(add, ERunType::Plain, 0);
    EXPECT_TRUE(g_currentUser.HasCounter(L"Key"));
    // The panel gets the step's source with the item: the item pop-up's
    // flies in from the pop-up.
    CRecordingPanel panel;
    context.panel = &panel;
    SActionStep fromMenu = Step(kCommandAdd, kTypePredmet, L"Key", L"p_menu");
    SActionStep plain = Step(kCommandAdd, kTypePredmet, L"Key");
    episode.ExecuteActionStep(fromMenu, ERunType::Plain, 0);
    episode.ExecuteActionStep(plain, ERunType::Plain, 0);
    // The panel is a local of this test while the context belongs to the fixture, so the pointer
    // is taken back before the panel goes out of scope.
    context.panel = nullptr;
    EXPECT_EQ(panel.calls, (std::vector<std::wstring>{L"AddItem(Key,p_menu)", L"AddItem(Key)"}));
}

TEST_F(EpisodeActions, AnObjectOpenOnlyInARegionIsOpenAnywhere) {
    EXPECT_TRUE(episode.IsObjectOpenAny(L"Chart")) << "without a scene";
    CActionLevel crate(L"Crate.xml");
    SBackObject chart;
    chart.NameModel = L"Chart";
    chart.Open = 1;
    crate.Objects.push_back(chart);
    // A lookup by model name goes through the index to a position in Objects, so the object has to
    // be entered in both; 0 is the position of the chart just added.
    crate.NameModelIndex.emplace(L"Chart", 0);
    quayBack().SubScenes.emplace(L"Crate.xml", &crate);
    episode.Back = &quayBack();
    EXPECT_TRUE(episode.IsObjectOpenAny(L"Chart"));
    EXPECT_FALSE(episode.IsObjectOpenAny(L"Anchor"));
    // The region is a local object and the quay outlives it, so the pointer to it is removed
    // before the test returns.
    quayBack().SubScenes.clear();
    episode.Back = nullptr;
}

// RunAction is overridden to note names only, so the command table is checked without any scene or
// user state. The number is padded to two digits in the second action (2 becomes 02), and a pair
// without a row adds no task actions.
TEST(EpisodeDebug, HogCommandsOpenTheTaskOfTheirRow) {
    struct CActionsEpisod : CBaseEpisod {
        std::vector<std::wstring> runs;
        int RunAction(const std::wstring& action, ERunType, const SActionStep*, int) override {
            runs.push_back(action);
            return 1;
        }
    };
    struct Case {
        const wchar_t* number;
        const wchar_t* which;
        std::vector<std::wstring> runs;
    } cases[] = {
        {L"2", L"1", {L"a_open_hog_Medalyon", L"a_open_hog_02"}},
        {L"2", L"2", {}},
        {L"23", L"1", {L"a_open_hog_GreenCard", L"a_open_hog_23"}},
        {L"23", L"2", {L"a_open_hog_Listok", L"a_open_hog_23"}},
        {L"27", L"2", {L"a_open_hog_Binokl", L"a_open_hog_27"}},
        {L"29", L"1", {L"a_open_hog_Butil", L"a_open_hog_29"}},
        {L"29", L"2", {}},
        {L"43", L"1", {L"a_open_hog_Kopie", L"a_open_hog_43"}},
        {L"47", L"2", {L"a_open_hog_Water", L"a_open_hog_47"}},
        {L"52", L"1", {L"a_open_hog_Lopatka", L"a_open_hog_52"}},
        {L"52", L"2", {L"a_open_hog_Magnit", L"a_open_hog_52"}},
        {L"53", L"1", {}},
    };
    for (const Case& c : cases) {
        CActionsEpisod episode;
        episode.RunDebugCommand({L"hog", c.number, c.which});
        std::vector<std::wstring> expected = c.runs;
        // Appended last because the order is part of the check: the row's own actions come first,
        // the developer action after them.
        expected.push_back(L"a_open_back_hog");  // every word runs its developer action
        EXPECT_EQ(episode.runs, expected) << qrncore::WideToUtf8(c.number) << " " << qrncore::WideToUtf8(c.which);
    }
}

// A Run Sound step restarts its sound only when its par_i2 is 1, as the
// scene's own step does.
TEST_F(EpisodeActions, ASoundStepRestartsItsSoundOnlyWhenAskedTo) {
    struct CSoundEpisod : CBaseEpisod {
        std::vector<int> restarts;
        // Only the restart argument is kept, since that is what the step derives from par_i2. The
        // flags 0, 1 and 2 give 0, 1 and 0, so the test is for equality with 1 and not for a
        // nonzero value.
        void PlaySound(const std::wstring&, float, float, int restart) override { restarts.push_back(restart); }
    } sounds;
    for (int flag : {0, 1, 2}) {
        SActionStep step = Step(kCommandRun, kTypeSound, L"Gull");
        step.par_i2 = flag;
        sounds.ExecuteActionStep(step, ERunType::Plain, 0);
    }
    EXPECT_EQ(sounds.restarts, (std::vector<int>{0, 1, 0}));
}

// ---- The hidden-object list -----------------------------------------------------

TEST_F(EpisodeActions, HogListKeepsEightLines) {
    // One row describes the stored task before the call, the expected task after it and the number
    // of list entries. The vectors run in parallel, one element per piece.
    struct Case {
        const char* what;
        std::vector<std::wstring> texts;  // per piece; empty: the key itself
        std::vector<int32_t> active;
        std::vector<int32_t> lines;       // HogLine before
        std::vector<int32_t> linesAfter;  // HogLine after
        std::vector<int32_t> activeAfter;
        size_t entries;
    };
    const std::vector<Case> cases = {
        {"ten different",
         {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {1, 2, 3, 4, 5, 6, 7, 8, 0, 0},
         {1, 1, 1, 1, 1, 1, 1, 1, 0, 0},
         10},
        {"same text", {L"cup", L"cup", L"cup"}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}, {1, 1, 1}, 1},
        {"freed line",
         {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i"},
         {1, 1, 0, 1, 1, 1, 1, 1, 0},
         {1, 2, 3, 4, 5, 6, 7, 8, 0},
         {1, 2, 3, 4, 5, 6, 7, 8, 3},
         {1, 1, 0, 1, 1, 1, 1, 1, 1},
         9},
    };
    episode.Back = &quayBack();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logic.HogPredmetNames.clear();
        SComplexTask task;
        task.Name = L"Loft";
        task.State = 1;
        for (size_t i = 0; i < c.texts.size(); ++i) {
            const int32_t id = static_cast<int32_t>(i) + 1;
            task.Pieces.push_back({id, c.active[i], c.lines[i], {}});
            wchar_t key[32];
            // The name table is keyed by task and two-digit piece id, so piece 9 of Loft is
            // HK_Loft_09. The same key names the object in the UpdateAll calls checked below.
            std::swprintf(key, 32, L"HK_Loft_%02d", id);
            logic.HogPredmetNames[key] = c.texts[i];
        }
        // Each case starts from a freshly stored task. Otherwise the lines and active flags
        // written by the previous case could carry over.
        g_currentUser.EpisodState.RemoveComplexTask(L"hog", L"Loft");
        g_currentUser.EpisodState.PutComplexTask(L"hog", task);
        quayBack().calls.clear();
        std::vector<SHogItem> items;
        episode.GetHogItems(items, L"Loft");
        EXPECT_EQ(items.size(), c.entries);
        SComplexTask after;
        ASSERT_TRUE(g_currentUser.EpisodState.FindComplexTask(L"hog", L"Loft", after));
        for (size_t i = 0; i < after.Pieces.size(); ++i) {
            EXPECT_EQ(after.Pieces[i].HogLine, c.linesAfter[i]) << "piece " << i + 1;
            EXPECT_EQ(after.Pieces[i].Active, c.activeAfter[i]) << "piece " << i + 1;
        }
        // The entry count tells the cases apart, so a new case with the same count would run these
        // checks as well. Here eight lines are taken by pieces 1 to 8; pieces 9 and 10 become
        // inactive and their objects are switched off.
        if (c.entries == 10) {
            EXPECT_TRUE(quayBack().Called(L"UpdateAll(HK_Loft_09,0)"));
            EXPECT_TRUE(quayBack().Called(L"UpdateAll(HK_Loft_10,0)"));
        }
        if (c.entries == 1) {
            // Pieces with the same text share one entry and one line, held by the first of them.
            // All three stay active, since they use up a single line.
            EXPECT_EQ(items[0].ActiveIds, (std::vector<int32_t>{1, 2, 3}));
        }
        if (c.entries == 9) {
            EXPECT_EQ(items[8].Line, 3);
            EXPECT_EQ(items[8].LineMark, -1.0f);
            EXPECT_TRUE(items[8].InactiveIds.empty());
            EXPECT_TRUE(quayBack().Called(L"UpdateAll(HK_Loft_09,1)"));
        }
    }
    std::vector<SHogItem> none;
    episode.GetHogItems(none, L"Missing");
    EXPECT_TRUE(none.empty());
}

// ---- Music and global loops -----------------------------------------------------

std::string SilentWav() {
    // WAV fields are little-endian, so the lowest byte is written first whatever the byte order of
    // the machine.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t bytes = 16000;  // one second at 8 kHz
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples. One channel of 16-bit samples at 8000 Hz is 16000
    // bytes a second, and zero samples are silence.
    return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
           u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

// Adds a real sound system on the headless backend to the episode fixture, so tests can read start
// events, states and volumes instead of recorded calls.
class EpisodeSound : public EpisodeActions {
protected:
    EpisodeSound() {
        folder.Write("tone.wav", SilentWav());
        // Both sounds use the same file and differ in looping: Theme ends after its one second
        // unless something keeps it going, while Sea repeats.
        folder.Write("Sounds.xml", "<Sounds Folder='" + qrncore::WideToUtf8(folder.Wide()) +
                                       "'><Sound Name='Theme' File='tone.wav'/>"
                                       "<Sound Name='Sea' File='tone.wav' Loop='1'/></Sounds>");
        EXPECT_EQ(sound.Init(4), 1);
        EXPECT_EQ(sound.LoadSounds(folder.WideFile(L"Sounds.xml")), 1);
        context.core = &core;
    }
    // The core is a member of this class and is destroyed before the base fixture, which still
    // holds the context, so the context must let go of it first.
    ~EpisodeSound() override { context.core = nullptr; }
    int Starts(const std::wstring& name) const {
        int n = 0;
        for (const auto& event : sound.GetEvents())
            if (event.name == name && event.kind == qrnsound::SoundEventKind::Start) ++n;
        return n;
    }
    void Frames(float seconds, float dt = 0.05f) {
        // Adding 0.05 repeatedly does not land exactly on the end time; the small margin keeps
        // rounding from adding an extra frame. Within a frame the episode sets its volumes before
        // the sound system advances.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            episode.UpdateMusic(dt);
            episode.UpdateGlobalAmbient(dt);
            sound.Update(dt);
        }
    }
    bool Playing(const std::wstring& name) const {
        const int s = sound.GetState(name);
        // A paused sound counts as playing, because it has not been stopped and can still go on.
        return s == qrngame::SOUND_STATE_PLAYING || s == qrngame::SOUND_STATE_PAUSED;
    }

    TempFolder folder;
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    // Bound to the core's sound system when the fixture is built, so it must stay declared after
    // `core`: members are initialised in order of declaration.
    qrngame::CGameSoundSystem& sound = *core.GetSound();
};

TEST_F(EpisodeSound, ATrackListedTwiceStartsOnceAtTheLaterIndex) {
    episode.AddMusic(L"Theme");
    episode.AddMusic(L"Other");
    episode.AddMusic(L"Theme");
    episode.PlayMusic(L"Theme", 1);
    // Theme stands at indexes 0 and 2. Every match sets the track, so MusicTrack ends at 2, but
    // the sound itself is started a single time.
    EXPECT_EQ(Starts(L"Theme"), 1);
    EXPECT_EQ(g_currentUser.MusicTrack, 2);
    episode.PlayMusic(L"Unknown", 1);  // only stops the track
    EXPECT_EQ(g_currentUser.MusicTrack, 2);
    EXPECT_FALSE(Playing(L"Theme"));
}

TEST_F(EpisodeSound, AStoppedTrackComesBackAfterAMinuteUnlessForgotten) {
    episode.AddMusic(L"Theme");
    episode.PlayMusic(L"Theme", 1);
    // The first argument is the fade in seconds, the second whether to forget the track. Two
    // seconds of frames outlast the fade, and the further 62 seconds pass the one-minute wait, so
    // a second start is logged.
    episode.StopMusic(1.0f, false);
    Frames(2.0f);
    EXPECT_FALSE(Playing(L"Theme"));
    EXPECT_EQ(Starts(L"Theme"), 1);
    Frames(62.0f, 0.5f);
    EXPECT_EQ(Starts(L"Theme"), 2);

    episode.StopMusic(1.0f, true);
    // Forgetting sets the track index to -1, which leaves nothing to bring back: 70 seconds later
    // the count of starts is still 2.
    EXPECT_EQ(g_currentUser.MusicTrack, -1);
    Frames(70.0f, 0.5f);
    EXPECT_EQ(Starts(L"Theme"), 2);
}

TEST_F(EpisodeSound, LevelChangesStartFromTheLevelReached) {
    episode.AddMusic(L"Theme");
    episode.PlayMusic(L"Theme", 1);
    episode.SetMusicVolume(0.0f, 2.0f);
    episode.UpdateMusic(1.0f);
    // One second into a two-second fade from 1 to 0 the level is 0.5. The new change must start
    // from there; starting from the old target would make the music jump.
    episode.SetMusicVolume(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(episode.MusicFrom, 0.5f);
    episode.UpdateMusic(1.0f);
    EXPECT_NEAR(sound.GetVolume(L"Theme"), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(g_currentUser.MusicLevel, 0.5f);
    // Two at once with no duration: the second starts from the first's target.
    episode.SetMusicVolume(0.2f, 0.0f);
    episode.SetMusicVolume(0.6f, 0.0f);
    // No update runs between the two calls, so the level reached has to be taken from the first
    // call's target, 0.2, at the moment of the second call.
    EXPECT_FLOAT_EQ(episode.MusicFrom, 0.2f);
    episode.UpdateMusic(0.1f);
    EXPECT_NEAR(sound.GetVolume(L"Theme"), 0.6f, 1e-4f);
}

TEST_F(EpisodeSound, GlobalLoopsFollowTheBacksNamedValues) {
    episode.AddGlobalAmbient(L"Sea");
    episode.AddGlobalAmbient(L"Sea");
    episode.AddGlobalAmbient(L"sea");
    // Repeating the same name adds nothing, but names are case-sensitive, so Sea and sea are two
    // entries. The second is dropped so that the rest of the test works with one loop.
    EXPECT_EQ(episode.GlobalAmbients.size(), 2u);
    episode.GlobalAmbients.pop_back();
    episode.Back = &quayBack();

    Frames(1.0f);  // no value in the quay: silent
    EXPECT_FALSE(Playing(L"Sea"));

    quayBack().SetNamedValue(L"Sea", 1.0f);
    Frames(0.5f);
    EXPECT_TRUE(Playing(L"Sea"));
    EXPECT_NEAR(episode.GlobalAmbients[0].Volume, 0.5f, 0.06f);  // up over a second
    // A move of 0.01 or less does not restart the change.
    quayBack().SetNamedValue(L"Sea", 0.995f);
    Frames(0.05f);
    // From is still 0 and Progress has moved on to about 0.55, so the change begun at silence
    // continues. It nevertheless ends at the new value 0.995, as the later check shows.
    EXPECT_EQ(episode.GlobalAmbients[0].From, 0.0f);
    EXPECT_NEAR(episode.GlobalAmbients[0].Progress, 0.55f, 0.06f);
    Frames(0.6f);
    EXPECT_FLOAT_EQ(episode.GlobalAmbients[0].Volume, 0.995f);

    // Fainter in the street: down over half a second.
    episode.Back = &street();
    street().SetNamedValue(L"Sea", 0.3f);
    Frames(0.25f);
    // Halfway through the half second, the volume is midway between 0.995 and 0.3, which is
    // 0.6475. The tolerance allows for the last frame falling slightly to either side.
    EXPECT_NEAR(episode.GlobalAmbients[0].Volume, 0.6475f, 0.06f);
    Frames(0.3f);
    EXPECT_NEAR(sound.GetVolume(L"Sea"), 0.3f, 1e-3f);

    // A clip at half: half the back's value; at 0 the loop stops.
    CFakeRolik clip(L"Clip");
    clip.VolumeAmbienBack = 0.5f;
    episode.Rolik = &clip;
    Frames(1.0f);
    // The clip's factor multiplies the back's value: 0.5 times 0.3 gives 0.15. With a factor of 0
    // the loop is stopped and not merely played at no volume.
    EXPECT_NEAR(episode.GlobalAmbients[0].Volume, 0.15f, 1e-3f);
    clip.VolumeAmbienBack = 0.0f;
    Frames(1.0f);
    EXPECT_FALSE(Playing(L"Sea"));
    EXPECT_EQ(episode.GlobalAmbients[0].Volume, 0.0f);
    // The clip is a local object, and the fixture's destructor does not reset Rolik, so the
    // pointer is cleared here.
    episode.Rolik = nullptr;
}

TEST_F(EpisodeSound, TwoInitsInARowReplaceTheManagers) {
    g_currentUser.EpisodState = logic.Episodes[L"Ep1"].State;
    CBaseEpisod fresh;
    fresh.SetContext(&context);
    ASSERT_TRUE(fresh.InitEpisod());
    // Music is started between the two calls, so the second InitEpisod replaces managers that are
    // in use and not just freshly made ones.
    fresh.PlayMusik(L"Theme", 1.0f, 0.0f, 0, 0.0f, 0.0f);
    ASSERT_TRUE(fresh.InitEpisod());
    EXPECT_NE(fresh.MusikManager, nullptr);
    EXPECT_NE(fresh.SoundManager, nullptr);
    EXPECT_NE(fresh.AmbientManager, nullptr);
}

}  // namespace
