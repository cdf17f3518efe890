// The plain scene scripts played in their harness scenes: masks and glows
// on springs, sparks in bursts, the loft's camera move, the lift's hints,
// and the close-ups' small behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "Objects/MaxAnim.h"
#include "Objects/ROPlavaet.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/VideoObject3D.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/Plain/AnchoredEffects.h"
#include "Scripts/Plain/ClipPairs.h"
#include "Scripts/Plain/Level_25.h"
#include "Scripts/Plain/MaskFollowers.h"
#include "Scripts/Plain/RegionFollowers.h"
#include "Scripts/Plain/SparkBursts.h"
#include "Scripts/ScriptFixture.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

using scripttest::CScriptHarness;

namespace {

// The harness's fixed frame length, and the scale for the frame counts below: 60 frames make one
// second, so 30 frames are 0.5 s and 126 are 2.1 s.
constexpr float kDt = CScriptHarness::kDt;

// Finds a scene object by name as one that has a place. The cast gives null for an object of
// another type, so tests that go on to use the pointer mostly assert it first.
qrngame::CBaseGeometryObject* Placed(CScriptHarness& harness, const wchar_t* name) {
    return dynamic_cast<qrngame::CBaseGeometryObject*>(harness.Scene()->GetObjectByName(name));
}

// True when some recorded draw contains `part` anywhere in its name. It is a substring search, so
// a short part also matches longer names; a part must be long enough to tell two draws apart, as
// "video:Lift:" with its closing colon is from "video:Lift_B:".
bool DrewName(const CScriptHarness& harness, const std::wstring& part) {
    const auto draws = harness.Draws();
    return std::any_of(draws.begin(), draws.end(), [&](const std::wstring& d) { return d.find(part) != std::wstring::npos; });
}

// One row a follower: the cursor point, the target the spring pulls to,
// its k, its clamp (0 for none) and the scale it gets on start.
struct SFollowerCase {
    const wchar_t* file;
    const wchar_t* follower;
    qrnmath::Vec3f cursor;
    qrnmath::Vec3f target;
    float k;
    // The bound holds for each axis on its own: x and z are each kept between -clamp and clamp,
    // not the distance from the centre.
    float clamp;
    float scale;
};

// The S_Maska targets are the cursor's share of a 512 by 384 half window, times 25: x 256 gives
// 256 / 512 * 25 = 12.5 and z -192 gives -12.5. The other two followers scale differently and have
// windows of their own; the S_Reg2 row with the cursor at x 255 stands just outside its window, so
// its target is the centre.
const SFollowerCase kFollowers[] = {
    {L"Back_5.xml", L"S_Maska", {256.0f, 0.0f, -192.0f}, {12.5f, 0.0f, -12.5f}, 4.0f, 0.0f, 1.1f},
    {L"Back_9.xml", L"S_Maska", {512.0f, 0.0f, 384.0f}, {25.0f, 0.0f, 25.0f}, 4.0f, 50.0f, 1.11f},
    {L"Back_45.xml", L"S_Maska", {-512.0f, 0.0f, 0.0f}, {-25.0f, 0.0f, 0.0f}, 4.0f, 50.0f, 1.05f},
    {L"Back_46.xml", L"S_Maska", {0.0f, 0.0f, 384.0f}, {0.0f, 0.0f, 25.0f}, 4.0f, 50.0f, 1.05f},
    {L"Back_44-1.xml", L"A_dirka", {250.0f, 0.0f, 192.0f}, {160.0f, 0.0f, 95.0f}, 3.0f, 0.0f, 1.0f},
    {L"Back_31_reg_2.xml", L"S_Reg2", {255.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 4.0f, 120.0f, 1.0f},
    {L"Back_31_reg_2.xml", L"S_Reg2", {127.5f, 0.0f, 51.0f}, {60.0f, 0.0f, 22.0f}, 4.0f, 120.0f, 1.0f},
};

}  // namespace

class Followers : public ::testing::TestWithParam<SFollowerCase> {};

// Each row is played in three stages on one harness: rest without a cursor, a single step after
// the cursor appears, then a long run to settle. The order matters, since the single step is only
// predictable while the follower has no speed yet.
TEST_P(Followers, FirstStepFromRestIsKTimesTheGapTimesDtSquaredAndNoCursorLeavesItBeforeTheBaseHook) {
    const SFollowerCase& row = GetParam();
    CScriptHarness harness;
    // Taken away before the load, so that neither the start nor the first frames see a cursor and
    // give the spring a speed.
    harness.NoCursor();
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(row.file)));
    qrngame::CBaseGeometryObject* follower = Placed(harness, row.follower);
    ASSERT_NE(follower, nullptr);
    EXPECT_FLOAT_EQ(follower->GetScale().x, row.scale);
    EXPECT_FLOAT_EQ(follower->GetScale().z, row.scale);

    // Without a cursor the follower rests and the base hook runs all the same.
    const qrnmath::Vec3f start = follower->GetPosition3D();
    const int baseRuns = harness.BaseHookRuns();
    harness.Frames(3);
    // The count must rise once a frame. A script that left its frame step early for want of a
    // cursor, before handing on to the base hook, would fail here.
    EXPECT_EQ(harness.BaseHookRuns(), baseRuns + 3);
    EXPECT_EQ(follower->GetPosition3D().x, start.x);
    EXPECT_EQ(follower->GetPosition3D().z, start.z);

    harness.MoveTo(row.cursor);
    harness.Frame();
    const qrnmath::Vec3f moved = follower->GetPosition3D();
    // From rest, one step adds k * gap * dt to the speed and then speed * dt to the place. With k
    // 4 and a gap of 12.5 that is 4 * 12.5 / 3600, about 0.0139, so the tolerance of 1e-4 is well
    // below the step itself.
    EXPECT_NEAR(moved.x - start.x, row.k * (row.target.x - start.x) * kDt * kDt, 1e-4f);
    EXPECT_NEAR(moved.z - start.z, row.k * (row.target.z - start.z) * kDt * kDt, 1e-4f);

    // Settled: on the target, or on the clamp short of it.
    harness.Frames(900);
    // 900 frames are 15 s, long enough for the spring's swing to die down to within 0.05 of where
    // it ends.
    const qrnmath::Vec3f settled = follower->GetPosition3D();
    // A clamp of 0 means no bound, so it must not reach std::clamp, which would pin the target to
    // 0. The targets in the table lie inside their clamps; the bound itself is met by the far-off
    // mask in the clamp test further down.
    const auto expect = [&](float target) { return row.clamp > 0.0f ? std::clamp(target, -row.clamp, row.clamp) : target; };
    EXPECT_NEAR(settled.x, expect(row.target.x), 0.05f);
    EXPECT_NEAR(settled.z, expect(row.target.z), 0.05f);
}

