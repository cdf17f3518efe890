// The step executor: which operation each (command, type) pair calls, and
// where (this scene, a region through this scene, a back through the
// episode, the panel); what finishing runs skip; and the steps with rules
// of their own (camera moves, mini-games, the player's progress).
#include <gtest/gtest.h>

#include "Actions/ActionScene.h"
#include "Shell/AppGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/Windows.h"
#include "Levels/SceneFixture.h"
#include "MiniGame/BaseMiniGame.h"
#include "Objects/MaxAnim.h"
#include "Objects/SimpleFrameAnim.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/VideoObject3D.h"
#include "QRNVideoPlayer/VideoPlayer.h"
#include "Save/UserInfo.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"
#include "Support/SceneDoubles.h"
#include "Support/TempFolder.h"

using namespace testsupport;

namespace {

// The double expected to record the calls of a step. Nowhere stands for steps that must leave the
// scene, the episode and the panel untouched.
enum class EWhere { Scene, Episode, Panel, Nowhere };

// One row of the table. Rows for the episode or the panel need at least one call, because the test
// with missing targets prints calls[0] when it fails.
struct SStepCase {
    SActionStep step;
    EWhere where;
    std::vector<std::wstring> calls;  // exactly these, in order
};

// Works on its own copy of the step and returns it. All three floats are overwritten, so those
// left out become 0 whatever the step held before.
SActionStep WithFloats(SActionStep step, float f1, float f2 = 0.0f, float f3 = 0.0f) {
    step.par_f1 = f1;
    step.par_f2 = f2;
    step.par_f3 = f3;
    return step;
}

// The scene with an episode and a panel, and the player's progress cleared.
struct StepFixture : ::testing::Test {
    CRecordingEpisod episode;
    CRecordingPanel panel;
    CRecordingPlayWindows windows;
    CStoryDouble story;
    SGameContext context;
    // Declared after the doubles and the context it points to, so that it is destroyed before
    // them.
    CActionBack back;
    StepFixture() {
        back.Episod = &episode;
        // The scene is handed the global player, so the tests can read progress straight from
        // g_currentUser. It is blanked before and after each test, or pages and collectibles would
        // leak from one test into the next.
        context.player = &g_currentUser;
        context.panel = &panel;
        context.windows = &windows;
        context.story = &story;
        back.SetContext(&context);
        g_currentUser = SUserInfo{};
    }
    ~StepFixture() override { g_currentUser = SUserInfo{}; }
    // Takes the step by value, so a temporary can be passed and the rows of the table stay as they
    // were.
    void Run(SActionStep step, ERunType mode = ERunType::Plain) { back.ExecuteActionStep(step, mode, 1); }
};

// The rows pin down the routing. A step naming a back goes to the episode, even when it names a
// region too; with only a region it goes to the scene's call ending in In; with neither, to the
// scene itself. Which parameter holds the names depends on the type: par3 and par4 for kTypeObj,
// par2 and par3 for kTypeObjTri and kTypeAction, par1 and par2 for kTypeEnd and kTypeBeg.
std::vector<SStepCase> StepCases() {
    using W = EWhere;
    const std::wstring b2 = L"Back_2.xml";
    // Sound volumes are given in percent: 60 becomes 0.6 and 80 becomes 0.8, while 0 means full
    // volume, 1.0. For kTypeSound the second number is passed on as 1 only when it is 1; a 2
    // arrives as 0. A kTypeActionE step without a back or region runs in the scene, which has no
    // "act" here, so its hook is asked.
    return {
        {Step(kCommandVisible, kTypeObj, L"a", L"alpha+_0.5", L"", L"", 1, 1),
         W::Scene,
         {L"ApplyVisible(a,1,alpha+_0.5,1)"}},
        {Step(kCommandVisible, kTypeObj, L"a", L"", b2, L"reg", 1),
         W::Episode,
         {L"ApplyVisibleInBack(Back_2.xml,reg,a,1,,0)"}},
        {Step(kCommandVisible, kTypeObj, L"a", L"", L"", L"reg", 0),
         W::Scene,
         {L"ApplyVisibleIn(reg,a,0,,0)"}},
        {Step(kCommandVisible, kTypeObjTri, L"TM_a", L"", L"", L"", 1), W::Scene, {L"ApplyOpen(TM_a,1)"}},
        {Step(kCommandVisible, kTypeObjTri, L"TM_a", b2, L"reg", L"", 1),
         W::Episode,
         {L"ApplyOpenInBack(Back_2.xml,reg,TM_a,1)"}},
        {Step(kCommandVisible, kTypeObjTri, L"TM_a", L"", L"reg", L"", 1),
         W::Scene,
         {L"ApplyOpenIn(reg,TM_a,1)"}},
        {Step(kCommandVisible, kTypeSadanieSimple, L"find", L"B", L"alpha+_0.5", L"", 1, 1),
         W::Scene,
         {L"ShowSimpleWithCamera(find,B,1,alpha+_0.5,1)"}},
        {Step(kCommandVisible, kTypeSadanieComplex, L"push", L"B", L"", L"", 0),
         W::Scene,
         {L"ShowComplexWithCamera(push,B,0,,0)"}},
        {Step(kCommandVisible, kTypeTopText, L"t_key"), W::Scene, {L"ShowTip(t_key)"}},
        {Step(kCommandVisible, kTypeTopText, L"t_key", L"group"), W::Scene, {L"ShowTipText(t_key,group)"}},
        {Step(kCommandVisible, kTypeTopText, L"t_clue", L"", L"", L"", 1), W::Scene, {L"ShowLastingTip(t_clue,)"}},
        {Step(kCommandVisible, kTypeGamePanel, L"hog", L"t_text"), W::Panel, {L"SetPanelMode(hog,t_text)"}},
        {Step(kCommandVisibleMask, kTypeObj, L"coin_", L"", L"", L"", 1, 0, 2, 5),
         W::Scene,
         {L"ApplyVisibleMask(coin_,1,,0,2,5)"}},
        {Step(kCommandVisibleMask, kTypeObj, L"coin_", L"", b2, L"", 1, 0, 2, 5),
         W::Episode,
         {L"ApplyVisibleMaskInBack(Back_2.xml,,coin_,1,,0,2,5)"}},
        {Step(kCommandVisibleMask, kTypeObjTri, L"TM_", L"", L"reg", L"", 1, 2, 3),
         W::Scene,
         {L"ApplyVisibleMaskTriIn(reg,TM_,1,2,3)"}},
        {Step(kCommandUpdate, kTypeObj, L"a", b2, L"", L"", 0),
         W::Episode,
         {L"ApplyUpdateInBack(Back_2.xml,,a,0)"}},
        {Step(kCommandRender2D, kTypeObj, L"a", L"", L"", L"", 1), W::Scene, {L"ApplyRender2D(a,1)"}},
        {Step(kCommandTopRender, kTypeObj, L"a", L"", L"reg", L"", 1),
         W::Scene,
         {L"ApplyTopRenderIn(reg,a,1)"}},
        {WithFloats(Step(kCommandUpdate, kTypeMusic), 0.5f, 2.0f),
         W::Episode,
         {L"SetMusicVolume(0.500000,2.000000)"}},
        {Step(kCommandSetTextTips, kTypeSadanieComplexKusok, L"push", L"B", L"", L"", 2),
         W::Episode,
         {L"SetComplexPieceTextTips(push,B,2,)"}},
        {Step(kCommandOpen, kTypeSadanieSimple, L"find", L"B", L"camera"),
         W::Episode,
         {L"OpenSimpleTask(find,B,,camera,0)"}},
        {Step(kCommandOpenAlwaysPick, kTypeSadanieComplex, L"push", L"B"),
         W::Episode,
         {L"OpenComplexTask(push,B,,,1)"}},
        {Step(kCommandDelete, kTypeSadanieSimple, L"find", L"B"), W::Episode, {L"DeleteSimpleTask(find,B)"}},
        {Step(kCommandDelete, kTypePredmet, L"Plank"), W::Panel, {L"RemoveItem(Plank)"}},
        {Step(kCommandAdd, kTypePredmet, L"Coin"), W::Episode, {L"AddPredmet(Coin,)"}},
        {Step(kCommandAdd, kTypePredmet, L"Coin", L"predmet_menu"),
         W::Episode,
         {L"ResetPredmetCounter(Coin)", L"AddPredmet(Coin,predmet_menu)"}},
        {Step(kCommandAdd, kTypeDialog, L"Dlg_1"), W::Panel, {L"LoadDialog(Dlg_1)"}},
        {Step(kCommandRun, kTypeAction, L"act", b2, L"reg"),
         W::Episode,
         {L"RunActionInBack(Back_2.xml,reg,act,0,null,-1)"}},
        {Step(kCommandRun, kTypeActionE, L"act", b2),
         W::Episode,
         {L"RunBackActionInBack(Back_2.xml,,act,0,null,-1)"}},
        {Step(kCommandRun, kTypeActionE, L"act", L"", L"reg"),
         W::Scene,
         {L"RunBackActionIn(reg,act,0,0,-1)"}},
        {Step(kCommandRun, kTypeActionE, L"act"), W::Scene, {L"OnScriptEvent(act,0)"}},
        {Step(kCommandRun, kTypeEnd, b2, L"reg"), W::Episode, {L"DecEndInBack(Back_2.xml,reg)"}},
        {Step(kCommandRun, kTypeEnd), W::Scene, {L"DecEnd()"}},
        {Step(kCommandRun, kTypeEnd, L"", L"reg"), W::Scene, {L"DecEndByName(reg)"}},
        {Step(kCommandRun, kTypeBeg, b2), W::Episode, {L"MarkVisitedInBack(Back_2.xml,)"}},
        {Step(kCommandRun, kTypeBeg, L"", L"reg"), W::Scene, {L"MarkVisitedByName(reg)"}},
        {Step(kCommandRun, kTypePause, L"after", L"", L"", L"", 1500), W::Scene, {L"QueueMode(3,0)"}},
        {Step(kCommandRun, kTypeCameraMove, L"End", L"", L"act"), W::Scene, {L"QueueMode(2,0)"}},
        {Step(kCommandRun, kTypePath, L"path", L"done", L"", L"", 1),
         W::Scene,
         {L"StartPathObject(path,done,1)"}},
        {Step(kCommandStop, kTypePath, L"path", L"", L"", L"", 1), W::Scene, {L"StopPathObjects(path,1)"}},
        {WithFloats(Step(kCommandRun, kTypeAmbientSound, L"sea", L"", L"", L"", 60, 1), 2.0f, 3.0f, 4.0f),
         W::Scene,
         {L"PlayAmbientSound(sea,0.600000,2.000000,1,3.000000,4.000000)"}},
        {Step(kCommandRun, kTypeMusik, L"theme"),
         W::Scene,
         {L"PlayMusic(theme,1.000000,0.000000,0,0.000000,0.000000)"}},
        {Step(kCommandRun, kTypeSound, L"gull", L"", L"", L"", 80, 1),
         W::Scene,
         {L"PlaySound(gull,0.800000,0.000000,1)"}},
        {Step(kCommandRun, kTypeSound, L"gull", L"", L"", L"", 0, 2),
         W::Scene,
         {L"PlaySound(gull,1.000000,0.000000,0)"}},
        {WithFloats(Step(kCommandStop, kTypeAmbientSound, L"sea"), 1.5f),
         W::Scene,
         {L"StopAmbientSound(sea,1.500000)"}},
        {WithFloats(Step(kCommandStop, kTypeMusik, L"theme"), 1.5f),
         W::Scene,
         {L"StopMusicTrack(theme,1.500000)"}},
        {Step(kCommandRun, kTypeRolik, L"Clip_1", L"", L"", L"", 1, 1), W::Episode, {L"PlayRolik(Clip_1)"}},
        {Step(kCommandRun, kTypeMusic, L"Ep1_theme"), W::Episode, {L"PlayMusic(Ep1_theme,0)"}},
        {WithFloats(Step(kCommandStop, kTypeMusic), 2.0f), W::Episode, {L"StopMusic(2.000000,1)"}},
        {Step(kCommandRun, kTypeDialog), W::Panel, {L"StartDialog()"}},
        {Step(kCommandStop, kTypeDialog), W::Panel, {L"StartDialog()"}},
        {WithFloats(Step(kCommandRun, kTypeGlobalAmbientSound, L"wind", b2), 0.5f),
         W::Episode,
         {L"SetNamedValueInBack(wind,0.500000,Back_2.xml)"}},
        {Step(kCommandStop, kTypeGlobalAmbientSound, L"wind", b2),
         W::Episode,
         {L"RemoveNamedValueInBack(wind,Back_2.xml)"}},
        {Step(kCommandCursor, kTypePredmet, L"clear", L"", L"", L"", 2), W::Panel, {L"DropCursorItem(2)"}},
        {Step(kCommandCursor, kTypePredmet, L"Key", L"", L"", L"", 2), W::Nowhere, {}},
        {Step(kCommandCursor, kTypeSetType, L"hand"), W::Panel, {L"SetCursorByName(hand,null,null)"}},
        {Step(kCommandCursor, kTypeSetPredmet, L"", L"", L"", L"", 1), W::Panel, {L"DropCursorItem(1)"}},
        {Step(kCommandCursor, kTypeSetPredmet, L"Key"), W::Panel, {L"TakeItemToCursor(Key,null)"}},
        {Step(kCommandOpen, kTypeLevel, b2), W::Nowhere, {}},
        {Step(kCommandClose, kTypeRegion, L"reg"), W::Nowhere, {}},
        {Step(kUnknownActionCode, kTypeObj, L"a"), W::Nowhere, {}},
        {Step(kCommandVisible, kUnknownActionCode, L"a"), W::Nowhere, {}},
        {Step(kCommandRun, kTypeMaxAnim, L"no such object"), W::Nowhere, {}},
    };
}

const std::vector<std::wstring>& CallsAt(EWhere where, CActionBack& back, CRecordingEpisod& episode,
                                         CRecordingPanel& panel) {
    // Static, because the function returns a reference that must stay valid after it has returned.
    static const std::vector<std::wstring> none;
    switch (where) {
        case EWhere::Scene: return back.calls;
        case EWhere::Episode: return episode.calls;
        case EWhere::Panel: return panel.calls;
        // Leaves the switch for the empty list below. There is no default label, so a compiler
        // that checks enum switches can point out a value added later.
        case EWhere::Nowhere: break;
    }
    return none;
}

}  // namespace

