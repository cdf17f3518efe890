// The scene's life cycle: companions read once per load, effect objects
// given back by UnLoad, what StartBack resets and runs, the Beg counters of
// a level and of a region, ResetObjects, and what InitBackFromSave keeps.
#include "QRNGame/GUIForm.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"
#include "SceneFiles.h"
#include "Shell/AppGlobals.h"
#include "Support/SceneDoubles.h"

namespace scenetest {
namespace {

// The tests reach these records by position, so their order matters: 0 is S_back, 1 is F_Key,
// which a form picture claims in the release test, and 2 is K_Key_01, which one claims in the
// first test. Only the first two name a TriangleModel, and the release test needs that on record 1
// for its hit mesh.
constexpr const char* kObjects = R"(
    <Object NameModel="S_back" TriangleModel="Trigger_T"/>
    <Object NameModel="F_Key" TriangleModel="Stair_T"/>
    <Object NameModel="K_Key_01"/>
)";

// The episode state is a global that some of these tests rewrite, so the fixture copies it before
// each test and puts it back afterwards. Without that, a Progress entry left by one test could
// decide whether the first visit runs in another.
class SceneLifeCycle : public SceneFolder {
protected:
    SceneLifeCycle() {
        // Only the level file is written here. A test that wants a form companion adds
        // Back_1_form.xml itself, so the default is a level without one.
        Write("Data/Level/Back_1.xml", SceneXml(kObjects));
        saved_ = g_currentUser.EpisodState;
    }
    ~SceneLifeCycle() override { g_currentUser.EpisodState = saved_; }

