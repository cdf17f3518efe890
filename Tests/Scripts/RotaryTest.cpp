// The puzzles turned by dragging round a centre, played through the script
// harness by real drags along their circles: the rotating discs and the
// three-ring dial, the planet orbits, the generator panel and the linked
// wheels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "Common/MathHelpers.h"
#include "HarnessScenes.h"
#include "PopUpBox.h"
#include "QRNCore/Utf.h"
#include "QRNGame/StaticObject3D.h"
#include "ScriptFixture.h"
#include "Scripts/Answers/RingDialAnswer.h"
#include "Scripts/Rotary/GrabCircle.h"
#include "Scripts/Rotary/Level_33_MG11.h"
#include "Scripts/Rotary/Level_3_MG1.h"
#include "Scripts/Rotary/Level_41_1.h"
#include "Scripts/Rotary/Level_41_MG2.h"
#include "Scripts/Rotary/Level_43_MG14.h"
#include "Scripts/ScriptMath.h"
#include "Solvers/GeneratorSolver.h"
#include "Solvers/WheelsSolver.h"

namespace {

using scripttest::CScriptHarness;
using qrnmath::Vec3f;
constexpr float kPi = std::numbers::pi_v<float>;

float Wrap(float angle) {
    while (angle > kPi) angle -= 2.0f * kPi;
    while (angle <= -kPi) angle += 2.0f * kPi;
    return angle;
}

int Runs(const CScriptHarness& h, const std::wstring& name) {
    return static_cast<int>(std::count_if(h.actions.begin(), h.actions.end(),
                                          [&](const scripttest::SActionRun& run) { return run.name == name; }));
}

int Plays(const CScriptHarness& h, const std::wstring& name) {
    const std::vector<std::wstring> sounds = h.Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

TEST(GrabCircle, AnglesAndTheSeam) {
    EXPECT_NEAR(TurnAngleOf({0.0f, 0.0f, -1.0f}), 1.5f * kPi, 1e-5f);
    EXPECT_NEAR(TurnAngleOf({1.0f, 0.0f, 0.0f}), 0.0f, 1e-6f);
    struct SCase {
        float from, to, step;
    };
    for (const SCase& c : {SCase{0.1f, 6.2f, 6.2f - 0.1f - 2.0f * kPi}, SCase{6.2f, 0.1f, 0.1f + 2.0f * kPi - 6.2f},
                           SCase{1.0f, 2.0f, 1.0f}, SCase{4.0f, 3.0f, -1.0f}})
        EXPECT_NEAR(AngleStep(c.from, c.to), c.step, 1e-5f) << c.from << " -> " << c.to;
    EXPECT_FLOAT_EQ(ClampedAcos(-1.5f), kPi);
    EXPECT_FLOAT_EQ(ClampedAcos(1.5f), 0.0f);
}

// ---- The six discs ---------------------------------------------------------

class RotatingDiscs : public ::testing::Test {
protected:
    void SetUp() override {
        h.player.TutorialHints = 1;
        ASSERT_TRUE(h.Load(scripttest::DiscsScene()));
        discs = dynamic_cast<CLevel_3_MG1*>(h.Level());
        ASSERT_NE(discs, nullptr);
    }
    static float Radius(int i) { return i == 0 ? 32.0f : 50.0f + 20.0f * static_cast<float>(i - 1); }
    // The turn that brings disc i back to its facing as loaded.
    float TurnBack(int i) const {
        const CLevel_3_MG1::SDisc& disc = discs->Disc(i);
        return Wrap(AngleOf(disc.target) - AngleOf(disc.object->GetDirection3D()));
    }
    // Drags disc i round the centre by `turn`, starting at `from`.
    void DragDisc(int i, float turn, float from = 0.3f) {
        const int frames = std::max(4, static_cast<int>(std::fabs(turn) * Radius(i) / 5.0f));
        h.DragArc(CLevel_3_MG1::kCentre, Radius(i), from, from + turn, frames);
    }

    CScriptHarness h;
    CLevel_3_MG1* discs = nullptr;
};

TEST_F(RotatingDiscs, SolvedByDragsFromAnEndOutwardCompletingOnce) {
    h.Act(L"a_start_minigame_b3_mg1");
    // Disc 3 first: aligned, but neither an end nor beside a fixed disc.
    DragDisc(2, TurnBack(2));
    EXPECT_TRUE(CLevel_3_MG1::IsDiscAligned(discs->Disc(2), 0.1f));
    EXPECT_TRUE(discs->Disc(2).free);
    EXPECT_EQ(Plays(h, L"03_Otpuskaem_kursor_s_diska"), 1);
    for (int i : {0, 1}) {
        DragDisc(i, TurnBack(i));
        EXPECT_FALSE(discs->Disc(i).free) << i;
    }
    // Beside a fixed disc now: a grab and a release fix it where it lies.
    DragDisc(2, 0.0f);
    EXPECT_FALSE(discs->Disc(2).free);
    for (int i : {3, 4, 5}) DragDisc(i, TurnBack(i), -2.0f);
    EXPECT_EQ(discs->FixedCount(), 6);
    EXPECT_EQ(Runs(h, L"a_final_b3_mg1"), 1);
    EXPECT_FALSE(discs->IsArmed());
    // Solved: a skip, or more drags, run nothing again.
    h.Act(L"a_skip");
    h.Frames(60);
    DragDisc(5, 1.0f);
    EXPECT_EQ(Runs(h, L"a_final_b3_mg1"), 1);
}

// Let go within 0.1 of its facing as loaded a disc is fixed, further off
// it is not: disc 6, an end, let go 0.12 to either side stays loose, and
// 0.08 from it is fixed.
TEST_F(RotatingDiscs, ADiscIsFixedOnlyWithinATenthOfItsFacing) {
    h.Act(L"a_start_minigame_b3_mg1");
    DragDisc(5, TurnBack(5) + 0.12f, -2.0f);
    EXPECT_TRUE(discs->Disc(5).free);
    DragDisc(5, -0.24f, -2.0f);
    EXPECT_TRUE(discs->Disc(5).free);
    DragDisc(5, 0.2f, -2.0f);
    EXPECT_FALSE(discs->Disc(5).free);
    EXPECT_EQ(discs->FixedCount(), 1);
}

// The skip turns every loose disc by 1/200 of its time so far each frame,
// neighbours the opposite way, and fixes one only within 0.055 of its
// facing and not before half a second: disc 3, let go 0.02 short of its
// facing where no neighbour lets it be fixed, is fixed between the skip's
// 28th and 32nd frames; disc 5, let go 0.12 off its facing, is not.
TEST_F(RotatingDiscs, TheSkipSpinsFasterAndFasterAndFixesOnlyNearAFacingFromHalfASecondOn) {
    h.Act(L"a_start_minigame_b3_mg1");
    DragDisc(2, TurnBack(2) - 0.02f);
    DragDisc(4, TurnBack(4) + 0.12f, -2.0f);
    ASSERT_TRUE(discs->Disc(2).free && discs->Disc(4).free);
    const float facing1 = AngleOf(discs->Disc(0).object->GetDirection3D());
    const float facing2 = AngleOf(discs->Disc(1).object->GetDirection3D());
    h.Act(L"a_skip");
    h.Frames(28);
    const float spun = 28.0f * 29.0f / 2.0f / 60.0f / 200.0f;  // the sum of the 28 steps
    EXPECT_NEAR(Wrap(AngleOf(discs->Disc(0).object->GetDirection3D()) - facing1), spun, 1e-4f);
    EXPECT_NEAR(Wrap(AngleOf(discs->Disc(1).object->GetDirection3D()) - facing2), -spun, 1e-4f);
    EXPECT_TRUE(discs->Disc(2).free);
    h.Frames(4);
    EXPECT_FALSE(discs->Disc(2).free);
    EXPECT_TRUE(discs->Disc(4).free);
}

TEST_F(RotatingDiscs, GrabNeedsDistanceFromTheCentreAndSmallMovesHoldTheCursor) {
    h.Act(L"a_start_minigame_b3_mg1");
    h.MoveTo(CLevel_3_MG1::kCentre.x + 20.0f, CLevel_3_MG1::kCentre.z);  // on disc 1, within 25
    h.Press();
    h.Frame();
    EXPECT_FALSE(discs->IsDragging());
    h.Release();
    h.Frame();

    const Vec3f grab{CLevel_3_MG1::kCentre.x + 32.0f, 0.0f, CLevel_3_MG1::kCentre.z};
    h.MoveTo(grab);
    h.Press();
    h.Frame();
    ASSERT_TRUE(discs->IsDragging());
    const Vec3f facing = discs->Disc(0).object->GetDirection3D();
    h.MoveTo(grab.x, grab.z + 1.0f);
    h.Frame();
    EXPECT_EQ(h.cursor.GetPosition3D(1).z, grab.z);
    EXPECT_EQ(discs->Disc(0).object->GetDirection3D().x, facing.x);
    // A real move follows the cursor: up from the right is counterclockwise.
    h.MoveTo(grab.x, grab.z + 10.0f);
    h.Frame();
    EXPECT_GT(Wrap(AngleOf(discs->Disc(0).object->GetDirection3D()) - AngleOf(facing)), 0.1f);
    const Vec3f on = h.cursor.GetPosition3D(1);
    EXPECT_EQ(on.x, std::round(on.x));
    EXPECT_NEAR(VecLength(on - CLevel_3_MG1::kCentre), 32.0f, 0.75f);
}

TEST(RotatingDiscsRules, ClockwiseInEveryQuadrantAndAcrossEveryAxis) {
    struct SCase {
        Vec3f a, b;
        bool clockwise;
    };
    // Each quadrant, and each axis reached from either side.
    const SCase cases[] = {
        {{3, 0, 9}, {4, 0, 8}, true},      {{4, 0, 8}, {3, 0, 9}, false},      // quadrant 1
        {{-9, 0, 1}, {-8, 0, 2}, true},    {{-8, 0, 2}, {-9, 0, 1}, false},    // quadrant 2
        {{-4, 0, -8}, {-5, 0, -7}, true},  {{-5, 0, -7}, {-4, 0, -8}, false},  // quadrant 3
        {{8, 0, -4}, {7, 0, -5}, true},    {{7, 0, -5}, {8, 0, -4}, false},    // quadrant 4
        {{-1, 0, 10}, {0, 0, 10}, true},   {{1, 0, 10}, {0, 0, 10}, false},    // onto +z
        {{10, 0, 1}, {10, 0, 0}, true},    {{10, 0, -1}, {10, 0, 0}, false},   // onto +x
        {{1, 0, -10}, {0, 0, -10}, true},  {{-1, 0, -10}, {0, 0, -10}, false}, // onto −z
        {{-10, 0, -1}, {-10, 0, 0}, true}, {{-10, 0, 1}, {-10, 0, 0}, false},  // onto −x
        // Across each axis, where a table of the end's quadrant goes wrong.
        {{9.95f, 0, 1}, {9.99f, 0, -0.4f}, true},   {{9.99f, 0, -0.4f}, {9.95f, 0, 1}, false},   // across +x
        {{-1, 0, 9.95f}, {0.4f, 0, 9.99f}, true},   {{0.4f, 0, 9.99f}, {-1, 0, 9.95f}, false},   // across +z
        {{-9.95f, 0, -1}, {-9.99f, 0, 0.4f}, true}, {{-9.99f, 0, 0.4f}, {-9.95f, 0, -1}, false}, // across −x
        {{1, 0, -9.95f}, {-0.4f, 0, -9.99f}, true}, {{-0.4f, 0, -9.99f}, {1, 0, -9.95f}, false}, // across −z
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CLevel_3_MG1::IsClockwiseMove(c.a, c.b), c.clockwise)
            << c.a.x << "," << c.a.z << " -> " << c.b.x << "," << c.b.z;
}

// Under the diary pop-up every action acts and is then refused (the
// click goes no further); its end is the one answered 1.
TEST_F(RotatingDiscs, UnderTheDiaryPopUpActionsActAndAreRefusedAndASkipIsNotLost) {
    EXPECT_EQ(h.Act(L"a_HintDnevnik"), 0);
    ASSERT_TRUE(h.Level()->IsTutorialHintShown());
    ASSERT_EQ(h.Level()->TutorialHintName, L"HintDnevnik");
    for (const wchar_t* name : {L"a_start_minigame_b3_mg1", L"a_skip", L"mc_T_Kryg_01"})
        EXPECT_EQ(h.Act(name), 0) << qrncore::WideToUtf8(name);
    EXPECT_EQ(h.Level()->OnScriptEvent(L"mc_T_Kryg_02", ERunType::Query), 0);
    EXPECT_EQ(h.Level()->OnScriptEvent(L"a_end_HintDnevnik", ERunType::Query), 1);
    EXPECT_TRUE(discs->IsArmed());
    for (int frame = 0; frame < 60 * 60 && Runs(h, L"a_final_b3_mg1") == 0; ++frame) h.Frame();
    EXPECT_EQ(Runs(h, L"a_final_b3_mg1"), 1);  // the skip pressed under the pop-up spun the discs home
    EXPECT_EQ(h.Act(L"a_end_HintDnevnik"), 1);
    EXPECT_FALSE(h.Level()->IsTutorialHintShown());
    EXPECT_EQ(h.Act(L"mc_T_Kryg_01"), 1);
}

// Until the start action each record draws its own disc (here the data
// shows disc 1 alone); from then all six are drawn in disc 1's place, and
// a disc's own record, when the data shows it, by the scene as well.
TEST_F(RotatingDiscs, AllSixAreDrawnInTheFirstsPlaceFromTheStartActionAndAShownRecordBesides) {
    const auto drawn = [&](const wchar_t* name) {
        const std::vector<std::wstring> draws = h.Draws();
        return std::count_if(draws.begin(), draws.end(),
                             [&](const std::wstring& what) { return what.find(name) != std::wstring::npos; });
    };
    h.Frame();
    EXPECT_EQ(drawn(L"S_Kryg_01"), 1);
    for (const wchar_t* name : {L"S_Kryg_03", L"S_Kryg_06"}) EXPECT_EQ(drawn(name), 0) << name << " before the start";
    h.Act(L"a_start_minigame_b3_mg1");
    h.Frame();
    for (const wchar_t* name : {L"S_Kryg_01", L"S_Kryg_03", L"S_Kryg_06"}) EXPECT_EQ(drawn(name), 1) << name;
    h.Level()->ApplyVisible(L"S_Kryg_03", 1, L"", 0);
    h.Frame();
    EXPECT_EQ(drawn(L"S_Kryg_03"), 2);
    EXPECT_EQ(drawn(L"S_Kryg_01"), 1);
}

TEST_F(RotatingDiscs, SkipSpinsTheLooseDiscsHomeAndCompletesOnce) {
    h.Act(L"a_start_minigame_b3_mg1");
    DragDisc(0, TurnBack(0));
    h.Act(L"a_skip");
    for (int frame = 0; frame < 60 * 60 && discs->FixedCount() < 6; ++frame) h.Frame();
    EXPECT_EQ(discs->FixedCount(), 6);
    h.Frame();
    EXPECT_EQ(Runs(h, L"a_final_b3_mg1"), 1);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(CLevel_3_MG1::IsDiscAligned(discs->Disc(i), 1e-3f)) << i;
    h.Act(L"a_skip");
    h.Frames(10);
    EXPECT_EQ(Runs(h, L"a_final_b3_mg1"), 1);
    // The next visit scrambles again and the puzzle plays anew.
    h.Act(L"a_back_start");
    EXPECT_EQ(discs->FixedCount(), 0);
    EXPECT_FALSE(CLevel_3_MG1::IsDiscAligned(discs->Disc(0), 0.1f));
}

// ---- The three-ring dial ---------------------------------------------------

class RingDial : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load(scripttest::RingDialScene()));
        dial = dynamic_cast<CLevel_41_MG2*>(h.Level());
        ASSERT_NE(dial, nullptr);
    }
    static float Radius(int n) { return 45.0f + 30.0f * static_cast<float>(n); }
    // Drags ring n round the centre by `turn` and lets the snap finish.
    void DragRing(int n, float turn, bool settle = true) {
        const int frames = std::max(4, static_cast<int>(std::fabs(turn) * Radius(n) / 5.0f));
        h.DragArc(kCentre, Radius(n), 0.3f, 0.3f + turn, frames);
        if (settle) h.Frames(20);
    }
    // The ring's drawn facing as an angle from its loaded one.
    float Facing(int n) const { return Wrap(AngleOf(dial->Ring(n).object->GetDirection3D()) - kPi / 2.0f); }

    static constexpr Vec3f kCentre{0.0f, 0.0f, 49.0f};
    CScriptHarness h;
    CLevel_41_MG2* dial = nullptr;
};

