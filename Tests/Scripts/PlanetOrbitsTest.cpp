// The planet orbits played by real drags against a model of their rules,
// which the test states itself: three planets on circles about one centre,
// each dragged along its own and carrying a second one by a fixed fraction
// of its turn. The drags that leave exactly one planet short of its target
// come from the model's link equations, so every planet can be the one
// left out; the puzzle is won only with all three home. And the selection
// of the planet under the pointer shows on every visit, whatever the last
// visit showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/PuzzlePlay.h"
#include "Scripts/ScriptFixture.h"

namespace {

using qrnmath::Vec3f;
using scripttest::CScriptHarness;

constexpr double kPi = std::numbers::pi;
constexpr const wchar_t* kEnd = L"Back33_MG11_is_end";

// The orbits as the puzzle states them: every planet turns about the
// centre in the x-z plane; dragging planet i by an angle turns it by that
// angle and its linked planet by factor · angle.
constexpr double kCentreX = -6.0, kCentreZ = 67.0;
struct SPlanetRule {
    const wchar_t* planet;
    const wchar_t* selection;
    double startX, startZ;
    double targetX, targetZ;
    int linked;
    double factor;
};
constexpr std::array<SPlanetRule, 3> kRules{{
    {L"S_Ypiter", L"S_SelYpiter", 144.70834, 207.44212, -5.0, -139.0, 2, 0.4},
    {L"S_Ambr", L"S_SelAmbr", -102.54110, 168.40914, -4.0, -73.0, 0, -0.3},
    {L"S_Venera", L"S_SelVenera", -48.895287, 0.62989753, -4.0, -12.0, 1, 0.35},
}};
// Within this of its target a planet is home.
constexpr double kHome = 2.5;

using TAngles = std::array<double, 3>;

double AngleOf(double x, double z) { return std::atan2(z - kCentreZ, x - kCentreX); }
double Wrap(double angle) {
    while (angle > kPi) angle -= 2.0 * kPi;
    while (angle <= -kPi) angle += 2.0 * kPi;
    return angle;
}

// The drag of each planet that turns the planets by `turns`: the model's
// turn of planet i is drag[i] + the factor of every planet linked to it
// times that planet's drag; solved by Cramer's rule.
TAngles DragsFor(const TAngles& turns) {
    std::array<std::array<double, 3>, 3> m{};
    for (size_t i = 0; i < 3; ++i) {
        m[i][i] += 1.0;
        m[static_cast<size_t>(kRules[i].linked)][i] += kRules[i].factor;
    }
    const auto det = [](const std::array<std::array<double, 3>, 3>& a) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    TAngles drags{};
    for (size_t c = 0; c < 3; ++c) {
        auto mc = m;
        for (size_t r = 0; r < 3; ++r) mc[r][c] = turns[r];
        drags[c] = det(mc) / d;
    }
    return drags;
}

// What the model says the drags turn each planet by.
TAngles TurnsOf(const TAngles& drags) {
    TAngles turns = drags;
    for (size_t i = 0; i < 3; ++i) turns[static_cast<size_t>(kRules[i].linked)] += kRules[i].factor * drags[i];
    return turns;
}

class PlanetOrbitsByRules : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load(scripttest::PlanetsScene()));
        h.MoveTo(400.0f, -350.0f);  // over no planet
        h.Frame();
    }

    // Where the scene shows the planet now.
    Vec3f At(size_t i) const {
        const auto* object = dynamic_cast<const qrngame::CBaseGeometryObject*>(
            h.Scene()->GetObjectByName(kRules[i].planet));
        return object ? object->GetPosition3D() : Vec3f{9999.0f, 0.0f, 9999.0f};
    }
    double Angle(size_t i) const { return AngleOf(At(i).x, At(i).z); }
    double Radius(size_t i) const { return std::hypot(At(i).x - kCentreX, At(i).z - kCentreZ); }
    double FromTarget(size_t i) const {
        return std::hypot(At(i).x - kRules[i].targetX, At(i).z - kRules[i].targetZ);
    }
    // The turn each planet still needs to stand on its target.
    TAngles Needs() const {
        TAngles needs{};
        for (size_t i = 0; i < 3; ++i) needs[i] = Wrap(AngleOf(kRules[i].targetX, kRules[i].targetZ) - Angle(i));
        return needs;
    }

    // Pressed on the planet, dragged round its orbit by `turn` about three
    // units a frame, let go.
    void Drag(size_t i, double turn) {
        const double from = Angle(i), radius = Radius(i);
        const int frames = std::max(4, static_cast<int>(std::fabs(turn) * radius / 3.0));
        h.DragArc({static_cast<float>(kCentreX), 0.0f, static_cast<float>(kCentreZ)}, static_cast<float>(radius),
                  static_cast<float>(from), static_cast<float>(from + turn), frames);
    }
    // Plays the drags one planet after another and checks every planet
    // stands where the model puts it.
    void PlayDrags(const TAngles& drags) {
        TAngles before{};
        for (size_t i = 0; i < 3; ++i) before[i] = Angle(i);
        for (size_t i = 0; i < 3; ++i) Drag(i, drags[i]);
        const TAngles turns = TurnsOf(drags);
        for (size_t i = 0; i < 3; ++i) {
            const double want = Wrap(before[i] + turns[i]);
            EXPECT_NEAR(Wrap(Angle(i) - want) * Radius(i), 0.0, 1.5) << "planet " << i << " is not where the drags put it";
        }
    }

    CScriptHarness h;
};

