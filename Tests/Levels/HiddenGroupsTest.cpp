// Hidden-object groups following the live episode state: tasks opened and
// deleted, the re-application at scene start, and the task counters.
#include "PlayFixture.h"
#include "Shell/AppGlobals.h"

namespace playtest {
namespace {

// Writes tasks straight into the global user's episode state, calls the scene's open, close,
// start, refresh and count methods, and checks that the objects follow. Opening and closing change
// both the object's record and the scene's save, so many checks read the two; the helper here
// takes the getter of a saved field and gives -1 when nothing was saved. The counters work on the
// same live state, with no refresh in between.
int Saved(CBaseBack& back, int index, bool (CBaseBack::*get)(int, int&)) {
    int value = -1;
    return (back.*get)(index, value) ? value : -1;
}

// An opened push object is in play but not drawn: state and open become 1 while visible becomes 0.
// Its glow is listed at the same time, and the glow's record is set up for custom rendering.
TEST_F(PlayTest, AnOpenedPushTaskLeavesItsObjectHiddenButPickableWithItsGlow) {
    const int glow = Add(L"Gap_sel", 0);
    const int gap = AddSimple(L"push", L"Gap", glow);
    // AddSimple leaves the object in play, so it is put out first to let the opening show.
    Record(gap).State = 0;
    back.OpenSimpleObject(L"push", L"Gap", L"", 1);
    EXPECT_EQ(Record(gap).Visible, 0);
    EXPECT_EQ(Record(gap).Open, 1);
    EXPECT_EQ(Record(gap).State, 1);
    EXPECT_EQ(Record(gap).Mark, 1);
    EXPECT_EQ(Saved(back, gap, &CBaseBack::GetSavedVisibleAt), 0);
    EXPECT_EQ(Saved(back, gap, &CBaseBack::GetSavedOpenAt), 1);
    EXPECT_EQ(Saved(back, gap, &CBaseBack::GetSavedStateAt), 1);
    EXPECT_EQ(Saved(back, gap, &CBaseBack::GetSavedMarkAt), 1);
    ASSERT_EQ(back.Highlights.size(), 1u);
    EXPECT_EQ(back.Highlights[0].GlowIndex, glow);
    EXPECT_EQ(Record(glow).RenderPass, 1);
    EXPECT_EQ(Record(glow).CustomRender, 1);
    EXPECT_TRUE(episode.Called(L"RequestAfterFirstUpdate()"));

    // A morph keeps its mark; an unknown or capitalised kind stays out.
    const int morph = AddSimple(L"morph", L"Shell");
    Record(morph).Mark = 0;
    back.OpenSimpleObject(L"morph", L"Shell", L"", 1);
    EXPECT_EQ(Record(morph).Mark, 0);
    EXPECT_EQ(Record(morph).Visible, 1);
    // Two lookups fail here: Find is not a known kind, and an entry filed under Find is not found
    // under find.
    const int odd = AddSimple(L"Find", L"Net");
    Record(odd).State = 0;
    back.OpenSimpleObject(L"Find", L"Net", L"", 0);
    back.OpenSimpleObject(L"find", L"Net", L"", 0);
    EXPECT_EQ(Record(odd).State, 0);
}

// The word camera counts in any letter case, and a second open adds no second line to
// RevealObjects. The object starts at alpha 0 and then follows SetRevealAlpha.
TEST_F(PlayTest, ACameraOpenKeepsTheObjectTransparentAndListsItOnce) {
    const int net = AddSimple(L"find", L"Net");
    back.OpenSimpleObject(L"find", L"Net", L"Camera", 0);
    back.OpenSimpleObject(L"find", L"Net", L"camera", 0);
    EXPECT_EQ(back.RevealObjects.size(), 1u);
    EXPECT_EQ(Record(net).Object->GetAlpha(), 0.0f);
    back.SetRevealAlpha(0.5f);
    EXPECT_EQ(Record(net).Object->GetAlpha(), 0.5f);
}

// Push Gap stays open, free Coin has its task deleted after the scene opened it, and hog Loft has
// a task naming one of its three pieces. StartBack has to settle all three from the task states.
TEST_F(PlayTest, SceneStartBringsOpenTasksBackAndPutsClosedOnesOut) {
    const int glow = Add(L"Gap_sel", 0);
    const int gap = AddSimple(L"push", L"Gap", glow);
    const int coin = AddSimple(L"free", L"Coin");
    SComplexObjectInfo& loft = AddComplex(L"hog", L"Loft", 3);
    const int third = loft.Pieces[2].ind;
    OpenSimpleTask(L"push", L"Gap");
    OpenSimpleTask(L"free", L"Coin");
    back.OpenSimpleObject(L"push", L"Gap", L"", 0);
    back.OpenSimpleObject(L"free", L"Coin", L"", 0);
    // The hog task lists only its second piece; every listed piece comes in.
    SComplexTask task;
    task.Name = L"Loft";
    task.State = kTaskStateOpen;
    task.Pieces.push_back({2, 1, 0, L""});
    g_currentUser.EpisodState.PutComplexTask(L"hog", task);
    g_currentUser.EpisodState.SetSimpleTaskState(L"free", L"Coin", kTaskStateDeleted);
    Record(third).State = 0;

    ASSERT_EQ(back.StartBack(0), 1);
    EXPECT_EQ(Record(gap).Visible, 0);
    EXPECT_EQ(Record(gap).Open, 1);
    EXPECT_EQ(Record(gap).State, 1);
    ASSERT_EQ(back.Highlights.size(), 1u);
    EXPECT_EQ(back.Highlights[0].Key, gap);
    // A deleted task puts its object out with state 0, not the 3 that closing an object leaves.
    EXPECT_EQ(Record(coin).State, 0);
    EXPECT_EQ(Record(coin).Visible, 0);
    EXPECT_EQ(Saved(back, coin, &CBaseBack::GetSavedStateAt), 0);
    EXPECT_EQ(back.ComplexInfo[L"hog"][0].ActivePieces.size(), 3u);
    EXPECT_TRUE(panel.Called(L"SetHogList(Loft)"));
    // The re-application never puts an object in play by itself.
    EXPECT_EQ(Record(third).State, 0);

    // A refresh applies the same without showing anew.
    panel.calls.clear();
    EXPECT_EQ(back.RefreshObjectStates(0), 1);
    EXPECT_EQ(panel.Count(L"SetHogList"), 0);
    // Still three, not six: applying the states again adds no piece twice.
    EXPECT_EQ(back.ComplexInfo[L"hog"][0].ActivePieces.size(), 3u);
}

TEST_F(PlayTest, AnOpenedComplexTaskBringsItsTaskPiecesInAndAClosedOneTakesThemOut) {
    SComplexObjectInfo& tanks = AddComplex(L"push", L"Tank", 2);
    // The pieces are put out and the active list is emptied, so whatever is in play below came
    // from the opening.
    for (SComplexPieceInfo& piece : tanks.Pieces) Record(piece.ind).State = 0;
    tanks.ActivePieces.clear();
    OpenComplexTask(L"push", L"Tank", 2);
    back.OpenComplexObject(L"push", L"Tank", L"", 0);
    const SComplexObjectInfo& open = back.ComplexInfo[L"push"][0];
    ASSERT_EQ(open.ActivePieces.size(), 2u);
    EXPECT_EQ(Record(open.Pieces[0].ind).State, 1);
    EXPECT_EQ(Record(open.Pieces[0].ind).Visible, 0);

    back.CloseComplexObject(L"push", L"Tank");
    EXPECT_TRUE(back.ComplexInfo[L"push"][0].ActivePieces.empty());
    EXPECT_EQ(Record(open.Pieces[1].ind).State, 3);
    EXPECT_EQ(Saved(back, open.Pieces[1].ind, &CBaseBack::GetSavedStateAt), 3);

    // The pieces the episode collects for a task are this scene's.
    SComplexTask task;
    task.Name = L"Tank";
    // The task carries only its name; the pieces come from the scene's own list, numbered from 1,
    // even after the close above.
    back.CollectComplexPieces(L"push", task);
    ASSERT_EQ(task.Pieces.size(), 2u);
    EXPECT_EQ(task.Pieces[1].Id, 2);
    EXPECT_EQ(task.Pieces[1].Active, 1);
}

// A region is a scene with a ParentBack, and its countdown sits in the parent's progress under the
// region's name. Five closes take it from 5 to 3, so two of them count; the click Door and the
// finished Rope do not. Pressing Hook then takes it to 2.
TEST_F(PlayTest, InARegionFindsAndOtherKindsCountTheEndDownButClicksAndDoneEntriesDoNot) {
    CPlayBack level;
    level.SetName(L"Back_3.xml");
    back.ParentBack = &level;
    SEpisodState& state = g_currentUser.EpisodState;
    state.Progress[L"Back_3.xml"].RegionEnd[back.GetName()] = 5;
    const auto end = [&] {
        SBackProgress progress;
        state.FindBackProgress(L"Back_3.xml", progress);
        return progress.RegionEnd[back.GetName()];
    };
    const int net = AddSimple(L"find", L"Net");
    AddSimple(L"click", L"Door");
    const int rope = AddSimple(L"find", L"Rope");
    Record(rope).State = 3;
    AddSimple(L"lupa", L"Chart");
    AddSimple(L"gate", L"Latch");  // a kind only the data knows
    back.CloseSimpleObject(L"find", L"Net");
    back.CloseSimpleObject(L"click", L"Door");
    back.CloseSimpleObject(L"find", L"Rope");
    back.CloseSimpleObject(L"lupa", L"Chart");
    back.CloseSimpleObject(L"gate", L"Latch");
    EXPECT_EQ(end(), 3);
    EXPECT_EQ(Record(net).State, 3);

    const int hook = AddSimple(L"find", L"Hook");
    back.OnClickObject(hook, 1, nullptr);
    EXPECT_EQ(end(), 2);
    // The level is a local of this test and the scene outlives it, so the pointer must be cleared
    // first.
    back.ParentBack = nullptr;
}

// ---- Counters ------------------------------------------------------------------------------------

TEST_F(PlayTest, ACollectedPieceLeavesItsComplexTaskCountedUntilTheLastOne) {
    // A hog task counts once in CountFindTasks but once per remaining piece in
    // CountAvailableFindTasks: 3, then 2 after a removal.
    AddComplex(L"hog", L"Loft", 3);
    OpenComplexTask(L"hog", L"Loft", 3);
    SEpisodState& state = g_currentUser.EpisodState;
    EXPECT_EQ(back.CountFindTasks(), 1);
    EXPECT_EQ(back.CountAvailableFindTasks(1), 3);
    EXPECT_EQ(back.CountAvailableFindTasks(0), 3);

    state.RemoveComplexPiece(L"hog", L"Loft", 1);
    EXPECT_EQ(back.CountFindTasks(), 1);
    EXPECT_EQ(back.CountAvailableFindTasks(1), 2);
    // A piece without its update flag (waiting for a list line) is not
    // available to the player.
    back.Objects[static_cast<size_t>(back.GetTriangleIndex(L"THK_Loft_02"))].Update = 0;
    EXPECT_EQ(back.CountAvailableFindTasks(0), 1);

    state.RemoveComplexPiece(L"hog", L"Loft", 2);
    state.RemoveComplexPiece(L"hog", L"Loft", 3);
    EXPECT_EQ(back.CountFindTasks(), 0);
}

// Some entries are there to be left out: Boot has a capitalised kind, Closed has no task and Out
// has state 0.
TEST_F(PlayTest, EachCounterCountsItsKindsOpenAndInPlay) {
    AddSimple(L"find", L"Net");
    AddSimple(L"free", L"Coin");
    AddSimple(L"push", L"Gap");
    AddSimple(L"spush", L"Plank");
    AddSimple(L"mouse", L"Gull");
    AddSimple(L"Find", L"Boot");
    AddSimple(L"find", L"Closed");
    const int out = AddSimple(L"find", L"Out");
    Record(out).State = 0;
    AddComplex(L"push", L"Tank", 2);
    AddComplex(L"find", L"Chart", 3);
    back.SimpleInfo[L"click"];  // a group without entries
    for (const auto& [kind, name] : std::vector<std::pair<std::wstring, std::wstring>>{
             {L"find", L"Net"}, {L"free", L"Coin"}, {L"push", L"Gap"}, {L"spush", L"Plank"},
             {L"mouse", L"Gull"}, {L"Find", L"Boot"}, {L"find", L"Out"}})
        OpenSimpleTask(kind, name);
    OpenComplexTask(L"push", L"Tank", 2);
    OpenComplexTask(L"find", L"Chart", 3);

    EXPECT_EQ(back.CountFindTasks(), 3);             // Net, Coin, Chart
    EXPECT_EQ(back.CountAvailableFindTasks(1), 5);   // Net, Coin, three chart pieces
    EXPECT_EQ(back.CountPushTasks(), 4);             // Gap, Plank, two tank pieces
    EXPECT_EQ(back.CountMouseTasks(0), 1);
    g_currentUser.EpisodState.RemoveComplexPiece(L"push", L"Tank", 1);
    // A piece gone from the task alone does not lower the push count, unlike the available hog
    // pieces in the test above.
    EXPECT_EQ(back.CountPushTasks(), 4);

    // Refusing del-actions take entries out of the counts that test a click.
    episode.refuse = {L"del_find_Net", L"del_mouse_Gull"};
    EXPECT_EQ(back.CountAvailableFindTasks(1), 4);
    // With 1 the click is tested, so the refused Gull drops out; with 0 the refusal makes no
    // difference, and CountFindTasks ignores refusals as well.
    EXPECT_EQ(back.CountMouseTasks(1), 0);
    EXPECT_EQ(back.CountMouseTasks(0), 1);
    EXPECT_EQ(back.CountFindTasks(), 3);
}

}  // namespace
}  // namespace playtest
