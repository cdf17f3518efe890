// The cellar's mechanism, played by clicks: the parts carried in their
// order complete it once; drops out of turn and off the place; the right
// button; the highlight; the skip with a part on the cursor; the eased
// mover.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/Carry/InterpolatePath.h"
#include "Scripts/Carry/Level_24_MG5.h"
#include "Solvers/Mechanism.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/ScriptMath.h"
#include "Scripts/ScriptFixture.h"

namespace {

using Mechanism = CLevel_24_MG5;
using scripttest::PartHomeAt;
using scripttest::PartPlaceAt;

class CarriedParts : public ::testing::Test {
protected:
    void SetUp() override { Load(scripttest::MechanismScene()); }
    void Load(const scripttest::SSceneSpec& spec) {
        harness_ = std::make_unique<scripttest::CScriptHarness>();
        ASSERT_TRUE(H().Load(spec));
        game = dynamic_cast<Mechanism*>(H().Scene());
        ASSERT_NE(game, nullptr);
    }
    scripttest::CScriptHarness& H() const { return *harness_; }
    void ClickAt(const qrnmath::Vec3f& at, int button = 0) { H().Click(at.x, at.z, button); }
    // Part n (from 1) taken at home and dropped at `to`, and the flight waited out.
    void Carry(int part, const qrnmath::Vec3f& to) {
        ClickAt(PartHomeAt(part));
        ASSERT_TRUE(game->Part(part - 1).carried) << part;
        ClickAt(to);
        H().Frames(10);
    }
    int SoundCount(const std::wstring& name) const {
        const auto sounds = H().Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    std::vector<std::wstring> DrawnHighlights() const {
        std::vector<std::wstring> names;
        for (const std::wstring& name : H().Draws())
            if (name.find(L"K_Sel_") != std::wstring::npos) names.push_back(name);
        return names;
    }
    qrnmath::Vec3f BodyAt(int part) const {
        return dynamic_cast<qrngame::CBaseGeometryObject*>(H().Scene()->GetObjectByName(scripttest::Named(L"K_B_%.2d", part)))
            ->GetPosition3D();
    }

    std::unique_ptr<scripttest::CScriptHarness> harness_;
    Mechanism* game = nullptr;
};

// Before each part is fixed, the next one dropped on its own place goes
// home: only the part in turn is fixed.
TEST_F(CarriedParts, PartsCarriedInTheirOrderCompleteOnceAndOnlyThePartInTurnIsHighlighted) {
    for (int part = 1; part <= Mechanism::kParts; ++part) {
        if (part < Mechanism::kParts) {
            Carry(part + 1, PartPlaceAt(part + 1));
            EXPECT_EQ(game->Part(part).state, Mechanism::EPartState::Free) << part + 1;
            EXPECT_EQ(BodyAt(part + 1), PartHomeAt(part + 1)) << part + 1;
            EXPECT_EQ(game->FixedCount(), part - 1);
        }
        H().Frame();
        const auto highlights = DrawnHighlights();
        ASSERT_EQ(highlights.size(), 1u) << part;
        EXPECT_NE(highlights[0].find(scripttest::Named(L"K_Sel_%.2d", part)), std::wstring::npos) << part;
        Carry(part, PartPlaceAt(part));
        EXPECT_EQ(game->Part(part - 1).state, Mechanism::EPartState::Fixed);
        EXPECT_EQ(game->Part(part - 1).move.position, PartPlaceAt(part));
    }
    EXPECT_EQ(game->FixedCount(), Mechanism::kParts);
    EXPECT_EQ(H().Runs(L"a_b24mg5_minigame_end"), 1);
    EXPECT_EQ(SoundCount(L"24_Pravilno_ustanavlivaem"), Mechanism::kParts);
    EXPECT_EQ(SoundCount(L"24_Detal_padaet"), 0);
    EXPECT_TRUE(DrawnHighlights().empty());
    H().Frames(5);
    EXPECT_EQ(H().Runs(L"a_b24mg5_minigame_end"), 1);
}

// The solver the demo's play script is written from reads every place from
// the scene and finishes it.
TEST_F(CarriedParts, TheSolverFixesEveryPartFromTheScenesOwnPlaces) {
    EXPECT_TRUE(solvers::SolveMechanism(H()));
    EXPECT_EQ(game->FixedCount(), Mechanism::kParts);
    EXPECT_EQ(H().Runs(L"a_b24mg5_minigame_end"), 1);
}

// A flight takes an eighth of a second: the part dropped on its place is
// still on its way 6 frames from the drop's press and there 10 frames on.
TEST_F(CarriedParts, AFlightTakesAnEighthOfASecond) {
    ClickAt(PartHomeAt(1));
    ClickAt(PartPlaceAt(1));
    H().Frames(4);
    EXPECT_TRUE(game->Part(0).move.IsMoving());
    EXPECT_NE(BodyAt(1), PartPlaceAt(1));
    H().Frames(4);
    EXPECT_FALSE(game->Part(0).move.IsMoving());
    EXPECT_EQ(BodyAt(1), PartPlaceAt(1));
}

TEST_F(CarriedParts, AnOutOfTurnDropGoesHomeSilentlyAndADropOffThePlaceFalls) {
    Carry(2, PartPlaceAt(2));  // part 1 is not fixed yet
    EXPECT_EQ(game->Part(1).state, Mechanism::EPartState::Free);
    EXPECT_EQ(game->FixedCount(), 0);
    EXPECT_EQ(BodyAt(2), PartHomeAt(2));
    EXPECT_EQ(SoundCount(L"24_Detal_padaet"), 0);
    EXPECT_EQ(SoundCount(L"24_Pravilno_ustanavlivaem"), 0);

    Carry(1, {0.0f, 0.0f, -300.0f});  // nowhere
    EXPECT_EQ(game->Part(0).state, Mechanism::EPartState::Free);
    EXPECT_EQ(BodyAt(1), PartHomeAt(1));
    EXPECT_EQ(SoundCount(L"24_Detal_padaet"), 1);
}

TEST_F(CarriedParts, ARightPressReturnsTheCarriedPartAndDoesNothingOtherwise) {
    ClickAt(PartHomeAt(3));
    H().MoveTo(0.0f, 0.0f);
    H().Frame();
    EXPECT_EQ(BodyAt(3), (qrnmath::Vec3f{0.0f, 0.0f, 0.0f}));
    ClickAt({0.0f, 0.0f, 0.0f}, 1);
    H().Frames(10);
    EXPECT_FALSE(game->Part(2).carried || game->IsCarrying());
    EXPECT_EQ(BodyAt(3), PartHomeAt(3));
    EXPECT_EQ(SoundCount(L"24_Detal_padaet"), 1);
    ClickAt(PartHomeAt(4), 1);
    H().Frames(10);
    EXPECT_EQ(SoundCount(L"24_Detal_padaet"), 1);
    EXPECT_EQ(game->Part(3).state, Mechanism::EPartState::Free);
}

// A part fixed in its place leaves its hit mesh where it lay; a free part
// lying beneath it can still be taken.
TEST_F(CarriedParts, AFixedPartDoesNotHideAFreeOneBeneathIt) {
    scripttest::SSceneSpec spec = scripttest::MechanismScene();
    for (scripttest::SSceneObject& object : spec.objects) {
        if (object.name == L"K_B_01") object.position.y = 5.0f;  // drawn above part 2
        if (object.name == L"K_B_02" || object.name == L"K_C_02") object.position = {PartHomeAt(1).x, 0.0f, PartHomeAt(1).z};
    }
    Load(spec);
    ClickAt(PartHomeAt(1));
    ASSERT_TRUE(game->Part(0).carried);
    ClickAt(PartPlaceAt(1));
    H().Frames(10);
    ASSERT_EQ(game->Part(0).state, Mechanism::EPartState::Fixed);
    ClickAt(PartHomeAt(1));
    EXPECT_TRUE(game->Part(1).carried);
}

TEST_F(CarriedParts, SkipWithAPartOnTheCursorFixesAllAndLetsItGo) {
    Carry(1, PartPlaceAt(1));
    ClickAt(PartHomeAt(5));
    ASSERT_TRUE(game->Part(4).carried);
    H().Act(L"a_skip");
    H().Frames(10);
    EXPECT_EQ(H().Runs(L"a_b24mg5_minigame_end"), 1);
    for (int part = 1; part <= Mechanism::kParts; ++part) {
        EXPECT_FALSE(game->Part(part - 1).carried) << part;
        EXPECT_EQ(game->Part(part - 1).move.position, PartPlaceAt(part)) << part;
    }
    H().MoveTo(-200.0f, -200.0f);
    H().Frame();
    EXPECT_EQ(BodyAt(5), PartPlaceAt(5));
    const auto draws = H().Draws();
    for (int part = 1; part <= Mechanism::kParts; ++part) {
        const std::wstring fixed = scripttest::Named(L"K_F_%.2d", part);
        EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [&](const std::wstring& name) {
            return name.find(fixed) != std::wstring::npos;
        })) << part;
    }
}