// Makes one test for each row, numbered by its index in the table, so a failure ending in /4 is
// the A_dirka row. Inserting a row in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Plain, Followers, ::testing::ValuesIn(kFollowers));

// Calls the two target functions directly, without a scene. Each cursor is tried on both, because
// their windows differ: a point can be inside the one for the dust and outside the one for the
// region.
TEST(PlainFollowers, TargetsFallBackToTheCentreOutsideTheirWindows) {
    struct SCase {
        qrnmath::Vec3f cursor;
        qrnmath::Vec3f dust;    // CLevel_44_1
        qrnmath::Vec3f region;  // CRegion_31_2
    };
    // The edges are exclusive where they are probed. For the dust, x -559 and z 383 still count,
    // while x 560 or z -384 give the centre. For the region, x -254 and z 304 count and z 305 does
    // not. Inside, each axis is scaled on its own: dust x is 0.64 of the cursor's (500 gives 320),
    // region x is 120 / 255 of it (-254 gives -119.529).
    const SCase cases[] = {
        {{500.0f, 0.0f, 0.0f}, {320.0f, 0.0f, 0.0f}, {}},
        {{-559.0f, 0.0f, 383.0f}, {-357.76f, 0.0f, 189.505f}, {}},
        {{560.0f, 0.0f, 0.0f}, {}, {}},
        {{0.0f, 0.0f, -384.0f}, {}, {}},
        {{-254.0f, 0.0f, 304.0f}, {-162.56f, 0.0f, 150.417f}, {-119.529f, 0.0f, 131.137f}},
        {{0.0f, 0.0f, 305.0f}, {0.0f, 0.0f, 150.911f}, {}},
        {{0.0f, 0.0f, -204.0f}, {0.0f, 0.0f, -100.938f}, {0.0f, 0.0f, -88.0f}},
    };
    for (const SCase& c : cases) {
        const qrnmath::Vec3f dust = CLevel_44_1::DustTarget(c.cursor);
        const qrnmath::Vec3f region = CRegion_31_2::Target(c.cursor);
        EXPECT_NEAR(dust.x, c.dust.x, 0.01f);
        EXPECT_NEAR(dust.z, c.dust.z, 0.01f);
        EXPECT_NEAR(region.x, c.region.x, 0.01f);
        EXPECT_NEAR(region.z, c.region.z, 0.01f);
    }
}

// Plays the same far-off start in a scene with the clamp and in one without, so that the second
// shows the jump to 50 comes from the clamp and not from the spring.
TEST(PlainFollowers, MasksAreClampedToFiftyAndTheLevel5PartnerGoesWithTheMask) {
    for (const wchar_t* file : {L"Back_9.xml", L"Back_5.xml"}) {
        CScriptHarness harness;
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(file)));
        qrngame::CBaseGeometryObject* maskObject = Placed(harness, L"S_Maska");
        maskObject->SetPosition3D(300.0f, 0.0f, -300.0f);  // far off: one step stays beyond the clamp
        // A cursor in the centre makes the target 0. From 300 with k 4 one step is 4 * 300 / 3600,
        // about 0.33, which leaves the mask near 299.7: far beyond 50 where it is clamped, and
        // still above 200 where it is not.
        harness.MoveTo(0.0f, 0.0f);
        harness.Frame();
        const qrnmath::Vec3f mask = maskObject->GetPosition3D();
        if (std::wstring(file) == L"Back_9.xml") {
            EXPECT_FLOAT_EQ(mask.x, 50.0f);
            EXPECT_FLOAT_EQ(mask.z, -50.0f);
        } else {
            EXPECT_GT(mask.x, 200.0f);  // no clamp
            const qrnmath::Vec3f partner = Placed(harness, L"S_ParMaski")->GetPosition3D();
            // Compared exactly, not within a tolerance: the partner is expected to have the mask's
            // place of this same frame, and one that lagged a frame behind would differ.
            EXPECT_EQ(partner.x, mask.x);
            EXPECT_EQ(partner.z, mask.z);
        }
    }
}

