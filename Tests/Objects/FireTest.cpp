// Fire: the heat automaton's clock, ignition strip, heat range and upload;
// the flame quad from a model's box; palettes; the particle fire's curves
// and emission; the wandering value; and bad entries.
#include <cstdio>

#include "EffectFixture.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/RandomWalkValue.h"

namespace {

// Drives the grid fire, the particle fire and the wandering value on a headless core and compares
// their getters and draw records with worked numbers. A test loads an entry from XML text, then
// passes time through Update; DrawFrame shows what reaches the renderer. Chance is pinned with
// ForceGameRand or made repeatable with SeedGameRand. The pin outlasts the object under test: the
// fixture's TearDown lifts it, while a plain TEST has to lift it itself.
const char* const kStove = "<Properties NameModel=\"Stove_fire\" %s/>";

class FireTest : public effecttest::EffectTest {
protected:
    int LoadFire(CFire& target, const std::string& attributes = "") {
        // snprintf cuts the text after 511 characters, which would leave the element unclosed, so
        // the attributes have to stay short.
        char xml[512];
        std::snprintf(xml, sizeof xml, kStove, attributes.c_str());
        return LoadEffect(target, xml);
    }
    CFire fire{&core};
};

// One automaton step takes 0.1 s, so six frames of 0.05 s give the counts 0, 1, 1, 2, 2, 3, which
// is the integer division frame / 2.
TEST_F(FireTest, TheAutomatonStepsOnItsClockAndCatchesUpByFiveAtMost) {
    ASSERT_EQ(LoadFire(fire), 0);
    for (int frame = 1; frame <= 6; ++frame) {
        fire.Update(0.05f, nullptr);
        EXPECT_EQ(fire.GetStepCount(), frame / 2) << "frame " << frame;
    }
    // Ten seconds hold about 100 steps, yet only kMaxStepsPerUpdate of them run. The clock reads 0
    // afterwards, so the rest is dropped and not carried into later frames.
    fire.Update(10.0f, nullptr);
    EXPECT_EQ(fire.GetStepCount(), 3 + CFire::kMaxStepsPerUpdate);
    EXPECT_FLOAT_EQ(fire.GetClock(), 0.0f);
}

TEST_F(FireTest, IgnitionLightsTheMiddleSixteenColumnsOfRowTwo) {
    struct Row {
        int width;
        // The strip is centred: in a grid 64 wide it starts at (64 - 16) / 2 = 24 and ends at 39,
        // while a grid 16 wide is filled from edge to edge.
        int first, last;
    } rows[] = {{16, 0, 15}, {64, 24, 39}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        CFire f(&core);
        ASSERT_EQ(LoadFire(f, "TSizeX=\"" + std::to_string(row.width) + "\""), 0);
        ForceGameRand(1);  // every draw ignites; no cell is worked
        f.Update(0.1f, nullptr);
        const int top = static_cast<int>(f.GetPalette().size()) - 1;
        for (int c = 0; c < row.width; ++c) {
            const bool lit = c >= row.first && c <= row.last;
            // Heat is stored row by row, so row 2 starts at index 2 * width. A lit cell holds the
            // last palette index, 99 for a palette of 100.
            EXPECT_EQ(f.GetHeat()[static_cast<size_t>(2 * row.width + c)], lit ? top : 0) << "column " << c;
        }
        EXPECT_EQ(f.GetHeat()[static_cast<size_t>(row.width + row.first)], 0);
    }
}

TEST_F(FireTest, HeatStaysInThePaletteAndTheTextureTakesTheColoursRowByRow) {
    ASSERT_EQ(LoadFire(fire, "TSizeX=\"32\" TSizeY=\"24\" KoefRand=\"0.5\""), 0);
    SeedGameRand(1234);
    for (int i = 0; i < 200; ++i) fire.Update(0.1f, nullptr);
    const int n = static_cast<int>(fire.GetPalette().size());
    int hot = 0;
    for (size_t j = 0; j < fire.GetHeat().size(); ++j) {
        const int heat = fire.GetHeat()[j];
        // The range checks are fatal because the heat is used as a palette index just below.
        ASSERT_GE(heat, 0);
        ASSERT_LT(heat, n);
        EXPECT_EQ(fire.GetColours()[j], fire.GetPalette()[static_cast<size_t>(heat)]);
        hot += heat > 0;
    }
    // Without this, a grid that never caught fire would pass the loop above.
    EXPECT_GT(hot, 0);
    const auto& pixels = fire.GetTexture().Data()->pixels;
    // The texture's rows are stepped by its own width and the grid's rows by the fire's, so the
    // two indices agree only where the widths do.
    const int pitch = fire.GetTexture().GetWidth();
    for (int row = 0; row < fire.GetHeight(); ++row)
        for (int c = 0; c < fire.GetWidth(); ++c)
            ASSERT_EQ(pixels[static_cast<size_t>(row * pitch + c)],
                      fire.GetColours()[static_cast<size_t>(row * fire.GetWidth() + c)]);

    // A grid without heat is never worked: every draw would work a cell.
    CFire cold(&core);
    ASSERT_EQ(LoadFire(cold, "KoefRand=\"0.0001\""), 0);
    // With so small a KoefRand this draw leaves the ignition strip unlit, so the grid starts cold
    // and has to stay cold.
    ForceGameRand(0x400);
    cold.Update(0.5f, nullptr);
    for (int heat : cold.GetHeat()) ASSERT_EQ(heat, 0);
    // Heat 0 takes entry 0 of the built-in palette, which is fully transparent black.
    for (uint32_t colour : cold.GetColours()) ASSERT_EQ(colour, 0u);
}

TEST_F(FireTest, TheQuadComesFromTheModelsBoxWithRowZeroAtTheBottom) {
    ASSERT_EQ(LoadFire(fire), 0);
    const qrncore::SVertexTextureCoord* q = fire.GetQuad();
    // Corners are local to the flame's base, in strip order: top left, top right, bottom left,
    // bottom right. The box is 40 wide and 60 high, and v grows upwards from 0 to 0.99.
    struct Corner {
        float x, z, u, v;
    } corners[] = {{-20, 60, 0, 0.99f}, {20, 60, 1, 0.99f}, {-20, 0, 0, 0}, {20, 0, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(q[i].x, corners[i].x);
        EXPECT_FLOAT_EQ(q[i].z, corners[i].z);
        EXPECT_FLOAT_EQ(q[i].u, corners[i].u);
        EXPECT_FLOAT_EQ(q[i].v, corners[i].v);
    }
    const qrnmath::Vec3f base = fire.GetFirePosition();
    EXPECT_FLOAT_EQ(base.x, 100.0f);
    EXPECT_FLOAT_EQ(base.z, 50.0f);
    const auto draws = DrawFrame(fire);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].renderSetingName, L"MT_FIRE");
    EXPECT_EQ(draws[0].primitive, qrncore::D3DPT_TRIANGLESTRIP);
    // The base goes into the world matrix and not into the vertices, so the corner at x -20
    // belongs at 100 - 20 = 80.
    EXPECT_FLOAT_EQ(draws[0].world.GetTranslation().x, 100.0f);
}

