// The stone field played by drags in the harness: the stones over the
// pyramid flung outward until the area is clear, which runs the pyramid's
// action once and ends the flinging; short pulls that never throw; the
// throw's clamp, its share to the neighbours and its decay at the fixed
// step; any one stone near the centre covering it; stones drifting back;
// the skip and the visit after the pyramid was taken, which both push the
// near stones away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Common/GameRandom.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Sliding/Level_46_1.h"
#include "Scripts/Solvers/StoneFieldSolver.h"

namespace {

using scripttest::kPyramidCentre;
using scripttest::StoneFieldPlace;

constexpr const wchar_t* kCanTake = L"a_b46_1_can_take_pyramid";
constexpr const wchar_t* kCanNotTake = L"a_b46_1_can_not_take_pyramid";

float FromCentre(const qrnmath::Vec3f& p) { return std::hypot(p.x - kPyramidCentre.x, p.z - kPyramidCentre.z); }

// The field with stones 0..8 moved off to a row at the bottom and stone 0
// at `first` instead.
scripttest::SSceneSpec ClearField(qrnmath::Vec3f first) {
    scripttest::SSceneSpec spec = scripttest::StoneFieldScene();
    for (scripttest::SSceneObject& object : spec.objects) {
        for (int k = 0; k < scripttest::kCoveringStones; ++k) {
            const qrnmath::Vec3f place = StoneFieldPlace(k);
            if (object.position.x != place.x || object.position.z != place.z) continue;
            object.position = k == 0 ? first : qrnmath::Vec3f{-450.0f + 90.0f * static_cast<float>(k), 0.0f, -330.0f};
        }
    }
    return spec;
}

// The field with stones 0..8 moved off to a row at the bottom and stone k
// laid at `at`.
scripttest::SSceneSpec OneStoneAt(int k, qrnmath::Vec3f at) {
    scripttest::SSceneSpec spec = ClearField({-450.0f, 0.0f, -330.0f});
    for (scripttest::SSceneObject& object : spec.objects)
        if (object.name == scripttest::Named(L"S_Kamen_%.2d", 65 - k)) object.position = at;
    return spec;
}

class StoneField : public ::testing::Test {
protected:
    // A fresh harness on the scene.
    void Load(const scripttest::SSceneSpec& spec) {
        harness_ = std::make_unique<scripttest::CScriptHarness>();
        ASSERT_TRUE(H().Load(spec));
        field = dynamic_cast<CLevel_46_1*>(H().Level());
        ASSERT_NE(field, nullptr);
    }
    void SetUp() override { Load(scripttest::StoneFieldScene()); }
    void TearDown() override { ForceGameRand(-1); }

    const CLevel_46_1::SStone& Stone(int k) const { return field->GetStones()[static_cast<size_t>(k)]; }
    // Pressed on the stone, pulled by `pull` over two frames, released.
    void Pull(int k, qrnmath::Vec3f pull) {
        const qrnmath::Vec3f at = Stone(k).position;
        H().Drag(at, at + pull, 2);
    }
    long Thrown() const {
        const std::vector<std::wstring> sounds = H().Sounds();
        return std::count_if(sounds.begin(), sounds.end(),
                             [](const std::wstring& name) { return name.rfind(L"46_Dvigaem_kamni_", 0) == 0; });
    }

    scripttest::CScriptHarness& H() const { return *harness_; }

