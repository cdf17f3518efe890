// The shared idioms of the scripts: the tutorial gate's forms, the binder's
// warnings, arming and completion, picking with the click cursor, the spring
// follower, EaseInOut and the turning sense of angles and hit meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Common/MathHelpers.h"
#include "Objects/ROPlavaet.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/ScriptInput.h"
#include "Scripts/ScriptMath.h"
#include "Scripts/SpringFollower.h"
#include "Support/LogCatcher.h"

namespace {

using scripttest::CScriptHarness;
using scripttest::SHitShape;
using scripttest::SSceneObject;
using scripttest::SSceneSpec;

// Exercises the helpers that puzzle scripts share by running small scripts inside a harness and
// reading back what they did. The hint table feeds the probe level, which the fixture loads with
// the probe scene; loading already runs "a_back_start", so a fixture test begins bound and armed.
// Tests then send actions, move or click the cursor and step frames. Results come from the
// returned answers, the harness's list of action runs, its record of hint calls and the caught
// log. Tests of pure math, mouse and spring behaviour need no scene, and the later ones build
// their own harness.
const STutorialHint kHints[] = {
    {.hint = L"HintFilter",
     .shownBy = L"a_show_filter",
     .point = {10.0f, 0.0f, 20.0f},
     .gate = EGate::Filter,
     .category = L"simple",
     .kind = L"find",
     .object = L"Key",
     .hitMesh = L"TF_Key",
     .hiddenBy = L"del_find_Key",
     .afterOwnEnd = L"a_after_filter"},
    {.hint = L"HintAll", .shownBy = L"a_show_all", .gate = EGate::All, .hiddenBy = L"a_end_HintAll",
     .afterHidden = L"a_after_all"},
    {.hint = L"HintNone", .shownBy = L"a_show_none", .gate = EGate::None},
    {.hint = L"HintActs", .shownBy = L"a_show_acts", .gate = EGate::ActsAll, .hiddenBy = L"a_end_HintActs"},
};

// A small puzzle on the frame: three numbered pieces (a left press on one
// completes it), an optional glow, the three gate forms.
class CProbeLevel : public CScriptLevel {
public:
    // The hint table has static storage, so it outlives every level that is given it.
    explicit CProbeLevel(qrngame::CGameCore* core) : CScriptLevel(core) { SetTutorials(kHints); }
    // Refilled on every "a_back_start". Entry i belongs to number i + 1, and a number with no
    // object in the scene still keeps its entry, with null pointers.
    std::vector<SBound> pieces;
    SBound glow;

protected:
    // The answer is 1 for every name, so a 0 that a test sees was decided by the base class's gate
    // and not here.
    int OnAction(const std::wstring& name, ERunType) override {
        if (name == L"a_back_start") {
            // The two patterns run from 01 to 03: S_Piece_01 with T_Piece_01, and so on. Required
            // makes an absent name a warning, while the Optional glow below may be absent in
            // silence.
            pieces = Binder().Numbered({L"S_Piece_%.2d", L"T_Piece_%.2d", 3, ENeed::Required, true});
            glow = Binder().Bind(L"S_Glow", {}, ENeed::Optional);
            // Arming on every visit is what lets a second visit complete again after the first one
            // did.
            Arm();
        }
        // There is no check for being armed here: a skip may come twice, and Complete itself must
        // keep the second from running the action again.
        if (name == L"a_skip") Complete(L"a_probe_complete");
        return 1;
    }
    // Once the completion has run, the early return also stops the picking, so the pieces no
    // longer change the cursor.
    void OnFrame(float, qrngame::CMouseCursor* cursor) override {
        if (!IsArmed()) return;
        // PickAt stands before the button test so that mere hovering already sets the click
        // cursor. Piece 3 has a null hit mesh, for which PickAt answers false, so the loop needs
        // no check of its own.
        for (const SBound& piece : pieces)
            if (PickAt(piece.hitMesh, cursor) && IsMouse(GetCore(), EMouse::LeftPress)) Complete(L"a_probe_complete");
    }
};

// Pieces 1 and 2 lie 100 to either side of the origin and the key 200 up the z axis, far enough
// apart that a click meets one of them at most. The file name matters too, as the binder's
// warnings quote it.
SSceneSpec ProbeScene() {
    SSceneSpec spec;
    spec.file = L"Back_Probe.xml";
    spec.objects = {
        {L"S_Piece_01", L"T_Piece_01", {-100.0f, 0.0f, 0.0f}},
        {L"S_Piece_02", L"T_Piece_02", {100.0f, 0.0f, 0.0f}},
        // piece 3 is missing, and so is the glow
        {L"Key", L"TF_Key", {0.0f, 0.0f, 200.0f}},
    };
    return spec;
}

class ScriptSupport : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is looked at when a show action comes, not just at load: a later test
        // switches it off after this set-up and gets no pop-up.
        harness.player.TutorialHints = 1;
        auto level = std::make_unique<CProbeLevel>(&harness.core);
        // The raw pointer is taken before the move empties the unique_ptr; the level object itself
        // stays where it is.
        probe = level.get();
        // A fatal failure here keeps the test body from running, so no test goes on with a scene
        // that did not load.
        ASSERT_TRUE(harness.Load(ProbeScene(), std::move(level)));
    }
    // Counts exact, case-sensitive matches since the harness was made or its list last cleared,
    // which includes the runs caused by loading.
    int Runs(const std::wstring& name) const {
        return static_cast<int>(std::count_if(harness.actions.begin(), harness.actions.end(),
                                              [&](const scripttest::SActionRun& run) { return run.name == name; }));
    }

    // Declared before the harness, so it is built first and destroyed last and catches what is
    // logged while the scene loads and goes away.
    testsupport::LogCatcher log;
    CScriptHarness harness;
    // Not owned; valid as long as the harness keeps the level.
    CProbeLevel* probe = nullptr;
};

}  // namespace