// Cooling accepts 1 to 49. A value outside is ignored, not clamped, so the rows depend on their
// order: 50 and -1 both leave the 49 set before them.
TEST_F(FireTest, CoolingAndAlphaTakeOnlyTheirRanges) {
    ASSERT_EQ(LoadFire(fire, "KoefUgasanie=\"3\" Alpha=\"0.5\""), 0);
    struct Row {
        int cooling, after;
    } rows[] = {{0, 3}, {49, 49}, {50, 49}, {-1, 49}, {1, 1}};
    for (const Row& row : rows) {
        fire.SetCooling(row.cooling);
        EXPECT_EQ(fire.GetCooling(), row.after) << row.cooling;
    }
    EXPECT_FLOAT_EQ(fire.GetAlpha(), 0.5f);
    fire.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(fire.GetAlpha(), 0.5f);
    fire.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(fire.GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(DrawFrame(fire)[0].materialAlpha, 0.25f);
}

TEST_F(FireTest, PalettesAreTheBuiltInOneOrAPicturesTexels) {
    const std::vector<uint32_t> built = CFire::BuiltInPalette();
    ASSERT_EQ(built.size(), 100u);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(built[static_cast<size_t>(i)] >> 24, 0u) << i;
    // The entries are ARGB words. Entry 10 is already outside this loop: its alpha is 0, but its
    // colour may differ from black.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(built[static_cast<size_t>(i)], 0u);
    EXPECT_EQ(built[40] >> 24, 255u);
    EXPECT_EQ(built[99], built[98]);
    for (uint32_t c : built) EXPECT_EQ(c & 0xFF, 0u);  // no blue
    EXPECT_GT(built[98] >> 8 & 0xFF, built[70] >> 8 & 0xFF);  // yellow at the hot end

    ASSERT_EQ(LoadFire(fire, "TexturePalitra=\"palette.png\""), 0);
    ASSERT_EQ(fire.GetPalette().size(), 8u);
    EXPECT_FALSE(fire.UsesBuiltInPalette());
    EXPECT_EQ(fire.GetPalette()[5], 0xFF000032u);

    // A palette picture that cannot be loaded does not fail the entry; the fire logs it and keeps
    // the built-in colours.
    CFire missing(&core);
    ASSERT_EQ(LoadFire(missing, "TexturePalitra=\"none.png\""), 0);
    EXPECT_TRUE(missing.UsesBuiltInPalette());
    EXPECT_TRUE(log.HasProblem(L"built-in palette"));
}

TEST_F(FireTest, BadEntriesFailOrFallBackWithAMessage) {
    struct Row {
        const char* xml;
        bool loads;
        // The log is not cleared between rows, so a new row needs a message that no earlier row
        // produces.
        const wchar_t* message;
    } rows[] = {
        {"<Properties/>", false, L"No_find attribute NameModel"},
        {"<Properties NameModel=\"No_model\"/>", false, L"Load mesh for fire"},
        {"<Properties NameModel=\"Stove_fire\" NameRender=\"MT_NONE\"/>", false, L"No find render seting MT_NONE"},
        {"<Properties NameModel=\"Stove_fire\" DeltaTime=\"0\"/>", true, L"DeltaTime"},
        {"<Properties NameModel=\"Stove_fire\" TSizeX=\"100000\" TSizeY=\"3\"/>", true, L"clamped to 512"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        CFire f(&core);
        EXPECT_EQ(LoadEffect(f, row.xml) >= 0, row.loads);
        EXPECT_TRUE(log.HasProblem(row.message));
        // Update has to be harmless even on a fire whose load failed.
        f.Update(1.0f, nullptr);
    }
    CFire big(&core);
    ASSERT_EQ(LoadEffect(big, "<Properties NameModel=\"Stove_fire\" TSizeX=\"100000\" TSizeY=\"3\"/>"), 0);
    EXPECT_EQ(big.GetWidth(), CFire::kMaxSize);
    EXPECT_EQ(big.GetHeight(), CFire::kMinSize);
}

// Channel by channel, within one step of rounding.
void ExpectColourNear(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(actual >> shift & 0xFF), e = static_cast<int>(expected >> shift & 0xFF);
        EXPECT_NEAR(a, e, 1) << "channel at bit " << shift << " of " << std::hex << actual;
    }
}

// The argument runs from 0 at birth to 1 at the end. Alpha goes 0, 255, 0 for the tongue, and
// peaks at 0x1C = 28 for the glow. Half way from frame 6 to 25 is 15.5, which is cut to 15.
TEST(FirePartCurves, CurvesAtStartMiddleAndEnd) {
    struct Row {
        float t;
        float size;
        int frame;
        uint32_t colour;
        float overlaySize;
        uint32_t overlayColour;
    } rows[] = {
        {0.0f, 40, 6, 0x00FFB300u, 40, 0x00FFFFFFu},
        {0.5f, 30, 15, 0xFFFF5D00u, 20, 0x1CFFFFFFu},
        {1.0f, 20, 25, 0x00FF0000u, 0, 0x00FFFFFFu},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        EXPECT_FLOAT_EQ(CFirePart::SizeCurveFire(row.t), row.size);
        EXPECT_EQ(CFirePart::FrameCurveFire(row.t), row.frame);
        ExpectColourNear(CFirePart::ColourCurveFire(row.t), row.colour);
        EXPECT_FLOAT_EQ(CFirePart::SizeCurveOverlay(row.t), row.overlaySize);
        ExpectColourNear(CFirePart::ColourCurveOverlay(row.t), row.overlayColour);
    }
}

// The first Fire element names the flame's model, the one inside FirePart describes the particles.
// The placeholder takes the seconds between two births.
const char* const kFirePart =
    "<Properties Scale=\"1\"><Fire NameModel=\"Stove_fire\"/><FirePart><F x=\"0\" y=\"0\" z=\"20\" Ks=\"0.01\"/>"
    "<Fire Texture=\"particle.png\" DTime=\"%s\"/><Overlay Texture=\"particle.png\"/></FirePart></Properties>";

TEST_F(FireTest, FirePartsEachEmitAtTheirOwnRate) {
    CFirePart a(&core), b(&core);
    char xml[512];
    std::snprintf(xml, sizeof xml, kFirePart, "0.1");
    ASSERT_EQ(LoadEffect(a, xml), 0);
    std::snprintf(xml, sizeof xml, kFirePart, "0.3");
    ASSERT_EQ(LoadEffect(b, xml), 0);
    ASSERT_TRUE(a.GetFire() && a.GetFireSystem() && a.GetOverlaySystem());
    // The F offset has x 0, so the source keeps the x of the flame's base.
    EXPECT_FLOAT_EQ(a.GetSource().x, 100.0f);
    for (int i = 0; i < 5; ++i) {
        a.Update(0.05f, nullptr);
        b.Update(0.05f, nullptr);
    }
    // 0.5 s of clock at twice the time: 5 births one way, 1 the other.
    EXPECT_GE(a.GetFireSystem()->GetCount(), 4);
    // The fifth birth is due at exactly 0.5 s, where summed floats may fall on either side. At 0.3
    // s apart only one birth fits, as the second is due at 0.6 s.
    EXPECT_LE(a.GetFireSystem()->GetCount(), 5);
    EXPECT_EQ(b.GetFireSystem()->GetCount(), 1);
    // Drawn: tongues, the flame, the glow.
    const auto draws = DrawFrame(a);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].renderSetingName, L"MT_PARTICLE");
    EXPECT_EQ(draws[1].renderSetingName, L"MT_FIRE");
    EXPECT_EQ(draws[2].renderSetingName, L"MT_PARTICLE_OVERLAY");
    // A long pause brings no more births than the pool holds.
    a.Update(1000.0f, nullptr);
    EXPECT_LE(a.GetFireSystem()->GetCount(), a.GetFireSystem()->GetCapacity());
}