TEST_F(StepFixture, EachPairCallsItsOperationOnItsTarget) {
    const auto cases = StepCases();
    // One scene serves all rows and only the call records are emptied between them. Pauses, camera
    // moves and queued modes pile up, so a new row should not expect calls that depend on an
    // untouched scene.
    for (size_t i = 0; i < cases.size(); ++i) {
        back.calls.clear();
        episode.calls.clear();
        panel.calls.clear();
        Run(cases[i].step);
        const EWhere where = cases[i].where;
        const auto& scene = back.calls;
        // predmet_menu also queues the item menu in the scene.
        if (where != EWhere::Scene && cases[i].step.par2 != L"predmet_menu") {
            EXPECT_TRUE(scene.empty()) << "case " << i;
        }
        // A call on a second target fails the row too, so a step that reaches both the episode and
        // the panel would not pass unnoticed.
        if (where != EWhere::Episode) {
            EXPECT_TRUE(episode.calls.empty()) << "case " << i;
        }
        if (where != EWhere::Panel) {
            EXPECT_TRUE(panel.calls.empty()) << "case " << i;
        }
        // Rows marked Nowhere need no comparison: for them the three checks above have already
        // required every list to be empty.
        if (where != EWhere::Nowhere) {
            EXPECT_EQ(CallsAt(where, back, episode, panel), cases[i].calls) << "case " << i;
        }
    }
}