TEST_F(ScriptSupport, TheGateHoldsBackWhatItsFormSaysAndItsOwnEndHidesThePopUp) {
    struct SCase {
        const wchar_t* show;
        const wchar_t* action;
        // Expected from the Query and from the Plain run alike.
        int answer;
        // The state after the Plain run; the Query must leave the pop-up up in every case.
        bool stillShown;
        const wchar_t* followUp;  // run once the pop-up went; "" for none
    };
    // The filter lets through the hit mesh's name (mc_TF_Key) and the kind with the object
    // (mc_find_Key), but not another mesh. DEL_FIND_KEY in capitals still ends the hint written as
    // del_find_Key, so the names are matched without regard to case.
    const SCase cases[] = {
        {L"a_show_filter", L"mc_TF_Key", 1, true, L""},
        {L"a_show_filter", L"mc_find_Key", 1, true, L""},
        {L"a_show_filter", L"mc_T_Piece_01", 0, true, L""},
        {L"a_show_filter", L"a_skip", 0, true, L""},
        {L"a_show_filter", L"DEL_FIND_KEY", 1, false, L"a_after_filter"},
        {L"a_show_all", L"mc_TF_Key", 0, true, L""},
        {L"a_show_all", L"a_end_HintAll", 1, false, L"a_after_all"},
        {L"a_show_none", L"mc_T_Piece_01", 1, true, L""},
        // Another pop-up's show action meets the gate like any action.
        {L"a_show_all", L"a_show_none", 0, true, L""},
        {L"a_show_filter", L"a_show_acts", 0, true, L""},
    };
    for (const SCase& c : cases) {
        const std::wstring label = std::wstring(c.show) + L" " + c.action;
        // Most cases leave their pop-up showing, and its gate would meet the next case's show
        // action. Clearing the run list afterwards keeps the follow-up count to this case alone.
        probe->CancelTutorialHint();
        harness.actions.clear();
        EXPECT_EQ(harness.Act(c.show), 1);
        ASSERT_TRUE(probe->IsTutorialHintShown()) << qrncore::WideToUtf8(label);
        // A probe asks the gate and changes nothing.
        EXPECT_EQ(probe->OnScriptEvent(c.action, ERunType::Query), c.answer) << qrncore::WideToUtf8(label);
        EXPECT_TRUE(probe->IsTutorialHintShown());
        // The same action for real: the answer must agree with the Query's, and now the pop-up may
        // go.
        EXPECT_EQ(probe->OnScriptEvent(c.action, ERunType::Plain), c.answer) << qrncore::WideToUtf8(label);
        EXPECT_EQ(probe->IsTutorialHintShown(), c.stillShown) << qrncore::WideToUtf8(label);
        if (*c.followUp) {
            EXPECT_EQ(Runs(c.followUp), 1) << qrncore::WideToUtf8(label);
        }
        EXPECT_EQ(probe->IsArmed(), true);  // a held-back skip did not complete
    }
    EXPECT_TRUE(harness.sceneHints.Called(L"SelectHint(HintFilter)"));
    // The first argument is the point from the filter hint's row, 10 0 20.
    EXPECT_TRUE(harness.sceneHints.Called(L"Show(10 0 20,1,1,0,0.000000,2.000000,2,8)"));
}

