// Branch conditions against a small scene, the episode and panel doubles and
// the current player; and the field comparison of steps.
#include <gtest/gtest.h>

#include <functional>

#include "Actions/ActionScene.h"
#include "Interface/GamePanel.h"
#include "Levels/SceneFixture.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Support/SceneDoubles.h"

using namespace testsupport;

namespace {

// Bits that say which neighbours a case is given; they are tested with a mask, so a case could ask
// for both.
enum : unsigned { kNone = 0, kEpisode = 1, kPanel = 2 };

// One row of the table below: the condition, the neighbours present while it is checked, and the
// answer wanted from CheckCondition.
struct SConditionCase {
    SActionCondition condition;
    unsigned neighbours;
    int expected;
};

}  // namespace

// Runs one table of conditions over a single scene and action, changing just the neighbours from
// row to row. Afterwards it checks the texts of some questions the doubles were asked, which
// proves that the parameters arrived in the right places and not merely that the answers matched.
TEST(ActionConditions, EachConditionAnswersForItsTypeAndNeighbours) {
    CActionBack back;
    // The third argument is the name that the kConditionTypeObjTri rows look up, so TM_Door finds
    // the open record and TM_Vis a record that was not opened.
    AddRecord(back, L"Vis", L"TM_Vis");
    // AddRecord returns the new record's index, which is used at once to change one member from
    // its starting value.
    back.Objects[static_cast<size_t>(AddRecord(back, L"Hid", L""))].Visible = 0;
    back.Objects[static_cast<size_t>(AddRecord(back, L"Door", L"TM_Door"))].Open = 1;
    back.Objects[static_cast<size_t>(AddRecord(back, L"Still", L""))].Update = 0;
    CRecordingEpisod episode;
    // The answers are keyed by method name without arguments. They are chosen to differ from what
    // a missing neighbour gives, so most rows show whether the episode was really asked.
    episode.answers = {{L"IsObjectVisibleInBack", 1}, {L"IsSimpleTaskVisible", 1},
                       {L"IsComplexTaskOpen", 0},     {L"IsSimpleTaskDeleted", 1},
                       {L"CountRestPieces", 1},       {L"IsObjectUpdatedInBack", 1}};
    CRecordingPanel panel;
    panel.answers = {{L"IsHandEmpty", 1}, {L"IsCursorItem", 0}};
    SGameContext context;
    context.player = &g_currentUser;
    back.SetContext(&context);
    // The item conditions read the current player's counters; this one entry makes Coin exist
    // while coin, in lower case, does not.
    g_currentUser.Counters = {{L"Coin", 1}};
    SActionInfo action;
    // The counter that the two Ref rows compare with their 2: the equal form holds and the unequal
    // form fails.
    action.Ref = 2;

    using C = SActionCondition;
    const auto c = [](uint32_t code, uint32_t type, std::wstring p1 = {}, std::wstring p2 = {},
                      std::wstring p3 = {}, int i1 = 0) -> C {
        return Condition(code, type, std::move(p1), std::move(p2), std::move(p3), i1);
    };
    // Rows with Back_2.xml go to the episode: Still has Update 0 in this scene, yet its row
    // expects 1 because the episode answers 1. Without an episode the plain form gives 0 and the
    // negated form 1. The cursor rows differ: without a panel the Key row holds, while with one
    // the panel's 0 decides. An unknown condition code holds.
    const SConditionCase cases[] = {
        {c(kConditionVisible, kConditionTypeObj, L"Vis"), kNone, 1},
        {c(kConditionNoVisible, kConditionTypeObj, L"Vis"), kNone, 0},
        {c(kConditionVisible, kConditionTypeObj, L"Hid"), kNone, 0},
        {c(kConditionNoVisible, kConditionTypeObj, L"Missing"), kNone, 1},
        {c(kConditionVisible, kConditionTypeObj, L"Vis", L"Back_2.xml"), kEpisode, 1},
        {c(kConditionVisible, kConditionTypeObj, L"Vis", L"Back_2.xml"), kNone, 0},
        {c(kConditionNoVisible, kConditionTypeObj, L"Vis", L"Back_2.xml"), kNone, 1},
        {c(kConditionVisible, kConditionTypeObj, L"Vis", L"", L"reg"), kNone, 0},  // no parent to ask
        {c(kConditionVisible, kConditionTypeObjTri, L"TM_Door"), kNone, 1},
        {c(kConditionNoVisible, kConditionTypeObjTri, L"TM_Door"), kNone, 0},
        {c(kConditionVisible, kConditionTypeObjTri, L"TM_Vis"), kNone, 0},
        {c(kConditionVisible, kConditionTypeBeginAction), kNone, 1},
        {c(kConditionNoVisible, kConditionTypeBeginAction), kNone, 1},
        {c(kConditionVisible, kConditionTypeSadanieSimple, L"find", L"B"), kEpisode, 1},
        {c(kConditionVisible, kConditionTypeSadanieSimple, L"find", L"B"), kNone, 0},
        {c(kConditionNoVisible, kConditionTypeSadanieSimple, L"find", L"B"), kNone, 1},
        {c(kConditionOpen, kConditionTypeSadanieComplex, L"push", L"B"), kEpisode, 0},
        {c(kConditionNoOpen, kConditionTypeSadanieComplex, L"push", L"B"), kEpisode, 1},
        {c(kConditionDelete, kConditionTypeSadanieSimple, L"find", L"B"), kEpisode, 1},
        {c(kConditionNoDelete, kConditionTypeSadanieSimple, L"find", L"B"), kEpisode, 0},
        {c(kConditionOpen, kConditionTypeObj, L"Hid"), kNone, 1},  // no row: both forms hold
        {c(kConditionNoOpen, kConditionTypeObj, L"Hid"), kNone, 1},
        {c(kConditionExist, kConditionTypePredmet, L"Coin"), kNone, 1},
        {c(kConditionExist, kConditionTypePredmet, L"coin"), kNone, 0},
        {c(kConditionNoExist, kConditionTypePredmet, L"Coin"), kNone, 0},
        {c(kConditionCountRestKus, kConditionTypeSadanieComplex, L"push", L"B", L"", 2), kEpisode, 1},
        {c(kConditionCountRestKus, kConditionTypeSadanieComplex, L"push", L"B", L"", 2), kNone, 0},
        {c(kConditionCursor, kConditionTypePredmet, L"empty"), kPanel, 1},
        {c(kConditionCursor, kConditionTypePredmet, L""), kPanel, 1},
        {c(kConditionCursor, kConditionTypePredmet, L"Key"), kPanel, 0},
        {c(kConditionCursor, kConditionTypePredmet, L"Key"), kNone, 1},
        {c(kConditionUpdate, kConditionTypeObj, L"Vis"), kNone, 1},
        {c(kConditionNoUpdate, kConditionTypeObj, L"Still"), kNone, 1},
        {c(kConditionUpdate, kConditionTypeObj, L"Still", L"Back_2.xml"), kEpisode, 1},
        {c(kConditionRefQual, kConditionTypeBeginAction, L"", L"", L"", 2), kNone, 1},
        {c(kConditionRefNoQual, kConditionTypeObj, L"", L"", L"", 2), kNone, 0},
        {c(kUnknownActionCode, kConditionTypeObj, L"Hid"), kNone, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Both neighbours are set again for each row, so none is left over from the row before.
        back.Episod = cases[i].neighbours & kEpisode ? &episode : nullptr;
        context.panel = cases[i].neighbours & kPanel ? &panel : nullptr;
        EXPECT_EQ(back.CheckCondition(cases[i].condition, action), cases[i].expected) << "case " << i;
    }
    // The player is a global shared with other tests, so the counter is taken away again.
    g_currentUser.Counters.clear();
    // The recorded order is scene first and object last, with an empty field between them for
    // these rows.
    EXPECT_TRUE(episode.Called(L"IsObjectVisibleInBack(Back_2.xml,,Vis)"));
    EXPECT_TRUE(episode.Called(L"CountRestPieces(push,B,2)"));
    EXPECT_TRUE(panel.Called(L"IsCursorItem(Key)"));
}

// CheckIndexCondition answers 1 just for a counter condition that matches. With Ref at 3, equal to
// 3 gives 1 and unequal to 3 gives 0. Always gives 0 here although CheckCondition gives 1 for the
// same condition, so an ordinary condition cannot pass for a counted one.
TEST(ActionConditions, CountedBranchesHoldOnlyOnTheCounter) {
    CActionBack back;
    SActionInfo action;
    action.Ref = 3;
    EXPECT_EQ(
        back.CheckIndexCondition(Condition(kConditionRefQual, kUnknownActionCode, L"", L"", L"", 3), action),
        1);
    EXPECT_EQ(back.CheckIndexCondition(Condition(kConditionRefNoQual, kUnknownActionCode, L"", L"", L"", 3),
                                       action),
              0);
    EXPECT_EQ(back.CheckIndexCondition(Always(), action), 0);
}

// Checks that each mask bit guards exactly one field of a step. The place of a change in the list
// is its bit number, so the list has to keep the order of the mask: par3 is entry 4 and is tested
// with mask 16.
TEST(ActionConditions, CompareActionStepTestsOnlyTheMaskedFields) {
    SActionStep base = Step(kCommandRun, kTypeSound, L"a", L"b", L"c", L"d", 1, 2, 3, 4);
    // Step has no parameters for these members, so they are set by hand to values that the changes
    // below really alter.
    base.par_f1 = 1.0f;
    base.par_f2 = 2.0f;
    base.par_f3 = 3.0f;
    base.time = 1.0f;
    base.TimeRange = 2.0f;
    base.key_tips = L"tip";
    const std::function<void(SActionStep&)> changes[] = {
        [](SActionStep& s) { s.Command = kCommandStop; },
        [](SActionStep& s) { s.Type = kTypeMusik; },
        [](SActionStep& s) { s.par1 = L"A"; },
        [](SActionStep& s) { s.par2 = L"B"; },
        [](SActionStep& s) { s.par3 = L"C"; },
        [](SActionStep& s) { s.par4 = L"D"; },
        [](SActionStep& s) { s.par_i1 = 9; },
        [](SActionStep& s) { s.par_i2 = 9; },
        [](SActionStep& s) { s.par_i3 = 9; },
        [](SActionStep& s) { s.par_i4 = 9; },
        [](SActionStep& s) { s.par_f1 = 1.5f; },
        [](SActionStep& s) { s.par_f2 = 2.5f; },
        [](SActionStep& s) { s.par_f3 = 3.5f; },
        [](SActionStep& s) { s.time = 1.5f; },
        [](SActionStep& s) { s.TimeRange = 2.5f; },
        [](SActionStep& s) { s.key_tips = L"other"; },
    };
    for (size_t bit = 0; bit < std::size(changes); ++bit) {
        // Starts from a fresh copy each time, so the two steps differ in one field and the result
        // can be put down to that bit.
        SActionStep other = base;
        changes[bit](other);
        const int mask = 1 << bit;
        // The four checks cover the changed field alone, every bit set, every field but the
        // changed one, and no field. For bit 4 the third mask is 0xFFEF, which leaves par3 out, so
        // the steps count as equal; mask 0 compares nothing and is true as well.
        EXPECT_FALSE(CompareActionStep(base, other, mask)) << "bit " << bit;
        EXPECT_FALSE(CompareActionStep(base, other, -1)) << "bit " << bit;
        EXPECT_TRUE(CompareActionStep(base, other, 0xFFFF & ~mask)) << "bit " << bit;
        EXPECT_TRUE(CompareActionStep(base, other, 0)) << "bit " << bit;
    }
    SActionStep delayed = base;
    // Delay has no bit in the mask, so steps that differ in it alone are equal even with every bit
    // set.
    delayed.Delay = 4.0f;
    EXPECT_TRUE(CompareActionStep(base, delayed, -1));
}