    std::unique_ptr<scripttest::CScriptHarness> harness_;
    CLevel_46_1* field = nullptr;
};

TEST_F(StoneField, FlingingTheNearStonesOutwardClearsThePyramidOnce) {
    H().Frames(2);
    EXPECT_EQ(H().Runs(kCanTake), 0);
    ASSERT_TRUE(scripttest::SolveStoneField(H())) << "the centre was not cleared";
    EXPECT_EQ(H().Runs(kCanTake), 1);
    EXPECT_TRUE(field->IsLocked());
    for (const CLevel_46_1::SStone& stone : field->GetStones()) EXPECT_GE(FromCentre(stone.position), 100.0f);
    // Locked: a pull no longer throws.
    H().ClearSounds();
    Pull(30, {20.0f, 0.0f, 0.0f});
    EXPECT_EQ(Thrown(), 0);
    EXPECT_EQ(Stone(30).acceleration.x, 0.0f);
    EXPECT_EQ(H().Runs(kCanTake), 1);
    EXPECT_EQ(H().Runs(kCanNotTake), 0);
}

TEST_F(StoneField, AThrowIsClampedSharedWithItsNeighboursAndDecaysAtTheFixedStep) {
    // A pull of 5 or less only ends with the release.
    const int far = 30;  // a grid stone, out of every other's reach
    Pull(far, {5.0f, 0.0f, 0.0f});
    EXPECT_EQ(Thrown(), 0);
    EXPECT_EQ(Stone(far).acceleration.x, 0.0f);
    EXPECT_FALSE(Stone(far).dragged);

    // A pull of 10 along x: 2300, clamped to 1500; the press ends with it.
    const qrnmath::Vec3f start = Stone(far).position;
    H().MoveTo(start);
    H().Press();
    H().Frame();
    H().MoveTo(start + qrnmath::Vec3f{10.0f, 0.0f, 0.0f});
    H().Frame();
    EXPECT_FLOAT_EQ(Stone(far).acceleration.x, 1500.0f);
    EXPECT_FLOAT_EQ(Stone(far).acceleration.z, 0.0f);
    EXPECT_FALSE(Stone(far).dragged);
    EXPECT_EQ(Thrown(), 1);
    for (int k = 0; k < CLevel_46_1::kStones; ++k)
        if (k != far) {
            EXPECT_EQ(Stone(k).acceleration.x, 0.0f) << k;
        }

    // 0.025 s makes two or three steps of 0.01 (by what was carried in) and
    // carries the rest; each step takes a tenth off the acceleration.
    const float carried = field->GetClock();
    field->UpdateLevel(0.025f, nullptr);
    const float left = field->GetClock();
    EXPECT_GE(left, 0.0f);
    EXPECT_LT(left, 0.01f);
    const int steps = static_cast<int>(std::lround((carried + 0.025f - left) / 0.01f));
    EXPECT_TRUE(steps == 2 || steps == 3) << steps;
    EXPECT_NEAR(field->GetClock(), std::fmod(carried + 0.025f, 0.01f), 1e-5f);
    EXPECT_FLOAT_EQ(Stone(far).acceleration.x, 1500.0f * std::pow(0.9f, static_cast<float>(steps)));
    EXPECT_GT(Stone(far).velocity.x, 0.0f);
    H().Release();

    // It glides a little way right and comes to rest.
    H().Frames(600);
    EXPECT_LT(std::fabs(Stone(far).velocity.x), 0.01f);
    EXPECT_GT(Stone(far).position.x, start.x + 20.0f);
    EXPECT_LT(Stone(far).position.x, start.x + 60.0f);
    EXPECT_FLOAT_EQ(Stone(far).position.z, start.z);

    // A throw of the stone by the centre shares 10 % to 45 % of it with the
    // ring around it (all within 75) and nothing with the grid.
    for (const int draw : {0, kGameRandMax}) {
        ASSERT_NO_FATAL_FAILURE(Load(scripttest::StoneFieldScene()));
        ForceGameRand(draw);
        Pull(0, {-20.0f, 0.0f, 0.0f});
        const float thrown = Stone(0).acceleration.x;
        ASSERT_LT(thrown, -1000.0f);
        const float share = draw == 0 ? 0.1f : 0.45f;
        for (int k = 1; k < scripttest::kCoveringStones; ++k)
            EXPECT_NEAR(Stone(k).acceleration.x / thrown, share, 1e-4f) << k;
        for (int k = scripttest::kCoveringStones; k < CLevel_46_1::kStones; ++k) EXPECT_EQ(Stone(k).acceleration.x, 0.0f) << k;
    }
}

TEST_F(StoneField, AClearStartTellsThePyramidAtOnceAndAStoneDriftingBackIsToldEvenWhenLocked) {
    // Stone 0 lies 120 off the centre: clear. It is pressed in the first
    // frame, before the test locks the field, and thrown inward after.
    const qrnmath::Vec3f first{kPyramidCentre.x + 120.0f, 0.0f, kPyramidCentre.z};
    ASSERT_NO_FATAL_FAILURE(Load(ClearField(first)));
    H().MoveTo(first);
    H().Press();
    H().Frame();
    EXPECT_EQ(H().Runs(kCanTake), 1);
    EXPECT_TRUE(field->IsLocked());
    H().MoveTo(first + qrnmath::Vec3f{-20.0f, 0.0f, 0.0f});
    H().Frame();
    H().Release();
    H().Frames(120);
    EXPECT_LT(FromCentre(Stone(0).position), 100.0f);
    EXPECT_EQ(H().Runs(kCanNotTake), 1);
    EXPECT_EQ(H().Runs(kCanTake), 1);
}

// Any one stone closer than 100 to the centre covers the pyramid: each of
// the 65 in turn laid 99 off it, every other one clear, and the pyramid is
// not told free; a stone 100 off leaves it free.
TEST_F(StoneField, AnyOneStoneNearTheCentreCoversThePyramid) {
    const qrnmath::Vec3f near{kPyramidCentre.x + 99.0f, 0.0f, kPyramidCentre.z};
    for (int k = 0; k < CLevel_46_1::kStones; ++k) {
        ASSERT_NO_FATAL_FAILURE(Load(OneStoneAt(k, near)));
        H().Frames(2);
        EXPECT_EQ(H().Runs(kCanTake), 0) << "stone " << k << " lies 99 off the centre";
    }
    ASSERT_NO_FATAL_FAILURE(Load(OneStoneAt(0, {kPyramidCentre.x + 100.0f, 0.0f, kPyramidCentre.z})));
    H().Frame();
    EXPECT_EQ(H().Runs(kCanTake), 1);
}

TEST_F(StoneField, TheSkipAndAVisitAfterThePyramidPushTheNearStonesAway) {
    const auto pushedAway = [&] {
        for (const CLevel_46_1::SStone& stone : field->GetStones()) {
            const float distance = FromCentre(stone.position);
            if (distance >= 250.0f) {
                EXPECT_EQ(stone.acceleration.x, 0.0f);
                continue;
            }
            EXPECT_NEAR(stone.acceleration.x, 6000.0f * (stone.position.x - kPyramidCentre.x) / distance, 0.5f);
            EXPECT_NEAR(stone.acceleration.z, 6000.0f * (stone.position.z - kPyramidCentre.z) / distance, 0.5f);
        }
    };
    H().Act(L"a_skip");
    EXPECT_TRUE(field->IsLocked());
    pushedAway();
    H().Frames(300);
    EXPECT_EQ(H().Runs(kCanTake), 1);
    // A second skip changes nothing.
    const qrnmath::Vec3f before = Stone(1).acceleration;
    H().Act(L"a_skip");
    EXPECT_EQ(Stone(1).acceleration.x, before.x);
    EXPECT_EQ(Stone(1).acceleration.z, before.z);

    // Re-entry after the pyramid was taken: the same push at the start.
    harness_ = std::make_unique<scripttest::CScriptHarness>();
    H().player.EpisodState.SetSimpleTaskState(L"find", L"a_b46_1_fake_mg_complete", 1);
    ASSERT_TRUE(H().Load(scripttest::StoneFieldScene()));
    field = dynamic_cast<CLevel_46_1*>(H().Level());
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsLocked());
    pushedAway();
}