TEST(PlainLevels, ModelNameStaysUndrawnWhereTheScriptSaysSo) {
    const std::pair<const wchar_t*, bool> cases[] = {{L"Back_5.xml", true},    {L"Back_9.xml", true},
                                                      {L"Back_45.xml", false},  {L"Back_46.xml", false},
                                                      {L"Back_44-1.xml", false}, {L"Back_14.xml", false},
                                                      {L"Back_25.xml", false}};
    for (const auto& [file, drawn] : cases) {
        CScriptHarness harness;
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(file)));
        harness.Frame();
        // The background must have been drawn, otherwise a frame that drew nothing would pass the
        // rows that expect Model_Name to be absent.
        EXPECT_TRUE(DrewName(harness, L"S_Fon")) << qrncore::WideToUtf8(file);
        EXPECT_EQ(DrewName(harness, L"Model_Name"), drawn) << qrncore::WideToUtf8(file);
    }
}

// r = 0 throughout: the first burst is empty, then pauses of 1 s and bursts
// of 1 s whose sparks last 0.2 s each.
TEST(SparkBursts, PausesAndBurstsAlternateAndTheBaseHookRunsInPauses) {
    for (const auto& [file, action] : {std::pair{L"Back_14.xml", L"a_start_iskry_B14"},
                                       std::pair{L"Back_14_reg_2.xml", L"a_start_iskry_B14R2"}}) {
        // Forced before the load, because the script already draws its random numbers when the
        // scene starts.
        ForceGameRand(0);
        CScriptHarness harness;
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(file)));
        // The load itself may run actions and play sounds; both records are emptied so that the
        // counts below belong to the frames alone.
        harness.actions.clear();
        harness.ClearSounds();
        const int baseRuns = harness.BaseHookRuns();
        // The whole burst state after start decides the timeline; step the scene.
        std::vector<int> sparkFrames;
        // 250 frames reach into the second burst: a pause up to about frame 60, a burst to about
        // 120, a pause to about 180, then sparks again. A shorter run would leave nothing for the
        // search after the first burst to find.
        for (int frame = 1; frame <= 250; ++frame) {
            // The action runs again on every frame that shows a spark, so comparing the count
            // before and after a frame tells whether that frame sparked.
            const int before = harness.Runs(action);
            harness.Frame();
            if (harness.Runs(action) > before) sparkFrames.push_back(frame);
        }
        // The forced value is replaced ahead of the ASSERTs that follow, since a failing ASSERT
        // returns from the test at once.
        ForceGameRand(-1);
        EXPECT_EQ(harness.BaseHookRuns(), baseRuns + 250) << "every frame, pauses included";
        ASSERT_FALSE(sparkFrames.empty());
        // The first second after the empty burst is a pause.
        EXPECT_GE(sparkFrames.front(), 60);
        EXPECT_LE(sparkFrames.front(), 63);
        // Within the burst: sparks of about 12 frames with one frame between.
        const int inFirstBurst = static_cast<int>(std::count_if(
            sparkFrames.begin(), sparkFrames.end(), [&](int f) { return f < sparkFrames.front() + 60; }));
        // A spark's 12 frames and its one idle frame make a round of 13. In 60 frames that is four
        // rounds with 48 spark frames, and 8 more from the fifth: 56, with a few frames allowed
        // either way for rounding.
        EXPECT_GE(inFirstBurst, 52);
        EXPECT_LE(inFirstBurst, 58);
        // Then a pause of a second without sparks.
        const auto afterBurst = std::find_if(sparkFrames.begin(), sparkFrames.end(),
                                             [&](int f) { return f >= sparkFrames.front() + 60; });
        ASSERT_NE(afterBurst, sparkFrames.end());
        // From the first spark, 60 frames of burst and 60 of pause put the next spark about 120
        // frames on; two frames are allowed for rounding.
        EXPECT_GE(*afterBurst, sparkFrames.front() + 118);
        if (std::wstring(file) == L"Back_14_reg_2.xml") {
            // The arcing sound starts with the sparks, not again while it sounds.
            const auto sounds = harness.Sounds();
            ASSERT_FALSE(sounds.empty());
            EXPECT_EQ(sounds.front(), L"AS_Arcing_2");
            // Two bursts fall into the 250 frames. A sound started anew on every spark frame would
            // leave more than fifty entries here, so a handful is enough to tell the two apart.
            EXPECT_LE(sounds.size(), 4u);
        }
    }
}

TEST(SparkBursts, TheFirstBurstLastsAsLongAsItsPauseFromOneDraw) {
    // The script hands out these values in order. 16383 of 32767 is a hair under one half, which
    // is why the results are compared within 1e-4. Swapping the two draws in the code would go
    // unseen here, as both are equal, so the order has to be kept by hand.
    ScriptGameRand({16383, 16383});  // interval first, then length: r = 0.5
    CSparkBursts bursts;
    bursts.Start();
    EXPECT_NEAR(bursts.SparkInterval(), 0.4f, 1e-4f);
    EXPECT_NEAR(bursts.BurstLength(), 0.5f, 1e-4f);
    // Step returns false while the pause lasts and true once sparks are due. At 60 steps a second,
    // 0.5 s of pause is 30 false returns, give or take one for rounding; the bound of 100 ends the
    // loop if the burst never comes.
    int paused = 0;
    while (!bursts.Step(kDt) && paused < 100) ++paused;
    EXPECT_NEAR(paused, 30, 1);
}