TEST_F(RingDial, NotchesNearestZeroFirstAndTheFullTurnCountsAsZero) {
    struct SCase {
        float released, notch;
    };
    const SCase cases[] = {
        {-0.05f, 0.0f},
        {-kPi / 20.0f, 0.0f},  // a tie keeps the earlier notch
        {-0.16f, -kPi / 10.0f},
        {-1.94f * kPi, -1.9f * kPi},
        {-1.97f * kPi, -2.0f * kPi},  // beside 0 a full turn on, not a notch away
    };
    for (const SCase& c : cases) EXPECT_NEAR(CLevel_41_MG2::NearestNotch(c.released), c.notch, 1e-5f) << c.released;
}

TEST_F(RingDial, SolvedByDragsCompletingOnce) {
    h.Act(L"a_start_b41mg2");
    // The rings start turned by -0.4π, -1.3π and -1.8π from their facings as loaded.
    const float starts[3] = {-0.4f * kPi, -1.3f * kPi, -1.8f * kPi};
    for (int n = 0; n < 3; ++n) {
        EXPECT_NEAR(dial->Ring(n).current, starts[n], 1e-5f) << n;
        EXPECT_NEAR(Wrap(Facing(n) - starts[n]), 0.0f, 1e-3f) << n;
    }
    DragRing(0, kRingDialAnswer[0] - dial->Ring(0).current);
    DragRing(1, kRingDialAnswer[1] - dial->Ring(1).current);
    EXPECT_EQ(Runs(h, L"a_final_effect_b41mg2"), 0);
    // Ring 3's right angle is 0: released just short of the full turn back,
    // it snaps onto 0, not onto the notch before.
    DragRing(2, -1.97f * kPi - dial->Ring(2).current);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(dial->Ring(n).IsRight()) << n << ": " << dial->Ring(n).current;
        EXPECT_NEAR(Wrap(Facing(n) - kRingDialAnswer[n]), 0.0f, 1e-3f) << n;
    }
    EXPECT_EQ(Runs(h, L"a_final_effect_b41mg2"), 1);
    EXPECT_EQ(Runs(h, L"a_text_mg_b41_mg2"), 3);
    EXPECT_EQ(Plays(h, L"41_Vse_vystavleno_pravilno"), 1);
    h.Act(L"a_skip");
    h.Frames(120);
    EXPECT_EQ(Runs(h, L"a_final_effect_b41mg2"), 1);
}

