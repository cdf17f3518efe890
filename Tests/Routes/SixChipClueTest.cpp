// The six-chip row's close-up with its clue line, played in-process headless
// by the whole program from the saved Workshop profile (WorkshopProfile.h):
// the hall's first cabinet opened; while the clue stands over the close-up's
// top, no chip is drawn under its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "EndToEnd/InProcessRun.h"
#include "QRNCore/RenderSystem.h"
#include "Replay/ReplayRun.h"
#include "Support/TempFolder.h"
#include "WorkshopProfile.h"

namespace {

struct SBox {
    float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
};

// Where a draw lands in the 1024 x 768 interface space: its vertices' box
// through its transforms.
SBox InterfaceBox(const qrncore::SDrawRecord& draw) {
    SBox box;
    const qrnmath::Mat4f m = draw.world * draw.view * draw.projection;
    for (int corner = 0; corner < 8; ++corner) {
        const qrnmath::Vec3f p{corner & 1 ? draw.boundsMax.x : draw.boundsMin.x,
                               corner & 2 ? draw.boundsMax.y : draw.boundsMin.y,
                               corner & 4 ? draw.boundsMax.z : draw.boundsMin.z};
        const qrnmath::Vec3f ndc = m.TransformPoint(p);
        const float x = 512.0f + ndc.x * 512.0f * g_renderSys->GetWideKoefX();
        const float y = 384.0f - ndc.y * 384.0f * g_renderSys->GetWideKoefY();
        box.x1 = std::min(box.x1, x), box.x2 = std::max(box.x2, x);
        box.y1 = std::min(box.y1, y), box.y2 = std::max(box.y2, y);
    }
    return box;
}

bool Overlap(const SBox& a, const SBox& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

}  // namespace

TEST(SixChipClue, TheClueLineCoversNoChip) {
    std::string error;
    ASSERT_TRUE(routetest::EnsureWorkshopProfile(error)) << error;
    testsupport::TempFolder home;
    ASSERT_TRUE(routetest::CopyWorkshopProfile(home.Native()));
    std::string script = endtoend::PlayLinesUntil("workshop.play", "shot workshop_hall", false);
    script += "click 280 322\nwait 1.5\nquit\n";  // the hall's first cabinet
    ASSERT_TRUE(home.Write("clue.play", script));

    // Each frame: the chips, and the panel's boxes (drawn plain, without
    // picture) that hold a text, the clue's among them.
    int framesWithBoth = 0, covered = 0;
    SRunOptions options = endtoend::HeadlessIn(home);
    options.onTurn = [&](GameApp&) {
        if (!g_renderSys) return;
        g_renderSys->SetRecordDraws(true);
        std::vector<SBox> chips, boxes;
        const std::vector<qrncore::SDrawRecord>& draws = g_renderSys->GetDrawRecord();
        for (size_t i = 0; i < draws.size(); ++i) {
            const std::wstring what = draws[i].what.str();
            if (what.rfind(L"A_krujok_", 0) == 0) chips.push_back(InterfaceBox(draws[i]));
            if (what.empty() && draws[i].texture.empty() && i + 1 < draws.size() && draws[i + 1].what.str() == L"text")
                boxes.push_back(InterfaceBox(draws[i]));
        }
        const bool clue = std::any_of(boxes.begin(), boxes.end(), [](const SBox& b) { return b.x1 < 512.0f && b.x2 > 512.0f; });
        if (chips.empty() || !clue) return;
        ++framesWithBoth;
        for (const SBox& chip : chips)
            for (const SBox& box : boxes) covered += Overlap(chip, box) ? 1 : 0;
    };
    ASSERT_EQ(RunReplay(home.WideFile(L"clue.play"), home.WideFile(L"shots"), options), 0);
    ASSERT_GT(framesWithBoth, 0) << "the close-up's chips and its clue were never drawn together";
    EXPECT_EQ(covered, 0) << "the clue's box covered a chip";
}
