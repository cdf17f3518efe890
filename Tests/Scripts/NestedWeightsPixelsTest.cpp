// The nested weights' progress bars as pictures: the demo's scene played by
// the script harness in a real window (under xvfb-run), each frame drawn as
// the game draws it and read back. A weight dragged to the middle fills its
// bar with red from the left to the share of its fixing done; the other
// bars stay empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "QRNCore/RenderSystem.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Sliding/Level_47_MG7.h"
#include "Support/RealWindow.h"

namespace {

// The fill's red over the bar's dark groove; the groove, the brass frame and
// the backdrop are not.
bool IsRed(uint32_t argb) {
    const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
              b = static_cast<int>(argb & 0xFF);
    return r > 120 && g < 100 && b < 100;
}

struct SBarRow {
    float red = 0.0f;       // the red share of the bar's middle row
    bool fromLeft = true;   // the red runs unbroken from the bar's left end
};

// Bar `bar` (0 to 5) stands at scene x -275 + 110 bar, z -250, 68 by 18: in
// the 1024 x 768 window x 237 + 110 bar, y 634. The two outermost pixels of
// each end are left out.
SBarRow ReadBar(const std::vector<uint32_t>& pixels, int bar) {
    const int y = 634, x0 = 237 + 110 * bar - 32, x1 = 237 + 110 * bar + 32;
    SBarRow row;
    int red = 0;
    bool gap = false;
    for (int x = x0; x <= x1; ++x) {
        const bool isRed = IsRed(pixels[static_cast<size_t>(y * 1024 + x)]);
        red += isRed ? 1 : 0;
        row.fromLeft = row.fromLeft && !(isRed && gap);
        gap = gap || !isRed;
    }
    row.red = static_cast<float>(red) / static_cast<float>(x1 - x0 + 1);
    return row;
}

TEST(NestedWeightsPixels, AWeightBeingFixedFillsItsBarWithRedToTheShareDone) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    scripttest::CScriptHarness h(qrncore::EPlatformBackend::Auto);
    ASSERT_FALSE(h.core.IsHeadless());
    ASSERT_TRUE(h.LoadDemo(L"Back_47_MG7.xml"));
    qrncore::CRenderSystem& render = *h.core.GetRender();
    ASSERT_GT(render.LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    render.SetKeepLastFrame(true);
    auto* weights = dynamic_cast<CLevel_47_MG7*>(h.Level());
    ASSERT_NE(weights, nullptr);
    h.Act(L"a_start_minigame_b47mg7");

    const auto frame = [&](std::vector<uint32_t>& pixels) {
        h.Frame();
        int width = 0, height = 0;
        return render.ReadScreenshot(pixels, width, height) && width == 1024 && height == 768;
    };
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(frame(pixels));
    for (int bar = 0; bar < 6; ++bar) EXPECT_EQ(ReadBar(pixels, bar).red, 0.0f) << "bar " << bar + 1 << " at the start";

    // Weight 1 (start x 59 on the top rail, z 250) dragged to the middle;
    // its fixing runs down by 2 a second.
    h.Drag({59.0f, 0.0f, 250.0f}, {0.0f, 0.0f, 250.0f}, 10);
    for (int n = 0; n < 60 && weights->GetProgress()[0] > 0.5f; ++n) ASSERT_TRUE(frame(pixels));
    const float toDo = weights->GetProgress()[0];
    ASSERT_GT(toDo, 0.3f);
    const SBarRow half = ReadBar(pixels, 0);
    EXPECT_NEAR(half.red, 1.0f - toDo, 0.05f);
    EXPECT_TRUE(half.fromLeft);

    for (int n = 0; n < 60 && weights->GetProgress()[0] > 0.0f; ++n) ASSERT_TRUE(frame(pixels));
    EXPECT_GT(ReadBar(pixels, 0).red, 0.95f) << "bar 1, its weight fixed";
    for (int bar = 1; bar < 6; ++bar) EXPECT_EQ(ReadBar(pixels, bar).red, 0.0f) << "bar " << bar + 1;
}

}  // namespace