// Two rings right and the third at its start: no completion, whichever
// ring is the one left; turned right too, it completes once.
TEST_F(RingDial, EachRingLeftAtItsStartInTurnKeepsTheDialOpen) {
    for (int left = 0; left < 3; ++left) {
        SCOPED_TRACE(left + 1);
        h.Act(L"a_back_start");
        h.Act(L"a_start_b41mg2");
        for (int n = 0; n < 3; ++n)
            if (n != left) DragRing(n, Wrap(kRingDialAnswer[n] - dial->Ring(n).current));
        EXPECT_EQ(Runs(h, L"a_final_effect_b41mg2"), left);
        DragRing(left, Wrap(kRingDialAnswer[left] - dial->Ring(left).current));
        EXPECT_EQ(Runs(h, L"a_final_effect_b41mg2"), left + 1);
    }
}

// A ring let go snaps to its notch in a quarter second (15 frames); the
// skip turns the rings home in a second and a third (80 frames).
TEST_F(RingDial, ASnapTakesAQuarterSecondAndTheSkipASecondAndAThird) {
    DragRing(1, 0.2f, false);  // let go between notches in the drag's last frame
    int frames = 0;
    for (; frames < 60 && dial->Ring(1).snapping; ++frames) h.Frame();
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 16);
    h.Act(L"a_skip");
    const auto home = [&] { return dial->Ring(0).IsRight() && dial->Ring(1).IsRight() && dial->Ring(2).IsRight(); };
    for (frames = 0; frames < 300 && !home(); ++frames) h.Frame();
    EXPECT_GE(frames, 79);
    EXPECT_LE(frames, 82);
}

