// CDerevo: the spring's response to gusts, pull and impulses against its
// elasticity, the wind's ranges, impulses carried to children, the matrices
// (rest placement, moving the effect), the draw order, the search by name,
// and bad data (failed roots and branches, nesting beyond the cap).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "MotionFiles.h"
#include "Objects/Derevo.h"
#include "QRNCore/RenderSystem.h"

namespace motiontest {
namespace {

// The test tree: Trunk carries Bough (which carries Twig) and Bough_2; Bush
// is a second root.
std::string TreeXml(const std::string& trunkAttributes = "", const std::string& wind = "") {
    // Both strings are spliced in unescaped: `wind` must be whole elements, which land before
    // Korni, and `trunkAttributes` goes on Trunk alone. The other four branches keep their default
    // settings, so a test that loosens the trunk leaves its children stiff.
    return "<Properties>" + wind +
           "<Korni><Koren NameModel=\"Trunk\" " + trunkAttributes +
           "><Child NameModel=\"Bough\"><Child NameModel=\"Twig\"/></Child><Child NameModel=\"Bough_2\"/></Koren>"
           "<Koren NameModel=\"Bush\"/></Korni></Properties>";
}

// A lone trunk with these attributes and this wind.
std::string TrunkXml(const std::string& trunkAttributes, const std::string& wind = "") {
    // With no children and no second root, whatever moves here comes from the trunk's own
    // attributes and the wind.
    return "<Properties>" + wind + "<Korni><Koren NameModel=\"Trunk\" " + trunkAttributes + "/></Korni></Properties>";
}

// Keeps the order of the draw list, so comparing the result checks draw order as well as which
// branches were kept.
std::vector<std::wstring> DrawNames(const CDerevo& tree) {
    std::vector<std::wstring> names;
    for (const SDerevoBranch* branch : tree.GetDrawList()) names.push_back(branch->name);
    return names;
}

qrnmath::Vec3f At(const qrnmath::Mat4f& m) { return m.GetTranslation(); }

// Compares per axis with EXPECT, so one failure still reports the other axes. The tolerance of
// 1e-3 allows for rounding in chained matrices.
void ExpectNear(const qrnmath::Vec3f& a, const qrnmath::Vec3f& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

// Adds nothing to MotionFolder; it gives these tests their own suite name.
class Derevo : public MotionFolder {};

// Runs three sources against three elasticities, nine fresh trees in all, so no motion leaks from
// one case to the next. The strengths are chosen to give the same drive, which lets one formula
// check all three sources.
TEST_F(Derevo, ElasticityOneCancelsGustPullAndImpulseBelowItTheyDriveTheBranch) {
    // Each source gives the trunk (100 long in z) a drive of -200 in its
    // measured half-second step: alpha = -200 * (1 - elasticity).
    const std::string gust =
        "<Veter MinDTime=\"10\" MaxDTime=\"10\" MinTimeSila=\"1\" MaxTimeSila=\"1\" MinSila=\"2\" MaxSila=\"2\">"
        "<Dir x=\"1\"/></Veter>";
    const std::string pull = "<SilaPrit Value=\"200\"><Dir x=\"1\"/></SilaPrit>";
    enum class ESource { Gust, Pull, Impulse };
    for (ESource source : {ESource::Gust, ESource::Pull, ESource::Impulse}) {
        for (float elasticity : {1.0f, 0.3f, 0.0f}) {
            SCOPED_TRACE(testing::Message() << "source " << static_cast<int>(source) << ", elasticity " << elasticity);
            CDerevo tree(&core_);
            const std::string attributes = "KoefUprugosti=\"" + std::to_string(elasticity) + "\"";
            const std::string wind = source == ESource::Gust ? gust : source == ESource::Pull ? pull : "";
            ASSERT_EQ(LoadEntry(tree, TrunkXml(attributes, wind)), 0);
            // The gust lasts 1 s, so it is still blowing through the measured step, which ends at
            // 0.6 s. Equal Min and Max values keep its strength and timing fixed.
            if (source == ESource::Gust) tree.Step(0.1f);  // the gust starts; it blows from the next step
            if (source == ESource::Impulse) {
                ASSERT_NE(tree.PushBranch(L"Trunk", {1, 0, 0}, 4.0f, 1.0f), nullptr);
            }
            // Taken after the gust's starting step and after the push, so the comparison below
            // sees the measured step alone.
            const qrnmath::Mat4f before = tree.GetBranchMatrix(L"Trunk");
            tree.Step(0.5f);
            const SDerevoBranch& trunk = tree.GetRoots().at(0).branch;
            // Speed is alpha times the step of 0.5 s, starting from rest. Elasticity 0.3 gives
            // alpha -200 * 0.7 = -140 and omega -70; elasticity 1 gives 0.
            EXPECT_NEAR(trunk.omega, -100.0f * (1.0f - elasticity), 1e-3);
            // The comparison is exact on purpose: at elasticity 1 even a tiny drift of the matrix
            // fails, and at the lower values an unmoved matrix fails.
            EXPECT_EQ(tree.GetBranchMatrix(L"Trunk") == before, elasticity == 1.0f);
        }
    }
}

// Zeroes one maximum per pass and leaves the other two able to produce gusts, so each of the three
// is shown to stop the wind by itself. Elasticity 0.3 matters here: at 1 the branch would stay
// still even in a gust.
TEST_F(Derevo, NoGustStartsWhenTheLargestStrengthIntervalOrDurationIsZero) {
    for (const char* zero : {"MaxSila", "MaxDTime", "MaxTimeSila"}) {
        SCOPED_TRACE(zero);
        // Gives "0" for the attribute under test and the supplied value for the rest. The name is
        // wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        const auto value = [zero](const char* name, const char* given) {
            return std::string(name) == zero ? std::string("0") : std::string(given);
        };
        const std::string veter = "<Veter MinDTime=\"0\" MaxDTime=\"" + value("MaxDTime", "0.1") +
                                  "\" MinTimeSila=\"0\" MaxTimeSila=\"" + value("MaxTimeSila", "1") +
                                  "\" MinSila=\"0\" MaxSila=\"" + value("MaxSila", "5") + "\"><Dir x=\"1\"/></Veter>";
        CDerevo tree(&core_);
        ASSERT_EQ(LoadEntry(tree, TrunkXml("KoefUprugosti=\"0.3\"", veter)), 0);
        const qrnmath::Mat4f rest = tree.GetBranchMatrix(L"Trunk");
        // 50 steps of 0.05 s make 2.5 s, many times the longest interval of 0.1 s used in the
        // passes that keep it.
        for (int frame = 0; frame < 50; ++frame) tree.Step(0.05f);
        EXPECT_EQ(tree.GetGustStrength(), 0.0f);
        EXPECT_EQ(tree.GetBranchMatrix(L"Trunk"), rest);
    }
}

// A negative minimum becomes 0 and a maximum below its minimum is raised to it: (2, 1) loads as
// (2, 2), (-1, 3) as (0, 3), (1, -5) as (1, 1). Ranges whose ends meet are marked as not random.
TEST_F(Derevo, WindRangesAreCleanedUpAndDrawnFromTheGamesGenerator) {
    CDerevo tree(&core_);
    ASSERT_EQ(LoadEntry(tree, TrunkXml("", "<Veter MinSila=\"2\" MaxSila=\"1\" MinDTime=\"-1\" MaxDTime=\"3\" "
                                           "MinTimeSila=\"1\" MaxTimeSila=\"-5\"/>")),
              0);
    struct SExpect {
        const SDerevoRange& range;
        float min, max;
        bool random;
    };
    for (const SExpect& e : {SExpect{tree.GetStrengthRange(), 2, 2, false}, SExpect{tree.GetIntervalRange(), 0, 3, true},
                             SExpect{tree.GetDurationRange(), 1, 1, false}}) {
        EXPECT_EQ(e.range.min, e.min);
        EXPECT_EQ(e.range.max, e.max);
        EXPECT_EQ(e.range.random, e.random);
    }
    // The two extremes of the generator must reach both ends of the interval range: 0 draws 0 and
    // kGameRandMax draws the full 3.
    for (int value : {0, kGameRandMax}) {
        ScriptGameRand({value});
        EXPECT_NEAR(tree.GetIntervalRange().Draw(), 3.0f * static_cast<float>(value) / kGameRandMax, 1e-5);
    }
    // ValueReverse 1 turns every gust round.
    CDerevo reversed(&core_);
    ASSERT_EQ(LoadEntry(reversed, TrunkXml("", "<Veter MinDTime=\"1\" MaxDTime=\"1\" MinTimeSila=\"1\" "
                                               "MaxTimeSila=\"1\" MinSila=\"2\" MaxSila=\"2\" ValueReverse=\"1\"/>")),
              0);
    // Scripted before the step, since the gust starts inside it.
    ScriptGameRand({0});
    reversed.Step(0.1f);
    // The strength is fixed at 2, so the sign alone shows the reversal.
    EXPECT_EQ(reversed.GetGustStrength(), -2.0f);
    EXPECT_EQ(reversed.GetNextInterval(), 1.0f);
}

TEST_F(Derevo, AnImpulseSwingsTheBranchAndCarriesItsChildrenAnUnknownNameDoesNothing) {
    CDerevo tree(&core_);
    ASSERT_EQ(LoadEntry(tree, TreeXml("KoefUprugosti=\"0.3\"")), 0);
    const qrnmath::Vec3f twigAtRest = At(tree.GetBranchMatrix(L"Twig"));
    const qrnmath::Mat4f bushAtRest = tree.GetBranchMatrix(L"Bush");
    EXPECT_EQ(tree.PushBranch(L"Nobody", {1, 0, 0}, 5.0f, 1.0f), nullptr);
    // An unknown name yields the identity matrix, so callers that must tell it from a real
    // placement need FindBranch.
    EXPECT_EQ(tree.GetBranchMatrix(L"Nobody"), qrnmath::Mat4f::Identity());
    // The name matches despite its case, and the pointer returned is the tree's own branch, not a
    // copy.
    EXPECT_EQ(tree.PushBranch(L"trunk", {1, 0, 0}, 5.0f, 1.0f), &tree.GetRoots()[0].branch);
    float largest = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        tree.Step(0.05f);
        // Keeps the peak over the half second, because a swinging twig could be passing its rest
        // position at the moment of a single reading.
        largest = std::max(largest, std::fabs(At(tree.GetBranchMatrix(L"Twig")).x - twigAtRest.x));
    }
    EXPECT_GT(largest, 1.0f);  // the twig, itself at elasticity 1, is carried
    // Bush is a separate root, so the trunk's impulse must not reach it.
    EXPECT_EQ(tree.GetBranchMatrix(L"Bush"), bushAtRest);
    // The impulse ends after its duration; the tree then only settles.
    for (int frame = 0; frame < 20; ++frame) tree.Step(0.05f);
    // The steps now add up to 1.5 s, well past the 1 s impulse, so rounding in the sums of 0.05
    // cannot matter.
    EXPECT_EQ(tree.GetRoots()[0].branch.impulseStrength, 0.0f);
}

// The places are in world space, so a child's includes its parents' offsets. With no wind and
// default elasticity nothing sways.
TEST_F(Derevo, BranchesRestWhereTheFilePlacesThemAndFollowTheEffect) {
    CDerevo tree(&core_);
    ASSERT_EQ(LoadEntry(tree, TreeXml()), 0);
    struct SPlace {
        const wchar_t* name;
        qrnmath::Vec3f at;
    };
    const SPlace places[] = {{L"Trunk", {0, 10, 0}}, {L"Bough", {0, 11, 60}}, {L"Twig", {-10, 12, 90}},
                             {L"Bough_2", {0, 10, 40}}, {L"Bush", {100, 5, 0}}};
    for (const SPlace& place : places) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(place.name)));
        ExpectNear(At(tree.GetBranchMatrix(place.name)), place.at);
    }
    tree.SetPosition3D(10, 0, -5);  // recomputes every branch at once
    for (const SPlace& place : places) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(place.name)));
        // No Step runs in between, so the move itself must refresh the matrices. Twig, for
        // example, goes from (-10, 12, 90) to (0, 12, 85).
        ExpectNear(At(tree.GetBranchMatrix(place.name)), place.at + qrnmath::Vec3f{10, 0, -5});
    }
}