TEST(CameraMove, TheLoftOpensZoomedOnTheCatWhileTheTaskIsOpenAndMovesOutInTwoSeconds) {
    CScriptHarness harness;
    // Set before the load, because the scene chooses between the zoomed and the whole view when it
    // starts.
    harness.player.EpisodState.SetSimpleTaskState(L"find", L"fake_camera_moveB25", 1);
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_25.xml")));
    auto* loft = dynamic_cast<CLevel_25*>(harness.Level());
    ASSERT_NE(loft, nullptr);
    harness.Frame();
    EXPECT_FLOAT_EQ(loft->Scale(), 2.0f);
    // The scene lies in the x-z plane, so the zoom stands in the matrix at [0][0] and [2][2], and
    // the shift in the translation row at [3][0] and [3][2].
    EXPECT_FLOAT_EQ(loft->ViewMatrix.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(loft->ViewMatrix.m[2][2], 2.0f);
    EXPECT_FLOAT_EQ(loft->ViewMatrix.m[3][0], 400.0f);
    EXPECT_FLOAT_EQ(loft->ViewMatrix.m[3][2], 55.0f);

    harness.Act(L"a_move_camera_from_cat_B25");
    harness.Frames(60);  // p = 0.5
    // Offset and scale move in a straight line with p: at one half, 400 becomes 200, 55 becomes
    // 27.5, and the scale is midway between 2 and 1.
    EXPECT_NEAR(loft->OffsetX(), 200.0f, 0.01f);
    EXPECT_NEAR(loft->OffsetZ(), 27.5f, 0.01f);
    EXPECT_NEAR(loft->Scale(), 1.5f, 1e-4f);
    EXPECT_NEAR(loft->ViewMatrix.m[3][0], 200.0f, 0.01f);
    // 121 frames in all, one more than the 120 of two seconds, so that a sum of float steps
    // falling just short of 2 s does not leave the move unfinished.
    harness.Frames(61);
    EXPECT_FALSE(loft->IsMoving());
    EXPECT_FLOAT_EQ(loft->ViewMatrix.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(loft->ViewMatrix.m[3][0], 0.0f);

    // The task done: the next visit starts whole.
    harness.player.EpisodState.SetSimpleTaskState(L"find", L"fake_camera_moveB25", 3);
    // Running the start action again stands for a new visit; the task's state is read anew then,
    // not when it is set.
    harness.Act(L"a_back_start");
    EXPECT_FLOAT_EQ(loft->Scale(), 1.0f);
    EXPECT_FLOAT_EQ(loft->OffsetX(), 0.0f);
}

// Each portal is paired with its own clip anchor. While the anchor is visible the hint goes to a
// fixed point, with a null object and 0; while it is hidden the hint goes to the portal's own
// place, and the caller's object and its number 3 are passed on.
TEST(LiftHints, PortalsPointAtTheCabinWhileItsClipStandsInTheShaft) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_16.xml")));
    CBaseBack& lift = *harness.Scene();
    struct SCase {
        const wchar_t* portal;
        const wchar_t* clipAnchor;
        int visible;
        const wchar_t* expected;
    };
    const SCase cases[] = {
        {L"PO_B16Back22", L"A_VideoVniz", 1, L"-100.000000,0.000000,-200.000000,null,0"},
        {L"PO_B16Back22", L"A_VideoVniz", 0, L"400.000000,0.000000,-300.000000,obj,3"},
        {L"PO_B16Back13", L"A_VideoVverh", 1, L"-100.000000,0.000000,200.000000,null,0"},
        {L"PO_B16Back13", L"A_VideoVverh", 0, L"-400.000000,0.000000,-300.000000,obj,3"},
    };
    for (const SCase& c : cases) {
        lift.Objects[lift.GetObjectIndex(c.clipAnchor)].Visible = c.visible;
        // One harness serves all four cases, so the calls are emptied each time; otherwise a hint
        // from an earlier case could answer for this one.
        harness.panel.calls.clear();
        lift.ShowHintAtObject(lift.GetObjectIndex(c.portal), &lift, 3);
        EXPECT_TRUE(harness.panel.Called(std::wstring(L"ShowHintAtPoint(") + c.expected + L")"))
            << qrncore::WideToUtf8(c.portal) << " visible " << c.visible;
    }
}

// No video files are supplied here, so both clips stay null. The actions must cope with that: they
// still play their sounds, in the order they were run, and the anchor is still drawn.
TEST(LiftClips, MissingClipFilesAreLeftOutAndTheirActionsStillSound) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_16.xml")));
    auto* lift = dynamic_cast<CLevel_16*>(harness.Level());
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->Clip(0), nullptr);
    EXPECT_EQ(lift->Clip(1), nullptr);
    harness.ClearSounds();
    harness.Act(L"a_start_videoLiftVniz");
    harness.Act(L"a_start_videoliftVverh");
    harness.Frame();
    EXPECT_EQ(harness.Sounds(), (std::vector<std::wstring>{L"16_Lift_opuskaetsya", L"16_Lift_podnimaetsya"}));
    EXPECT_TRUE(DrewName(harness, L"A_VideoVniz"));
}

TEST(HintBridge, TheBridgeHintRunsItsActionFirst) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_21-1.xml")));
    harness.Scene()->ShowHintAtObject(harness.Scene()->GetObjectIndex(L"PO_B21Back21"), nullptr, 0);
    // Both counts matter: the action is an addition to the hint, not a replacement for it, so the
    // panel must still be asked exactly once.
    EXPECT_EQ(harness.Runs(L"a_hint_b21"), 1);
    EXPECT_EQ(harness.panel.Count(L"ShowHintAtPoint"), 1);
}