TEST_F(RingDial, AGrabFreezesASnapAndAHeldRingStopsTheLaterOnes) {
    DragRing(1, 0.2f, false);  // released between notches: ring 2 snaps
    ASSERT_TRUE(dial->Ring(1).snapping);
    h.Frames(2);
    const float progress = dial->Ring(1).snapProgress;
    // Ring 1 held: ring 2's snap waits.
    h.MoveTo(Radius(0) * std::cos(2.0f), kCentre.z + Radius(0) * std::sin(2.0f));
    h.Press();
    h.Frames(10);
    ASSERT_TRUE(dial->Ring(0).dragging);
    EXPECT_EQ(dial->Ring(1).snapProgress, progress);
    h.Release();
    h.Frames(30);
    EXPECT_FALSE(dial->Ring(1).snapping);

    // A grab during the snap stops it where it stands.
    DragRing(2, 0.2f, false);
    const float released = dial->Ring(2).current;
    const float target = dial->Ring(2).snapTarget;
    h.Frames(3);
    h.MoveTo(Radius(2) * std::cos(1.0f), kCentre.z + Radius(2) * std::sin(1.0f));
    h.Press();
    h.Frame();
    EXPECT_FALSE(dial->Ring(2).snapping);
    EXPECT_GT(std::fabs(dial->Ring(2).current - released), 1e-3f);
    EXPECT_GT(std::fabs(dial->Ring(2).current - target), 1e-3f);
    h.Release();
    h.Frames(20);
}

TEST_F(RingDial, SkipTurnsHomeWithoutInputAndCompletesOnlyOnceStarted) {
    h.MoveTo(Radius(0), kCentre.z);
    h.Press();
    h.Frame();
    ASSERT_TRUE(dial->Ring(0).dragging);
    h.Act(L"a_skip");  // a ring held when the skip comes is let go
    h.Frames(100);
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(dial->Ring(n).IsRight()) << n;
    EXPECT_EQ(Runs(h, L"a_final_effect_b41mg2"), 0);
    h.Release();
    h.Frame();
    h.ClearSounds();
    DragRing(0, 1.0f);
    EXPECT_EQ(Plays(h, L"41_Klikaem_po_kolcu"), 0);
    EXPECT_TRUE(dial->Ring(0).IsRight());
    h.Act(L"a_start_b41mg2");
    h.Frame();
    EXPECT_EQ(Runs(h, L"a_final_effect_b41mg2"), 1);
}

// ---- The planet orbits -----------------------------------------------------

class PlanetOrbits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load(scripttest::PlanetsScene()));
        orbits = dynamic_cast<CLevel_33_MG11*>(h.Level());
        ASSERT_NE(orbits, nullptr);
    }
    static constexpr Vec3f kCentre = CLevel_33_MG11::kCentre;
    static float AngleAbout(const Vec3f& point) { return AngleOf(point - kCentre); }
    float Angle(int i) const { return AngleAbout(orbits->PlanetAt(i)); }
    // Drags planet i along its orbit by `turn`, from where it stands.
    void DragPlanet(int i, float turn) {
        const Vec3f at = orbits->PlanetAt(i) - kCentre;
        const float radius = std::hypot(at.x, at.z);
        const int frames = std::max(4, static_cast<int>(std::fabs(turn) * radius / 4.0f));
        h.DragArc(kCentre, radius, Angle(i), Angle(i) + turn, frames);
    }

    CScriptHarness h;
    CLevel_33_MG11* orbits = nullptr;
};

