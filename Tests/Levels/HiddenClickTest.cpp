// Hidden-object kinds in play: the cursor each kind shows, what a press does
// per kind and hand, the hover and click actions that can stop it, complex
// pieces, and the side-effect-free click test.
#include "PlayFixture.h"

#include <algorithm>

#include "QRNGame/MouseCursor.h"
#include "Shell/AppGlobals.h"

namespace playtest {
namespace {

// Hovers and presses objects through OnClickObject, and dry-runs the same click through
// CanClickObject, against panel and episode doubles that log their calls and give preset answers.
// A test registers entries, opens their tasks in the global user state where that matters, sets
// the hand, then compares logged calls, action runs and the object's record. The second argument
// of OnClickObject is 0 for a hover and 1 for a press. In its result bit 1 means an object was hit
// and bit 2 that an action refused.
std::wstring CursorCall(int kind) { return L"SetCursorKind(" + std::to_wstring(kind) + L",null,null)"; }

// Push, spush and hog show their cursor whatever the hand holds; find, sfind, free, mouse and
// morph show theirs to an empty hand alone. The capitalised Find row expects none, as kinds are
// matched by exact case.
TEST_F(PlayTest, EachKindShowsItsCursorForTheHandItIsHoveredWith) {
    struct Case {
        const wchar_t* kind;
        int empty, other, right;  // cursor kind, -1 none set
    } cases[] = {
        {L"find", 2, -1, -1},  {L"sfind", 2, -1, -1}, {L"free", 2, -1, -1}, {L"push", 1, 1, 1},
        {L"spush", 1, 1, 1},   {L"mouse", 3, -1, -1}, {L"hog", 5, 5, 5},    {L"click", -1, -1, -1},
        {L"lupa", -1, -1, -1}, {L"morph", 2, -1, -1}, {L"region", -1, -1, -1}, {L"Find", -1, -1, -1},
    };
    for (const Case& c : cases) {
        const int index = AddSimple(c.kind, std::wstring(L"Obj_") + c.kind);
        const int want[] = {c.empty, c.other, c.right};
        const wchar_t* hands[] = {L"", L"Rope", nullptr};
        for (int h = 0; h < 3; ++h) {
            panel.calls.clear();
            if (h == 0) {
                panel.answers[L"IsHandEmpty"] = 1;
                panel.texts[L"GetCursorItemName"] = L"";
            } else {
                Carry(hands[h] ? hands[h] : std::wstring(L"Obj_") + c.kind);
            }
            EXPECT_EQ(back.OnClickObject(index, 0, nullptr) & 1, 1) << c.kind;
            EXPECT_EQ(panel.Count(L"SetCursorKind"), want[h] < 0 ? 0 : 1) << c.kind << " hand " << h;
            if (want[h] >= 0) {
                EXPECT_TRUE(panel.Called(CursorCall(want[h]))) << c.kind << " hand " << h;
            }
        }
    }
    // The hog hook hears of every hovered frame; the glow of a push object
    // is held while hovered.
    const int hog = back.SimpleInfo[L"hog"][0].ind;
    // The loop above has already hovered the hog three times, so the list must start empty.
    back.hogHovers.clear();
    back.OnClickObject(hog, 0, nullptr);
    back.OnClickObject(hog, 0, nullptr);
    EXPECT_EQ(back.hogHovers, (std::vector<int>{hog, hog}));
}

// A complex hog piece sets no cursor, unlike a simple hog entry, which asks for kind 5 with every
// hand.
TEST_F(PlayTest, AComplexPushPieceShowsTheGearsAndOtherPiecesLeaveTheCursor) {
    AddComplex(L"push", L"Tank", 1);
    AddComplex(L"hog", L"Loft", 1);
    back.OnClickObject(back.ComplexInfo[L"push"][0].Pieces[0].ind, 0, nullptr);
    EXPECT_TRUE(panel.Called(CursorCall(1)));
    panel.calls.clear();
    back.OnClickObject(back.ComplexInfo[L"hog"][0].Pieces[0].ind, 0, nullptr);
    EXPECT_EQ(panel.Count(L"SetCursorKind"), 0);
}

// Each row is one press on a rebuilt scene with a single entry, Net. An untouched record keeps 1,
// 1, 1 for state, visible and open; a finished one goes to state 3. Finished push and spush
// objects stay visible, while a taken sfind is hidden and closed but keeps state 1, its item
// having moved to the cursor.
TEST_F(PlayTest, APressDoesWhatTheKindAndTheHandCallFor) {
    struct Case {
        const wchar_t* kind;
        const wchar_t* hand;  // "" empty, "Rope" another item, "*" the entry's own
        bool delAction;
        int state, visible, open;
        bool click;            // "I_Click"
        const wchar_t* tip;    // what the scene was asked to show, "" none
        int wrongItem;
        const wchar_t* panelCall;  // a call the panel must have had, "" none
    } cases[] = {
        {L"find", L"", true, 3, 0, 0, true, L"", 0, L""},
        {L"find", L"Rope", false, 1, 1, 1, false, L"", 0, L""},
        {L"sfind", L"", true, 1, 0, 0, true, L"", 0, L"TakeItemToCursor(Net,obj)"},
        {L"sfind", L"Rope", false, 1, 1, 1, false, L"", 0, L""},
        {L"free", L"", true, 3, 0, 0, true, L"", 0, L""},
        {L"push", L"*", true, 3, 1, 0, false, L"", 0, L"DropCursorItem(2)"},
        {L"push", L"Rope", false, 1, 1, 1, false, L"", 1, L""},
        {L"push", L"", false, 1, 1, 1, false, L"item:Net", 0, L""},
        {L"spush", L"*", true, 3, 1, 0, false, L"", 0, L"DropCursorItem(2)"},
        {L"mouse", L"", true, 3, 0, 0, false, L"", 0, L""},
        {L"mouse", L"Rope", false, 1, 1, 1, false, L"", 0, L""},
        {L"hog", L"Rope", true, 3, 0, 0, false, L"", 0, L""},
        {L"click", L"", true, 3, 0, 0, false, L"", 0, L""},
        {L"lupa", L"", true, 3, 0, 0, false, L"", 0, L""},
        {L"morph", L"", true, 3, 0, 0, false, L"", 0, L""},
        {L"morph", L"Rope", false, 1, 1, 1, false, L"", 0, L""},
        {L"region", L"", false, 1, 1, 1, false, L"", 0, L""},
        {L"Find", L"", false, 1, 1, 1, false, L"", 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.kind) + L" with '" + c.hand + L"'");
        back.Release(0);
        // Set again after Release, because the del actions and task deletions checked below are
        // logged by this episode.
        back.Episod = &episode;
        panel.calls.clear();
        episode.calls.clear();
        episode.runs.clear();
        back.sounds.clear();
        back.tips.clear();
        back.TipRequest = 0;
        // Saved states sit in the global user under the scene's name, so a 3 saved by one row
        // could otherwise answer for the next.
        g_currentUser.RemoveBackSave(back.GetName());
        const int index = AddSimple(c.kind, L"Net");
        OpenSimpleTask(c.kind, L"Net");
        if (std::wstring(c.hand).empty()) {
            panel.answers[L"IsHandEmpty"] = 1;
            panel.texts[L"GetCursorItemName"] = L"";
        } else {
            Carry(std::wstring(c.hand) == L"*" ? L"Net" : c.hand);
        }
        back.OnClickObject(index, 1, nullptr);

        // For push this is del_push_Net. The logged arguments after the name are run type, pattern
        // step and mask, here 0, null and -1.
        const std::wstring del = std::wstring(L"del_") + c.kind + L"_Net";
        EXPECT_EQ(episode.Called(L"RunAction(" + del + L",0,null,-1)"), c.delAction);
        EXPECT_EQ(Record(index).State, c.state);
        EXPECT_EQ(Record(index).Visible, c.visible);
        EXPECT_EQ(Record(index).Open, c.open);
        EXPECT_EQ(back.sounds == std::vector<std::wstring>{L"I_Click:1"}, c.click);
        EXPECT_EQ(back.tips.empty() ? std::wstring() : back.tips[0], c.tip);
        EXPECT_EQ(back.TipRequest, c.wrongItem);
        if (*c.panelCall) {
            EXPECT_TRUE(panel.Called(c.panelCall));
        }
        int saved = -1;
        back.GetSavedStateAt(index, saved);
        if (c.state == 3) {
            EXPECT_EQ(saved, 3);
        }
        // A taken sfind runs its del action, yet its task is not quietly deleted, so that row
        // expects no such call although delAction is true.
        EXPECT_EQ(episode.Count(L"DeleteSimpleTaskQuiet") > 0, c.delAction && std::wstring(c.kind) != L"sfind");
    }
}

// Using up a spush also completes the sfind of the same name. Neither task is deleted until both
// del actions agree, so a no from del_sfind_Plank leaves both tasks and the object alone, even
// though del_spush_Plank has run.
TEST_F(PlayTest, ASpushFindsItsSfindDoneTooUnlessThatActionStopsIt) {
    const int index = AddSimple(L"spush", L"Plank");
    Carry(L"Plank");
    back.OnClickObject(index, 1, nullptr);
    EXPECT_TRUE(episode.Called(L"DeleteSimpleTaskQuiet(sfind,Plank,null)"));
    EXPECT_TRUE(episode.Called(L"DeleteSimpleTaskQuiet(spush,Plank,null)"));

    // The scene is rebuilt but the panel is not, so the hand still carries the Plank.
    back.Release(0);
    back.Episod = &episode;
    episode.calls.clear();
    const int again = AddSimple(L"spush", L"Plank");
    episode.refuse.insert(L"del_sfind_Plank");
    EXPECT_EQ(back.OnClickObject(again, 1, nullptr) & 2, 2);
    EXPECT_TRUE(episode.Called(L"RunAction(del_spush_Plank,0,null,-1)"));
    EXPECT_EQ(episode.Count(L"DeleteSimpleTaskQuiet"), 0);
    EXPECT_EQ(Record(again).State, 1);
}

// T_Net is the object behind the entry Net, and mm_T_Net its hover action. A refusal returns 3,
// the hit bit plus the stop bit, before any cursor is set or any episode action runs.
TEST_F(PlayTest, AHoverActionAnsweringNoBlocksTheCursorAndTheClickEveryFrame) {
    const int index = AddSimple(L"find", L"Net");
    back.refuse.insert(L"mm_T_Net");
    for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(back.OnClickObject(index, 1, nullptr), 3);
    EXPECT_EQ(std::count(back.runs.begin(), back.runs.end(), L"mm_T_Net"), 2);
    EXPECT_EQ(panel.Count(L"SetCursorKind"), 0);
    EXPECT_EQ(episode.runs.size(), 0u);
    EXPECT_EQ(Record(index).State, 1);

    // The actions are tried in their order; a click action stops the rest.
    back.refuse = {L"mc_find"};
    back.runs.clear();
    EXPECT_EQ(back.OnClickObject(index, 1, nullptr), 3);
    // Names go from narrow to wide: object, kind with entry, kind, then all simple objects. The
    // hover chain runs to its end; the click chain breaks off at the refused mc_find.
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"mm_T_Net", L"mm_find_Net", L"mm_find", L"mm_simple",
                                                    L"mc_T_Net", L"mc_find_Net", L"mc_find"}));
}