// The gate that lets every action act and refuses it all the same, the
// action that showed it too; its own end is answered 1.
TEST_F(ScriptSupport, AGateThatLetsActionsActStillRefusesThem) {
    // The pop-up is already up when its own show action is answered, so that action is refused
    // with 0 although it did its work.
    EXPECT_EQ(harness.Act(L"a_show_acts"), 0);
    ASSERT_TRUE(probe->IsTutorialHintShown());
    // A Query must not let the skip act, which the level still being armed proves; the real run
    // after it does complete.
    EXPECT_EQ(probe->OnScriptEvent(L"a_skip", ERunType::Query), 0);
    EXPECT_TRUE(probe->IsArmed());
    EXPECT_EQ(harness.Act(L"a_skip"), 0);
    EXPECT_EQ(Runs(L"a_probe_complete"), 1);  // the skip acted
    EXPECT_TRUE(probe->IsTutorialHintShown());
    EXPECT_EQ(probe->OnScriptEvent(L"a_end_HintActs", ERunType::Query), 1);
    EXPECT_EQ(harness.Act(L"a_end_HintActs"), 1);
    EXPECT_FALSE(probe->IsTutorialHintShown());
    // With the pop-up gone the gate is gone too, and the same kind of action is answered 1 again.
    EXPECT_EQ(harness.Act(L"mc_T_Piece_01"), 1);
}

TEST_F(ScriptSupport, WithTheTutorialOffNoPopUpShowsAndNothingIsHeldBack) {
    harness.player.TutorialHints = 0;
    harness.Act(L"a_show_all");
    EXPECT_FALSE(probe->IsTutorialHintShown());
    EXPECT_EQ(harness.sceneHints.Count(L"SelectHint"), 0);
    // The All gate would answer this with 0, so a 1 shows that no gate was set behind the missing
    // pop-up.
    EXPECT_EQ(probe->OnScriptEvent(L"mc_TF_Key", ERunType::Plain), 1);
}

TEST_F(ScriptSupport, AMissingRequiredNameIsToldOncePerLoadAndDecorationStaysSilent) {
    // Object and hit mesh are reported separately, so piece 3 costs two warnings, and both name
    // the scene file: hence the count of 2 below.
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"S_Piece_03"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"T_Piece_03"), 1);
    EXPECT_EQ(log.Count(L"Back_Probe.xml"), 2);
    EXPECT_EQ(log.Count(L"S_Glow"), 0);
    // A missing piece must not shorten the list, or the numbers after it would shift to the wrong
    // entries.
    ASSERT_EQ(probe->pieces.size(), 3u);
    EXPECT_NE(probe->pieces[0].hitMesh, nullptr);
    EXPECT_EQ(probe->pieces[2].object, nullptr);
    EXPECT_EQ(probe->pieces[2].hitMesh, nullptr);
    // Entry 1 is S_Piece_02, and its start is the place the scene gave it, x = 100.
    EXPECT_FLOAT_EQ(probe->pieces[1].start.x, 100.0f);
    EXPECT_EQ(probe->Objects[static_cast<size_t>(probe->GetObjectIndex(L"S_Piece_01"))].CustomRender, 1);

    harness.Act(L"a_back_start");  // another visit of the same load
    EXPECT_EQ(log.Count(L"S_Piece_03"), 1);
    // Unloading forgets which names were reported, so the next load's first visit warns once more
    // and the total becomes 2.
    probe->UnLoad(3);
    probe->Load(1);
    harness.Act(L"a_back_start");
    EXPECT_EQ(log.Count(L"S_Piece_03"), 2);
}