TEST_F(PlanetOrbits, ThreeDragsFromTheLinkEquationsBringEveryPlanetHome) {
    // Planet i dragged by d[i] turns by d[i] and turns its linked planet by
    // factor · d[i]; the turns each planet needs, solved for the drags.
    float need[3];
    for (int i = 0; i < 3; ++i) need[i] = Wrap(AngleAbout(CLevel_33_MG11::kPlanets[i].target) - Angle(i));
    float drag[3];
    drag[0] = (need[0] + 0.3f * need[1] - 0.105f * need[2]) / 0.958f;
    drag[2] = need[2] - 0.4f * drag[0];
    drag[1] = need[1] - 0.35f * drag[2];
    for (int i = 0; i < 3; ++i) DragPlanet(i, drag[i]);
    h.Frame();
    EXPECT_FALSE(orbits->IsActive());
    EXPECT_EQ(Runs(h, L"Back33_MG11_is_end"), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(orbits->PlanetAt(i), CLevel_33_MG11::kPlanets[i].target) << i;
    h.Act(L"a_skip");
    h.Frames(30);
    EXPECT_EQ(Runs(h, L"Back33_MG11_is_end"), 1);
}

TEST_F(PlanetOrbits, AQuarterTurnCarriesTheLinkedPlanetAndTheCursorStaysOnIntegerPoints) {
    const float before[3] = {Angle(0), Angle(1), Angle(2)};
    const Vec3f start = orbits->PlanetAt(1);
    const float radius = std::hypot(start.x - kCentre.x, start.z - kCentre.z);
    h.MoveTo(start);
    h.Press();
    h.Frame();
    EXPECT_EQ(orbits->Selected(), 1);
    for (int step = 1; step <= 40; ++step) {
        // Pulled off the orbit, outward: the cursor comes back onto it.
        const float a = before[1] + kPi / 2.0f * static_cast<float>(step) / 40.0f;
        h.MoveTo(kCentre.x + (radius + 15.0f) * std::cos(a), kCentre.z + (radius + 15.0f) * std::sin(a));
        h.Frame();
        const Vec3f on = h.cursor.GetPosition3D(1);
        ASSERT_EQ(on.x, std::round(on.x));
        ASSERT_EQ(on.z, std::round(on.z));
        ASSERT_NEAR(VecLength(on - kCentre), radius, 0.75f);
    }
    h.Release();
    h.Frame();
    EXPECT_NEAR(Wrap(Angle(1) - before[1]), kPi / 2.0f, 0.01f);
    EXPECT_NEAR(Wrap(Angle(0) - before[0]), -0.3f * kPi / 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(Angle(2), before[2]);
    EXPECT_EQ(orbits->Selected(), -1);
}

// The skip turns each planet on by a radian a second, none of them near
// its target yet after half a second.
TEST_F(PlanetOrbits, TheSkipTurnsEachPlanetOnByARadianASecond) {
    const float before[3] = {Angle(0), Angle(1), Angle(2)};
    h.Act(L"a_skip");
    h.Frames(30);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Wrap(Angle(i) - before[i]), 0.5f, 1e-3f) << i;
}

TEST_F(PlanetOrbits, CrossingTheNegativeXAxisDoesNotSpinThePlanet) {
    const float before = Angle(1);
    ASSERT_LT(before, kPi);
    ASSERT_GT(before + 1.2f, kPi);
    DragPlanet(1, 1.2f);
    EXPECT_NEAR(Wrap(Angle(1) - before), 1.2f, 0.02f);
}

TEST_F(PlanetOrbits, SkipCreepsToTheTargetsEvenInLongFramesAndTheBaseHookRunsEveryFrame) {
    h.Act(L"a_skip");
    const int base = h.BaseHookRuns();
    int frames = 0;
    // Half-second frames: the last step of each planet stops at its target.
    for (; frames < 40 && orbits->IsActive(); ++frames) h.Level()->Update(0.5f, &h.cursor);
    EXPECT_LE(frames, 16);
    EXPECT_EQ(Runs(h, L"Back33_MG11_is_end"), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(orbits->PlanetAt(i), CLevel_33_MG11::kPlanets[i].target) << i;
    h.Frames(5);
    EXPECT_EQ(h.BaseHookRuns(), base + frames + 5);
    // The next visit puts the planets back, and no skip carries over.
    h.Act(L"a_back_start");
    h.Frames(5);
    EXPECT_TRUE(orbits->IsActive());
    EXPECT_EQ(orbits->PlanetAt(0), CLevel_33_MG11::kPlanets[0].start);
}

// A pop-up coming up over the orbits with its box under the pointer does
// not stall a skip, nor the win it ends in.
TEST_F(PlanetOrbits, ASkipRunsOnWhileThePointerIsOverAPopUpsBox) {
    h.MoveTo(300.0f, -300.0f);
    h.Frame();
    scripttest::CPopUpBox box(*h.Level());
    box.overBox = true;
    h.Act(L"a_skip");
    for (int frame = 0; frame < 60 * 20 && orbits->IsActive(); ++frame) h.Frame();
    EXPECT_FALSE(orbits->IsActive());
    EXPECT_EQ(Runs(h, L"Back33_MG11_is_end"), 1);
}

// ---- The generator panel ---------------------------------------------------

class GeneratorPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load(scripttest::GeneratorScene()));
        panel = dynamic_cast<CLevel_41_1*>(h.Level());
        ASSERT_NE(panel, nullptr);
    }
    void DragKnob(int n, float turn, float from = 0.5f) {
        const CLevel_41_1::SKnob& knob = panel->Knob(n);
        h.DragArc(knob.centre, 25.0f, from, from + turn, std::max(4, static_cast<int>(std::fabs(turn) * 25.0f / 3.0f)));
    }
    // The set points as the panel states them: the slider at z 80, the
    // knobs at these angles.
    static constexpr float kKnobSetPoints[3] = {-0.46889445f, -1.87557781f, 0.0f};
    void SetEverything() {
        h.Drag({300.0f, 0.0f, 0.0f}, {300.0f, 0.0f, 80.0f}, 20);
        for (int n = 0; n < 3; ++n) DragKnob(n, kKnobSetPoints[n] - panel->Knob(n).current);
    }
    void Test() { h.Act(L"del_mouse_B41-1Knopka"); }

    CScriptHarness h;
    CLevel_41_1* panel = nullptr;
};

TEST_F(GeneratorPanel, SetByDragsThenTestedStartsOnce) {
    EXPECT_NEAR(panel->Knob(2).current, -2.418f, 1e-4f);
    h.Act(L"a_start_game_generator_41_1");
    SetEverything();
    EXPECT_NEAR(panel->Slider().Z(), 80.0f, 1.0f);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(panel->Knob(n).IsSet()) << n;
        // The knob turned with the cursor: its facing moved by its angle.
        EXPECT_NEAR(Wrap(AngleOf(panel->Knob(n).knob->GetDirection3D()) - kPi / 2.0f - panel->Knob(n).current), 0.0f,
                    1e-3f)
            << n;
    }
    Test();
    EXPECT_EQ(Runs(h, L"a_final_effect_b41_generator"), 1);
    EXPECT_EQ(Plays(h, L"41_Vse_sobrano_pravilno"), 1);
    EXPECT_EQ(panel->Arrow(0).state, 3);
    h.Frames(90);
    EXPECT_EQ(panel->Arrow(0).state, 4);
    // Solved: neither the button nor the skip runs the success again.
    Test();
    h.Act(L"a_skip");
    h.Frames(60);
    EXPECT_EQ(Runs(h, L"a_final_effect_b41_generator"), 1);
    EXPECT_EQ(Runs(h, L"a_fail_effect_b41_generator"), 0);
}

// The solver the demo's play is made from; its click on the test button is
// the mouse task's in the game, the action here.
TEST_F(GeneratorPanel, TheSolverSetsEveryPartByDrags) {
    h.Act(L"a_start_game_generator_41_1");
    scripttest::SolveGenerator(h);
    EXPECT_TRUE(panel->IsAllSet());
    Test();
    EXPECT_EQ(Runs(h, L"a_final_effect_b41_generator"), 1);
    EXPECT_FALSE(panel->IsActive());
}

TEST_F(GeneratorPanel, ATestBeforeTheStartFailsAndBlocksInputForASecond) {
    SetEverything();
    ASSERT_TRUE(panel->IsAllSet());
    Test();
    EXPECT_EQ(Runs(h, L"a_fail_effect_b41_generator"), 1);
    EXPECT_EQ(panel->Arrow(0).state, 1);
    EXPECT_TRUE(panel->IsFailed());
    const float angle = panel->Knob(0).current;
    h.Frames(50);
    DragKnob(0, -0.5f);  // frames 51 to 56, within the second: nothing moves
    EXPECT_EQ(panel->Knob(0).current, angle);
    h.Frames(10);
    EXPECT_FALSE(panel->IsFailed());
    DragKnob(0, -0.5f);
    EXPECT_LT(panel->Knob(0).current, angle - 0.4f);
    h.Frames(120);
    EXPECT_EQ(panel->Arrow(0).state, 0);
    EXPECT_EQ(panel->Arrow(0).object->GetPosition3D(), panel->Arrow(0).home);
}

