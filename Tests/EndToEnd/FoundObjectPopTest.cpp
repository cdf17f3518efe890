// A found object pops where it lies, played in-process headless by the whole
// program: story_1.play up to the Net Loft's anchor, found by a click. As its
// name leaves the list the anchor grows by up to a third and back, about its
// own place in the scene, drawn in the space the scene draws it in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "EndToEnd/DrawPlace.h"
#include "EndToEnd/InProcessRun.h"
#include "QRNCore/RenderSystem.h"
#include "Replay/ReplayRun.h"
#include "Shell/AppGlobals.h"
#include "Support/TempFolder.h"

namespace {

TEST(FoundObjectPop, TheAnchorGrowsWhereItLies) {
    testsupport::TempFolder home;
    SRunOptions options = endtoend::HeadlessIn(home);
    const std::string toTheAnchor = endtoend::PlayLinesUntil("story_1.play", "click 213 167", true);
    ASSERT_NE(toTheAnchor.find("# anchor"), std::string::npos);
    ASSERT_TRUE(home.Write("pop.play", toTheAnchor + "wait 1\nquit\n"));

    // The anchor as the scene draws it, before it is found: its place (the
    // model's own origin on the screen) and its size.
    std::optional<qrnmath::Vec3f> restPlace;
    float restScale = 0.0f, largestScale = 0.0f, farthestShift = 0.0f;
    int popFrames = 0;
    options.onTurn = [&](GameApp&) {
        if (!g_renderSys) return;
        // Each turn comes before a frame: the record is the last frame's.
        for (const qrncore::SDrawRecord& draw : g_renderSys->GetDrawRecord()) {
            if (draw.what != L"HK_NetLoft_01") continue;
            const qrnmath::Vec3f place = endtoend::InterfacePoint(draw, {0.0f, 0.0f, 0.0f});
            const float scale = draw.world.m[0][0];
            if (!restPlace) {
                restPlace = place;
                restScale = scale;
            }
            if (scale <= restScale * 1.01f) continue;
            ++popFrames;
            largestScale = std::max(largestScale, scale);
            farthestShift = std::max(farthestShift, std::hypot(place.x - restPlace->x, place.z - restPlace->z));
        }
        g_renderSys->SetRecordDraws(true);
    };
    EXPECT_EQ(RunReplay(home.WideFile(L"pop.play"), home.WideFile(L"shots"), options), 0);
    ASSERT_TRUE(restPlace) << "the anchor was never drawn";
    EXPECT_GE(popFrames, 5);
    EXPECT_GT(largestScale, restScale * 1.2f);
    EXPECT_LT(farthestShift, 1.0f) << "the anchor jumped from its place while it popped";
}

}  // namespace