TEST(InterpolatePathTest, UsesTheGrownProgressPastOneThenLandsAndStops) {
    struct SPart {
        SPathMove move;
    };
    SPart parts[2];
    parts[0].move.Start({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    parts[0].move.progress = 0.9f;
    parts[1].move.position = {3.0f, 0.0f, 0.0f};  // at rest: untouched
    InterpolatePath(2, parts, 0.3f / 8.0f, 8.0f);
    EXPECT_NEAR(parts[0].move.progress, 1.2f, 1e-5f);
    EXPECT_NEAR(parts[0].move.position.x, 10.0f * EaseInOut(1.2f), 1e-4f);  // past the end's ease
    InterpolatePath(2, parts, 0.3f / 8.0f, 8.0f);
    EXPECT_EQ(parts[0].move.position.x, 10.0f);
    EXPECT_EQ(parts[0].move.progress, 0.0f);
    EXPECT_EQ(parts[1].move.position.x, 3.0f);
    EXPECT_EQ(parts[1].move.progress, 0.0f);
}

// The script draws every look in the anchor's place; a part's own record
// is drawn by the scene as any other when the data shows it.
TEST_F(CarriedParts, ARecordTheDataShowsIsDrawnByTheSceneBesidesTheScriptsLooks) {
    const auto drawn = [&](const std::wstring& name) {
        const auto draws = H().Draws();
        return std::count_if(draws.begin(), draws.end(),
                             [&](const std::wstring& what) { return what.find(name) != std::wstring::npos; });
    };
    H().Frame();
    EXPECT_EQ(drawn(L"K_F_02"), 0);  // hidden, and part 2 is not fixed
    EXPECT_EQ(drawn(L"K_B_02"), 1);  // the script's, lying free
    H().Scene()->ApplyVisible(L"K_F_02", 1, L"", 0);
    H().Scene()->ApplyVisible(L"K_B_02", 1, L"", 0);
    H().Frame();
    EXPECT_EQ(drawn(L"K_F_02"), 1);
    EXPECT_EQ(drawn(L"K_B_02"), 2);
}

}  // namespace
