// Episode state: progress counters, simple and complex tasks, Clear and
// RestoreFrom.
#include <gtest/gtest.h>

#include "Save/EpisodState.h"
#include "SaveTestSupport.h"

namespace {

// Checks an episode's state in memory: the counters kept for each back and region, the simple and
// complex tasks listed under a kind such as "find" or "hog", and the two operations on the whole
// state, Clear and RestoreFrom. StateWithBack and Vase give small known inputs, while the last two
// tests start from the shared populated profile. Within a test the steps build on one another, so
// moving or removing one changes what the later checks expect.
SEpisodState StateWithBack() {
    SEpisodState s;
    SBackProgress progress;
    progress.End = 1;
    progress.Beg = 1;
    progress.RegionEnd[L"Reg_A"] = 2;
    progress.RegionBeg[L"Reg_A"] = 1;
    s.Progress[L"Back_01"] = progress;
    return s;
}

// Pieces are numbered from 1 and the first activePieces of them are active, marked by 1 in the
// second field: Vase(2, 3) gives 1, 1, 0.
SComplexTask Vase(int activePieces, int pieces) {
    SComplexTask task{L"Vase", 1, 1, {}, L"Mend the vase"};
    for (int id = 1; id <= pieces; ++id)
        task.Pieces.push_back({id, id <= activePieces ? 1 : 0, 0, L""});
    return task;
}

}  // namespace

TEST(EpisodState, FieldsLeftOpenStartAtZero) {
    // No initialiser is given, so the zeros have to come from the type itself; without them these
    // numbers would be indeterminate.
    const SEpisodState s;
    EXPECT_EQ(s.CurrentBackArg, 0);
    EXPECT_EQ(s.Reserved1, 0);
    EXPECT_EQ(s.Reserved2, 0);
    EXPECT_EQ(s.End, 0);
}

TEST(EpisodState, MissingBacksAndRegionsReadAsDone) {
    SEpisodState s = StateWithBack();
    EXPECT_TRUE(s.IsBackEndDone(L"Nowhere"));
    // A missing back answers true to both questions: its end counts as done and its beginning as
    // still pending.
    EXPECT_TRUE(s.IsBackBegPending(L"Nowhere"));
    EXPECT_TRUE(s.IsRegionEndDone(L"Nowhere", L"Reg_A"));
    EXPECT_TRUE(s.IsRegionEndDone(L"Back_01", L"Reg_X"));
    EXPECT_FALSE(s.IsRegionEndDone(L"Back_01", L"Reg_A"));
    SBackProgress out;
    EXPECT_FALSE(s.FindBackProgress(L"back_01", out));  // exact names
    s.DecBackEnd(L"Nowhere");
    s.SetRegionEnd(L"Back_01", L"Reg_X", 4);  // missing region: nothing added
    // Still only Reg_A: setting a counter under an unknown name must not create an entry.
    EXPECT_EQ(s.Progress.at(L"Back_01").RegionEnd.size(), 1u);
}

TEST(EpisodState, CountersGoDownWithoutLowerBound) {
    SEpisodState s = StateWithBack();
    EXPECT_FALSE(s.IsBackEndDone(L"Back_01"));
    // Two steps down from 1 leave -1, and the end still reads as done, so the test for done cannot
    // be a comparison with exactly 0.
    s.DecBackEnd(L"Back_01");
    s.DecBackEnd(L"Back_01");
    EXPECT_EQ(s.Progress.at(L"Back_01").End, -1);
    EXPECT_TRUE(s.IsBackEndDone(L"Back_01"));
    s.DecBackBeg(L"Back_01");
    EXPECT_FALSE(s.IsBackBegPending(L"Back_01"));
    // Setting differs from counting down: a negative value is stored as 0.
    s.SetRegionEnd(L"Back_01", L"Reg_A", -5);
    EXPECT_EQ(s.Progress.at(L"Back_01").RegionEnd.at(L"Reg_A"), 0);
    EXPECT_TRUE(s.IsRegionEndDone(L"Back_01", L"Reg_A"));
    // The two counters of a region are independent: its end is done while its beginning still
    // stands at 1.
    EXPECT_TRUE(s.IsRegionBegPending(L"Back_01", L"Reg_A"));
    s.DecRegionBeg(L"Back_01", L"Reg_A");
    EXPECT_EQ(s.Progress.at(L"Back_01").RegionBeg.at(L"Reg_A"), 0);
    EXPECT_FALSE(s.IsRegionBegPending(L"Back_01", L"Reg_A"));
    EXPECT_TRUE(s.IsRegionBegPending(L"Back_01", L"Reg_X"));
    EXPECT_TRUE(s.IsRegionBegPending(L"Nowhere", L"Reg_A"));
}