TEST(MagnetGlow, AlphaPulsesBetweenHalfAndOneAndAHalfWithAPeriodOfAThirdOfPi) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_9_reg_4.xml")));
    qrngame::CBaseObject* glow = harness.Scene()->GetObjectByName(L"A_SvechenieMagnita");
    qrngame::CBaseObject* second = harness.Scene()->GetObjectByName(L"A_Svechenie");
    ASSERT_NE(glow, nullptr);
    harness.Act(L"a_magnit_start_b9");
    float low = 10.0f, high = -10.0f;
    std::vector<float> alphas;
    // The alpha is the square of sin(3t) plus 0.5, which repeats every pi / 3, about 1.047 s. 126
    // frames cover two whole periods, so both ends of the range are passed.
    for (int frame = 1; frame <= 126; ++frame) {  // 2.1 s
        harness.Frame();
        const float t = frame * kDt;
        EXPECT_NEAR(glow->GetAlpha(), std::pow(std::sin(3.0f * t), 2.0f) + 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(second->GetAlpha(), glow->GetAlpha());
        low = std::min(low, glow->GetAlpha());
        high = std::max(high, glow->GetAlpha());
    }
    // The frames rarely fall exactly on a peak. A frame turns the sine's angle by 0.05, so the
    // nearest one is at most 0.025 off and misses the extreme by less than 0.001, well within the
    // 0.01 allowed.
    EXPECT_NEAR(low, 0.5f, 0.01f);
    EXPECT_NEAR(high, 1.5f, 0.01f);
    harness.Act(L"a_magnit_stop_b9");
    // Stopping freezes the alpha where it is; it is not put back to a resting value.
    const float held = glow->GetAlpha();
    harness.Frames(10);
    EXPECT_EQ(glow->GetAlpha(), held);
}

// One visit played through in order, each stage relying on the last: doors away from the marks,
// the first door knocking, the pipe put in, then stop and start. The sparks repeat every 0.5 s and
// the knocks every 0.4 s, each on a cool-down of its own.
TEST(DoorSparks, CoolDownsAlternatingKnocksAndStopAndRestart) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_11_reg_1.xml")));
    qrngame::CBaseGeometryObject* door1 = Placed(harness, L"A_DverR1");
    qrngame::CBaseGeometryObject* door2 = Placed(harness, L"A_DverR2");
    harness.Act(L"a_start_iskri_b11r1");
    harness.actions.clear();
    harness.ClearSounds();
    harness.Frames(5);  // the doors stand at 100: nothing
    EXPECT_EQ(harness.Runs(L"a_iskri_b11r1"), 0);
    EXPECT_TRUE(harness.Sounds().empty());

    door1->SetPosition3D(60.0f, 0.0f, 0.0f);  // left of both marks
    harness.Frames(60);                        // 1 s: sparks at 0, 0.5 s; knocks at 0, 0.4, 0.8 s
    // Exactly 60 frames: the third spark, due at 1.0 s, belongs to the next frame. The knocks take
    // turns between two sounds, beginning with the one whose name ends in 2.
    EXPECT_EQ(harness.Runs(L"a_iskri_b11r1"), 2);
    EXPECT_EQ(harness.Sounds(), (std::vector<std::wstring>{L"11_Stuchat_dveri_bez_truby2", L"11_Stuchat_dveri_bez_truby",
                                                           L"11_Stuchat_dveri_bez_truby2"}));

    // The pipe in: the second door knocks; it stands right of 65.
    harness.Act(L"del_push_B11Truba");
    harness.Frames(30);
    harness.ClearSounds();
    harness.Frames(30);
    // The first door still stands at 60, where it knocked before. The silence shows that with the
    // pipe in only the second door is asked.
    EXPECT_TRUE(harness.Sounds().empty());
    door2->SetPosition3D(60.0f, 0.0f, 60.0f);
    harness.Frames(1);
    // A single frame is enough, because the cool-down has long run out while nothing knocked; the
    // sound comes on the very frame the door is past the mark.
    EXPECT_EQ(harness.Sounds().size(), 1u);

    // Stopped: nothing; a new start resets the cool-downs (and the pipe).
    harness.Act(L"a_stop_iskri_b11r1");
    harness.actions.clear();
    harness.ClearSounds();
    harness.Frames(60);
    EXPECT_EQ(harness.Runs(L"a_iskri_b11r1"), 0);
    EXPECT_TRUE(harness.Sounds().empty());
    harness.Act(L"a_start_iskri_b11r1");
    harness.Frame();
    // One frame after the restart both the spark and the knock are there again, so neither waits
    // for what was left of an earlier cool-down.
    EXPECT_EQ(harness.Runs(L"a_iskri_b11r1"), 1);
    EXPECT_EQ(harness.Sounds().size(), 1u);
}

TEST(ClockGear, TheGearIsDrawnFromTheFrameItsPushRuns) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_17_reg_1.xml")));
    harness.Frame();
    // The record is read after a frame has been played, both here and after each action below,
    // since the actions themselves draw nothing.
    EXPECT_FALSE(DrewName(harness, L"O_Shesternya_01"));
    harness.Act(L"del_push_B17Shesternya");
    harness.Frame();
    EXPECT_TRUE(DrewName(harness, L"O_Shesternya_01"));
    harness.Act(L"a_back_start");  // a new visit: out again until pushed
    harness.Frame();
    EXPECT_FALSE(DrewName(harness, L"O_Shesternya_01"));
}