// Everything set but one part, the test fails, whichever part is the one
// off (the slider moved 80 up, a knob turned half a radian); every part set
// again, the next test starts the generator, once.
TEST_F(GeneratorPanel, EachPartOffInTurnFailsTheTest) {
    h.Act(L"a_start_game_generator_41_1");
    SetEverything();
    for (int off = 0; off < 4; ++off) {
        SCOPED_TRACE(off == 0 ? std::string("the slider") : "knob " + std::to_string(off));
        const auto move = [&](float by) {
            if (off == 0) {
                const float z = panel->Slider().Z();
                h.Drag({300.0f, 0.0f, z}, {300.0f, 0.0f, z + by}, 20);
            } else {
                DragKnob(off - 1, by / 160.0f);
            }
        };
        move(80.0f);
        Test();
        EXPECT_EQ(Runs(h, L"a_fail_effect_b41_generator"), off + 1);
        h.Frames(70);  // the failure's block
        move(-80.0f);
        ASSERT_TRUE(panel->IsAllSet());
    }
    Test();
    EXPECT_EQ(Runs(h, L"a_final_effect_b41_generator"), 1);
    EXPECT_EQ(Runs(h, L"a_fail_effect_b41_generator"), 4);
}

TEST_F(GeneratorPanel, TheSliderCountsWithinTwentyOfItsPoint) {
    struct SCase {
        float z;
        bool set;
    };
    // The slider stops where the cursor leaves its track.
    h.Drag({300.0f, 0.0f, 0.0f}, {300.0f, 0.0f, 300.0f}, 60);
    EXPECT_LT(panel->Slider().Z(), 246.0f);
    EXPECT_GT(panel->Slider().Z(), 200.0f);
    for (const SCase& c : {SCase{99.9f, true}, SCase{100.0f, false}, SCase{60.1f, true}, SCase{60.0f, false}}) {
        panel->Slider().object->SetPositionZ3D(c.z);
        EXPECT_EQ(panel->Slider().IsSet(), c.set) << c.z;
    }
}

TEST_F(GeneratorPanel, KnobsStopAtTheirLimitsWithTheCursorPulledBack) {
    const CLevel_41_1::SKnob& knob = panel->Knob(0);
    h.MoveTo(knob.centre.x + 25.0f * std::cos(0.5f), knob.centre.z + 25.0f * std::sin(0.5f));
    h.Press();
    h.Frame();
    for (int step = 1; step <= 30; ++step) {
        const float a = 0.5f + 1.0f * static_cast<float>(step) / 30.0f;
        h.MoveTo(knob.centre.x + 25.0f * std::cos(a), knob.centre.z + 25.0f * std::sin(a));
        h.Frame();
    }
    EXPECT_LT(knob.current, knob.highest);
    EXPECT_GT(knob.current, knob.highest - 0.15f);
    // The cursor sits on the circle where the knob stopped.
    const Vec3f on = h.cursor.GetPosition3D(1) - knob.centre;
    EXPECT_NEAR(VecLength(on), 25.0f, 1.0f);
    EXPECT_NEAR(Wrap(AngleOf(on) - 0.5f - knob.current), 0.0f, 0.05f);
    h.Release();
    h.Frame();
}

// The skip turns each knob a quarter turn a second toward its point and
// moves the slider 100 a second toward 80.
TEST_F(GeneratorPanel, TheSkipTurnsAQuarterTurnAndSlidesAHundredASecond) {
    const float knob = panel->Knob(0).current;  // 0, target -0.4689: turns down
    const float slider = panel->Slider().Z();   // 0, target 80: slides up
    h.Act(L"a_skip");
    h.Frames(12);  // a fifth of a second
    EXPECT_NEAR(panel->Knob(0).current, knob - 0.2f * kPi / 2.0f, 1e-4f);
    EXPECT_NEAR(panel->Slider().Z(), slider + 20.0f, 1e-3f);
}

TEST_F(GeneratorPanel, SkipFinishesEvenWithAKnobHeld) {
    h.Act(L"a_start_game_generator_41_1");
    const CLevel_41_1::SKnob& knob = panel->Knob(1);
    h.MoveTo(knob.centre.x + 25.0f, knob.centre.z);
    h.Press();
    h.Frame();
    ASSERT_TRUE(knob.dragging);
    h.Act(L"a_skip");
    for (int frame = 0; frame < 600 && panel->IsActive(); ++frame) h.Frame();
    EXPECT_FALSE(panel->IsActive());
    EXPECT_TRUE(panel->IsAllSet());
    EXPECT_EQ(Runs(h, L"a_final_effect_b41_generator"), 1);
    EXPECT_EQ(Plays(h, L"41_Vse_sobrano_pravilno"), 0);
    h.Release();
    h.Frames(3);
}

// ---- The linked wheels -----------------------------------------------------

class LinkedWheels : public ::testing::Test {
protected:
    using TBoard = CLevel_43_MG14::TBoard;
    struct STurn {
        int wheel, steps;
    };

    void SetUp() override {
        ASSERT_TRUE(h.Load(scripttest::WheelsScene()));
        wheels = dynamic_cast<CLevel_43_MG14*>(h.Level());
        ASSERT_NE(wheels, nullptr);
    }
    // A drag along an arc about the origin, the cursor resting a frame at
    // its start first.
    void Arc(float radius, float from, float to) {
        h.MoveTo(radius * std::cos(from), radius * std::sin(from));
        h.Frame();
        h.DragArc({}, radius, from, to, std::max(6, static_cast<int>(std::fabs(to - from) * radius / 5.0f)));
        h.Frames(60);
    }
    // A turn as the player makes it: the big wheel dragged a third of a turn
    // (one step counterclockwise, two clockwise), a small wheel clicked on
    // its far side.
    void Play(const STurn& turn) {
        if (turn.wheel == 0) {
            Arc(100.0f, 1.0f, 1.0f + (turn.steps == 1 ? 1.0f : -1.0f) * 2.0f * kPi / 3.0f);
            return;
        }
        const float shared = (0.5f + 2.0f * static_cast<float>(turn.wheel - 1) / 3.0f) * kPi;
        const Vec3f centre{100.0f * std::cos(shared) - 60.0f, 0.0f, 100.0f * std::sin(shared)};
        // Away from the big wheel, on the side facing out.
        const Vec3f out = centre * (1.0f / VecLength(centre));
        h.MoveTo(centre + out * 55.0f);
        h.Frame();
        h.Click(centre.x + out.x * 55.0f, centre.z + out.z * 55.0f);
        h.Frames(60);
    }
    // The wheels' rules apart from the script's code: a step moves each of
    // the wheel's pieces one slot on ((s0, s1, s2) become (s2, s0, s1)), and
    // small wheel k shares its slot 0 with the big wheel's slot k - 1.
    static void Turn(TBoard& board, int wheel, int steps) {
        for (int n = 0; n < steps; ++n) {
            std::array<int, 3>& slots = board[static_cast<size_t>(wheel)];
            slots = {slots[2], slots[0], slots[1]};
            if (wheel == 0) {
                for (size_t k = 1; k <= 3; ++k) board[k][0] = board[0][k - 1];
            } else {
                board[0][static_cast<size_t>(wheel - 1)] = slots[0];
            }
        }
    }
    // The big wheel holds pieces 0, 3 and 6, in any order.
    static bool BigWheelRight(const TBoard& board) {
        return std::all_of(board[0].begin(), board[0].end(), [](int piece) { return piece % 3 == 0; });
    }
    // Solved: the big wheel right, and small wheel k holding the pieces
    // 3(k - 1) to 3(k - 1) + 2.
    static bool Solved(const TBoard& board) {
        if (!BigWheelRight(board)) return false;
        for (int k = 1; k <= 3; ++k)
            for (int piece : board[static_cast<size_t>(k)])
                if (piece / 3 != k - 1) return false;
        return true;
    }
    static constexpr TBoard kSolvedBoard = {{{0, 3, 6}, {0, 1, 2}, {3, 4, 5}, {6, 7, 8}}};

