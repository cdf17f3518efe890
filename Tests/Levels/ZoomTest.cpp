// The zoom: timing of a camera move, the edge clamp with the frame moving
// on, refusals, the region's offset and values from data made safe.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FrameSupport.h"

namespace {

using frametest::CActionBack;

// With steps of 0.125 s, scale 2 arrives after 4 frames, or 0.5 s, and scale 1.5 after 3 frames,
// or 0.375 s: a smaller change of scale takes less time at the same speed.
TEST(Zoom, ACameraMoveArrivesAfterHalfASecondAtScaleTwoAndSoonerAtOnePointFive) {
    for (float scale : {2.0f, 1.5f}) {
        CActionBack back;
        back.CameraMoves.push_back({L"start", L"zoomed", L"", {}, scale, 2.0f, 1.0f, 0});
        back.QueueMode(kBackModeCameraMove, 0);
        // The move starts inside QueueMode, before any update. In ZoomState 1 means moving, 2
        // arrived and 0 not zoomed.
        ASSERT_EQ(back.ZoomState, 1);
        int frames = 0;
        // The frame limit makes a zoom that never arrives fail the checks below instead of hanging
        // the test.
        while (back.ZoomState == 1 && frames < 100) {
            back.UpdateZoom(0.125f, 0);
            ++frames;
        }
        EXPECT_EQ(back.ZoomState, 2);
        EXPECT_EQ(frames, scale == 2.0f ? 4 : 3) << scale;
        EXPECT_FLOAT_EQ(back.ViewMatrix.m[0][0], scale);
        // Arriving finished the camera move and ran its action.
        EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"zoomed:0"}));
        EXPECT_TRUE(back.IsIdle());

        // An "end" move carries no scale or speed of its own; the zeros must still lead back to
        // the plain view.
        back.CameraMoves.push_back({L"end", L"", L"", {}, 0, 0, 0, 0});
        back.QueueMode(kBackModeCameraMove, 0);
        for (int i = 0; i < 20 && back.ZoomState != 0; ++i) back.UpdateZoom(0.125f, 0);
        EXPECT_EQ(back.ZoomState, 0);
        EXPECT_EQ(back.ViewMatrix, qrnmath::Mat4f::Identity());
        EXPECT_TRUE(back.IsIdle());
    }
}

TEST(Zoom, NearTheLeftEdgeTheViewStopsAndTheFrameMovesOn) {
    CActionBack back;
    ASSERT_TRUE(back.ZoomToPoint({-600.0f, 30.0f, 0.0f}, 2.0f, 2.0f, 1.0f, 1));
    // A single step of one second is longer than the whole move, so the zoom arrives in one
    // update.
    back.UpdateZoom(1.0f, 1);
    ASSERT_EQ(back.ZoomState, 2);
    EXPECT_FLOAT_EQ(back.ViewPoint.x, -512.0f);  // the target, clamped to the plane
    EXPECT_FLOAT_EQ(back.ViewPoint.y, 0.0f);
    EXPECT_FLOAT_EQ(back.ViewMatrix.m[3][0], 512.0f);  // -(-512 x 0.5) x 2
    // The view can go no further than -256, half of the clamped target. The frame covers the
    // remaining 256 units, which are 512 at scale 2, so it still sits on the target.
    EXPECT_FLOAT_EQ(back.FramePosition.x, -512.0f);    // (-512 - -256) x 2
}

TEST(Zoom, ASecondZoomIsRefusedAndTheCameraMoveAskingForItEndsAtOnce) {
    CActionBack back;
    ASSERT_TRUE(back.ZoomToPoint({}, 2.0f, 2.0f, 1.0f, 1));
    back.UpdateZoom(1.0f, 1);
    EXPECT_FALSE(back.ZoomToPoint({}, 2.0f, 2.0f, 1.0f, 1));
    EXPECT_FALSE(back.ZoomToObject(L"nothing", 2.0f, 2.0f, 1.0f, 1));
    // The refused move must still run its action and leave the queue; otherwise the scene would
    // wait for a zoom that never starts.
    back.CameraMoves.push_back({L"start", L"after", L"", {}, 2, 2, 1, 0});
    back.QueueMode(kBackModeCameraMove, 0);
    EXPECT_TRUE(back.IsIdle());
    EXPECT_EQ(back.runs, (std::vector<std::wstring>{L"after:0"}));
}

TEST(Zoom, ARegionsZoomedViewSitsFiftyUnitsFurtherIn) {
    CActionBack level, region;
    // The parent is the only difference between the two scenes, so the whole gap in depth comes
    // from being a region.
    region.ParentBack = &level;
    for (CActionBack* back : {&level, &region}) {
        ASSERT_TRUE(back->ZoomToPoint({0.0f, 0.0f, 100.0f}, 2.0f, 2.0f, 1.0f, 1));
        back->UpdateZoom(1.0f, 1);
    }
    EXPECT_FLOAT_EQ(region.ViewMatrix.m[3][2] - level.ViewMatrix.m[3][2], 50.0f);
}

TEST(Zoom, ValuesFromDataThatMakeNoSenseFallBackToDefaults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float scale, speed;
        float wantScale, wantSpeed;
    };
    // Scales of 0, 0.05, -3, NaN and infinity become 2, while 0.5 is kept, so zooming out is
    // allowed within limits. Speeds of 0, -2 and NaN become 1. Each case spoils one value and
    // checks that the other is left alone.
    for (const Case& c : {Case{0.0f, 1.0f, 2.0f, 1.0f}, Case{nan, 1.0f, 2.0f, 1.0f}, Case{0.05f, 1.0f, 2.0f, 1.0f},
                          Case{-3.0f, 1.0f, 2.0f, 1.0f}, Case{inf, 1.0f, 2.0f, 1.0f}, Case{0.5f, 0.0f, 0.5f, 1.0f},
                          Case{3.0f, -2.0f, 3.0f, 1.0f}, Case{3.0f, nan, 3.0f, 1.0f}}) {
        CActionBack back;
        ASSERT_TRUE(back.ZoomToPoint({100.0f, 0.0f, 100.0f}, c.scale, c.scale, c.speed, 1));
        EXPECT_FLOAT_EQ(back.ZoomScale, c.wantScale) << c.scale;
        EXPECT_FLOAT_EQ(back.ZoomSpeed, c.wantSpeed) << c.speed;
        // At most 50 steps of 0.1 s, so a speed that got through as 0 or NaN would leave the state
        // at 1 and fail the next check.
        for (int i = 0; i < 50 && back.ZoomState == 1; ++i) back.UpdateZoom(0.1f, 1);
        EXPECT_EQ(back.ZoomState, 2);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) EXPECT_TRUE(std::isfinite(back.ViewMatrix.m[row][col]));
    }
}

}  // namespace