// Index -1 means nothing under the cursor. The Sky backdrop has no hidden-object entry, so it runs
// its own hover and click actions and then counts as empty ground.
TEST_F(PlayTest, EmptyBackgroundAndBackdropsRunTheEmptyClickButNotOverThePanel) {
    const int backdrop = Add(L"Sky", 1, L"TS_Sky");
    back.OnClickObject(-1, 0, nullptr);
    EXPECT_TRUE(back.runs.empty());
    back.OnClickObject(-1, 1, nullptr);
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"mc_empty"}));

    back.runs.clear();
    back.OnClickObject(backdrop, 1, nullptr);
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"mm_TS_Sky", L"mc_TS_Sky", L"mc_empty"}));

    back.runs.clear();
    // Earlier presses passed a null cursor. This one brings a real cursor that the panel claims,
    // so the result is 0 and mc_empty does not run.
    qrngame::CMouseCursor cursor(nullptr);
    panel.answers[L"IsCursorOverPanel"] = 1;
    EXPECT_EQ(back.OnClickObject(-1, 1, &cursor), 0);
    EXPECT_TRUE(back.runs.empty());
}

// An entry may name an object the scene has no record of, so indexes must be checked before use.
// Here 42 comes from a simple entry, 50 from a complex piece and -7 from neither.
TEST_F(PlayTest, IndexesThatAreNoRecordFindNothingAndDoNothing) {
    back.SimpleInfo[L"find"].push_back({L"Ghost", 42, 77});
    SComplexObjectInfo ghost{L"Ghosts", {{1, 50, 51}}, {{1, 50, 51}}};
    back.ComplexInfo[L"hog"].push_back(ghost);
    OpenSimpleTask(L"find", L"Ghost");
    OpenComplexTask(L"hog", L"Ghosts", 1);
    for (int index : {42, 50, -7}) {
        EXPECT_FALSE(back.HasSimpleObjectAt(index));
        EXPECT_FALSE(back.HasComplexPieceAt(index));
        EXPECT_EQ(back.OnClickObject(index, 1, nullptr), 0);
        EXPECT_EQ(back.CanClickObject(index, L"simple", L"find", L"Ghost", nullptr, -1), 0);
    }
    // These calls have no expectations of their own: they pass by returning without reaching for a
    // record at 42, 50 or 77.
    back.OpenSimpleObject(L"find", L"Ghost", L"", 0);
    back.CloseSimpleObject(L"find", L"Ghost");
    back.OpenComplexObject(L"hog", L"Ghosts", L"", 0);
    back.ResetAllGroups();
    back.ApplyTaskStates(1);
    back.AddHighlight(42, 77);
    back.UpdateHighlights(0.1f);
    back.DropHighlight(42);
    back.AddSelectionParticle(42, 1);
    back.ShowObjectParticles(50);
    EXPECT_EQ(back.CountFindTasks(), 1);  // the task is open; it has no piece in play to click
    EXPECT_EQ(back.CountAvailableFindTasks(0), 0);
}