// The load succeeds although the flame has no model, the particle texture is missing and there is
// no Overlay element. Each of these parts stays null, and Update and Render have to cope with
// that. The source still comes from the model named in Pos.
TEST_F(FireTest, AFirePartRunsWithoutWhatFails) {
    CFirePart part(&core);
    ASSERT_EQ(LoadEffect(part, "<Properties><Fire/><FirePart><Fire Texture=\"none.png\" DTime=\"-1\"/>"
                               "<Pos NameModel=\"Brazier_pos\"/></FirePart></Properties>"),
              0);
    EXPECT_EQ(part.GetFire(), nullptr);
    EXPECT_EQ(part.GetFireSystem(), nullptr);
    EXPECT_EQ(part.GetOverlaySystem(), nullptr);
    EXPECT_TRUE(log.HasProblem(L"DTime"));
    EXPECT_FLOAT_EQ(part.GetSource().x, 30.0f);
    EXPECT_FLOAT_EQ(part.GetSource().z, 40.0f);
    part.Update(0.1f, nullptr);
    EXPECT_TRUE(DrawFrame(part).empty());
}

TEST(RandomWalkValue, LegsRunFromValueToATargetAndAnEmptyLegEndsAtOnce) {
    CRandomWalkValue value;
    // The limits are a base and a spread for the target, then the same for the leg's time. With
    // the draw pinned to its maximum, a leg goes to 0.2 + 0.5 = 0.7 in 0.05 + 0.13 = 0.18 s.
    value.SetLimits(0.2f, 0.5f, 0.05f, 0.13f);
    ForceGameRand(kGameRandMax);
    // A new walk stands at 0, whatever its limits, and its first leg rises
    // to 1 over the first second: a light it drives warms up from nothing.
    EXPECT_FLOAT_EQ(value.GetValue(), 0.0f);
    value.Update(0.0f);
    EXPECT_FLOAT_EQ(value.GetValue(), 0.0f);
    value.Update(0.25f);
    EXPECT_FLOAT_EQ(value.GetValue(), 0.25f);
    value.Update(0.25f);
    EXPECT_FLOAT_EQ(value.GetValue(), 0.5f);
    value.Update(0.5f);
    EXPECT_FLOAT_EQ(value.GetValue(), 1.0f);
    value.Update(0.5f);  // a new leg: to 0.7 over 0.18 s; the value holds
    EXPECT_FLOAT_EQ(value.GetValue(), 1.0f);
    // Half of the 0.18 s leg has passed, so the value is midway between 1 and 0.7.
    value.Update(0.09f);
    EXPECT_NEAR(value.GetValue(), 0.85f, 1e-5f);

    CRandomWalkValue instant;
    instant.SetLimits(0.3f, 0.0f, 0.0f, 0.0f);
    instant.Update(1.0f);
    instant.Update(1.0f);  // new leg of no length
    // The first update finished the opening leg and this one drew a leg of 0 s. The next update,
    // though it passes no time, has to land on the target 0.3 without dividing by that length.
    instant.Update(0.0f);
    EXPECT_FLOAT_EQ(instant.GetValue(), 0.3f);
    ForceGameRand(-1);
}

}  // namespace