TEST(EpisodState, SimpleTasks) {
    SEpisodState s;
    EXPECT_EQ(s.GetSimpleTaskState(L"find", L"Lamp"), 0);
    // The answer tells whether the task was already there, not whether the state was stored: the
    // first call adds Lamp and returns false, the second finds it and returns true.
    EXPECT_FALSE(s.SetSimpleTaskState(L"find", L"Lamp", 1));  // appended, empty text
    EXPECT_TRUE(s.SetSimpleTaskState(L"find", L"Lamp", 3));
    EXPECT_EQ(s.GetSimpleTaskState(L"find", L"Lamp"), 3);
    // Tasks are kept apart by kind, so Lamp under "find" says nothing about "push", and an absent
    // task reads as state 0.
    EXPECT_EQ(s.GetSimpleTaskState(L"push", L"Lamp"), 0);
    s.PutSimpleTask(L"find", {L"Rope", 1, L"Find the rope"});
    s.PutSimpleTask(L"find", {L"Oar", 1, L""});
    std::wstring text;
    ASSERT_TRUE(s.GetLastOpenSimpleTaskText(L"find", text));  // Oar has no text: skipped
    EXPECT_EQ(text, L"Find the rope");
    s.PutSimpleTask(L"find", {L"Rope", 3, L"Done"});  // replaces every field
    // Nothing qualifies now: Rope has a text but state 3 is not open, and Oar is open but has no
    // text. Giving Oar a text below is enough to bring it up.
    EXPECT_FALSE(s.GetLastOpenSimpleTaskText(L"find", text));
    s.SetSimpleTaskText(L"find", L"Oar", L"Find the oar");
    EXPECT_TRUE(s.GetLastOpenSimpleTaskText(L"find", text));
    EXPECT_EQ(text, L"Find the oar");
    EXPECT_TRUE(s.RemoveSimpleTask(L"find", L"Rope"));
    EXPECT_FALSE(s.RemoveSimpleTask(L"find", L"Rope"));
    SSimpleTask task;
    EXPECT_FALSE(s.FindSimpleTask(L"find", L"rope", task));
    ASSERT_EQ(s.SimpleTasks.at(L"find").size(), 2u);
    EXPECT_EQ(s.SimpleTasks.at(L"find")[1].Name, L"Oar");  // order of addition kept
}

TEST(EpisodState, ComplexTasksAndPieces) {
    SEpisodState s;
    EXPECT_FALSE(s.SetComplexTaskState(L"hog", L"Vase", 1));  // absent: not added
    // The subscript creates an empty list for "hog" if there is none, so the two checks after it
    // meet a kind without tasks.
    EXPECT_TRUE(s.ComplexTasks[L"hog"].empty());
    EXPECT_EQ(s.CountComplexPieces(L"hog", L"Vase"), 0);
    // Unlike a missing back, which reads as done, a missing task does not read as collected.
    EXPECT_FALSE(s.IsComplexTaskCollected(L"hog", L"Vase"));

    s.PutComplexTask(L"hog", Vase(2, 3));
    EXPECT_EQ(s.CountComplexPieces(L"hog", L"Vase"), 2);
    EXPECT_FALSE(s.IsLastComplexPiece(L"hog", L"Vase", 1));
    // Removing a piece makes it inactive and leaves it in the list. The active count goes from 2
    // to 1 here and to 0 after piece 2, when the task counts as collected.
    EXPECT_TRUE(s.RemoveComplexPiece(L"hog", L"Vase", 1));
    // Exactly one active piece: any existing id answers true, a missing one not.
    EXPECT_TRUE(s.IsLastComplexPiece(L"hog", L"Vase", 1));
    EXPECT_TRUE(s.IsLastComplexPiece(L"hog", L"Vase", 3));
    EXPECT_FALSE(s.IsLastComplexPiece(L"hog", L"Vase", 9));
    s.RemoveComplexPiece(L"hog", L"Vase", 2);
    EXPECT_EQ(s.CountComplexPieces(L"hog", L"Vase"), 0);
    EXPECT_TRUE(s.IsComplexTaskCollected(L"hog", L"Vase"));
    EXPECT_EQ(s.ComplexTasks.at(L"hog")[0].Pieces.size(), 3u);  // pieces stay listed

    EXPECT_TRUE(s.SetComplexTaskState(L"hog", L"Vase", 3));
    EXPECT_EQ(s.GetComplexTaskState(L"hog", L"Vase"), 3);
    // 49 characters is the longest text accepted; 50 is refused whole, not cut, and the old text
    // stays.
    EXPECT_TRUE(s.SetComplexPieceText(L"hog", L"Vase", 2, std::wstring(49, L't')));
    std::wstring text;
    EXPECT_TRUE(s.GetComplexPieceText(L"hog", L"Vase", 2, text));
    EXPECT_EQ(text.size(), 49u);
    // Set up before the refused call, so that the problem logged by it is caught.
    testsupport::LogCatcher log;
    EXPECT_FALSE(s.SetComplexPieceText(L"hog", L"Vase", 2, std::wstring(50, L't')));
    EXPECT_TRUE(log.HasProblem(L"refused"));
    EXPECT_TRUE(s.GetComplexPieceText(L"hog", L"Vase", 2, text));
    EXPECT_EQ(text.size(), 49u);  // unchanged
    EXPECT_FALSE(s.GetComplexPieceText(L"hog", L"Vase", 7, text));

    s.PutComplexTask(L"hog", SComplexTask{L"Vase", 3, 0, {}, L""});  // replaced, pieces included
    EXPECT_TRUE(s.ComplexTasks.at(L"hog")[0].Pieces.empty());
    EXPECT_TRUE(s.RemoveComplexTask(L"hog", L"Vase"));
    SComplexTask out;
    EXPECT_FALSE(s.FindComplexTask(L"hog", L"Vase", out));
}