// ---- Complex pieces ----------------------------------------------------------------------------

TEST_F(PlayTest, AHogPieceRunsItsPieceActionAndTheLastOneTheTaskActionToo) {
    AddComplex(L"hog", L"Loft", 2);
    OpenComplexTask(L"hog", L"Loft", 2);
    // Collecting a hog piece needs two yeses, one from the panel's question and one from the
    // episode's collection.
    panel.answers[L"CanMarkHogObjectFound"] = 1;
    episode.answers[L"CollectComplexPiece"] = 1;
    const int first = back.ComplexInfo[L"hog"][0].Pieces[0].ind;
    const int second = back.ComplexInfo[L"hog"][0].Pieces[1].ind;

    EXPECT_EQ(back.OnClickObject(first, 1, nullptr) & 2, 0);
    EXPECT_EQ(episode.runs, (std::vector<std::wstring>{L"del_hog_Loft_kus"}));
    EXPECT_TRUE(episode.Called(L"CollectComplexPiece(hog,Loft,1,obj)"));
    EXPECT_EQ(Record(first).State, 3);
    EXPECT_EQ(back.ComplexInfo[L"hog"][0].ActivePieces.size(), 1u);
    EXPECT_EQ(back.sounds, (std::vector<std::wstring>{L"I_Click:1"}));
    EXPECT_TRUE(std::count(back.runs.begin(), back.runs.end(), L"del_THK_Loft_01"));

    // The episode marks the first piece collected; the second is the last.
    g_currentUser.EpisodState.RemoveComplexPiece(L"hog", L"Loft", 1);
    // Emptied so that the list below holds the second press alone: the piece action first, then
    // the task action that the last piece adds.
    episode.runs.clear();
    back.OnClickObject(second, 1, nullptr);
    EXPECT_EQ(episode.runs, (std::vector<std::wstring>{L"del_hog_Loft_kus", L"del_hog_Loft"}));
    EXPECT_TRUE(back.ComplexInfo[L"hog"][0].ActivePieces.empty());
}