    // The shortest run of player turns from the board to one the goal
    // accepts, never through a solved board (the puzzle would end there).
    template <class TGoal>
    static std::vector<STurn> Route(const TBoard& start, const TGoal& goal) {
        const STurn moves[] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
        std::vector<std::pair<TBoard, std::vector<STurn>>> frontier = {{start, {}}};
        std::set<TBoard> seen = {start};
        while (!frontier.empty()) {
            std::vector<std::pair<TBoard, std::vector<STurn>>> next;
            for (const auto& [board, path] : frontier) {
                if (goal(board)) return path;
                if (Solved(board)) continue;
                for (const STurn& move : moves) {
                    TBoard turned = board;
                    Turn(turned, move.wheel, move.steps);
                    if (!seen.insert(turned).second) continue;
                    std::vector<STurn> longer = path;
                    longer.push_back(move);
                    next.emplace_back(turned, longer);
                }
            }
            frontier = std::move(next);
        }
        return {};
    }
    static std::vector<STurn> Solve(const TBoard& start) { return Route(start, Solved); }
    // A turn played, the board checked against the rules' prediction.
    void PlayChecked(const STurn& turn) {
        TBoard expected = wheels->Board();
        Turn(expected, turn.wheel, turn.steps);
        Play(turn);
        ASSERT_EQ(wheels->Board(), expected) << "wheel " << turn.wheel;
        ASSERT_EQ(wheels->SelectedWheel(), -1);
    }
    // Ring 1 three positions on to home, ring 2 three back.
    void RingsHome() {
        Arc(240.0f, 0.5f, 0.5f + 2.0f * kPi / 3.0f);
        Arc(290.0f, 0.5f, 0.5f - 2.0f * kPi / 3.0f);
    }

    CScriptHarness h;
    CLevel_43_MG14* wheels = nullptr;
};

TEST_F(LinkedWheels, TheScrambleGivesTheStartBoardAndOnlyTheStartActionsStartIt) {
    // Eleven steps from the solved board, one each, of wheels 0, 2, 2, 0, 0, 2, 1, 0, 3, 1, 0.
    TBoard scrambled = kSolvedBoard;
    for (int wheel : {0, 2, 2, 0, 0, 2, 1, 0, 3, 1, 0}) Turn(scrambled, wheel, 1);
    EXPECT_EQ(scrambled, (TBoard{{{8, 1, 2}, {8, 6, 4}, {1, 3, 5}, {2, 0, 7}}}));
    EXPECT_EQ(wheels->Board(), scrambled);
    EXPECT_EQ(wheels->Ring(0).position, 6);
    EXPECT_EQ(wheels->Ring(1).position, 3);
    EXPECT_FALSE(wheels->IsStarted());
    Play({1, 2});
    EXPECT_EQ(wheels->Board()[1], (std::array<int, 3>{8, 6, 4}));
    // The start mark saved by "B55MG19Start" starts later visits at once.
    h.Act(L"B55MG19Start");
    EXPECT_TRUE(wheels->IsStarted());
    h.Act(L"a_back_start");
    EXPECT_TRUE(wheels->IsStarted());
}

// Either ring brought home last, nothing completes before it.
TEST_F(LinkedWheels, SevenTurnsAndBothRingsHomeCompleteOnceWhateverThePiecesFace) {
    for (int last = 0; last < 2; ++last) {
        SCOPED_TRACE(last == 0 ? "ring 1 home last" : "ring 2 home last");
        h.Act(L"a_back_start");
        h.Act(L"del_push_B55KrygCentr");
        h.actions.clear();
        const std::vector<STurn> turns = Solve(wheels->Board());
        ASSERT_EQ(turns.size(), 7u);
        for (const STurn& turn : turns) ASSERT_NO_FATAL_FAILURE(PlayChecked(turn));
        EXPECT_TRUE(Solved(wheels->Board()));
        EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 0);
        // Ring 1 three positions on to home, ring 2 three back.
        const auto home = [&](int ring) {
            Arc(ring == 0 ? 240.0f : 290.0f, 0.5f, 0.5f + (ring == 0 ? 2.0f : -2.0f) * kPi / 3.0f);
            EXPECT_EQ(wheels->Ring(ring).position, 0);
            EXPECT_EQ(wheels->Ring(ring).sub, 0.0f);
        };
        home(1 - last);
        EXPECT_FALSE(wheels->IsCompleted());
        EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 0);
        home(last);
        EXPECT_TRUE(wheels->IsCompleted());
        EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 1);
    }
    int turned = 0;
    for (int p = 0; p < 9; ++p) turned += wheels->Piece(p).orientation != 0;
    EXPECT_GT(turned, 0);
    // Complete: presses and the skip change nothing.
    Play({1, 2});
    h.Act(L"a_skip");
    EXPECT_TRUE(Solved(wheels->Board()));
    EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 1);
}

// With both rings home first, only the turn that brings every piece to its
// own wheel completes: no turn before it, whatever the board shows.
TEST_F(LinkedWheels, WithTheRingsHomeOnlyTheLastTurnCompletes) {
    h.Act(L"del_push_B55KrygCentr");
    RingsHome();
    ASSERT_EQ(wheels->Ring(0).position, 0);
    ASSERT_EQ(wheels->Ring(1).position, 0);
    const std::vector<STurn> turns = Solve(wheels->Board());
    ASSERT_EQ(turns.size(), 7u);
    for (size_t n = 0; n < turns.size(); ++n) {
        EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 0) << "before turn " << n + 1;
        Play(turns[n]);
    }
    EXPECT_TRUE(Solved(wheels->Board()));
    EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 1);
}