TEST_F(StepFixture, StepsForAMissingEpisodeOrPanelDoNothing) {
    back.Episod = nullptr;
    // The scene looks its panel up through the context each time, so clearing the pointer after
    // the scene was set up is enough to take the panel away.
    context.panel = nullptr;
    for (const SStepCase& c : StepCases()) {
        // Only rows whose target is now missing are run; rows for the scene itself would still
        // record their calls.
        if (c.where != EWhere::Episode && c.where != EWhere::Panel) continue;
        back.calls.clear();
        Run(c.step);
        // The step must not fall back on the scene when its target is missing. The first expected
        // call names the row in a failure message.
        EXPECT_TRUE(back.calls.empty()) << c.calls[0];
    }
    Run(Step(kCommandVisible, kTypeTopText));  // no dialog manager either
    // The two doubles still exist although nothing points to them any more, so a call through a
    // pointer kept from earlier would be recorded here.
    EXPECT_TRUE(episode.calls.empty());
    EXPECT_TRUE(panel.calls.empty());
}

TEST_F(StepFixture, FinishingRunsSkipSoundsAndTestsAndQueriesDoNothing) {
    // Five steps that go to the scene's own sounds and music. Run in plain mode they would record
    // a call each, as the table of pairs shows.
    const SActionStep sounds[] = {
        Step(kCommandRun, kTypeAmbientSound, L"sea"), Step(kCommandStop, kTypeAmbientSound, L"sea"),
        Step(kCommandRun, kTypeMusik, L"theme"), Step(kCommandStop, kTypeMusik, L"theme"),
        Step(kCommandRun, kTypeSound, L"gull")};
    // Twenty runs in all. Tests and queries do nothing with any step, while finishing and at-once
    // runs leave out the sounds in particular.
    for (const ERunType mode : {ERunType::Test, ERunType::Finishing, ERunType::Query, ERunType::AtOnce})
        for (const SActionStep& step : sounds) Run(step, mode);
    EXPECT_TRUE(back.calls.empty());
    // The counterpart: a step that is no sound is carried out in both of these modes, which gives
    // the two tips.
    for (const ERunType mode : {ERunType::Finishing, ERunType::AtOnce}) Run(Tip(L"shown"), mode);
    EXPECT_EQ(back.Count(L"ShowTip(shown)"), 2);
    // Tests and queries neither run nor queue a delayed step.
    for (const ERunType mode : {ERunType::Test, ERunType::Query}) Run(Tip(L"late", 1.0f), mode);
    EXPECT_TRUE(back.DelayedSteps.empty());
}

