// The Workshop hall's free wall slots as pictures: the demo's hall played by
// the script harness in a real window (under xvfb-run), drawn as the game
// draws it and read back. Where no door or cabinet hangs, the wall under the
// slot's pegs shows as bare as the backdrop alone shows it: nothing faint
// the size of a cabinet stands there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Levels/BaseLevel.h"
#include "QRNCore/RenderSystem.h"
#include "Scripts/ScriptFixture.h"
#include "Support/RealWindow.h"

namespace {

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

}  // namespace

TEST(HallFreeSlotsPixels, AFreeSlotShowsTheBareWallUnderItsPegs) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    scripttest::CScriptHarness h(qrncore::EPlatformBackend::Auto);
    ASSERT_FALSE(h.core.IsHeadless());
    ASSERT_TRUE(h.LoadDemo(L"Back_45.xml"));
    qrncore::CRenderSystem& render = *h.core.GetRender();
    ASSERT_GT(render.LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
    render.SetKeepLastFrame(true);
    std::vector<SBackObject>& records = h.Level()->Objects;
    ASSERT_FALSE(records.empty());

    // The lamplight sways with time: left out of both pictures.
    const auto drawn = [&](bool everything, std::vector<uint32_t>& pixels) {
        for (size_t i = 0; i < records.size(); ++i)
            records[i].Visible = (i == 0 || everything) && records[i].NameModel != L"S_Maska" ? 1 : 0;
        h.Frame();
        int width = 0, height = 0;
        return render.ReadScreenshot(pixels, width, height) && width == 1024 && height == 768;
    };
    std::vector<uint32_t> hall, backdrop;
    ASSERT_TRUE(drawn(true, hall));
    ASSERT_TRUE(drawn(false, backdrop));

    // Slots 17 and 18, the bottom row's fifth and sixth, are free: centres at
    // scene x -24 and 80, z -108 (window x 488 and 592, y 492); the pegs
    // stand at the slot's top, the face below them.
    for (const int centre : {488, 592}) {
        long difference = 0, count = 0;
        for (int y = 472; y <= 524; ++y)
            for (int x = centre - 20; x <= centre + 20; ++x) {
                const size_t at = static_cast<size_t>(y * 1024 + x);
                for (const int shift : {0, 8, 16}) difference += std::abs(Channel(hall[at], shift) - Channel(backdrop[at], shift));
                count += 3;
            }
        EXPECT_LT(static_cast<double>(difference) / static_cast<double>(count), 1.0)
            << "the free slot at window x " << centre << " is drawn over";
    }
}