// The refusal comes at two different points: the panel's no precedes any action, the episode's no
// comes from the collection itself. Either way the piece stays in play, and the second case may
// leave no click sound, save or changed task state.
TEST_F(PlayTest, AHogPieceTheListDoesNotShowStaysInPlayUntouched) {
    AddComplex(L"hog", L"Loft", 2);
    OpenComplexTask(L"hog", L"Loft", 2);
    const int piece = back.ComplexInfo[L"hog"][0].Pieces[0].ind;
    const SEpisodState before = g_currentUser.EpisodState;

    // Refused before anything runs.
    panel.answers[L"CanMarkHogObjectFound"] = 0;
    EXPECT_EQ(back.OnClickObject(piece, 1, nullptr) & 2, 0);
    EXPECT_TRUE(episode.runs.empty());
    EXPECT_EQ(std::count(back.runs.begin(), back.runs.end(), L"del_THK_Loft_01"), 0);
    EXPECT_EQ(episode.Count(L"CollectComplexPiece"), 0);

    // Accepted by the question but refused by the collection: the piece
    // does not leave play.
    panel.answers[L"CanMarkHogObjectFound"] = 1;
    episode.answers[L"CollectComplexPiece"] = 0;
    back.OnClickObject(piece, 1, nullptr);
    EXPECT_EQ(Record(piece).State, 1);
    EXPECT_EQ(back.ComplexInfo[L"hog"][0].ActivePieces.size(), 2u);
    EXPECT_TRUE(back.sounds.empty());
    EXPECT_FALSE(back.HasSavedObjectAt(piece));
    EXPECT_TRUE(g_currentUser.EpisodState == before);
}

