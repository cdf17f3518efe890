// CStruya: the phases a stream's State and SetState give, the growth and
// ending timings, the layers' scrolling, its draws, and the scene's reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "EffectCoreFolder.h"
#include "Objects/Struya.h"

namespace keyframetest {
namespace {

// Loads streams from small XML strings, steps them with chosen time slices and checks the phase,
// the length, width and level, the layer offsets and the recorded draws. The path in each test is
// the same: Load fills a stream, SetState or the data's State picks a phase, Update advances it,
// and Frame returns the draws to compare. Load supplies the required NameModel itself, so callers
// pass further attributes and layer elements; input without a usable model goes through LoadFrom
// directly.
class Struya : public EffectCoreFolder {
protected:
    int Load(CStruya& stream, const std::string& attributes, const std::string& children = "") {
        return LoadFrom(stream, "<Properties NameModel=\"F_Key\" " + attributes + ">" + children + "</Properties>");
    }
};

TEST_F(Struya, TheDataStateStartsItTheScenesResetKeepsItAndAnActionsStopEndsIt) {
    struct SRow {
        const char* state;
        int expected;
    };
    // State picks the phase at load: 2 flows, 0 grows, and an absent or unknown value (3, -7)
    // leaves the stream off. The off rows still pass through both stops below, which must not
    // start them.
    for (const SRow& row : {SRow{"", CStruya::Off}, SRow{"State=\"3\"", CStruya::Off}, SRow{"State=\"-7\"", CStruya::Off},
                            SRow{"State=\"2\"", CStruya::Flowing}, SRow{"State=\"0\"", CStruya::Growing}}) {
        SCOPED_TRACE(row.state);
        CStruya stream(&core_);
        ASSERT_EQ(Load(stream, std::string(row.state) + " Time=\"1\""), 0);
        EXPECT_EQ(stream.GetState(), row.expected);
        stream.StopForSceneReset();  // the scene's reset on every entry
        EXPECT_EQ(stream.GetState(), row.expected);
        stream.Stop(0);  // any other stop, an action's, acts
        EXPECT_TRUE(stream.IsOff());
    }
    CStruya stream(&core_);
    ASSERT_EQ(Load(stream, "State=\"2\" Time=\"1\"", "<Struya Speed=\"1\"/>"), 0);
    EXPECT_EQ(stream.GetLoop(), 1);
    // Thirty steps of 0.1 s make 3 s, three times Time="1". The stream still flows because a State
    // from the data sets the loop flag to 1, as checked above.
    for (int i = 0; i < 30; ++i) stream.Update(0.1f, nullptr);
    EXPECT_EQ(stream.GetState(), CStruya::Flowing);  // for ever
    EXPECT_EQ(Frame(stream, 0.1f).size(), 1u);
    // A caller's SetState hands the stream to the caller: its Stop(0) acts.
    stream.SetState(1, CStruya::Flowing, false);
    stream.Stop(0);
    EXPECT_TRUE(stream.IsOff());
    EXPECT_TRUE(Frame(stream, 0.1f).empty());
    // Stop(1) lets it end after the run.
    stream.SetState(1, CStruya::Flowing, true);
    stream.Stop(1);
    EXPECT_EQ(stream.GetLoop(), 0);
    // With the loop flag cleared by Stop(1), the run time counts again: one step of 1.0 s reaches
    // Time="1" and the stream moves to Ending instead of switching off at once.
    stream.Update(1.0f, nullptr);
    EXPECT_EQ(stream.GetState(), CStruya::Ending);
}

TEST_F(Struya, GrowsWidensFlowsAndEndsInItsTimes) {
    CStruya stream(&core_);
    ASSERT_EQ(Load(stream, "TimeBegin=\"1\" TimeScale=\"2\" Time=\"3\" TimeEnd=\"1\""), 0);
    stream.SetState(0, CStruya::Growing, true);
    struct SAt {
        float dt;
        int state;
        float length, width, level;
    };
    // Each row adds dt to the rows before it. Length starts at 0.2 and grows by 1/TimeBegin a
    // second, so it is full after 0.8 s. Width then goes from 0.5 to 1 at 1/TimeScale a second,
    // which takes 1 s. Flowing lasts Time, 3 s, and the step that passes its end (2.9 + 0.2)
    // leaves width at 1: the extra 0.1 s is not spent on ending. Ending narrows by 1/TimeEnd a
    // second; level falls from 1 at width 0.2 to 0 at 0.1, where the stream is off.
    const SAt timeline[] = {
        {0.0f, CStruya::Growing, 0.2f, 0.5f, 0.0f},  {0.1f, CStruya::Growing, 0.3f, 0.5f, 0.5f},
        {0.1f, CStruya::Growing, 0.4f, 0.5f, 1.0f},  {0.6f, CStruya::Widening, 1.0f, 0.5f, 1.0f},
        {0.5f, CStruya::Widening, 1.0f, 0.75f, 1.0f}, {0.5f, CStruya::Flowing, 1.0f, 1.0f, 1.0f},
        {2.9f, CStruya::Flowing, 1.0f, 1.0f, 1.0f},  {0.2f, CStruya::Ending, 1.0f, 1.0f, 1.0f},
        {0.8f, CStruya::Ending, 1.0f, 0.2f, 1.0f},   {0.05f, CStruya::Ending, 1.0f, 0.15f, 0.5f},
        {0.05f, CStruya::Off, 1.0f, 0.1f, 0.0f},
    };
    float t = 0;
    for (const SAt& at : timeline) {
        t += at.dt;
        SCOPED_TRACE(t);
        stream.Update(at.dt, nullptr);
        EXPECT_EQ(stream.GetState(), at.state);
        EXPECT_NEAR(stream.GetLength(), at.length, 1e-4);
        EXPECT_NEAR(stream.GetWidth(), at.width, 1e-4);
        EXPECT_NEAR(stream.GetLevel(), at.level, 1e-4);
    }
    // Without TimeScale length and width grow together; without TimeBegin too, it flows at once.
    CStruya together(&core_);
    ASSERT_EQ(Load(together, "TimeBegin=\"0.8\""), 0);
    together.SetState(1, CStruya::Growing, true);
    // Half of TimeBegin (0.4 of 0.8 s) adds 0.5 to both values: length 0.2 + 0.5 = 0.7, and width
    // 0.5 + 0.5 = 1, so width is full before length.
    together.Update(0.4f, nullptr);
    EXPECT_NEAR(together.GetLength(), 0.7f, 1e-4);
    EXPECT_NEAR(together.GetWidth(), 1.0f, 1e-4);
    CStruya atOnce(&core_);
    ASSERT_EQ(Load(atOnce, ""), 0);
    atOnce.SetState(1, CStruya::Growing, true);
    atOnce.Update(0.01f, nullptr);
    EXPECT_EQ(atOnce.GetState(), CStruya::Flowing);
}

TEST_F(Struya, SetStateOnAnEndingOrOffStream) {
    CStruya stream(&core_);
    ASSERT_EQ(Load(stream, "TimeEnd=\"10\""), 0);
    stream.SetState(7, CStruya::Ending, false);  // off: only the loop flag
    EXPECT_TRUE(stream.IsOff());
    EXPECT_EQ(stream.GetLoop(), 7);
    for (int mode : {CStruya::Widening, CStruya::Flowing}) {
        // The true flag starts the ending even from off or growing, and from full width: 1 s of
        // TimeEnd="10" leaves 0.9 in both passes, not 0.8 in the second.
        stream.SetState(0, CStruya::Ending, true);
        stream.Update(1.0f, nullptr);
        stream.SetState(0, mode, false);
        EXPECT_EQ(stream.GetState(), CStruya::Growing) << mode;  // grows back from where it stands
        EXPECT_NEAR(stream.GetWidth(), 0.9f, 1e-4);
    }
    // Time 0 without the loop flag ends in the first flowing step.
    stream.SetState(0, CStruya::Flowing, true);
    stream.Update(0.01f, nullptr);
    EXPECT_EQ(stream.GetState(), CStruya::Ending);
}

TEST_F(Struya, LayersScrollWrapIntoOneUnitAndDrawOncePerLayer) {
    CStruya stream(&core_);
    // Three speeds test the wrap: 0.05 of a unit a step, 0.33 the other way, and 100 whole units
    // in one step, which a single subtraction of 1 could not bring back into range. The upper-case
    // element name counts as a layer too.
    ASSERT_EQ(Load(stream, "State=\"2\"",
                   "<Struya dv=\"0\" Speed=\"0.5\"/><STRUYA dv=\"-0.25\" Speed=\"-3.3\"/><Struya Speed=\"1000\"/>"),
              0);
    ASSERT_EQ(stream.GetLayers().size(), 3u);
    EXPECT_FLOAT_EQ(stream.GetLayers()[1].offset, -0.25f);
    for (int step = 1; step <= 40; ++step) {
        stream.Update(0.1f, nullptr);
        for (const CStruya::SLayer& layer : stream.GetLayers()) {
            EXPECT_LE(layer.offset, 0.0f);
            EXPECT_GT(layer.offset, -1.0f);
            EXPECT_EQ(layer.matrix.m[2][1], layer.offset);
        }
        // Half a unit a second: a whole turn every 2 s (at 0 or a hair above -1).
        const float first = stream.GetLayers()[0].offset;
        if (step % 20 == 0) {
            // Rounding may leave the offset just below 0 or just above -1, which look the same on
            // a repeating texture, so the nearer of the two ends is measured.
            EXPECT_LT(std::min(-first, first + 1.0f), 1e-4) << step;
        }
        if (step % 20 == 10) {
            EXPECT_NEAR(first, -0.5f, 1e-4) << step;
        }
    }
    stream.SetAlpha(0.5f);
    // A frame of zero length leaves the offsets where they are, so the matrices in the draws can
    // be compared exactly with the layers.
    const auto draws = Frame(stream, 0.0f);
    ASSERT_EQ(draws.size(), 3u);
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].textureTransformFlags0, static_cast<uint32_t>(qrncore::D3DTTFF_COUNT2));
        EXPECT_EQ(draws[i].textureTransform0.m[2][1], stream.GetLayers()[i].offset);
        EXPECT_FLOAT_EQ(draws[i].materialAlpha, 0.5f);
        EXPECT_EQ(draws[i].world, stream.GetDrawMatrix());
    }
    // The texture transform must be switched off after the last layer, or later draws using stage
    // 0 would scroll as well.
    EXPECT_EQ(core_.GetRender()->GetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS),
              static_cast<uint32_t>(qrncore::D3DTTFF_DISABLE));
}

TEST_F(Struya, BadInput) {
    CStruya stream(&core_);
    EXPECT_LT(LoadFrom(stream, "<Properties State=\"2\"/>"), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error, L"No find attribute  NameModel"), 1);
    // An unknown model is logged but does not fail the load. State="2" is not applied then, and
    // even a forced SetState below gives no draws.
    EXPECT_EQ(LoadFrom(stream, "<Properties NameModel=\"Nobody\" State=\"2\"><Struya/></Properties>"), 0);
    EXPECT_EQ(log_.Count(L"Load struya model."), 1);
    EXPECT_TRUE(stream.IsOff());
    stream.SetState(1, CStruya::Flowing, true);
    EXPECT_TRUE(Frame(stream, 0.1f).empty());
    CStruya noCore(nullptr);
    EXPECT_LT(LoadFrom(noCore, "<Properties NameModel=\"F_Key\"/>"), 0);
    EXPECT_EQ(log_.Count(L"Null render system"), 1);
}

}  // namespace
}  // namespace keyframetest