TEST_F(StepFixture, PauseAndCameraMoveLeaveTheirRecords) {
    Run(Step(kCommandRun, kTypePause, L"after", L"", L"", L"", 1500));
    ASSERT_EQ(back.Pauses.size(), 1u);
    EXPECT_EQ(back.Pauses[0].Action, L"after");
    // The step gives the pause in milliseconds and the record keeps seconds, so 1500 becomes 1.5.
    EXPECT_FLOAT_EQ(back.Pauses[0].Time, 1.5f);
    Run(WithFloats(Step(kCommandRun, kTypeCameraMove, L"START", L"B1Yashik", L"zoomed", L"", 1), 0.0f, 3.0f,
                   0.0f));
    ASSERT_EQ(back.CameraMoves.size(), 1u);
    // The kind is stored in lower case, "START" as "start". A float of 0 stands for a default: the
    // first scale becomes 2 and the speed 1, while the given 3 is kept as the second scale. The
    // step's first integer ends up in NoFrame.
    const SCameraMove& move = back.CameraMoves[0];
    EXPECT_EQ(move.Kind, L"start");
    EXPECT_EQ(move.Object, L"B1Yashik");
    EXPECT_EQ(move.Action, L"zoomed");
    EXPECT_FLOAT_EQ(move.ScaleX, 2.0f);
    EXPECT_FLOAT_EQ(move.ScaleY, 3.0f);
    EXPECT_FLOAT_EQ(move.Speed, 1.0f);
    EXPECT_EQ(move.NoFrame, 1);
}

// The scene is put by hand into the middle of a zoom with two modes under way and nested pick
// blocks. One end2 step has to bring all of it back to rest, not just take off one level.
TEST_F(StepFixture, End2EndsEveryZoomAndModeSoTheSceneCanClose) {
    back.ModeQueue = {kBackModeCameraMove, kBackModePause};
    // The count is set along with the queue, since both are written directly here and not through
    // the scene's own queueing.
    back.ModeCount = 2;
    back.PickBlockCount = 2;
    back.ZoomState = 2;
    back.ZoomScale = back.ViewScale = 2.0f;
    back.ViewMatrix = qrnmath::Mat4f::Scaling(2.0f, 2.0f, 2.0f);
    back.CameraMoves.push_back({});
    back.Pauses.push_back({L"after", 1.0f});
    Run(Step(kCommandRun, kTypeCameraMove, L"end2"));
    EXPECT_TRUE(back.IsIdle());
    EXPECT_EQ(back.PickBlockCount, 0);
    EXPECT_EQ(back.ZoomState, 0);
    EXPECT_FLOAT_EQ(back.ZoomScale, 1.0f);
    EXPECT_FLOAT_EQ(back.ViewScale, 1.0f);
    EXPECT_TRUE(back.CameraMoves.empty());
    // Besides the two scales the matrix must be the identity again, or the scene would still be
    // drawn enlarged.
    EXPECT_EQ(back.ViewMatrix, qrnmath::Mat4f::Identity());
    // Dropped modes do not run their closing actions.
    EXPECT_EQ(back.calls, (std::vector<std::wstring>{L"ApplyZoomMatrix()"}));
}