TEST_F(ScriptSupport, TheCompletionRunsOncePerArming) {
    harness.Act(L"a_skip");
    harness.Act(L"a_skip");
    // This lands on piece 1 and would complete an armed level; after the first skip it adds
    // nothing.
    harness.Click(-100.0f, 0.0f);
    EXPECT_EQ(Runs(L"a_probe_complete"), 1);
    EXPECT_FALSE(probe->IsArmed());

    // A new visit arms the level again. The click that misses must leave it armed, so that the
    // next one, 5 off the centre of piece 2, brings the second run.
    harness.Act(L"a_back_start");
    harness.Click(0.0f, -200.0f);  // over nothing
    EXPECT_EQ(Runs(L"a_probe_complete"), 1);
    harness.Click(100.0f, 5.0f);
    EXPECT_EQ(Runs(L"a_probe_complete"), 2);
}

TEST_F(ScriptSupport, PickingSetsTheClickCursorOnlyOverAnActiveElement) {
    // The list is found from the source root, so the test does not depend on the directory it is
    // started in.
    ASSERT_TRUE(harness.cursor.Load(qrncore::WidePath(QRN_SOURCE_ROOT) + L"/Demo/Data/Cursors/Cursors.xml"));
    // A known starting cursor, so that a change to "cur_click" can only come from PickAt.
    harness.cursor.SetCursor(L"cur_def", 1);
    const qrngame::CTriangleObject3D* mesh = probe->pieces[0].hitMesh;
    harness.MoveTo(-100.0f, 0.0f);
    EXPECT_TRUE(PickAt(mesh, &harness.cursor, kNoCursor));  // over it, but not active
    EXPECT_EQ(harness.cursor.GetCursorName(), L"cur_def");
    EXPECT_TRUE(PickAt(mesh, &harness.cursor));
    EXPECT_EQ(harness.cursor.GetCursorName(), L"cur_click");
    // The hit mesh reaches less than 30 from its centre, so this point is off it. The null checks
    // below matter to callers that pass an unbound piece or have no cursor.
    harness.MoveTo(-100.0f, 30.0f);
    EXPECT_FALSE(PickAt(mesh, &harness.cursor));
    EXPECT_FALSE(PickAt(mesh, nullptr));
    EXPECT_FALSE(PickAt(nullptr, &harness.cursor));
}

