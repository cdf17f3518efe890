// The scene camera: the plane y = 0 seen one to one in the 1024 x 768
// interface space, and screen points taken back into the scene.
#include <gtest/gtest.h>

#include "QRNGame/Camera.h"

namespace {

using qrngame::CCamera;
using qrnmath::Vec2f;
using qrnmath::Vec3f;

void ExpectNear(const Vec3f& actual, const Vec3f& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Vec2f& actual, const Vec2f& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Camera, TopViewShowsTheGroundPlaneOneToOne) {
    CCamera camera(nullptr);
    ExpectNear(camera.WorldToScreen({0, 0, 0}, 1024, 768), {512, 384});
    ExpectNear(camera.WorldToScreen({512, 0, 384}, 1024, 768), {1024, 0});  // +z is up the screen
    ExpectNear(camera.WorldToScreen({-512, 0, -384}, 1024, 768), {0, 768});

    ExpectNear(camera.OrthoScreenToWorld({0, 0}, 1024, 768), {-512, 0, 384});
    ExpectNear(camera.OrthoScreenToWorld(1024, 768, {612, 484}), {100, 0, -100});
    ExpectNear(camera.WorldToOrthoScreen({100, 0, -100}, 1024, 768), {612, 484});
}

TEST(Camera, ScreenPointsRoundTripThroughTheScene) {
    CCamera camera(nullptr);
    for (Vec2f screen : {Vec2f{0, 0}, Vec2f{512, 384}, Vec2f{1000, 20}, Vec2f{300.5f, 700.25f}}) {
        Vec3f ground;
        ASSERT_TRUE(camera.ScreenToWorld(screen, 1024, 768, 0.0f, ground));
        // The perspective view and the interface mapping agree on the ground.
        ExpectNear(ground, camera.OrthoScreenToWorld(screen, 1024, 768));
        ExpectNear(camera.WorldToScreen(ground, 1024, 768), screen);
    }

    // Another window size, wide coefficients and a raised plane.
    camera.SetWideKoef(1.2f, 1.0f);
    camera.SetPosition({30, 1010, -20});
    for (Vec2f screen : {Vec2f{10, 10}, Vec2f{1200, 700}}) {
        Vec3f raised;
        ASSERT_TRUE(camera.ScreenToWorld(screen, 1280, 800, 500.0f, raised));
        EXPECT_FLOAT_EQ(raised.y, 500.0f);
        ExpectNear(camera.WorldToScreen(raised, 1280, 800), screen);
    }
    EXPECT_NEAR(camera.GetProjectionMatrix(1).m[0][0] * 1.2f, camera.GetProjectionMatrix(0).m[0][0], 1e-5f);
}

TEST(Camera, OrthographicInterfaceCamera) {
    CCamera ui(nullptr);
    ui.SetProjectionType(CCamera::kOrthographic);
    ExpectNear(ui.WorldToScreen({512, 800, 384}, 1024, 768), {1024, 0});  // depth does not matter
    ExpectNear(ui.WorldToScreen({0, 0, 0}, 1024, 768), {512, 384});
    Vec3f p;
    ASSERT_TRUE(ui.ScreenToWorld({612, 484}, 1024, 768, 0.0f, p));
    ExpectNear(p, {100, 0, -100});
}

}  // namespace
