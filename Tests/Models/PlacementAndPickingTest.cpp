// Placement of scene objects (location, world and combined matrices) and
// the vertical pick of hit meshes, before and after objects are moved.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/ModelCache.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Support/Fixtures.h"

namespace {

using qrngame::CBaseGeometryObject;
using qrngame::CTriangleObject3D;
using qrnmath::Mat4f;
using qrnmath::Vec3f;

constexpr float kPi = std::numbers::pi_v<float>;

std::wstring HitFile() { return testsupport::Fixture("fixtures/scene.qrnt"); }

// Compares each component within an absolute 1e-4, because turns by a float pi don't land exactly
// on 0 or 1.
void ExpectNear(const Vec3f& actual, const Vec3f& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

void ExpectNear(const Mat4f& actual, const Mat4f& expected) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(actual.m[i][j], expected.m[i][j], 1e-4f) << i << "," << j;
}

struct PickCase {
    Vec3f point;
    int hit;
};

// Only zero against nonzero is compared, so a pick may return any nonzero value for a hit. The
// checks are EXPECT, so one wrong point doesn't hide the rest, and the stage text tells which
// state of the mesh failed.
void ExpectPicks(const CTriangleObject3D& mesh, std::initializer_list<PickCase> cases, const char* stage) {
    for (const PickCase& c : cases)
        EXPECT_EQ(mesh.PickOrthoPointY(c.point) != 0, c.hit != 0)
            << stage << ": (" << c.point.x << ", " << c.point.y << ", " << c.point.z << ")";
}

TEST(Placement, AbsoluteAndRelativeTurns) {
    CBaseGeometryObject object(nullptr);
    object.SetAngleAxisY(kPi / 2);
    // The second call must replace the first: were the angles added, this would be a half turn and
    // +x would go to -x instead of +z.
    object.SetAngleAxisY(kPi / 2);
    // Counterclockwise on the screen (x right, z up), once: +x to +z, +z to -x.
    ExpectNear(object.GetTempMatrix3D().TransformNormal({1, 0, 0}), {0, 0, 1});
    ExpectNear(object.GetDirection3D(), {-1, 0, 0});

    // Relative this time: a quarter turn on top of the quarter already there makes a half turn, so
    // the direction goes from -x to -z.
    object.RotateAxisY(kPi / 2);
    ExpectNear(object.GetDirection3D(), {0, 0, -1});
    ExpectNear(object.GetUp3D(), {0, 1, 0});
    object.RotateAxisY(-kPi / 2);  // a negative angle turns clockwise
    ExpectNear(object.GetDirection3D(), {-1, 0, 0});

    // A direction of length 5 replaces the turn, and its length must not stretch the object: the
    // point at x 1 below still lands at distance 1.
    object.SetDirection3D({0, 0, 5});
    object.SetUp3D(0, -1, 0);  // upside down: the picture mirrors in x
    ExpectNear(object.GetTempMatrix3D().TransformPoint({1, 0, 0}), {-1, 0, 0});
}

TEST(Placement, LocationRoundTripsAndCombinesWithTheWorld) {
    CBaseGeometryObject object(nullptr);
    // The second matrix mirrors in x, so the negative sign has to survive being set and read back.
    for (const Mat4f& location : {Mat4f::Scaling(2, 3, 4) * Mat4f::RotationY(0.3f) * Mat4f::Translation(1, 2, 3),
                                  Mat4f::Scaling(-1, 1, 1) * Mat4f::Translation(5, 0, -5)}) {
        object.SetLocationMatrix3D(location);
        ExpectNear(object.GetLocationMatrix3D(), location);
    }
    object.SetLocationMatrix3D(Mat4f::Scaling(2, 3, 4) * Mat4f::Translation(1, 2, 3));
    ExpectNear(object.GetScale(), {2, 3, 4});
    ExpectNear(object.GetPosition3D(), {1, 2, 3});

    // Location first, then the owner's world matrix.
    object.SetWorldMatrix3D(Mat4f::Translation(100, 0, 0));
    // The scale makes (1, 1, 1) into (2, 3, 4), the object's own translation (3, 5, 7), and the
    // owner's 100 in x comes last.
    ExpectNear(object.GetTempMatrix3D().TransformPoint({1, 1, 1}), {103, 5, 7});
    // Replaces x of the object's own position only; y and z stay 2 and 3, and the owner's 100 is
    // still added.
    object.SetPositionX3D(0);
    ExpectNear(object.GetTempMatrix3D().TransformPoint({0, 0, 0}), {100, 2, 3});
}

TEST(Picking, InsideOutsideAndOnTheEdge) {
    CTriangleObject3D trigger(nullptr);
    ASSERT_EQ(trigger.LoadModel(HitFile(), L"Trigger_T", 9, 0), 1);  // square of 100 at (200, 0, 100)
    ExpectPicks(trigger,
                {{{200, 0, 100}, 1},
                 {{200, 500, 100}, 1},  // height does not matter from above
                 {{250, 0, 100}, 1},    // on the edge
                 {{150, 0, 150}, 1},    // on a corner
                 {{250.1f, 0, 100}, 0},
                 {{200, 0, 49.9f}, 0},
                 {{0, 0, 0}, 0}},
                "as loaded");

    // Starts at -1 so that a height of 0 shows the pick really wrote it.
    float height = -1;
    EXPECT_NE(trigger.PickOrthoPointY({200, 0, 100}, height), 0);
    EXPECT_FLOAT_EQ(height, 0.0f);

    CTriangleObject3D empty(nullptr);
    EXPECT_EQ(empty.PickOrthoPointY({0, 0, 0}), 0);
}

TEST(Picking, FollowsTheObjectWhenMovedTurnedAndScaled) {
    CTriangleObject3D trigger(nullptr);
    ASSERT_EQ(trigger.LoadModel(HitFile(), L"Trigger_T", 9, 0), 1);

    // The square reaches 50 to each side of its position, so (45, 45) is inside, and the place the
    // file gave it no longer hits.
    trigger.SetPosition3D(0, 0, 0);
    ExpectPicks(trigger, {{{0, 0, 0}, 1}, {{45, 0, 45}, 1}, {{200, 0, 100}, 0}}, "moved");

    // Both answers differ from the unturned square: 65 was beyond its side at 50, and (45, 45) was
    // inside but now sums to 90.
    trigger.RotateAxisY(kPi / 4);  // a diamond now: |x| + |z| <= 70.7
    ExpectPicks(trigger, {{{65, 0, 0}, 1}, {{45, 0, 45}, 0}}, "turned");

    // A bar along x, turned by a positive angle, lies from lower left to
    // upper right (counterclockwise, z up).
    trigger.SetScale(2, 1, 1);
    // The scale applies before the turn, giving a bar 200 long and 100 wide. The point (60, 60)
    // lies about 85 along it, within 100; (60, -60) lies about 85 across it, beyond 50.
    trigger.SetAngleAxisY(kPi / 4);
    ExpectPicks(trigger, {{{60, 0, 60}, 1}, {{-60, 0, -60}, 1}, {{60, 0, -60}, 0}, {{-60, 0, 60}, 0}},
                "a bar turned counterclockwise");
    trigger.SetScale(1, 1, 1);

    trigger.SetAngleAxisY(0);
    trigger.SetScale(2, 1, 2);
    ExpectPicks(trigger, {{{95, 0, 95}, 1}, {{105, 0, 0}, 0}}, "scaled");

    trigger.SetScale(1, 1, 1);
    trigger.SetWorldMatrix3D(Mat4f::Translation(1000, 0, 0));
    ExpectPicks(trigger, {{{1000, 0, 0}, 1}, {{0, 0, 0}, 0}}, "carried by its owner");

    // The owner's matrix is cleared separately, so the points below are in the file's own
    // coordinates.
    trigger.SetWorldMatrix3D(Mat4f::Identity());
    trigger.LoadTransformForMesh();
    ExpectPicks(trigger, {{{200, 0, 100}, 1}, {{0, 0, 0}, 0}}, "back where the file puts it");
}

TEST(Picking, OverlappingRegionsGiveTheHighest) {
    // Region 0 at y 0 covers x -250..-150; region 1 at y 10 covers x -200..-150.
    CTriangleObject3D stair(nullptr);
    ASSERT_EQ(stair.LoadModel(HitFile(), L"Stair_T", 9, 0), 1);
    struct Case {
        float x;
        float height;
        int region;
    };
    // At -225 only region 0 lies below; at -175 both do and the higher wins. At -200 the point is
    // on the edge of region 1, which counts as inside, so the height is 10.
    for (Case c : {Case{-225, 0, 0}, Case{-175, 10, 1}, Case{-200, 10, 1}}) {
        float height = -1;
        int region = -1;
        ASSERT_NE(stair.PickOrthoPointY({c.x, 0, -100}, height, region), 0) << c.x;
        EXPECT_FLOAT_EQ(height, c.height) << c.x;
        EXPECT_EQ(region, c.region) << c.x;
    }
}

TEST(Drawing, RequestsCarryPlacementAlphaAndPass) {
    qrngame::CStaticObject3D key(nullptr);
    ASSERT_EQ(key.LoadModel(testsupport::Fixture("fixtures/scene.qrnm"), L"F_Key", 11,
                            2),
              1);
    key.SetAlpha(0.5f);
    key.SetRender2D(0);
    qrngame::SMeshDrawRequest normal = key.MakeDrawRequest(qrngame::EMeshDrawMode::Normal, key.GetAlpha());
    EXPECT_EQ(normal.mesh, key.GetMesh());
    EXPECT_FLOAT_EQ(normal.alpha, 0.5f);
    EXPECT_EQ(normal.render2D, 0);
    // The last argument given to LoadModel comes through in the request.
    EXPECT_EQ(normal.loadOptions, 2);
    // Nothing here moved the object, so this is the place the model file gave it.
    ExpectNear(normal.world.GetTranslation(), {100, 5, -50});
    EXPECT_EQ(key.Render(), 0);
    EXPECT_EQ(key.RenderAsOverlay(0.2f), 0);
    EXPECT_EQ(key.RenderShadow(15, -15, 0.5f), 0);
    EXPECT_EQ(key.RenderTruncateTexture(), 0);
}

}  // namespace