TEST_F(Derevo, TheDrawListRunsBackToFrontEachBranchAfterItsParentAndRenderUsesEachWorld) {
    CDerevo tree(&core_);
    ASSERT_EQ(LoadEntry(tree, TreeXml("KoefUprugosti=\"0.3\"")), 0);
    // Depths: Bush 5, Trunk 10, Bough_2 10 (after its parent), Bough 11, Twig 12.
    EXPECT_EQ(DrawNames(tree), (std::vector<std::wstring>{L"Bush", L"Trunk", L"Bough_2", L"Bough", L"Twig"}));
    std::vector<std::wstring> names;
    tree.GetModelNames(names);
    // Model names come in file order, parents before children and root by root, unlike the draw
    // list sorted by depth.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Trunk", L"Bough", L"Twig", L"Bough_2", L"Bush"}));

    // Swings the tree first, so the worlds compared below are those of a moving tree rather than
    // its rest placement.
    tree.PushBranch(L"Trunk", {1, 0, 0}, 5.0f, 1.0f);
    Frame(tree, 0.1f);
    const auto& record = core_.GetRender()->GetDrawRecord();
    ASSERT_EQ(record.size(), 5u);
    for (size_t i = 0; i < record.size(); ++i) {
        EXPECT_EQ(record[i].what, tree.GetDrawList()[i]->name);
        EXPECT_EQ(record[i].world, tree.GetDrawList()[i]->world);
        // In 2D (the scene's default) through the interface camera, as the scene's models.
        EXPECT_EQ(record[i].projection, core_.GetRender()->GetInterfaceProjection());
        EXPECT_EQ(record[i].view, core_.GetRender()->GetInterfaceView());
    }
    EXPECT_NE(record[4].world, qrnmath::Mat4f::Translation(-10, 12, 90));  // the twig swung
}