// The item may leave the hand only once no action can still refuse. A one-piece task reaches its
// task action, del_push_Tank, on the first press, so refusing that must keep both the item and the
// piece.
TEST_F(PlayTest, TheLastPushPieceClearsTheHandOnlyAfterItsThreeActions) {
    AddComplex(L"push", L"Tank", 1);
    OpenComplexTask(L"push", L"Tank", 1);
    const int piece = back.ComplexInfo[L"push"][0].Pieces[0].ind;
    Carry(L"Tank");
    episode.refuse.insert(L"del_push_Tank");
    EXPECT_EQ(back.OnClickObject(piece, 1, nullptr) & 2, 2);
    EXPECT_EQ(panel.Count(L"DropCursorItem"), 0);
    EXPECT_EQ(Record(piece).State, 1);

    episode.refuse.clear();
    back.OnClickObject(piece, 1, nullptr);
    EXPECT_TRUE(panel.Called(L"DropCursorItem(2)"));
    EXPECT_TRUE(episode.Called(L"CollectComplexPiece(push,Tank,1,null)"));
    EXPECT_EQ(Record(piece).State, 3);

    // An empty hand on a piece shows the piece's tip, else the item's.
    AddComplex(L"push", L"Vat", 1);
    OpenComplexTask(L"push", L"Vat", 1);
    g_currentUser.EpisodState.SetComplexPieceText(L"push", L"Vat", 1, L"t_vat");
    panel.answers[L"IsHandEmpty"] = 1;
    panel.texts[L"GetCursorItemName"] = L"";
    back.OnClickObject(back.ComplexInfo[L"push"][1].Pieces[0].ind, 1, nullptr);
    EXPECT_EQ(back.tips, (std::vector<std::wstring>{L"tip:t_vat"}));
}