TEST(EpisodState, ClearKeepsNameAndReserved) {
    SEpisodState s = MakePopulatedProfile().EpisodState;
    s.Clear();
    EXPECT_EQ(s.Name, L"Episode_02");
    EXPECT_EQ(s.Reserved1, 7);
    EXPECT_EQ(s.Reserved2, -3);
    // A cleared state has End at 1, unlike a freshly made one, where it is 0.
    EXPECT_EQ(s.End, 1);
    EXPECT_EQ(s.CurrentBackArg, 0);
    EXPECT_TRUE(s.CurrentBack.empty());
    EXPECT_TRUE(s.Progress.empty() && s.SimpleTasks.empty() && s.ComplexTasks.empty());
    EXPECT_TRUE(s.Actions.Actions.empty() && s.Actions.Backs.empty());
}

TEST(EpisodState, RestoreFromKeepsBuiltActionsWithSavedCounts) {
    SEpisodState built;
    SActionInfo open;
    open.Name = L"a_Open";
    open.Ref = 1;
    open.Steps.resize(3);
    built.Actions.Actions[L"a_Open"] = open;
    built.Actions.Actions[L"a_New"] = open;
    // The entry was copied from a_Open, so its Name has to be brought back in line with its key.
    built.Actions.Actions[L"a_New"].Name = L"a_New";

    SEpisodState saved = MakePopulatedProfile().EpisodState;
    // Leaves only the two counts added below at the episode's level, so the sizes checked at the
    // end do not depend on the shared profile.
    saved.Actions.Actions.clear();
    SActionInfo count;
    count.Name = L"a_Open";
    count.Ref = 5;
    saved.Actions.Actions[L"a_Open"] = count;
    saved.Actions.Actions[L"a_Gone"] = count;

    // Everything but the actions is taken over from saved. Of the actions only the counts are:
    // a_Open goes from 1 to 5 and keeps its three steps, a_New keeps 1, and a_Gone is not added.
    built.RestoreFrom(saved);
    EXPECT_EQ(built.Name, saved.Name);
    EXPECT_EQ(built.CurrentBack, saved.CurrentBack);
    EXPECT_EQ(built.CurrentBackArg, saved.CurrentBackArg);
    EXPECT_EQ(built.End, saved.End);
    EXPECT_EQ(built.Reserved1, saved.Reserved1);
    EXPECT_EQ(built.Progress, saved.Progress);
    EXPECT_EQ(built.SimpleTasks, saved.SimpleTasks);
    EXPECT_EQ(built.ComplexTasks, saved.ComplexTasks);
    // Stops the test on a wrong size, before the look-ups by at, which throw on a missing key.
    ASSERT_EQ(built.Actions.Actions.size(), 2u);
    EXPECT_EQ(built.Actions.Actions.at(L"a_Open").Ref, 5);
    EXPECT_EQ(built.Actions.Actions.at(L"a_Open").Steps.size(), 3u);
    EXPECT_EQ(built.Actions.Actions.at(L"a_New").Ref, 1);
}