TEST_F(Derevo, FindBranchIgnoresCaseAndSearchesEachRootDepthFirst) {
    CDerevo tree(&core_);
    // "Twig" hangs deep under the first root and directly under the second.
    ASSERT_EQ(LoadEntry(tree, "<Properties><Korni><Koren NameModel=\"Trunk\"><Child NameModel=\"Bough\">"
                              "<Child NameModel=\"Twig\"/></Child></Koren><Koren NameModel=\"Bush\">"
                              "<Child NameModel=\"Twig\"/></Koren></Korni></Properties>"),
              0);
    const auto& roots = tree.GetRoots();
    ASSERT_EQ(roots.size(), 2u);
    // The deep Twig wins over the shallower one under Bush, because the first root is searched to
    // its end before the second.
    EXPECT_EQ(tree.FindBranch(L"tWIG"), &roots[0].branch.children[0].children[0]);
    EXPECT_EQ(tree.FindBranch(L"BUSH"), &roots[1].branch);
    // Names must match whole; a near match such as this finds nothing.
    EXPECT_EQ(tree.FindBranch(L"Twig_"), nullptr);
}

// Bad entries don't fail the load, which still returns 0. A failed entry takes its subtree with
// it, but its siblings load: Bough survives after Gone, while both Twigs vanish with their
// parents.
TEST_F(Derevo, FailedRootsAndBranchesAreLoggedAndLeftOutWithTheirChildren) {
    CDerevo tree(&core_);
    ASSERT_EQ(LoadEntry(tree, "<Properties><Korni>"
                              "<Koren/>"
                              "<Koren NameModel=\"Nobody\"/>"
                              "<Koren NameModel=\"Marker_only\"><Child NameModel=\"Twig\"/></Koren>"
                              "<Koren NameModel=\"Trunk\"><Child NameModel=\"Gone\"><Child NameModel=\"Twig\"/>"
                              "</Child><Child NameModel=\"Bough\"/><Child/></Koren>"
                              "</Korni></Properties>"),
              0);
    // One from the bare Koren and one from the bare Child under Trunk.
    EXPECT_EQ(log_.Count(L"No find attribute  NameModel"), 2);
    EXPECT_EQ(log_.Count(L"LoadDerevo. Load koren transform file = Data\\Level\\motion.qrnm model = Nobody "
                         L"(Data\\Level\\motion_anim.xml, Entry)"),
              1);
    EXPECT_EQ(log_.Count(L"LoadDerevo. Load model file = Data\\Level\\motion.qrnm model = Marker_only"), 1);
    EXPECT_EQ(log_.Count(L"LoadDerevo. Load model file = Data\\Level\\motion.qrnm model = Gone"), 1);
    EXPECT_EQ(DrawNames(tree), (std::vector<std::wstring>{L"Trunk", L"Bough"}));
    Frame(tree, 0.1f);
    EXPECT_EQ(core_.GetRender()->GetDrawRecord().size(), 2u);

    // Without a render system or an element the load fails.
    CDerevo alone(nullptr);
    EXPECT_LT(LoadEntry(alone, TreeXml()), 0);
    EXPECT_EQ(log_.Count(L"Null render system"), 1);
    CDerevo noElement(&core_);
    EXPECT_LT(noElement.Load(nullptr, kMotionFile, 0), 0);
    EXPECT_EQ(log_.Count(L"Null xml element."), 1);
}

TEST_F(Derevo, ChildNestingIsCutBelowTheDepthCapKeepingTheBranchesAbove) {
    const int levels = CDerevo::kMaxBranchDepth + 8;
    std::string nested;
    // Builds the nesting from the inside out, wrapping one more Child around the text on each
    // pass.
    for (int i = 0; i < levels; ++i) nested = "<Child NameModel=\"Twig\">" + nested + "</Child>";
    CDerevo tree(&core_);
    ASSERT_EQ(LoadEntry(tree, "<Properties><Korni><Koren NameModel=\"Trunk\">" + nested + "</Koren></Korni></Properties>"),
              0);
    // The extra one is Trunk, which as the root doesn't count against the cap on nested children.
    EXPECT_EQ(tree.GetDrawList().size(), static_cast<size_t>(CDerevo::kMaxBranchDepth + 1));
    // The cut is reported once, not once for each of the eight levels past the cap.
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"nested deeper than 32"), 1);
    // Checks that the shortened tree can still be stepped; there is no value to compare.
    tree.Step(0.1f);
}

}  // namespace
}  // namespace motiontest