TEST(PrismRide, ThePrismRidesTheModelAtHeightTwoAndTheModelIsNeverDrawn) {
    for (const wchar_t* file : {L"Back_35_reg_4.xml", L"Back_50_reg_1.xml"}) {
        CScriptHarness harness;
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(file)));
        qrngame::CBaseGeometryObject* prism = Placed(harness, L"A_Prizma_01");
        auto* anim = dynamic_cast<CMaxAnim*>(harness.Scene()->GetObjectByName(L"A_AnimModel"));
        ASSERT_NE(prism, nullptr);
        ASSERT_NE(anim, nullptr);
        // The model slides along x from 0 (a loop of 1 s); the prism keeps
        // its start offset of 40 from it, at height 2, across the loop's end.
        for (int frame = 0; frame < 75; ++frame) {
            harness.Frame();
            EXPECT_NEAR(prism->GetPosition3D().x - anim->GetAnimPosition().x, 40.0f, 1e-3f) << frame;
            EXPECT_FLOAT_EQ(prism->GetPosition3D().y, 2.0f);
            EXPECT_FLOAT_EQ(prism->GetPosition3D().z, 20.0f);
        }
        EXPECT_FALSE(DrewName(harness, L"A_AnimModel"));
        EXPECT_TRUE(DrewName(harness, L"A_Prizma_01"));
        // A new visit goes on from where the prism stands: the model's loop
        // starts over, the prism is not put back.
        harness.Frames(20);
        const qrnmath::Vec3f before = prism->GetPosition3D();
        harness.Act(L"a_back_start");
        EXPECT_EQ(prism->GetPosition3D(), before);
        harness.Frame();
        // The model's new loop begins at x 0 while the prism stands at before.x, so the offset it
        // now keeps is before.x itself and no longer 40.
        EXPECT_NEAR(prism->GetPosition3D().x - anim->GetAnimPosition().x, before.x, 1e-3f);
    }
}

