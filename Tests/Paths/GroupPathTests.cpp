// Path groups: where their objects are at each time, endless groups, stop,
// jump to the end, copies that move their own objects, and bad groups.
#include <gtest/gtest.h>

#include <string>

#include "QRNCore/XmlUtil.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GroupPathObject.h"
#include "Support/LogCatcher.h"

namespace {

using qrngame::CBaseGeometryObject;
using qrngame::CGroupPathObject;
using qrnmath::Vec3f;

// Loads a group from XML text; false when Load fails.
bool LoadGroup(CGroupPathObject& group, const std::string& xml) {
    // The document lives only for this call, so a loaded group must not depend on XML nodes
    // afterwards. Text that does not parse returns before Load and leaves the group as it was.
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, xml, L"group")) return false;
    return group.Load(doc.RootElement());
}

// A path of length 100 along x, then 50 along z.
std::string Group(const std::string& pathAttributes, int infinity = 0) {
    // pathAttributes goes into the tag as it stands, so callers pass complete attributes with
    // their quotes. The path is 150 long with its corner at 100, so a speed of 50 takes 3 seconds.
    return "<GroupPath Name=\"g\" Infinity=\"" + std::to_string(infinity) + "\"><Path Name=\"Bird\" " +
           pathAttributes +
           "><Point X=\"0\" Y=\"7\" Z=\"0\"/><Point X=\"100\" Y=\"7\" Z=\"0\"/>"
           "<Point X=\"100\" Y=\"7\" Z=\"50\"/></Path></GroupPath>";
}

// The tolerance absorbs float rounding from several time steps.
void ExpectAt(const CBaseGeometryObject& object, const Vec3f& place) {
    const Vec3f p = object.GetPosition3D();
    EXPECT_NEAR(p.x, place.x, 1e-3f);
    EXPECT_NEAR(p.y, place.y, 1e-3f);
    EXPECT_NEAR(p.z, place.z, 1e-3f);
}