// Two planets home and the third off its target, by half a radian along
// its orbit (some 40 to 100 units) or by six units (4.5 to 7.5 with the
// drags' slack): no win, whichever planet is the one left out; then the
// drags that bring all three home win once, with every planet exactly on
// its target.
TEST_F(PlanetOrbitsByRules, TwoPlanetsHomeAndTheThirdOffIsNoWinForAnyThird) {
    const struct {
        const char* what;
        double radians, units, atLeast;
    } kOffs[] = {{"half a radian", 0.5, 0.0, 30.0}, {"six units", 0.0, 6.0, 4.0}};
    for (size_t off = 0; off < 3; ++off)
        for (const auto& by : kOffs) {
            SCOPED_TRACE("planet " + std::to_string(off) + " left " + by.what + " off its target");
            h.actions.clear();
            h.Act(L"a_back_start");
            h.Frame();
            TAngles turns = Needs();
            turns[off] += by.radians + by.units / Radius(off);
            PlayDrags(DragsFor(turns));
            h.Frames(3);
            for (size_t i = 0; i < 3; ++i) {
                if (i == off)
                    EXPECT_GT(FromTarget(i), by.atLeast) << "planet " << i;
                else
                    EXPECT_LT(FromTarget(i), kHome) << "planet " << i;
            }
            EXPECT_EQ(h.Runs(kEnd), 0) << "won with a planet off its target";
            EXPECT_GT(FromTarget(off), by.atLeast) << "the planet left off was put on its target";

            PlayDrags(DragsFor(Needs()));
            h.Frames(3);
            EXPECT_EQ(h.Runs(kEnd), 1);
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_FLOAT_EQ(At(i).x, static_cast<float>(kRules[i].targetX)) << "planet " << i;
                EXPECT_FLOAT_EQ(At(i).z, static_cast<float>(kRules[i].targetZ)) << "planet " << i;
            }
        }
}

// Whatever selection the last visit left shown, a new visit shows the one
// of the planet under the pointer. The Workshop's start action hides the
// three selections before the planets are set out again; the pointer
// stays over the planet it was over when the last visit ended.
TEST_F(PlanetOrbitsByRules, ANewVisitShowsTheSelectionOfThePlanetUnderThePointer) {
    for (size_t over = 0; over < 3; ++over) {
        SCOPED_TRACE("the pointer over planet " + std::to_string(over));
        h.MoveTo(static_cast<float>(kRules[over].startX), static_cast<float>(kRules[over].startZ));
        h.Frame();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(scripttest::Shown(h, kRules[i].selection), i == over) << "visit 1, selection " << i;

        for (const SPlanetRule& rule : kRules) h.Scene()->ApplyVisible(rule.selection, 0, L"", 0);
        ASSERT_EQ(h.Level()->StartBack(1), 1);
        h.Frame();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(scripttest::Shown(h, kRules[i].selection), i == over) << "visit 2, selection " << i;
    }
}

}  // namespace