    SEpisodState saved_;
};

TEST_F(SceneLifeCycle, CompanionsAreReadOncePerLoadAndAgainAfterUnLoad) {
    Write("Data/Level/Back_1_form.xml", "<Form><Picture Name=\"Sign\" NameModel=\"K_Key_01\"/></Form>");
    // Nothing below names this object; it counts only through being constructed and staying alive
    // to the end of the test. The test without companions does without it.
    qrnfile::CFileSystem files(folder_.Wide());
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(back.Load(1), 1);
    // The repeated Load must succeed without reading again, so each counter still stands at 1
    // below.
    ASSERT_EQ(back.Load(1), 1);
    EXPECT_EQ(back.animLoads, 1);
    EXPECT_EQ(back.formLoads, 1);
    EXPECT_EQ(back.pathLoads, 1);

    // An effect object (not a static model) goes with UnLoad; static models
    // and form children stay.
    auto* effect = new qrngame::CStaticObject3D(nullptr);
    // The record holds a raw pointer, so the old model is deleted before being replaced, or it
    // would leak. The effect then belongs to the record: UnLoad has to free it, and the test does
    // not.
    delete back.Objects[0].Object;
    back.Objects[0].Object = effect;
    // This flag is what sets the record apart for UnLoad. Record 1 keeps its model because its
    // flag is not cleared.
    back.Objects[0].StaticModel = 0;
    EXPECT_EQ(back.UnLoad(3), 1);
    EXPECT_EQ(back.EffectsLoaded, 0);
    EXPECT_EQ(back.Objects[0].Object, nullptr);
    EXPECT_NE(back.Objects[1].Object, nullptr);
    // Record 2 is form owned because the picture Sign names the same model, K_Key_01.
    EXPECT_EQ(back.Objects[2].FormOwned, 1);
    EXPECT_NE(back.Objects[2].Object, nullptr);

    // UnLoad left record 0 without an object, and loading again from that state must still succeed
    // and log no problem.
    ASSERT_EQ(back.Load(1), 1);
    EXPECT_EQ(back.animLoads, 2);
    EXPECT_EQ(back.formLoads, 2);
    EXPECT_EQ(back.pathLoads, 2);
    EXPECT_EQ(log_.CountProblems(), 0);
}

TEST_F(SceneLifeCycle, ABrokenFormFailsTheLoadAndLeavesABlankForm) {
    // The text breaks off inside the Picture tag, so the file exists but cannot be parsed. That
    // differs from a missing form file, which is no error.
    Write("Data/Level/Back_1_form.xml", "<Form><Picture");
    qrnfile::CFileSystem files(folder_.Wide());
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    EXPECT_EQ(back.Load(1), 0);
    EXPECT_EQ(log_.CountProblems(L"LoadFormObjects. Name back = Back_1"), 1);
    EXPECT_EQ(log_.CountProblems(L"Load form objects from xml = Data\\Level\\Back_1_form.xml."), 1);
    // The paths come after the form, so a count of 0 shows that the load stopped at the failure.
    EXPECT_EQ(back.pathLoads, 0);
    // A form must exist even after the failure, empty but not null, so no half-read child is left
    // in it.
    ASSERT_NE(back.Form, nullptr);
    EXPECT_EQ(back.Form->GetChildCount(), 0);
}

TEST_F(SceneLifeCycle, WithoutCompanionsTheLoadSucceedsQuietly) {
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    EXPECT_EQ(back.Load(1), 1);
    EXPECT_EQ(back.formLoads, 0);
    EXPECT_EQ(log_.CountProblems(), 0);
}

// The Beg counter of a level and of a region of it, and whether the first
// visit's action ran.
struct BegCase {
    const char* what;
    bool region;
    int beg;          // -1: the state has no entry
    int begAnswer;    // what "a_back_beg" answers
    bool begRuns;
    // Not compared when beg is -1, as there is then no entry to look at.
    int begAfter;
};

// The action is tried when the counter is above 0 or has no entry, and the counter drops only if
// the action answers non-zero. With Beg 1 and answer 1 it ends at 0; with a region counter of 2
// and answer 0 it stays at 2, so the next visit tries again.
TEST_F(SceneLifeCycle, FirstVisitRunsWhileBegIsPendingAndCountsDownWhenItRan) {
    const BegCase cases[] = {
        {"level, first visit", false, 1, 1, true, 0},
        {"level, later visit", false, 0, 1, false, 0},
        {"level, action did not run", false, 1, 0, true, 1},
        {"level, no entry", false, -1, 1, true, -1},
        {"region, first visit", true, 1, 1, true, 0},
        {"region, later visit", true, 0, 1, false, 0},
        {"region, action did not run", true, 2, 0, true, 2},
        {"region, no entry", true, -1, 1, true, -1},
    };
    for (const BegCase& c : cases) {
        SCOPED_TRACE(c.what);
        SEpisodState& state = g_currentUser.EpisodState;
        // Progress outlives each pass of the loop. An entry from the case before would turn "no
        // entry" into a real counter.
        state.Progress.clear();
        CCountingBack level(L"Back_1");
        CCountingBack region(L"Back_1_reg_1");
        SBackProgress progress;
        progress.Beg = 5;  // the level's own counter, untouched by a region
        // The conditional yields the counter itself, so the assignment writes straight into it.
        // RegionBeg is indexed only for a region, which keeps a level case from creating a region
        // entry by accident.
        if (c.beg >= 0) (c.region ? progress.RegionBeg[L"Back_1_reg_1"] : progress.Beg) = c.beg;
        // Both "no entry" cases skip this and leave Progress empty. Storing it for the level case
        // would make the 5 above count as its counter.
        if (!c.region || c.beg >= 0) state.Progress[L"Back_1"] = progress;
        CCountingBack& back = c.region ? region : level;
        // The region gets the level as its parent because its counter is kept in the parent's
        // entry, Back_1, under the region's own name.
        back.InitBack(nullptr, c.region ? &level : nullptr);
        back.actionAnswers[L"a_back_beg"] = c.begAnswer;

        EXPECT_EQ(back.StartBack(1), 1);
        std::vector<std::wstring> expected = {L"a_global_ambient", L"a_back_start"};
        if (c.begRuns) expected.push_back(L"a_back_beg");
        EXPECT_EQ(back.actionsRun, expected);
        if (c.beg >= 0) {
            // Looking up with at() throws if StartBack removed the entry, where operator[] would
            // quietly add a new one.
            const SBackProgress& after = state.Progress.at(L"Back_1");
            EXPECT_EQ(c.region ? after.RegionBeg.at(L"Back_1_reg_1") : after.Beg, c.begAfter);
            if (c.region) {
                EXPECT_EQ(after.Beg, 5);
            }
        }
        // Without bit 1 only the global ambient runs.
        back.actionsRun.clear();
        back.StartBack(0);
        EXPECT_EQ(back.actionsRun, std::vector<std::wstring>{L"a_global_ambient"});
    }
}

// Everything StartBack should reset is first set to something else, so a reset that is left out
// shows up as a failed check.
TEST_F(SceneLifeCycle, StartBackResetsPlayStateAndObjectsAndTopPassesWithBit4) {
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    back.InitBack(nullptr, nullptr);
    back.ModeQueue = {kBackModePause};
    back.ModeCount = 2;
    back.DelayedSteps.resize(3);
    back.DarkScreenAlpha = 0.2f;
    back.ZoomScale = 3.0f;
    back.HintEffectRunning = 1;
    back.DebugFindRequest = 1;
    back.SetNamedValue(L"wind", 1.0f);
    for (SBackObject& r : back.Objects) {
        r.Visible = 0;
        r.Open = 0;
        r.State = 3;
        r.Mark = 1;
        r.Render2D = 0;
    }
    // Passes of different values go in, so the common result of 2 below cannot come from the old
    // values.
    back.Objects[1].RenderPass = 1;
    auto* key = dynamic_cast<qrngame::CStaticObject3D*>(back.Objects[1].Object);
    ASSERT_NE(key, nullptr);
    // Taken as a copy before the object is moved, since this is the place StartBack must return it
    // to.
    const qrnmath::Vec3f placed = key->GetPosition3D();
    key->SetPosition3D(0.0f, 0.0f, 0.0f);
    key->SetAlpha(0.3f);
    back.Form->SetPositionX3D(40.0f);
    back.Form->SetScale({2.0f, 2.0f, 1.0f});

    EXPECT_EQ(back.StartBack(4), 1);
    EXPECT_TRUE(back.IsIdle());
    EXPECT_TRUE(back.DelayedSteps.empty());
    EXPECT_FLOAT_EQ(back.DarkScreenAlpha, 1.0f);
    EXPECT_FLOAT_EQ(back.ZoomScale, 1.0f);
    EXPECT_EQ(back.HintEffectRunning, 0);
    EXPECT_EQ(back.DebugFindRequest, 0);
    EXPECT_FLOAT_EQ(back.GetNamedValue(L"wind"), -1.0f);
    for (const SBackObject& r : back.Objects) {
        EXPECT_EQ(r.Visible, 1);
        EXPECT_EQ(r.Open, 1);  // whatever the file said
        EXPECT_EQ(r.State, 0);
        EXPECT_EQ(r.Mark, 0);
        EXPECT_EQ(r.Render2D, 1);
        // Every pass was put back to 0 and bit 4 then made it the top one.
        EXPECT_EQ(r.RenderPass, 2);
    }
    EXPECT_EQ(key->GetPosition3D(), placed);
    EXPECT_FLOAT_EQ(key->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(back.Form->GetPosition3D().x, 0.0f);
    EXPECT_FLOAT_EQ(back.Form->GetScaleX(), 1.0f);

    // Bit 4 is missing this time, so the passes go from 2 back to 0: the top pass does not carry
    // over to a later start.
    back.StartBack(1);
    for (const SBackObject& r : back.Objects) EXPECT_EQ(r.RenderPass, 0);
}

// A panel that lends its shades and magnifier overlay, or none.
class CLendingPanel : public testsupport::CRecordingGamePanel {
public:
    // Turning this off makes all four getters return null, which lets one test cover a panel with
    // the overlays and then the same panel without them.
    bool lends = true;
    qrngame::CStaticObject3D dark2{nullptr}, dark3{nullptr}, dark4{nullptr}, hole{nullptr};
    qrngame::CStaticObject3D* GetDarkScreen2() override { return lends ? &dark2 : nullptr; }
    qrngame::CStaticObject3D* GetDarkScreen3() override { return lends ? &dark3 : nullptr; }
    qrngame::CStaticObject3D* GetDarkScreen4() override { return lends ? &dark4 : nullptr; }
    qrngame::CStaticObject3D* GetHoleOverlay() override { return lends ? &hole : nullptr; }
};

TEST_F(SceneLifeCycle, StartBackBorrowsThePanelsShadesALevelAndARegionTheirOwn) {
    // The scenes keep plain pointers into this panel, so it is declared before them and is
    // destroyed after them.
    CLendingPanel panel;
    testsupport::HarnessContext().panel = &panel;
    CCountingBack level(L"Back_1"), region(L"Back_1_reg_1");
    level.InitBack(nullptr, nullptr);
    region.InitBack(nullptr, &level);
    level.StartBack(0);
    region.StartBack(0);
    EXPECT_EQ(level.DarkScreen, &panel.dark3);
    EXPECT_EQ(region.DarkScreen, &panel.dark4);
    EXPECT_EQ(level.Blackout, &panel.dark2);
    EXPECT_EQ(level.ZoomFrame, &panel.hole);
    EXPECT_EQ(panel.hole.GetPosition3D(), (qrnmath::Vec3f{0.0f, 250.0f, 0.0f}));
    EXPECT_EQ(panel.hole.GetRender2D(), 0);
    // What the panel does not have leaves the scene's as it was.
    panel.lends = false;
    level.StartBack(0);
    EXPECT_EQ(level.DarkScreen, &panel.dark3);
    EXPECT_EQ(level.ZoomFrame, &panel.hole);
    // The harness context is shared between tests and the panel is a local, so the pointer has to
    // go before the panel does.
    testsupport::HarnessContext().panel = nullptr;
}

TEST_F(SceneLifeCycle, LeavingFinishesTheRunningMiniGameWithoutDeletingIt) {
    // The game lives on the stack, so a ReleaseMiniGame that deleted it would free memory that
    // never came from new.
    testsupport::CRecordingMiniGame game;
    CCountingBack back;
    back.ReleaseMiniGame();  // none running: nothing to do
    back.MiniGame = &game;
    back.ReleaseMiniGame();
    EXPECT_EQ(game.calls, std::vector<std::wstring>{L"Finish()"});
    EXPECT_EQ(back.MiniGame, nullptr);
}

// Three entry points clear different amounts: InitBackFromSave keeps both the named values and the
// random sounds, StartBack drops only the named values, and InitBack drops both and replaces the
// parent as well.
TEST_F(SceneLifeCycle, InitFromSaveKeepsNamedValuesAndSoundsUntilTheStart) {
    CCountingBack back;
    CCountingBack parent(L"Back_2");
    back.SetNamedValue(L"ambient", 0.5f);
    back.RandomSounds.push_back({L"gulls", 3});
    back.InitBackFromSave(nullptr, &parent);
    EXPECT_EQ(back.ParentBack, &parent);
    EXPECT_FLOAT_EQ(back.GetNamedValue(L"ambient"), 0.5f);
    EXPECT_EQ(back.RandomSounds.size(), 1u);
    back.StartBack(0);
    EXPECT_FLOAT_EQ(back.GetNamedValue(L"ambient"), -1.0f);
    EXPECT_EQ(back.RandomSounds.size(), 1u);

    back.SetNamedValue(L"ambient", 0.5f);
    back.InitBack(nullptr, nullptr);
    EXPECT_EQ(back.ParentBack, nullptr);
    EXPECT_FLOAT_EQ(back.GetNamedValue(L"ambient"), -1.0f);
    EXPECT_TRUE(back.RandomSounds.empty());
}

TEST_F(SceneLifeCycle, ReleaseFreesHitMeshesOfFormRecordsAndKeepsTheForm) {
    // This time the picture names F_Key, the record that also has a hit mesh. The form owns the
    // object but not the mesh, so Release has to free the mesh separately.
    Write("Data/Level/Back_1_form.xml", "<Form><Picture Name=\"Sign\" NameModel=\"F_Key\"/></Form>");
    qrnfile::CFileSystem files(folder_.Wide());
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(back.Load(1), 1);
    ASSERT_EQ(back.Objects[1].FormOwned, 1);
    ASSERT_NE(back.Objects[1].HitMesh, nullptr);
    back.ModeQueue = {kBackModePause};
    EXPECT_EQ(back.Release(0), 0);  // the sanitizer build sees a leaked hit mesh
    EXPECT_TRUE(back.Objects.empty());
    EXPECT_TRUE(back.ModeQueue.empty());
    // The picture Sign is still there: Release empties the records, not the form they shared
    // objects with.
    EXPECT_EQ(back.Form->GetChildCount(), 1);
    EXPECT_EQ(back.FileLoaded, 1);
}

}  // namespace
}  // namespace scenetest
