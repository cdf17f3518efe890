// The spline mover: the end pause (hidden), closed paths, the start of a
// pass, the ground speed carried into the next segment, scale by height,
// the play step's commands, a carried scene object, and short or missing
// paths.
#include <algorithm>

#include "EffectFixture.h"
#include "Objects/ROMoveSpline.h"
#include "QRNGame/StaticObject3D.h"

namespace {

class MoveSplineTest : public effecttest::EffectTest {
protected:
    // A mover on point model `path` with frames "Gull01".."Gull03".
    void LoadMover(const std::string& path, const std::string& move) {
        ASSERT_GE(LoadEffect(mover, "<Properties><Model Model=\"Gull\" CountKadr=\"3\" Spline=\"" + path +
                                        "\"/><Move TimeMove=\"1\" " + move + "/></Properties>"),
                  0);
    }
    bool Drawn() { return !DrawFrame(mover).empty(); }
    // Steps until the segment changes (at most `limit` seconds).
    void RunToNextSegment(float dt = 0.01f, float limit = 5.0f) {
        const int segment = mover.GetSegment();
        for (float t = 0; t < limit && mover.GetSegment() == segment; t += dt) mover.Update(dt, nullptr);
    }
    CROMoveSpline mover{&core};
};

TEST_F(MoveSplineTest, TheFigureHidesForTheWholeEndPause) {
    ForceGameRand(0);  // starts at the beginning of its pause, direction +1
    LoadMover("Gull", "Rand=\"0\" TimeStop1=\"2\" TimeStop2=\"2\"");
    std::vector<std::wstring> names;
    mover.GetModelNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Gull01", L"Gull02", L"Gull03"}));
    for (int i = 0; i < 3; ++i) {
        mover.Update(0.5f, nullptr);
        EXPECT_TRUE(mover.IsPausing());
        EXPECT_FALSE(Drawn());
    }
    mover.Update(0.5f, nullptr);  // 2 s: off it goes
    EXPECT_FALSE(mover.IsPausing());
    EXPECT_TRUE(Drawn());
    EXPECT_NEAR(mover.GetPosition().x, 50.0f, 1e-3f);
    // Two segments of a second each, then the next 2 s pause.
    mover.Update(1.0f, nullptr);
    mover.Update(0.6f, nullptr);
    EXPECT_TRUE(mover.IsPausing());
    EXPECT_EQ(mover.GetSegment(), 0);
    EXPECT_EQ(mover.GetDirection(), 1);  // Rand 0: every pass from point 0
    mover.Update(1.9f, nullptr);
    EXPECT_TRUE(mover.IsPausing());
    mover.Update(0.2f, nullptr);
    EXPECT_FALSE(mover.IsPausing());
}

TEST_F(MoveSplineTest, AClosedPathRunsRoundWithoutPauses) {
    ForceGameRand(0);
    LoadMover("Tri", "Loop=\"1\" Rand=\"0\"");
    std::vector<int> seen{mover.GetSegment()};
    for (int i = 0; i < 400; ++i) {
        mover.Update(0.01f, nullptr);
        EXPECT_FALSE(mover.IsPausing());
        if (mover.GetSegment() != seen.back()) seen.push_back(mover.GetSegment());
    }
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(MoveSplineTest, TheGroundSpeedCarriesIntoTheNextSegment) {
    struct Row {
        const char* path;
        float carried;  // parameter speed at the start of the second segment
    } rows[] = {{"Longer", 0.5f}, {"Shorter", 2.0f}};  // twice as long; three times shorter: the cap
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        ForceGameRand(0);
        LoadMover(row.path, "Rand=\"0\" TimeStop1=\"0\" TimeStop2=\"0\"");
        mover.Update(0.0f, nullptr);
        EXPECT_FLOAT_EQ(mover.GetSpeed(), 1.0f);  // no previous segment
        RunToNextSegment(0.001f);
        ASSERT_EQ(mover.GetSegment(), 1);
        mover.Update(0.0f, nullptr);
        EXPECT_NEAR(mover.GetSpeed(), row.carried, 0.02f);
        while (mover.GetT() < 0.4f) mover.Update(0.001f, nullptr);
        mover.Update(0.0f, nullptr);
        EXPECT_FLOAT_EQ(mover.GetSpeed(), 1.0f);
    }
}

TEST_F(MoveSplineTest, ScaleFollowsTheHeight) {
    ForceGameRand(0);
    LoadMover("Heights", "Rand=\"0\" MinScale=\"0.5\" MaxScale=\"1.5\"");
    mover.Command(1);
    EXPECT_FLOAT_EQ(mover.GetScaleNow(), 0.5f);  // the lowest point
    mover.Update(0.5f, nullptr);
    EXPECT_NEAR(mover.GetPosition().y, 5.0f, 1e-4f);
    EXPECT_NEAR(mover.GetScaleNow(), 1.0f, 1e-4f);
}

TEST_F(MoveSplineTest, CommandTwoFinishesThePassCommandOneStartsOver) {
    ForceGameRand(0);
    LoadMover("Gull", "Rand=\"0\" TimeStop1=\"0\" TimeStop2=\"0\"");
    mover.Update(1.5f, nullptr);  // half-way along the second segment
    ASSERT_EQ(mover.GetSegment(), 1);
    mover.Command(2);
    mover.Update(0.4f, nullptr);
    EXPECT_EQ(mover.GetRunState(), CROMoveSpline::kOnePass);
    mover.Update(0.2f, nullptr);  // past the path end
    EXPECT_EQ(mover.GetRunState(), CROMoveSpline::kStopped);
    EXPECT_TRUE(Drawn());  // a stopped figure stays where it stopped

    mover.Command(1);
    EXPECT_EQ(mover.GetSegment(), 0);
    EXPECT_FLOAT_EQ(mover.GetPosition().x, 0.0f);
    mover.Update(1.9f, nullptr);
    EXPECT_EQ(mover.GetRunState(), CROMoveSpline::kOnePass);
    mover.Update(0.2f, nullptr);
    EXPECT_EQ(mover.GetRunState(), CROMoveSpline::kStopped);
    // Stop(0) only stops a mover whose Infinity is 0.
    mover.Command(1);
    mover.Stop(0);
    EXPECT_EQ(mover.GetRunState(), CROMoveSpline::kOnePass);
    mover.Stop(1);
    EXPECT_EQ(mover.GetRunState(), CROMoveSpline::kStopped);
}

TEST_F(MoveSplineTest, OppositeHeadingsBlendToAUnitHeading) {
    ForceGameRand(0);
    LoadMover("Back_and_forth", "Rand=\"0\" TimeStop1=\"0\" TimeStop2=\"0\"");
    RunToNextSegment(0.01f);
    for (int i = 0; i < 60; ++i) {
        mover.Update(0.01f, nullptr);
        const qrnmath::Vec3f h = mover.GetHeading();
        ASSERT_NEAR(h.x * h.x + h.z * h.z, 1.0f, 1e-3f) << "t " << mover.GetT();
    }
}

TEST_F(MoveSplineTest, ACarriedObjectTakesThePlaceOfTheFigureUntilItIsGone) {
    qrngame::CStaticObject3D boat(&core);
    ASSERT_EQ(boat.LoadModel(ModelFile(), L"Boat", 8, 0), 1);
    ForceGameRand(0);
    LoadMover("Gull", "Rand=\"0\" TimeStop1=\"0\" TimeStop2=\"0\"");
    mover.SetObject(&boat);
    mover.Update(0.5f, nullptr);
    EXPECT_NEAR(boat.GetPosition3D().x, 50.0f, 1e-3f);
    auto draws = DrawFrame(mover);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].what, L"Boat");
    mover.ForgetObject(&boat);
    draws = DrawFrame(mover);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].what, L"Gull02");
}

TEST_F(MoveSplineTest, AShortOrMissingPathAndTooManyFramesAreSafe) {
    struct Row {
        const char* xml;
        const wchar_t* fault;
    } rows[] = {
        {"<Properties><Model Model=\"Gull\" Spline=\"Single\"/><Move Loop=\"1\"/></Properties>",
         L"fewer than 2 points"},
        {"<Properties><Model Model=\"Gull\" Spline=\"Nowhere\"/></Properties>", L"fewer than 2 points"},
        {"<Properties><Model Model=\"Gull\" CountKadr=\"50\"/></Properties>", L"CountKadr 50"},
        {"<Properties><Model Model=\"Gull\" TimeAnim=\"0\"/><Move TimeMove=\"0\"/></Properties>", L"TimeMove 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        CROMoveSpline m(&core);
        ASSERT_GE(LoadEffect(m, row.xml), 0);
        EXPECT_TRUE(log.HasProblem(row.fault));
        for (int i = 0; i < 100; ++i) m.Update(0.1f, nullptr);
        m.Command(1);
        m.Update(0.1f, nullptr);
        const bool drawn = !DrawFrame(m).empty();
        EXPECT_TRUE(m.HasPath() || !drawn);  // without a path: still and hidden
    }
}

}  // namespace