// Each puzzle's hover sets the cursor its rules name: the taking hand
// (number 2, "cur_vzat" in the list) over a memory chip and a jumper, none
// over a symbol ring's button, the click cursor elsewhere.
TEST(ScriptHover, EachPuzzleSetsTheCursorItNames) {
    struct SCase {
        scripttest::SSceneSpec spec;
        const wchar_t* start;  // an action that lets the element take input; "" for none
        qrnmath::Vec3f over;
        const wchar_t* cursor;
    };
    const SCase cases[] = {
        {scripttest::MemoryScene(), L"", scripttest::MemoryChipAt(4), L"cur_vzat"},
        {scripttest::JumperScene(1), L"", scripttest::JumperTriggerAt(2, true), L"cur_vzat"},
        {scripttest::JumperScene(2), L"", scripttest::JumperTriggerAt(1, false), L"cur_vzat"},
        {scripttest::SymbolRingsScene(), L"a_b54_mg15_start_mg", {-300.0f, 0.0f, -330.0f}, L"cur_def"},
        {scripttest::SixChipRowScene(), L"", {0.0f, 0.0f, 150.0f}, L"cur_click"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.spec.file));
        CScriptHarness harness;
        ASSERT_TRUE(harness.Load(c.spec));
        ASSERT_TRUE(harness.cursor.Load(qrncore::WidePath(QRN_SOURCE_ROOT) + L"/Demo/Data/Cursors/Cursors.xml"));
        if (*c.start) harness.Act(c.start);
        // One frame runs before the cursor is reset, so a cursor set while the scene settles
        // cannot pass for the hover's result.
        harness.Frame();
        harness.cursor.SetCursor(L"cur_def", 1);
        // In a region the points are given in its own coordinates, and its view matrix takes them
        // to where the cursor must be; without a region they are used as they are.
        harness.MoveTo(harness.Region() ? harness.Region()->ViewMatrix.TransformPoint(c.over) : c.over);
        harness.Frame();
        EXPECT_EQ(harness.cursor.GetCursorName(), c.cursor);
    }
}

TEST(ScriptMouse, EachEventIsItsButtonAndMode) {
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrncore::CInputSystem& input = *core.GetInput();
    // One digit per event, in the order left press, left held, left click, right press, right
    // click.
    const auto events = [&] {
        std::wstring seen;
        for (EMouse e : {EMouse::LeftPress, EMouse::LeftHeld, EMouse::LeftClick, EMouse::RightPress, EMouse::RightClick})
            seen += IsMouse(&core, e) ? L"1" : L"0";
        return seen;
    };
    input.OnButton(0, true);
    // Button changes count from the next Update. The press holds for one update, so 11000 turns
    // into 01000 while the button stays down.
    input.Update();
    EXPECT_EQ(events(), L"11000");
    input.Update();
    EXPECT_EQ(events(), L"01000");
    input.OnButton(0, false);
    input.OnButton(1, true);
    // A click is the release of its button. Both changes fall into one update, so the left click
    // and the right press show together as 00110.
    input.Update();
    EXPECT_EQ(events(), L"00110");
    input.OnButton(1, false);
    input.Update();
    EXPECT_EQ(events(), L"00001");
    EXPECT_FALSE(IsMouse(nullptr, EMouse::LeftPress));
}