TEST(GroupPath, ObjectsAreWhereSpeedTimeAndDelayPutThem) {
    // place and running are checked after steps updates of dt each. Five steps of 0.5 at speed 50
    // cover 125: 100 along x, then 25 along z. An endless path wraps instead of stopping: 4
    // seconds give 200, which is 50 into the second round. Time wins over Speed: 150 in 3 seconds
    // is again 50 per second. A delay is taken off first, so 1.5 seconds with a delay of 1 moves
    // only 25.
    struct Case {
        std::string attributes;
        int infinity;
        float dt;
        int steps;
        Vec3f place;
        bool running;
    } cases[] = {
        {"Speed=\"50\"", 0, 1.0f, 1, {50, 7, 0}, true},
        {"Speed=\"50\"", 0, 0.5f, 5, {100, 7, 25}, true},
        {"Speed=\"50\"", 0, 1.0f, 4, {100, 7, 50}, false},
        {"Time=\"3\"", 0, 1.0f, 1, {50, 7, 0}, true},
        {"Time=\"3\" Speed=\"1\"", 0, 2.5f, 1, {100, 7, 25}, true},
        {"Speed=\"50\" Delay=\"1\"", 0, 0.5f, 2, {0, 7, 0}, true},
        {"Speed=\"50\" Delay=\"1\"", 0, 1.5f, 1, {25, 7, 0}, true},
        {"Speed=\"50\"", 1, 1.0f, 4, {50, 7, 0}, true},
        {"Speed=\"50\"", 1, 3.5f, 1, {25, 7, 0}, true},
        // Without speed or time the path ends at once, at its end.
        {"", 0, 0.1f, 1, {100, 7, 50}, false},
        {"Speed=\"0\"", 1, 0.1f, 1, {100, 7, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes + " infinity " + std::to_string(c.infinity) + " dt " + std::to_string(c.dt) +
                     " x" + std::to_string(c.steps));
        CGroupPathObject group;
        ASSERT_TRUE(LoadGroup(group, Group(c.attributes, c.infinity)));
        CBaseGeometryObject bird(nullptr);
        // The path is named "Bird", so this also checks that names match regardless of case.
        ASSERT_TRUE(group.AddObject(L"BIRD", &bird));
        group.Start();
        // Start alone puts the object on the first point, even with a delay or without a speed.
        ExpectAt(bird, {0, 7, 0});
        for (int i = 0; i < c.steps; ++i) group.Update(c.dt);
        ExpectAt(bird, c.place);
        EXPECT_EQ(group.IsRun(), c.running);
        EXPECT_EQ(group.IsInfinity(), c.infinity != 0);
    }
}

TEST(GroupPath, TurningObjectsFaceTheWayTheyGo) {
    CGroupPathObject group;
    ASSERT_TRUE(LoadGroup(group, Group("Speed=\"50\" Turn=\"1\"")));
    CBaseGeometryObject bird(nullptr);
    CBaseGeometryObject still(nullptr);
    group.AddObject(L"Bird", &bird);
    group.Start();
    group.Update(1.0f);
    EXPECT_NEAR(bird.GetDirection3D().x, 1.0f, 1e-5f);
    // The total of 3.5 seconds is past the 3-second end, so the object must keep facing along the
    // last segment, z.
    group.Update(2.5f);
    EXPECT_NEAR(bird.GetDirection3D().z, 1.0f, 1e-5f);

    CGroupPathObject plain;
    ASSERT_TRUE(LoadGroup(plain, Group("Speed=\"50\"")));
    plain.AddObject(L"Bird", &still);
    plain.Start();
    plain.Update(1.0f);
    // The object moved along x, so a direction still along z shows that a path without Turn leaves
    // it alone.
    EXPECT_NEAR(still.GetDirection3D().z, 1.0f, 1e-5f);
}

TEST(GroupPath, StopHoldsAndGoToEndFinishes) {
    CGroupPathObject group;
    ASSERT_TRUE(LoadGroup(group, Group("Speed=\"50\"", 1)));
    CBaseGeometryObject bird(nullptr);
    group.AddObject(L"Bird", &bird);
    group.Start();
    group.Update(1.0f);
    group.Stop();
    EXPECT_FALSE(group.IsRun());
    // A stopped group ignores time: without the stop this update would reach x = 100.
    group.Update(1.0f);
    ExpectAt(bird, {50, 7, 0});
    group.Start();
    group.Update(0.5f);
    // The end is the last point even for an endless group, which otherwise would not finish by
    // itself.
    group.GoToEnd();
    EXPECT_FALSE(group.IsRun());
    ExpectAt(bird, {100, 7, 50});
}

TEST(GroupPath, CopiesMoveTheirOwnObjects) {
    CGroupPathObject original;
    ASSERT_TRUE(LoadGroup(original, Group("Speed=\"50\"")));
    CBaseGeometryObject first(nullptr);
    original.AddObject(L"Bird", &first);
    CGroupPathObject copy(original);
    // Copying takes over the paths but not the attached objects; otherwise two groups would move
    // the same object.
    EXPECT_EQ(copy.GetObjectCount(), 0);
    EXPECT_EQ(copy.GetPathCount(), 1);
    CBaseGeometryObject second(nullptr);
    copy.AddObject(L"Bird", &second);
    original.Start();
    copy.Start();
    original.Update(1.0f);
    copy.Update(0.5f);
    ExpectAt(first, {50, 7, 0});
    ExpectAt(second, {25, 7, 0});
    CGroupPathObject assigned;
    assigned = original;
    EXPECT_EQ(assigned.GetObjectCount(), 0);
    // If assignment had carried the object over, this Start would pull it back to x = 0.
    assigned.Start();
    ExpectAt(first, {50, 7, 0});
    original.ClearObjects();
    // With its objects cleared, the group no longer moves the first one, which would otherwise be
    // at x = 100 after 2 seconds.
    original.Update(1.0f);
    ExpectAt(first, {50, 7, 0});
}

TEST(GroupPath, BadGroupsAndPathsAreLogged) {
    testsupport::LogCatcher log;
    CGroupPathObject group;
    EXPECT_FALSE(group.Load(nullptr));
    EXPECT_FALSE(LoadGroup(group, "<GroupPath Name=\"lonely\"><Path Name=\"a\"><Point X=\"1\"/></Path></GroupPath>"));
    EXPECT_TRUE(log.HasProblem(L"Path group lonely: path 1 (a) needs a name and two points"));
    EXPECT_TRUE(log.HasProblem(L"Path group lonely: no usable path"));
    // Emptied so that the checks below cannot match messages from the earlier loads.
    log.Clear();
    ASSERT_TRUE(LoadGroup(group, "<GroupPath Name=\"mixed\"><Path Name=\"a\"/>"
                                 "<Path Name=\"b\" Speed=\"1\"><Point/><Point X=\"1\"/></Path></GroupPath>"));
    // One bad path is dropped and the rest still load; Load fails only when no path is left.
    EXPECT_EQ(group.GetPathCount(), 1);
    CBaseGeometryObject object(nullptr);
    EXPECT_FALSE(group.AddObject(L"a", &object));
    EXPECT_TRUE(log.HasProblem(L"no path a"));
    // The square of 3e30 is 9e60, far above the largest float of about 3.4e38, so a length
    // computed in floats overflows.
    EXPECT_FALSE(LoadGroup(group, "<GroupPath Name=\"far\"><Path Name=\"a\" Speed=\"1\"><Point/>"
                                  "<Point Y=\"3e30\"/></Path></GroupPath>"));
    EXPECT_TRUE(log.HasProblem(L"path a is too long to measure"));
    EXPECT_FALSE(LoadGroup(group, "<GroupPath Name=\"p\"><Path Name=\"a\" File=\"missing.qrnP\" Model=\"m\"/></GroupPath>"));
    EXPECT_TRUE(log.HasProblem(L"no point model m in missing.qrnP"));
}

}  // namespace

namespace {

TEST(GroupPath, PointsComeFromAPointModel) {
    CGroupPathObject group;
    const std::string file = std::string(QRN_SOURCE_ROOT) + "/Tests/Models/fixtures/scene.qrnP";
    ASSERT_TRUE(LoadGroup(group, "<GroupPath Name=\"p\"><Path Name=\"a\" Speed=\"100\" File=\"" + file +
                                     "\" Model=\"PSpline\"/></GroupPath>"));
    CBaseGeometryObject object(nullptr);
    group.AddObject(L"a", &object);
    group.Start();
    // The model's first points, (0, 0, 0) and (100, 0, 0), placed 10 along x.
    ExpectAt(object, {10, 0, 0});
    // Half a second at speed 100 adds 50 to the starting x of 10.
    group.Update(0.5f);
    ExpectAt(object, {60, 0, 0});
}

}  // namespace