// A complex find asks the episode's OnFoundObject, with the piece's number last. No answer is
// preset here, which the scene takes for a no, so no del action runs and the piece keeps state 1.
TEST_F(PlayTest, AComplexFindPieceStaysWhileTheEpisodeSaysNo) {
    AddComplex(L"find", L"Chart", 2);
    OpenComplexTask(L"find", L"Chart", 2);
    const int piece = back.ComplexInfo[L"find"][0].Pieces[0].ind;
    back.OnClickObject(piece, 1, nullptr);
    EXPECT_TRUE(episode.Called(L"OnFoundObject(find,Chart,1)"));
    EXPECT_TRUE(episode.runs.empty());
    EXPECT_EQ(Record(piece).State, 1);
}

// Test-mode runs are logged with a leading question mark, so an unmarked run would mean the check
// had really acted. Tank has two pieces, which is why del_push_Tank_kus is asked but not the task
// action del_push_Tank.
TEST_F(PlayTest, TheClickTestChangesNothingAndAsksTheActionsInTestMode) {
    const int find = AddSimple(L"find", L"Net");
    OpenSimpleTask(L"find", L"Net");
    AddComplex(L"push", L"Tank", 2);
    OpenComplexTask(L"push", L"Tank", 2);
    const int piece = back.ComplexInfo[L"push"][0].Pieces[0].ind;
    const SEpisodState before = g_currentUser.EpisodState;

    EXPECT_EQ(back.CanClickObject(find, L"simple", L"find", L"Net", nullptr, -1), 1);
    EXPECT_EQ(back.CanClickObject(piece, L"complex", L"push", L"Tank", nullptr, -1), 1);
    for (const std::wstring& run : back.runs) EXPECT_EQ(run[0], L'?') << run;
    for (const std::wstring& run : episode.runs) EXPECT_EQ(run[0], L'?') << run;
    EXPECT_EQ(episode.runs, (std::vector<std::wstring>{L"?del_find_Net", L"?del_push_Tank_kus"}));
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_EQ(Record(find).State, 1);
    EXPECT_TRUE(g_currentUser.EpisodState == before);

    episode.refuse.insert(L"del_find_Net");
    EXPECT_EQ(back.CanClickObject(find, L"simple", L"find", L"Net", nullptr, -1), 0);
    // The refusal is lifted below, so the second 0 comes from the cleared Update flag alone.
    Record(find).Update = 0;
    episode.refuse.clear();
    EXPECT_EQ(back.CanClickObject(find, L"simple", L"find", L"Net", nullptr, -1), 0);
}

// A match needs the prefix del_, mm_ or mc_, followed by the type, the kind, the kind with the
// name, that plus _kus, or the object's own name. The false rows each break one part: no kind
// before the name, another kind, another object number, no prefix.
TEST(ObjectActionName, MatchesTheObjectsOwnActionsInAnyCase) {
    CBaseBack back(nullptr);
    struct Case {
        const wchar_t* action;
        bool mine;
    } cases[] = {
        {L"del_hog_Medalyon_kus", true}, {L"DEL_HOG_medalyon_KUS", true}, {L"mc_THK_Medalyon_03", true},
        {L"mm_complex", true},           {L"del_hog", true},              {L"mc_hog_Medalyon", true},
        {L"mm_Medalyon", false},         {L"del_find_Medalyon", false},   {L"mc_THK_Medalyon_04", false},
        {L"hog_Medalyon", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(back.IsObjectActionName(c.action, L"complex", L"hog", L"Medalyon", L"THK_Medalyon_03"), c.mine)
            << c.action;
    // Parts not given are not tried.
    EXPECT_FALSE(back.IsObjectActionName(L"del_", L"", L"", L"", L""));
    EXPECT_TRUE(back.IsObjectActionName(L"mm_T_Net", L"", L"", L"", L"T_Net"));
}

}  // namespace
}  // namespace playtest