TEST_F(StoneField, TheMaskTrailsTheCursorAndANewVisitLeavesItWhereItIs) {
    auto* mask = dynamic_cast<qrngame::CBaseGeometryObject*>(field->GetObjectByName(L"S_Maska"));
    ASSERT_NE(mask, nullptr);
    H().MoveTo(512.0f, 384.0f);
    H().Frames(30);
    const qrnmath::Vec3f halfway = mask->GetPosition3D();
    ASSERT_GT(halfway.x, 1.0f);
    H().Act(L"a_back_start");
    EXPECT_EQ(mask->GetPosition3D().x, halfway.x);
    EXPECT_EQ(mask->GetPosition3D().z, halfway.z);
    H().Frames(600);
    EXPECT_NEAR(mask->GetPosition3D().x, 25.0f, 0.5f);
    EXPECT_NEAR(mask->GetPosition3D().z, 25.0f, 0.5f);
}

// A fling starts its stone's sound and its neighbours' in one frame: a
// sound already playing plays on (one start, not one a stone); and of two
// stones under the press the one with the lower number is taken.
TEST_F(StoneField, AFlingStartsASoundOnceAndThePressTakesTheLowerNumberedStone) {
    ForceGameRand(0);  // every stone draws the same sound
    H().ClearSounds();
    Pull(0, {-20.0f, 0.0f, 0.0f});
    EXPECT_EQ(Thrown(), 1);
    EXPECT_LT(Stone(1).acceleration.x, 0.0f);  // the neighbours were kicked all the same

    // Stone 30 ("S_Kamen_35") laid over stone 31 ("S_Kamen_34").
    scripttest::SSceneSpec spec = scripttest::StoneFieldScene();
    const qrnmath::Vec3f under = StoneFieldPlace(31);
    for (scripttest::SSceneObject& object : spec.objects)
        if (object.hitMesh == L"T_Kamen_35") object.position = under + qrnmath::Vec3f{10.0f, 0.0f, 0.0f};
    ASSERT_NO_FATAL_FAILURE(Load(spec));
    ForceGameRand(0);
    H().MoveTo(under + qrnmath::Vec3f{5.0f, 0.0f, 0.0f});
    H().Press();
    H().Frame();
    H().MoveTo(under + qrnmath::Vec3f{25.0f, 0.0f, 0.0f});
    H().Frame();
    EXPECT_FLOAT_EQ(Stone(31).acceleration.x, 1500.0f);
    EXPECT_NEAR(Stone(30).acceleration.x, 150.0f, 1e-3f);  // its neighbour's share
    H().Release();
    H().Frame();
}

}  // namespace