// The big wheel holding pieces 0, 3 and 6 is not enough. With both rings
// home, boards reached by turns where it does while a small wheel holds
// another wheel's piece (the big wheel's three mixed, then in their own
// order with the small wheels' other pieces mixed) do not complete; the
// board then solved completes once.
TEST_F(LinkedWheels, TheBigWheelRightWithASmallWheelWrongIsNotSolved) {
    h.Act(L"del_push_B55KrygCentr");
    RingsHome();
    ASSERT_EQ(wheels->Ring(0).position, 0);
    ASSERT_EQ(wheels->Ring(1).position, 0);
    struct STarget {
        const char* what;
        bool (*reached)(const TBoard&);
    };
    const STarget targets[] = {
        {"the big wheel's pieces out of their order",
         [](const TBoard& board) { return BigWheelRight(board) && board[0] != kSolvedBoard[0]; }},
        {"the small wheels' other pieces mixed",
         [](const TBoard& board) { return board[0] == kSolvedBoard[0] && !Solved(board); }},
    };
    for (const STarget& target : targets) {
        const std::vector<STurn> turns = Route(wheels->Board(), target.reached);
        ASSERT_FALSE(turns.empty()) << target.what;
        for (const STurn& turn : turns) ASSERT_NO_FATAL_FAILURE(PlayChecked(turn)) << target.what;
        ASSERT_TRUE(BigWheelRight(wheels->Board())) << target.what;
        ASSERT_FALSE(Solved(wheels->Board())) << target.what;
        EXPECT_FALSE(wheels->IsCompleted()) << target.what;
        EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 0) << target.what;
    }
    for (const STurn& turn : Solve(wheels->Board())) ASSERT_NO_FATAL_FAILURE(PlayChecked(turn));
    EXPECT_TRUE(wheels->IsCompleted());
    EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 1);
}

// The solver the demo's play is made from: the same seven turns and the
// rings home, every place read from the scene.
TEST_F(LinkedWheels, TheSolverTurnsTheWheelsAndBringsTheRingsHome) {
    h.Act(L"del_push_B55KrygCentr");
    scripttest::SolveWheels(h);
    EXPECT_TRUE(Solved(wheels->Board()));
    EXPECT_EQ(wheels->Ring(0).position, 0);
    EXPECT_EQ(wheels->Ring(1).position, 0);
    EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 1);
}

// The board solved and both rings let go a little past home, springing
// back at once: the first to come to rest completes the puzzle, and the
// second, resting after it, completes nothing more.
TEST_F(LinkedWheels, RingsComingToRestOneAfterTheOtherCompleteOnce) {
    h.Act(L"del_push_B55KrygCentr");
    for (const STurn& turn : Solve(wheels->Board())) ASSERT_NO_FATAL_FAILURE(PlayChecked(turn));
    const auto letGoPastHome = [&](float radius, float turn) {
        h.MoveTo(radius * std::cos(0.5f), radius * std::sin(0.5f));
        h.Frame();
        h.DragArc({}, radius, 0.5f, 0.5f + turn, static_cast<int>(std::fabs(turn) * radius / 5.0f));
    };
    letGoPastHome(290.0f, -2.0f * kPi / 3.0f - 0.15f);  // ring 2 three back, and a little
    letGoPastHome(240.0f, 2.0f * kPi / 3.0f + 0.15f);   // ring 1 three on, and a little
    ASSERT_EQ(wheels->Ring(0).position, 0);
    ASSERT_EQ(wheels->Ring(1).position, 0);
    ASSERT_NE(wheels->Ring(0).sub, 0.0f);
    ASSERT_NE(wheels->Ring(1).sub, 0.0f);
    h.Frames(120);
    EXPECT_EQ(wheels->Ring(0).sub, 0.0f);
    EXPECT_EQ(wheels->Ring(1).sub, 0.0f);
    EXPECT_TRUE(wheels->IsCompleted());
    EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 1);
}

TEST_F(LinkedWheels, RingsLockOnlyAtHomeAndAnOverlapPressWithoutMovementPicksNoWheel) {
    h.Act(L"del_push_B55KrygCentr");
    // One position on, and a little: it stays where it is let go.
    Arc(240.0f, 0.5f, 0.5f + 2.0f * kPi / 9.0f + 0.05f);
    EXPECT_EQ(wheels->Ring(0).position, 7);
    const float sub = wheels->Ring(0).sub;
    EXPECT_NE(sub, 0.0f);
    h.Frames(60);
    EXPECT_EQ(wheels->Ring(0).sub, sub);
    // Home, and from there it cannot be grabbed again.
    Arc(240.0f, 0.5f, 0.5f + 2.0f * 2.0f * kPi / 9.0f - 0.05f);
    ASSERT_EQ(wheels->Ring(0).position, 0);
    EXPECT_EQ(wheels->Ring(0).sub, 0.0f);
    h.ClearSounds();
    Arc(240.0f, 0.5f, 1.5f);
    EXPECT_EQ(wheels->Ring(0).position, 0);
    EXPECT_EQ(Plays(h, L"43_Klikaem_po_odnomu_iz_kolec"), 0);

    // The big wheel and its pieces follow a drag as it goes.
    const auto* big = dynamic_cast<const qrngame::CBaseGeometryObject*>(h.Level()->GetObjectByName(L"S_Kryg_03"));
    ASSERT_NE(big, nullptr);
    const float facing = AngleOf(big->GetDirection3D());
    h.MoveTo(100.0f * std::cos(1.0f), 100.0f * std::sin(1.0f));
    h.Frame();
    h.Press();
    h.Frame();
    const Vec3f piece = wheels->Piece(wheels->Board()[0][0]).object->GetPosition3D();
    for (int step = 1; step <= 10; ++step) {
        const float a = 1.0f + 0.05f * static_cast<float>(step);
        h.MoveTo(100.0f * std::cos(a), 100.0f * std::sin(a));
        h.Frame();
    }
    EXPECT_EQ(wheels->SelectedWheel(), 0);
    EXPECT_NEAR(Wrap(AngleOf(big->GetDirection3D()) - facing), 0.5f, 0.05f);
    EXPECT_NEAR(Wrap(AngleOf(wheels->Piece(wheels->Board()[0][0]).object->GetPosition3D()) - AngleOf(piece)), 0.5f,
                0.05f);
    h.Release();
    h.Frames(60);

    // Over the big wheel and small wheel 1 at once, not moving.
    h.MoveTo(0.0f, 95.0f);
    h.Frame();
    h.Press();
    h.Frames(3);
    EXPECT_EQ(wheels->SelectedWheel(), -1);
    h.Release();
    h.Frame();
}

TEST_F(LinkedWheels, SkipCompletesAtOnceAndOnlyOnce) {
    h.Act(L"del_push_B55KrygCentr");
    h.Act(L"a_skip");
    EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 1);
    EXPECT_EQ(wheels->Board(), kSolvedBoard);
    EXPECT_EQ(wheels->Ring(0).position, 0);
    // Three clicks would bring a small wheel round to solved again.
    for (int i = 0; i < 3; ++i) Play({2, 2});
    h.Act(L"a_skip");
    EXPECT_EQ(Runs(h, L"a_Back_43_MG14_complete"), 1);
}

}  // namespace