namespace {

// The lift with real clips: the test videos under the clips' names.
class LiftWithClips : public ::testing::Test {
protected:
    // Prepares clips in a folder of its own and then starts the scene a second time. A failing
    // ASSERT in here keeps the test's body from running, so the body may use `lift` and both clips
    // unchecked.
    void SetUp() override {
        // Opened as binary so that no byte of the video is altered by line-end translation. The
        // same bytes are written under both names; the tests only need two playable clips, not
        // different ones.
        std::ifstream in(testsupport::FixtureNative("../Video/fixtures/count.ogv"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(videos.Write("Lift.ogv", bytes));
        ASSERT_TRUE(videos.Write("Lift_B.ogv", bytes));
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_16.xml")));
        ASSERT_TRUE(harness.core.GetFileSystem()->InsertPath(videos.Wide(), qrnfile::PATH_VIDEOS));
        // The load has already started the scene without the folder in its search path. Starting
        // it again after the path is added lets it find the clips.
        harness.Act(L"a_back_start");
        lift = dynamic_cast<CLevel_16*>(harness.Level());
        ASSERT_NE(lift, nullptr);
        ASSERT_NE(lift->Clip(0), nullptr);
        ASSERT_NE(lift->Clip(1), nullptr);
    }
    // Declared before the harness on purpose: members are destroyed in reverse order, so the
    // folder outlives the harness and any video it still has open.
    testsupport::TempFolder videos;
    CScriptHarness harness;
    // Points into the harness's scene and is not owned here; it is only good while that scene
    // stays loaded.
    CLevel_16* lift = nullptr;
};

}  // namespace

TEST_F(LiftWithClips, PlayingOneRewindsTheOtherAndPauseTakesOnlyWhatRuns) {
    EXPECT_TRUE(lift->Clip(0)->IsStopped());
    EXPECT_TRUE(lift->Clip(1)->IsStopped());
    harness.Frame();
    EXPECT_TRUE(DrewName(harness, L"video:Lift:"));
    EXPECT_FALSE(DrewName(harness, L"video:Lift_B:"));  // its anchor is hidden

    harness.Act(L"a_start_videoLiftVniz");
    harness.Frames(10);
    EXPECT_FALSE(lift->Clip(0)->IsStopped());
    harness.Act(L"a_start_videoliftVverh");  // down rewound, up plays
    // The first clip was playing a moment ago, so its stop can only come from starting the second.
    EXPECT_TRUE(lift->Clip(0)->IsStopped());
    EXPECT_FALSE(lift->Clip(1)->IsStopped());

    lift->PauseSounds();
    // Stopped, not Paused: a pause that also took the resting clip would have a later resume set
    // it playing.
    EXPECT_TRUE(lift->Clip(0)->IsStopped());
    EXPECT_EQ(lift->Clip(1)->GetState(), qrnvideo::EVideoState::Paused);
    qrngame::CGameSoundSystem* sound = harness.core.GetSound();
    EXPECT_EQ(sound->GetState(L"16_Lift_podnimaetsya"), qrngame::SOUND_STATE_PAUSED);
    lift->ResumeSounds();
    EXPECT_NE(lift->Clip(1)->GetState(), qrnvideo::EVideoState::Paused);
    EXPECT_EQ(sound->GetState(L"16_Lift_podnimaetsya"), qrngame::SOUND_STATE_PLAYING);
}

// Every scene goes through the same stages: off before the first action, riding, held after the
// second action, and off again on a new visit. The anchor keeps playing throughout, so a follower
// that stands still does so because it is not attached.
TEST(AnchoredEffects, TheFollowerRidesItsAnchorOnlyBetweenItsActions) {
    struct SCase {
        const wchar_t* file;
        const wchar_t* anchor;
        const wchar_t* follower;
        const wchar_t* on;
        const wchar_t* off;
        // Added to the anchor's place on x and z; empty braces mean the follower sits exactly on
        // its anchor.
        qrnmath::Vec3f offset;
    };
    const SCase cases[] = {
        {L"Back_15_Hog.xml", L"A_Ballonchik", L"A_ballonchik_effect", L"a_start_paint_hog15", L"a_stop_paint_hog15",
         {-45.0f, 0.0f, 25.0f}},
        {L"Back_41.xml", L"A_effectPilKolonna", L"A_effectPilKolonna01", L"a_go_go_kolonna_cpp_b41",
         L"a_stop_kolonna_cpp_b41", {}},
        {L"Back_53.xml", L"A_KubAnim", L"O_Kub_01", L"a_gogo_postament_b53", L"a_stope_postament_b53", {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qrncore::WideToUtf8(c.file));
        CScriptHarness harness;
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(c.file)));
        auto* anim = dynamic_cast<CMaxAnim*>(harness.Scene()->GetObjectByName(c.anchor));
        qrngame::CBaseGeometryObject* follower = Placed(harness, c.follower);
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(follower, nullptr);
        anim->PlayLoop();
        harness.Frames(10);
        EXPECT_FLOAT_EQ(follower->GetPosition3D().x, -200.0f);  // not yet on

        harness.Act(c.on);
        for (int frame = 0; frame < 20; ++frame) {
            harness.Frame();
            EXPECT_NEAR(follower->GetPosition3D().x, anim->GetAnimPosition().x + c.offset.x, 1e-3f);
            EXPECT_NEAR(follower->GetPosition3D().z, anim->GetAnimPosition().z + c.offset.z, 1e-3f);
        }
        harness.Act(c.off);
        const float held = follower->GetPosition3D().x;
        harness.Frames(10);
        EXPECT_EQ(follower->GetPosition3D().x, held);
        // A new visit starts off.
        harness.Act(c.on);
        // No frame is played between switching on and the new start, so the follower has not moved
        // and `held` is still the expected place. Had the start left the ride on, the ten frames
        // would carry it away.
        harness.Act(L"a_back_start");
        harness.Frames(10);
        EXPECT_EQ(follower->GetPosition3D().x, held);
    }
}

TEST(AnchoredEffects, DustWhoseFilesAreMissingIsLeftOutAndLogged) {
    // Made before the harness, so that the messages written during the load are caught.
    testsupport::LogCatcher log;
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_26.xml")));
    auto* cabinet = dynamic_cast<CLevel_26*>(harness.Level());
    ASSERT_NE(cabinet, nullptr);
    EXPECT_EQ(cabinet->Effect(0, 0), nullptr);
    EXPECT_EQ(cabinet->Effect(10, 1), nullptr);
    // The missing file is logged once for each pair, so the count also shows that the start went
    // on through all of them after the first failure.
    EXPECT_EQ(log.Count(L"The dust effect Data\\Particles\\Ambr_B26Mysor2 did not load"), CLevel_26::kPairs);
    harness.Act(L"a_start_postament_b26");
    harness.Frames(3);
    EXPECT_TRUE(cabinet->IsActive());
    EXPECT_TRUE(DrewName(harness, L"S_MebelPostament"));
    harness.Act(L"a_stop_particles_postament_b26");
    // Stopping the particles leaves the rest of the effect going; only the second stop action ends
    // it.
    EXPECT_TRUE(cabinet->IsActive());
    harness.Act(L"a_stop_postament_b26");
    EXPECT_FALSE(cabinet->IsActive());
}

TEST(CrossroadsHint, ThePortalTheSignClosesPointsAtTheMap) {
    struct SCase {
        const wchar_t* portal;
        int signLit;
        bool toMap;
    };
    // The two portals answer to the same sign in opposite ways: lit, it sends the hint for
    // PO_B7Back6 to the map, and unlit, the one for PO_B7Back11.
    const SCase cases[] = {
        {L"PO_B7Back6", 1, true}, {L"PO_B7Back6", 0, false}, {L"PO_B7Back11", 0, true}, {L"PO_B7Back11", 1, false}};
    for (const SCase& c : cases) {
        CScriptHarness harness;
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(L"Back_7.xml")));
        CBaseBack& crossroads = *harness.Scene();
        crossroads.Objects[crossroads.GetObjectIndex(L"S_Fon11")].Visible = c.signLit;
        harness.episode.calls.clear();
        crossroads.ShowHintAtObject(crossroads.GetObjectIndex(c.portal), nullptr, 0);
        // Exactly one of the two happens: either the map is opened and the panel is left alone, or
        // the panel gets its hint and no map opens. The panel's count needs no clearing, as every
        // case has a new harness.
        EXPECT_EQ(harness.episode.Count(L"OpenMap"), c.toMap ? 1 : 0) << qrncore::WideToUtf8(c.portal) << c.signLit;
        EXPECT_EQ(harness.panel.Count(L"ShowHintAtPoint"), c.toMap ? 0 : 1);
    }
}