namespace {

// Records UnLoad with its flags next to the calls its base records, so a test can see that a
// replaced game is unloaded, with which flags, and that this comes after Finish.
class CUnloadingMiniGame : public CRecordingMiniGame {
public:
    explicit CUnloadingMiniGame(const std::wstring& name) { SetName(name); }
    int UnLoad(unsigned long flags) override {
        Record(L"UnLoad", std::to_wstring(flags));
        return 1;
    }
};

}  // namespace

TEST_F(StepFixture, MiniGameStepAttachesAKnownGameAndFinishesTheOneBefore) {
    CUnloadingMiniGame puzzle(L"Puzzle_Knots"), other(L"Puzzle_Locks");
    // The puzzle reports itself busy whenever it is asked; the step asks twice, as the expected
    // calls show.
    puzzle.answers[L"IsBusy"] = 1;
    // The wanted puzzle stands second, so a lookup that simply took the first game would be
    // caught.
    story.miniGames = {&other, &puzzle};
    back.MiniGame = &other;
    {
        LogCatcher log;
        // An unknown name must leave the attached game in place, neither finished nor unloaded,
        // and write one log entry.
        Run(Step(kCommandRun, kTypeMiniGame, L"no such game"));
        EXPECT_EQ(back.MiniGame, &other);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    EXPECT_TRUE(other.calls.empty());
    // The name is found without regard to case: "puzzle_knots" attaches Puzzle_Knots.
    Run(Step(kCommandRun, kTypeMiniGame, L"puzzle_knots"));
    EXPECT_EQ(back.MiniGame, &puzzle);
    // The game attached before is finished first and unloaded after that. Both must happen to it,
    // as the scene no longer points to it afterwards.
    EXPECT_EQ(other.calls, (std::vector<std::wstring>{L"Finish()", L"UnLoad(3)"}));
    EXPECT_EQ(puzzle.calls, (std::vector<std::wstring>{L"Load(3)", L"IsBusy()", L"IsBusy()"}));
    EXPECT_EQ(panel.calls, (std::vector<std::wstring>{L"DropCursorItem(1)"}));
    EXPECT_EQ(back.calls,
              (std::vector<std::wstring>{L"QueueMode(9,0)", L"QueueMode(1,0)", L"QueueMode(10,0)"}));
    // The same game again is not finished first.
    puzzle.calls.clear();
    Run(Step(kCommandRun, kTypeMiniGame, L"Puzzle_Knots"));
    EXPECT_EQ(puzzle.Count(L"Finish"), 0);
}

TEST_F(StepFixture, DiaryMapAndItemStepsKeepThePlayersProgress) {
    Run(Step(kCommandOpen, kTypePage, L"page_1"));
    Run(Step(kCommandOpen, kTypePage, L"page_1"));
    Run(Step(kCommandOpen, kTypePage, L"page_2", L"", L"", L"", 1));
    // The repeated page_1 is neither stored twice nor announced: three steps leave two pages and
    // two calls. The 1 given with page_2 turns the argument of FlashDiaryButton from 1 to 0.
    EXPECT_EQ(g_currentUser.DiaryPages, (std::vector<std::wstring>{L"page_1", L"page_2"}));
    EXPECT_EQ(g_currentUser.DiaryPage, 2);
    EXPECT_EQ(panel.calls, (std::vector<std::wstring>{L"FlashDiaryButton(1)", L"FlashDiaryButton(0)"}));
    Run(Step(kCommandOpen, kTypePage, L"Clear"));  // only "clear" exactly clears
    // "Clear" with a capital is an ordinary page name, so it is stored as the third page.
    EXPECT_EQ(g_currentUser.DiaryPages.size(), 3u);
    Run(Step(kCommandOpen, kTypePage, L"clear"));
    EXPECT_TRUE(g_currentUser.DiaryPages.empty());

    Run(Step(kCommandOpen, kTypeMapLevel, L"Quay"));
    Run(Step(kCommandOpen, kTypeMapLevel, L"Quay"));
    Run(Step(kCommandOpen, kTypeMapLevel, L"Office"));
    Run(Step(kCommandDelete, kTypeMapLevel, L"Quay"));
    // Quay was opened twice but stored once, so a single delete removes it and only Office is
    // left.
    EXPECT_EQ(g_currentUser.MapLocations, (std::vector<std::wstring>{L"Office"}));

    Run(Step(kCommandAdd, kTypePredmet, L"Funnel", L"after_hog"));
    // With after_hog the item is noted in the player's profile and is not handed to the episode,
    // which is why the episode records no AddPredmet call.
    EXPECT_EQ(g_currentUser.AfterHogPredmet, L"Funnel");
    EXPECT_TRUE(episode.calls.empty());

    // Any value other than 0 will do here; the stop step must reset the timer even though it names
    // no game and none is attached.
    g_currentUser.SkipTimer = 12.0f;
    Run(Step(kCommandStop, kTypeMiniGame));
    EXPECT_FLOAT_EQ(g_currentUser.SkipTimer, 0.0f);
}

TEST_F(StepFixture, NamesTooLongForTheProfileAreLoggedAndNotStored) {
    // The two lengths lie on either side of the limit: 29 characters are stored and 30 are
    // refused.
    const std::wstring fits(29, L'p');
    const std::wstring tooLong(30, L'p');
    // The last character lies outside the basic plane and takes two UTF-16 units, so the name
    // counts 14 plus 2. It has to come back from the profile whole.
    const std::wstring astral = std::wstring(14, L'p') + L"\U0001F41A";  // 16 UTF-16 units: fits
    LogCatcher log;
    for (const std::wstring& name : {fits, tooLong, astral}) {
        Run(Step(kCommandOpen, kTypePage, name));
        Run(Step(kCommandOpen, kTypeMapLevel, name));
    }
    Run(Step(kCommandAdd, kTypePredmet, tooLong, L"after_hog"));
    EXPECT_EQ(g_currentUser.DiaryPages, (std::vector<std::wstring>{fits, astral}));
    EXPECT_EQ(g_currentUser.MapLocations, (std::vector<std::wstring>{fits, astral}));
    EXPECT_TRUE(g_currentUser.AfterHogPredmet.empty());
    // The long name is refused three times, as a page, as a map location and as the item kept for
    // later. Each refusal leaves one entry, and the names that fit leave none.
    EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(StepFixture, FoundCollectibleIsCountedOnceAndOpensItsEntry) {
    qrngame::CBaseObject shell(nullptr);
    AddRecord(back, L"B1Rakushka", L"TM_B1Rakushka", &shell);
    // The object is looked up first: for a name the scene does not know, nothing is counted and no
    // entry is opened, so number 4 is still free for the next step.
    Run(Step(kCommandStop, kTypeMorf, L"no such object", L"", L"", L"", 4));
    Run(Step(kCommandStop, kTypeMorf, L"B1Rakushka", L"", L"", L"", 4));
    Run(Step(kCommandStop, kTypeMorf, L"B1Rakushka", L"", L"", L"", 4));
    // The second step for the same number changes nothing: one entry in the profile, one call to
    // the panel and one window.
    EXPECT_EQ(g_currentUser.Collectibles, (std::vector<int32_t>{4}));
    EXPECT_EQ(panel.calls, (std::vector<std::wstring>{L"AddCollectible()"}));
    EXPECT_EQ(windows.calls, (std::vector<std::wstring>{L"ShowEncyclopediaEntry(obj,4)"}));
    // The object lives on this function's stack while the scene belongs to the fixture and
    // outlives it, so the record must not keep the pointer.
    back.Objects[0].Object = nullptr;
}

namespace {

// Derives from the real animation class so that the scene's typed getter accepts it, and replaces
// the playback methods with records of their names. It needs no core and loads nothing.
class CFrameAnimDouble : public CSimpleFrameAnim {
public:
    CFrameAnimDouble() : CSimpleFrameAnim(nullptr) {}
    std::vector<std::wstring> calls;
    int LoadProperties(TiXmlElement*, const wchar_t*, unsigned long) override { return 0; }
    void GetModelNames(std::vector<std::wstring>&) override {}
    void Play() override { calls.push_back(L"Play"); }
    void PlayBack() override { calls.push_back(L"PlayBack"); }
    void PlayLoop() override { calls.push_back(L"PlayLoop"); }
    void PlayLoopUpDown() override { calls.push_back(L"PlayLoopUpDown"); }
    void Resume() override { calls.push_back(L"Resume"); }
    void StopByType(int n) override { calls.push_back(L"StopByType" + std::to_wstring(n)); }
};

// The same idea for the other animation class. SetObject records only whether it was given an
// object, not which one.
class CMaxAnimDouble : public CMaxAnim {
public:
    CMaxAnimDouble() : CMaxAnim(nullptr) {}
    std::vector<std::wstring> calls;
    int LoadProperties(TiXmlElement*, const wchar_t*, unsigned long) override { return 0; }
    void SetObject(qrngame::CBaseObject* object) override {
        calls.push_back(object ? L"SetObject" : L"SetObject(null)");
    }
    void PlayByType(int n) override { calls.push_back(L"PlayByType" + std::to_wstring(n)); }
    void StopAnim() override { calls.push_back(L"StopAnim"); }
    void RenderTruncateTexture() override {}
};

}  // namespace

TEST_F(StepFixture, EffectStepsReachTheirObjectThroughTheTypedGetter) {
    // The plain pointers are kept so that the calls can be read later; the objects themselves are
    // handed to the scene's records and are not deleted here.
    auto* frames = new CFrameAnimDouble;
    auto* anim = new CMaxAnimDouble;
    AddRecord(back, L"B1Flag", L"", frames);
    AddRecord(back, L"B1Crane", L"", anim);
    AddRecord(back, L"B1Hook", L"", new qrngame::CBaseGeometryObject(nullptr));
    // Seven numbers are tried but six playing calls are expected, so one of them starts nothing.
    // PlayLoop appears twice, as two numbers lead to it.
    for (int n = 0; n <= 6; ++n) Run(Step(kCommandRun, kTypeFrameAnim, L"B1Flag", L"", L"", L"", n));
    Run(Step(kCommandStop, kTypeFrameAnim, L"B1Flag", L"", L"", L"", 2));
    EXPECT_EQ(frames->calls, (std::vector<std::wstring>{L"Play", L"PlayBack", L"PlayLoop", L"PlayLoopUpDown",
                                                        L"Resume", L"PlayLoop", L"StopByType2"}));
    // The named object is attached before the animation starts. The next step names none, and then
    // SetObject is not called at all, not even with null.
    Run(Step(kCommandRun, kTypeMaxAnim, L"B1Crane", L"B1Hook", L"", L"", 3));
    Run(Step(kCommandRun, kTypeMaxAnim, L"B1Crane", L"", L"", L"", 1));
    Run(Step(kCommandStop, kTypeMaxAnim, L"B1Crane"));
    EXPECT_EQ(anim->calls,
              (std::vector<std::wstring>{L"SetObject", L"PlayByType3", L"PlayByType1", L"StopAnim"}));
    LogCatcher log;
    Run(Step(kCommandRun, kTypeMaxAnim, L"B1Flag"));  // an object of another class
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find(L"Invalid dynamic cast"), std::wstring::npos);
    // Still the seven calls from before: a step for the wrong class is logged and does not touch
    // the object it found.
    EXPECT_EQ(frames->calls.size(), 7u);
}

TEST_F(StepFixture, AmbientGroupIsRegisteredOnceWithItsFirstIntervalDrawn) {
    // The first two floats are the range of the interval and the third is the volume, where 0
    // means full. The second step repeats the name with other values, and all of them are ignored:
    // Count stays 3 and not 5.
    Run(WithFloats(Step(kCommandAdd, kTypeAmbientSoundGroup, L"gulls", L"", L"", L"", 3), 4.0f, 8.0f, 0.0f));
    Run(WithFloats(Step(kCommandAdd, kTypeAmbientSoundGroup, L"gulls", L"", L"", L"", 5), 1.0f, 1.0f, 0.5f));
    ASSERT_EQ(back.RandomSounds.size(), 1u);
    const SRandomSoundGroup& group = back.RandomSounds[0];
    EXPECT_EQ(group.Count, 3);
    EXPECT_FLOAT_EQ(group.Volume, 1.0f);
    EXPECT_GE(group.Interval, 4.0f);
    EXPECT_LE(group.Interval, 8.0f);
    // The timer starts somewhere within the first interval, so the group need not wait a full
    // interval before its first sound.
    EXPECT_GE(group.Timer, 0.0f);
    EXPECT_LE(group.Timer, group.Interval);
}

namespace {

// A silent one-second 8 kHz mono WAV.
std::string SilentWav() {
    // WAV numbers are stored with the lowest byte first, and each conversion to char keeps just
    // the low eight bits. 16000, or 0x3E80, is written as 80 3E 00 00.
    const auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    const auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // One second of sound: 8000 samples of two bytes on one channel.
    const uint32_t bytes = 16000;
    // The size after RIFF counts all that follows it: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the head of the data chunk make 36, plus the samples, 16036 in total.
    return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) +
           u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

}  // namespace

TEST_F(StepFixture, EngineSoundStepsPlayOutsideTheScenesManager) {
    TempFolder folder;
    folder.Write("horn.wav", SilentWav());
    folder.Write("Sounds.xml", "<Sounds Folder='" + qrncore::WideToUtf8(folder.Wide()) +
                                   "'><Sound Name='Horn' File='horn.wav'/></Sounds>");
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    qrngame::CGameSoundSystem& sound = *core.GetSound();
    ASSERT_EQ(sound.Init(4), 1);
    ASSERT_EQ(sound.LoadSounds(folder.WideFile(L"Sounds.xml")), 1);
    // A scene of its own, made with the core whose sound system has just been loaded. It is
    // declared after the core and so is destroyed before it.
    CActionBack sounding(&core);
    sounding.Episod = &episode;
    // Hides the fixture's Run within this test, so that the steps below go to this scene and not
    // to the fixture's.
    const auto Run = [&sounding](SActionStep step, ERunType mode = ERunType::Plain) {
        sounding.ExecuteActionStep(step, mode, 1);
    };
    Run(Step(kCommandRun, kTypeSound, L"Horn", L"", L"", L"", 50, 0, 1), ERunType::Finishing);  // skipped when finishing
    EXPECT_EQ(sound.GetState(L"Horn"), qrngame::SOUND_STATE_STOPPED);
    // The third integer, 1, sends the sound to the engine's sound system instead of the scene's
    // PlaySound. The volume is again in percent: 50 plays at 0.5.
    Run(Step(kCommandRun, kTypeSound, L"Horn", L"", L"", L"", 50, 0, 1));
    EXPECT_EQ(sound.GetState(L"Horn"), qrngame::SOUND_STATE_PLAYING);
    EXPECT_FLOAT_EQ(sound.GetVolume(L"Horn"), 0.5f);
    Run(Step(kCommandStop, kTypeSound, L"Horn"));
    EXPECT_EQ(sound.GetState(L"Horn"), qrngame::SOUND_STATE_STOPPED);
    Run(Step(kCommandRun, kTypeSound, L"Horn", L"", L"", L"", 0, 0, 1));  // no volume: full, not muted
    EXPECT_FLOAT_EQ(sound.GetVolume(L"Horn"), 1.0f);
    // None of these steps went through the scene's own sound calls, which the double would have
    // recorded.
    EXPECT_TRUE(sounding.calls.empty());
}

TEST_F(StepFixture, ParticleStepsShowTheirSystemAndLeaveOtherObjectsAlone) {
    const int sparks = AddRecord(back, L"B1Iskry", L"", new qrngame::CParticleSystem(nullptr));
    const int hook = AddRecord(back, L"B1Hook", L"", new qrngame::CBaseGeometryObject(nullptr));
    // Both objects start hidden, so a change of Visible can only come from the step that is run.
    back.Objects[static_cast<size_t>(sparks)].Visible = 0;
    back.Objects[static_cast<size_t>(hook)].Visible = 0;
    Run(Step(kCommandRun, kTypeParticle, L"B1Iskry", L"", L"", L"", 1));
    EXPECT_EQ(back.Objects[static_cast<size_t>(sparks)].Visible, 1);
    Run(Step(kCommandStop, kTypeParticle, L"B1Iskry", L"", L"", L"", 1));
    // Caught only from here on, so the two entries expected at the end belong to the two steps
    // aimed at an object of the wrong class.
    LogCatcher log;
    Run(Step(kCommandRun, kTypeParticle, L"B1Hook"));
    Run(Step(kCommandSinhronize, kTypeParticleEffect, L"B1Hook", L"", L"", L"", 1));
    EXPECT_EQ(back.Objects[static_cast<size_t>(hook)].Visible, 0);
    EXPECT_EQ(log.Entries().size(), 2u);  // both getters report the wrong class
}

TEST_F(StepFixture, VideoStepsShowTheirVideoAndPlayLoopOrStopIt) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    ASSERT_TRUE(core.GetFileSystem()->InsertPath(Fixture("../Video/fixtures"), qrnfile::PATH_VIDEOS));
    auto* video = new qrngame::CVideoObject3D(&core);
    ASSERT_TRUE(video->CreateClip(64, 32, L"screen", L"count.ogv", nullptr));
    const int screen = AddRecord(back, L"B1Ekran", L"", video);
    // This reference points into the scene's list of objects, and adding another record may move
    // that list. It is therefore used only until the hook is added further down; after that the
    // record is reached by its index.
    SBackObject& record = back.Objects[static_cast<size_t>(screen)];
    using qrnvideo::EVideoState;
    struct SCase {
        uint32_t command;
        int i1;
        EVideoState state;
        bool looping;
    };
    // From a stopped, hidden video each time: every step shows it first.
    const SCase cases[] = {
        {kCommandRun, 0, EVideoState::Playing, false},
        {kCommandRun, 1, EVideoState::Playing, true},
        {kCommandRun, 7, EVideoState::Stopped, false},  // only shown
        {kCommandStop, 0, EVideoState::Stopped, false},
    };
    for (const SCase& c : cases) {
        // Each case starts from the same state, so a case that expects a playing video cannot pass
        // on what the one before left running.
        video->Stop(0);
        record.Visible = 0;
        Run(Step(c.command, kTypeVideoObj, L"B1Ekran", L"", L"", L"", c.i1));
        EXPECT_EQ(record.Visible, 1) << c.command << " " << c.i1;
        EXPECT_EQ(video->GetState(), c.state) << c.command << " " << c.i1;
        if (c.state == EVideoState::Playing) {
            // The loop flag tells the two playing cases apart: 0 plays once and 1 repeats. Any
            // number without a meaning, such as 7, still shows the video but does not start it.
            EXPECT_EQ(video->GetClip()->IsLooping(), c.looping) << c.i1;
        }
    }
    // Stop from playing: back on its first picture.
    video->PlayLoop(0.0f);
    // Moves the video on from its start, so that finding picture 0 after the stop shows that the
    // step rewinds it and does not merely halt it.
    core.GetVideoPlayer()->Update(0.35f);
    Run(Step(kCommandStop, kTypeVideoObj, L"B1Ekran"));
    EXPECT_EQ(video->GetState(), EVideoState::Stopped);
    EXPECT_EQ(video->GetFrameShown(), 0);

    // A name that is no object, and an object of another class.
    const int hook = AddRecord(back, L"B1Hook", L"", new qrngame::CBaseGeometryObject(nullptr));
    back.Objects[static_cast<size_t>(hook)].Visible = 0;
    LogCatcher log;
    Run(Step(kCommandRun, kTypeVideoObj, L"no such object", L"", L"", L"", 1));
    Run(Step(kCommandRun, kTypeVideoObj, L"B1Hook", L"", L"", L"", 1));
    Run(Step(kCommandStop, kTypeVideoObj, L"B1Hook"));
    EXPECT_EQ(back.Objects[static_cast<size_t>(hook)].Visible, 0);
    // Three steps but two entries: a name that is no object is passed over in silence, and only
    // the object of another class is reported.
    EXPECT_EQ(log.Entries().size(), 2u);  // the getter reports the wrong class each time
    // The video goes before the core it was made with.
    delete video;
    // The core is local to this test and the scene is not, so the scene must be left without a
    // pointer to the deleted video.
    back.Objects[static_cast<size_t>(screen)].Object = nullptr;
}