TEST(ScriptSpring, AStepPullsWithKAndDampsWithCThenClamps) {
    // The pull k is 4, the damping c is 1.5, and x and z are each held within 50 of zero.
    CSpringFollower mask({4.0f, 1.5f, 50.0f, 50.0f});
    // From rest: a = 4 x 25 = 100, v = 100 / 60, p = v / 60.
    const qrnmath::Vec3f first = mask.Step({0.0f, 0.0f, 0.0f}, {25.0f, 0.0f, -25.0f}, 1.0f / 60.0f);
    // The velocity is stepped before the position, so the first step already moves by 100 / 3600,
    // about 0.028; stepping the position first would leave it at 0.
    EXPECT_NEAR(mask.Velocity().x, 100.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(first.x, 100.0f / 3600.0f, 1e-6f);
    EXPECT_NEAR(first.z, -100.0f / 3600.0f, 1e-6f);
    // Damped: it settles on the target.
    qrnmath::Vec3f p = first;
    // Twenty seconds of frames. The swing dies away about as exp(-0.75 t), down to some 3e-7 of
    // the distance, far inside the tolerance.
    for (int i = 0; i < 60 * 20; ++i) p = mask.Step(p, {25.0f, 0.0f, -25.0f}, 1.0f / 60.0f);
    EXPECT_NEAR(p.x, 25.0f, 0.01f);
    EXPECT_NEAR(p.z, -25.0f, 0.01f);
    // A target beyond the clamp holds it at the edge, in both directions.
    for (int i = 0; i < 60 * 20; ++i) p = mask.Step(p, {200.0f, 0.0f, -200.0f}, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(p.x, 50.0f);
    EXPECT_FLOAT_EQ(p.z, -50.0f);
    // Without clamps it goes all the way; the mask's target scales the cursor.
    CSpringFollower free({4.0f, 1.5f});
    // It sets out from the edge at 50 where the clamped follower stopped, but with a velocity of
    // its own that starts at rest.
    for (int i = 0; i < 60 * 20; ++i) p = free.Step(p, {200.0f, 0.0f, -200.0f}, 1.0f / 60.0f);
    EXPECT_NEAR(p.x, 200.0f, 0.05f);
    // The axes are scaled separately: 512 / 20.48 and 384 / 15.36 both give 25.
    const qrnmath::Vec3f target = MaskTarget({512.0f, 0.0f, -384.0f});
    EXPECT_FLOAT_EQ(target.x, 25.0f);
    EXPECT_FLOAT_EQ(target.z, -25.0f);
}

TEST(ScriptMath, EaseInOutRunsFromZeroToOneAndGoesOnPastOne) {
    struct SCase {
        float x, y;
    };
    // The values are those of (1 - cos(pi x)) / 2, for example (1 - 0.7071) / 2 = 0.1464 at a
    // quarter. Nothing is clamped: past 1 the curve comes back down to 0 at 2, so a caller that
    // wants to stay at the end must stop there itself.
    for (const SCase c : {SCase{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {0.25f, 0.14644662f}, {1.5f, 0.5f},
                          {2.0f, 0.0f}, {-0.5f, 0.5f}})
        EXPECT_FLOAT_EQ(EaseInOut(c.x), c.y) << c.x;
    // Symmetric about the middle.
    for (float x : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(EaseInOut(x) + EaseInOut(1.0f - x), 1.0f, 1e-6f) << x;
}

TEST(ScriptMath, AnAngleFromAtan2TurnsAnObjectAsRotateAroundYTurnsItsPoints) {
    // Angles of both signs, some beyond a quarter turn, so a flipped turning sense cannot go
    // unnoticed.
    for (const float angle : {0.3f, 1.2f, -2.0f, 3.0f}) {
        qrngame::CBaseGeometryObject gun(nullptr);
        gun.SetPosition3D({40.0f, 0.0f, -30.0f});
        gun.SetAngleAxisY(angle);
        qrnmath::Vec3f point{100.0f, 0.0f, 20.0f};
        const qrnmath::Vec3f placed = gun.GetTempMatrix3D().TransformPoint(point);
        // Turns the point in place about the origin, so the matrix result must be taken first, and
        // the object's position is added by hand in the comparison.
        RotateAroundY(point, angle);
        EXPECT_NEAR(placed.x, point.x + 40.0f, 1e-3f) << angle;
        EXPECT_NEAR(placed.z, point.z - 30.0f, 1e-3f) << angle;
    }
}

TEST(ScriptMath, AGunTurnedByTheAngleToTheCursorFacesIt) {
    // The barrel: a hit mesh along +x from the gun's centre.
    SSceneSpec spec;
    spec.file = L"Back_Gun.xml";
    // The barrel covers x from 20 to 150 and 4 to either side. A point 100 out along it is
    // therefore on the mesh, and the opposite point is off it.
    spec.objects = {{L"S_Gun", L"T_Gun", {0.0f, 0.0f, -200.0f}, 0.0f, true,
                     SHitShape::Polygon({{20.0f, -4.0f}, {150.0f, -4.0f}, {150.0f, 4.0f}, {20.0f, 4.0f}})}};
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(spec));
    CBaseBack& scene = *harness.Scene();
    qrngame::CTriangleObject3D* barrel = scene.Objects[0].HitMesh;
    ASSERT_NE(barrel, nullptr);
    // From the gun at z = -200 these lie at (300, 300), (-250, 100) and (0, 250): one diagonal,
    // one behind it and one straight along z.
    for (const qrnmath::Vec3f cursor : {qrnmath::Vec3f{300.0f, 0.0f, 100.0f}, {-250.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 50.0f}}) {
        const qrnmath::Vec3f gun = barrel->GetPosition3D();
        const float angle = AngleOf(cursor - gun);
        barrel->SetAngleAxisY(angle);
        qrnmath::Vec3f along{100.0f, 0.0f, 0.0f};
        // The unturned barrel point turned by the same angle; the mesh must cover it, which ties
        // RotateAroundY to the mesh's own rotation.
        RotateAroundY(along, angle);
        EXPECT_TRUE(IsOver(barrel, gun + along)) << cursor.x;
        EXPECT_FALSE(IsOver(barrel, gun - along)) << cursor.x;
    }
    // A hit mesh written turned by a yaw lies where the same angle puts it.
    spec.file = L"Back_Gun2.xml";
    // Here nothing calls SetAngleAxisY: the turn comes from the scene data alone, and a second
    // harness loads it afresh.
    spec.objects[0].yaw = 1.0f;
    CScriptHarness turned;
    ASSERT_TRUE(turned.Load(spec));
    qrnmath::Vec3f along{100.0f, 0.0f, 0.0f};
    RotateAroundY(along, 1.0f);
    EXPECT_TRUE(IsOver(turned.Scene()->Objects[0].HitMesh, qrnmath::Vec3f{0.0f, 0.0f, -200.0f} + along));
}

TEST_F(ScriptSupport, RevealsFadeAndAreSavedAndSoundsPlayByName) {
    // The index is kept, so visibility is read from the scene's list after each fade.
    const size_t piece = static_cast<size_t>(probe->GetObjectIndex(L"S_Piece_01"));
    Conceal(*probe, L"S_Piece_01");
    // The fade runs over frames, so the flag is read after 40 of them, by which time it has ended.
    harness.Frames(40);
    EXPECT_EQ(probe->Objects[piece].Visible, 0);
    Reveal(*probe, L"S_Piece_01");
    harness.Frames(40);
    EXPECT_EQ(probe->Objects[piece].Visible, 1);
    int saved = 0;
    // Revealing also writes the saved state, so the piece is still visible when the scene is
    // restored.
    EXPECT_TRUE(probe->GetSavedVisible(L"S_Piece_01", saved));
    EXPECT_EQ(saved, 1);
    Reveal(*probe, L"S_NoSuchPiece");  // nothing there, nothing happens

    harness.AddSound(L"17_Klik");
    harness.AddSound(L"17_Gul");
    PlayOnce(&harness.core, L"17_Klik");
    PlayLooped(&harness.core, L"17_Gul");
    PlayLooped(&harness.core, L"17_Gul");  // playing already: not started again
    // A name the harness does not know is ignored and leaves no entry, so the list holds two
    // sounds after four further calls' worth of checks.
    PlayOnce(&harness.core, L"no_such_sound");
    EXPECT_EQ(harness.Sounds(), (std::vector<std::wstring>{L"17_Klik", L"17_Gul"}));
    StopSound(&harness.core, L"17_Gul", 0.0f);
    // The stop needs a frame to take effect before the loop can start again; that restart is the
    // third entry.
    harness.Frame();
    PlayLooped(&harness.core, L"17_Gul");
    EXPECT_EQ(harness.Sounds().size(), 3u);
}

TEST(ScriptHarnessScene, TheGamesOwnEffectsTakeTheirPlaces) {
    SSceneSpec spec;
    spec.file = L"Back_Float.xml";
    SSceneObject boat{L"S_Boat", L"T_Boat", {50.0f, 0.0f, -40.0f}};
    boat.effect = L"PLAVAET";
    boat.properties =
        "<Properties NameModel=\"S_Boat\"><PropertiesX Amplituda=\"4\" Chastota=\"0.5\"/>"
        "<PropertiesZ Amplituda=\"3\" Chastota=\"1.3\" dAlpha=\"0\"/></Properties>";
    spec.objects = {boat};
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(spec));
    // The cast gives null unless the effect name made the object a CROPlavaet in place of a plain
    // one.
    auto* floating = dynamic_cast<CROPlavaet*>(harness.Scene()->GetObjectByName(L"S_Boat"));
    ASSERT_NE(floating, nullptr);
    harness.Frames(20);
    EXPECT_NE(floating->GetOffset().z, 0.0f);
    // The z swing is bounded by its Amplituda of 3, whatever the phase after 20 frames.
    EXPECT_LE(std::fabs(floating->GetOffset().z), 3.0f);
}

namespace {

// A region script that keeps what its hooks saw: the cursor points of the
// frames the left button was held, and how often each hook ran.
class CProbeRegion : public CScriptRegion {
public:
    explicit CProbeRegion(qrngame::CGameCore* core) : CScriptRegion(core) {}
    int starts = 0, frames = 0, openFrames = 0;
    std::vector<qrnmath::Vec3f> held;

protected:
    int OnAction(const std::wstring& name, ERunType) override {
        if (name == L"a_back_start") ++starts;
        return 1;
    }
    void OnFrame(float, qrngame::CMouseCursor* cursor) override {
        ++frames;
        qrnmath::Vec3f point;
        // A point is kept when the button is down and the cursor gives a point; other frames just
        // count.
        if (IsMouse(GetCore(), EMouse::LeftHeld) && CursorPoint(cursor, point)) held.push_back(point);
    }
    void OnOpenFrame(float, qrngame::CMouseCursor*) override { ++openFrames; }
};

}  // namespace

TEST(ScriptHarnessRegion, ARegionOpensThroughItsLevelAndDragsFollowLinesAndArcs) {
    SSceneSpec spec;
    spec.file = L"Back_Probe_reg_1.xml";
    spec.region = true;
    spec.objects = {{L"S_Ring", L"T_Ring", {0.0f, 0.0f, 0.0f}, 0.0f, true, SHitShape::Annulus(80.0f, 120.0f)}};
    CScriptHarness harness;
    auto made = std::make_unique<CProbeRegion>(&harness.core);
    // Taken before the move: the reference is to the region itself, which does not move when its
    // ownership does.
    CProbeRegion& region = *made;
    ASSERT_TRUE(harness.Load(spec, std::move(made)));
    EXPECT_EQ(region.AnimState, 0);  // grown to full size
    EXPECT_EQ(region.starts, 1);
    EXPECT_EQ(region.GetParentBack(), harness.Level());
    EXPECT_GT(region.openFrames, region.frames);  // the opening frames too

    // The ring picks on its band, not in its hole.
    EXPECT_TRUE(IsOver(region.Objects[0].HitMesh, {100.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(IsOver(region.Objects[0].HitMesh, {0.0f, 0.0f, 0.0f}));

    // Four steps of (50, 12.5) from (-100, 0) pass (0, 25) at the second, which is held[2] because
    // held[0] is the press.
    harness.Drag({-100.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 50.0f}, 4);
    ASSERT_EQ(region.held.size(), 5u);  // the press and four moves
    EXPECT_FLOAT_EQ(region.held[2].x, 0.0f);
    EXPECT_FLOAT_EQ(region.held[2].z, 25.0f);
    region.held.clear();
    // A quarter turn in six steps gives seven points with the press. It starts on +x and ends on
    // +z, so the last point lies near (0, 100).
    harness.DragArc({0.0f, 0.0f, 0.0f}, 100.0f, 0.0f, 1.5707964f, 6);
    ASSERT_EQ(region.held.size(), 7u);
    for (const qrnmath::Vec3f& p : region.held) EXPECT_NEAR(std::hypot(p.x, p.z), 100.0f, 1.0f);
    EXPECT_NEAR(region.held.back().z, 100.0f, 1.0f);

    const int frames = region.frames;
    harness.Frames(3);
    // The script gets exactly one OnFrame for each frame stepped, also after the drags.
    EXPECT_EQ(region.frames, frames + 3);
}
