// The Workshop hall's wall slots as pictures: the demo's hall played by the
// script harness in a real window (under xvfb-run), drawn as the game draws
// it and read back. Where no door or cabinet hangs, the wall under the
// slot's pegs shows as bare as the backdrop alone shows it: nothing faint
// the size of a cabinet stands there. Where one hangs, nothing of the
// backdrop's night window shows at its sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Levels/BaseLevel.h"
#include "QRNCore/RenderSystem.h"
#include "Scripts/ScriptFixture.h"
#include "Support/RealWindow.h"

namespace {

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

}  // namespace

// The hall drawn in a real window: everything but the swaying lamplight, or
// the backdrop alone, read back at 1024 x 768.
class HallFreeSlotsPixels : public testing::Test {
protected:
    void SetUp() override {
        if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
        harness_ = std::make_unique<scripttest::CScriptHarness>(qrncore::EPlatformBackend::Auto);
        scripttest::CScriptHarness& h = *harness_;
        ASSERT_FALSE(h.core.IsHeadless());
        ASSERT_TRUE(h.LoadDemo(L"Back_45.xml"));
        ASSERT_GT(h.core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
        h.core.GetRender()->SetKeepLastFrame(true);
        ASSERT_FALSE(h.Level()->Objects.empty());
    }

    bool Drawn(bool everything, std::vector<uint32_t>& pixels) {
        scripttest::CScriptHarness& h = *harness_;
        std::vector<SBackObject>& records = h.Level()->Objects;
        for (size_t i = 0; i < records.size(); ++i)
            records[i].Visible = (i == 0 || everything) && records[i].NameModel != L"S_Maska" ? 1 : 0;
        h.Frame();
        int width = 0, height = 0;
        return h.core.GetRender()->ReadScreenshot(pixels, width, height) && width == 1024 && height == 768;
    }

    std::unique_ptr<scripttest::CScriptHarness> harness_;
};

TEST_F(HallFreeSlotsPixels, AFreeSlotShowsTheBareWallUnderItsPegs) {
    std::vector<uint32_t> hall, backdrop;
    ASSERT_TRUE(Drawn(true, hall));
    ASSERT_TRUE(Drawn(false, backdrop));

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

// The walls are wood, red over blue; the window's glass is night blue. A
// door or cabinet hung over the window would leave its glass a few pixels
// wide at its sides. Slots stand 104 apart from window x 72, rows at y 152,
// 322 and 492, each 80 wide; the last two of the bottom row are free.
TEST_F(HallFreeSlotsPixels, NoDoorOrCabinetShowsTheWindowAtItsSides) {
    std::vector<uint32_t> hall;
    ASSERT_TRUE(Drawn(true, hall));
    for (int slot = 0; slot < 16; ++slot) {
        const int centreX = 72 + 104 * (slot % 6), centreY = 152 + 170 * (slot / 6);
        int blue = 0;
        for (int y = centreY - 50; y <= centreY + 50; ++y)
            for (const int side : {-1, 1})
                for (int out = 41; out <= 46; ++out) {
                    const uint32_t argb = hall[static_cast<size_t>(y * 1024 + centreX + side * out)];
                    if (Channel(argb, 0) > Channel(argb, 16) + 8) ++blue;
                }
        EXPECT_EQ(blue, 0) << "slot " << slot + 1 << " shows blue at its sides";
    }
}