// Where the panel's hint at a portal of the junction or the tunnel points:
// at another record while the object that closes or opens the way is shown,
// else at the portal itself. The harness scene places each record apart.
TEST(PortalHints, TheJunctionAndTheTunnelPointPastTheirPortalsOnlyWhileTheirWayNeedsIt) {
    struct SCase {
        const wchar_t* file;
        const wchar_t* portal;
        const wchar_t* shown;  // the only one of the deciding objects shown ("" none)
        int viaBack11, viaBack6;  // the map's last route
        const wchar_t* pointedAt;
    };
    // In the Back_7-1 rows an object counts only together with its own route: A_RolikZapuskat_01
    // with the route via Back11, A_RolikZapuskat_02 with the one via Back6. Crossed over, or with
    // neither object shown, the hint stays at the portal even if both routes are set.
    const SCase cases[] = {
        {L"Back_8.xml", L"PO_B8Back9", L"S_ClosePodsvetka", 0, 0, L"S_ClosePodsvetka"},
        {L"Back_8.xml", L"PO_B8Back9", L"S_OpenPodsvetka", 0, 0, L"PO_B8Back9"},
        {L"Back_8.xml", L"PO_B8Back6", L"S_OpenPodsvetka", 0, 0, L"S_OpenPodsvetka"},
        {L"Back_8.xml", L"PO_B8Back6", L"", 0, 0, L"PO_B8Back6"},
        {L"Back_7-1.xml", L"PO_B7-1Back7", L"A_RolikZapuskat_01", 1, 0, L"O_Richag_10"},
        {L"Back_7-1.xml", L"PO_B7-1Back7", L"A_RolikZapuskat_02", 0, 1, L"O_Richag_10"},
        {L"Back_7-1.xml", L"PO_B7-1Back7", L"A_RolikZapuskat_02", 1, 0, L"PO_B7-1Back7"},
        {L"Back_7-1.xml", L"PO_B7-1Back7", L"A_RolikZapuskat_01", 0, 1, L"PO_B7-1Back7"},
        {L"Back_7-1.xml", L"PO_B7-1Back7", L"", 1, 1, L"PO_B7-1Back7"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << qrncore::WideToUtf8(c.portal) << " with " << qrncore::WideToUtf8(c.shown)
                                        << " shown, route " << c.viaBack11 << c.viaBack6);
        CScriptHarness harness;
        testsupport::CRecordingPlayWindows windows;
        windows.route.RouteViaBack11 = c.viaBack11;
        windows.route.RouteViaBack6 = c.viaBack6;
        harness.context.windows = &windows;
        ASSERT_TRUE(harness.Load(scripttest::HarnessScene(c.file)));
        CBaseBack& scene = *harness.Scene();
        // Every deciding object is set, not just the shown one, so the scene file's own visibility
        // has no say. A scene holds only some of the four, hence the index check; an empty name
        // matches none and hides them all.
        for (const wchar_t* deciding :
             {L"S_ClosePodsvetka", L"S_OpenPodsvetka", L"A_RolikZapuskat_01", L"A_RolikZapuskat_02"})
            if (const int index = scene.GetObjectIndex(deciding); index >= 0)
                scene.Objects[static_cast<size_t>(index)].Visible = std::wstring(deciding) == c.shown ? 1 : 0;
        const auto* target = dynamic_cast<const qrngame::CBaseGeometryObject*>(scene.GetObjectByName(c.pointedAt));
        ASSERT_NE(target, nullptr);
        const qrnmath::Vec3f at = target->GetPosition3D();
        harness.panel.calls.clear();
        scene.ShowHintAtObject(scene.GetObjectIndex(c.portal), nullptr, 0);
        ASSERT_EQ(harness.panel.Count(L"ShowHintAtPoint"), 1);
        float x = 0.0f, y = 0.0f, z = 0.0f;
        // The point is read back from the recorded text. Calls of another kind do not match the
        // format and leave the numbers alone, and the count above makes sure that one call does
        // match. Whole numbers are compared, which is enough as the records stand well apart.
        for (const std::wstring& call : harness.panel.calls)
            std::swscanf(call.c_str(), L"ShowHintAtPoint(%f,%f,%f", &x, &y, &z);
        EXPECT_EQ(std::lround(x), std::lround(at.x));
        EXPECT_EQ(std::lround(z), std::lround(at.z));
        // `windows` was declared after the harness and so is destroyed first; the pointer is
        // cleared to keep the harness from holding on to it during its own teardown.
        harness.context.windows = nullptr;
    }
}

TEST(ArtefactGlint, TheGlintAndTheStarsRideTheBobbingArtefact) {
    CScriptHarness harness;
    ASSERT_TRUE(harness.Load(scripttest::ArtefactScene(true)));
    auto* artefact = dynamic_cast<CROPlavaet*>(harness.Scene()->GetObjectByName(L"S_B4Artefakt"));
    ASSERT_NE(artefact, nullptr);
    qrngame::CBaseGeometryObject* glint = Placed(harness, L"O_artefaktBlik_01");
    qrngame::CBaseGeometryObject* stars = Placed(harness, L"A_particleStarsArtefakt");
    for (int frame = 0; frame < 20; ++frame) {
        harness.Frame();
        // The bobbing is kept apart from the artefact's place, so the point the others must ride
        // is the sum of the two. The glint sits right on it, the stars 25 to the right and 70
        // lower on z.
        const qrnmath::Vec3f point = artefact->GetPosition3D() + artefact->GetOffset();
        EXPECT_NEAR(glint->GetPosition3D().x, point.x, 1e-3f);
        EXPECT_NEAR(glint->GetPosition3D().z, point.z, 1e-3f);
        EXPECT_NEAR(stars->GetPosition3D().x, point.x + 25.0f, 1e-3f);
        EXPECT_NEAR(stars->GetPosition3D().z, point.z - 70.0f, 1e-3f);
    }
    // Without this the loop would prove little: for an artefact that never moved, followers that
    // were placed once and left there would pass too.
    EXPECT_NE(artefact->GetOffset().z, 0.0f);  // it did bob
}
