// CMaxAnim: playback states, poses and drawing as a table of operations and
// frame times; frames e and e + 1 at the table's edges; the own model with
// its vertex blocks and texture offset; the cache before the XML.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "KeyFrameFiles.h"
#include "Objects/MaxAnim.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

namespace keyframetest {
namespace {

// The object the animation drives: counts its draws.
class CDriven : public qrngame::CBaseGeometryObject {
public:
    CDriven() : qrngame::CBaseGeometryObject(nullptr) {}
    int renders = 0;
    // Only counts the calls, so a row of the table can tell a hidden object from a drawn one
    // without a renderer.
    int Render() override {
        ++renders;
        return 0;
    }
};

// "Data\Anim\door.xml", node Door: four frames (x = 0, 10, 20, 30), 0.1 s;
// its last frame faces +x.
std::string DoorFile() {
    std::string samples = "<Samples count=\"4\">";
    for (int f = 0; f < 3; ++f) samples += Sample(10.0f * f, 0, 0);
    // The second triple of a sample is the facing direction, so this frame differs from the other
    // three in its axes as well as its position.
    samples += "<S v=\"0 0 0  1 0 0  0 0 1  30 0 0\"/></Samples>";
    // Visibility falls from 1 to 0.4 over the four frames, which gives the last frame an alpha of
    // its own.
    return AnimFile(Node("Door", samples + Controller("Door Visibility", "Key", {{0, "1"}, {3, "0.4"}})));
}

std::string Properties(const std::string& anim, const std::string& model = {}) {
    return "<Properties " + model + "><Anim FileAnim=\"Data\\Anim\\door.xml\" NameAnim=\"Door\" " + anim +
           "/></Properties>";
}

int LoadFrom(CMaxAnim& anim, const std::string& properties, const wchar_t* sceneFile = L"Data\\Level\\scene.qrnm") {
    TiXmlDocument doc;
    EXPECT_TRUE(ParseXmlDocument(doc, properties, L"entry"));
    return anim.Load(doc.RootElement(), sceneFile, 0);
}

class MaxAnim : public KeyFrameFolder {
protected:
    // Written in the constructor, before a test calls Files(), because the file system sees the
    // folder as it is at that call.
    MaxAnim() { Write("Data/Anim/door.xml", DoorFile()); }
};

// One row is one run: op starts the playback, the updates follow in the order of dts, and state, x
// and drawn are compared after the last one.
struct SPlayRow {
    const char* what;
    std::string anim;  // attributes of the Anim element
    std::function<void(CMaxAnim&)> op;
    std::vector<float> dts;
    int state;
    float x;
    bool drawn;
};

TEST_F(MaxAnim, PlaysHoldsLoopsAndStopsAsTheTableSays) {
    // Called for its effect: it opens the folder, which by now holds the door file.
    Files();
    const auto once = [](CMaxAnim& a) { a.PlayOnce(); };
    const auto toEnd = [](CMaxAnim& a) { a.PlayToEnd(); };
    const auto loop = [](CMaxAnim& a) { a.PlayLoop(); };
    // x is 10 x 30 x the time played, blended between frames: 0.05 s is frame 1.5, so 15. The loop
    // takes the duration off, 0.15 - 0.1 = 0.05 s, and lands on 15 too. Speed 2 gets there in
    // 0.025 s. State 2 is playing once, 1 to the end, 4 looping and 5 not playing. Running out
    // puts the object back on frame 0, but a plain stop leaves it at 15; either way it is drawn
    // afterwards only with AlwaysVisible.
    const SPlayRow rows[] = {
        {"new: not drawn", "", [](CMaxAnim&) {}, {0.5f}, 5, 0, false},
        {"once, frame 0", "", once, {}, 2, 0, true},
        {"once, between frames 1 and 2", "", once, {0.05f}, 2, 15, true},
        {"once, on frame 1's edge", "", once, {1.0f / 30.0f}, 2, 10, true},
        {"once past the end: frame 0, gone", "", once, {0.2f}, 5, 0, false},
        {"once past the end, always visible", "AlwaysVisible=\"1\"", once, {0.2f}, 5, 0, true},
        {"to the end: held", "", toEnd, {0.2f, 0.3f}, 1, 30, true},
        {"loop wraps by the duration", "", loop, {0.15f}, 4, 15, true},
        {"speed 2 halves the time", "Speed=\"2\"", once, {0.025f}, 2, 15, true},
        {"speed 2 ends at half the time", "Speed=\"2\"", once, {0.05f}, 5, 0, false},
        {"a negative speed stays on frame 0", "Speed=\"-1\"", loop, {0.05f, 1.0f}, 4, 0, true},
        {"stop, always visible: frame 0", "AlwaysVisible=\"1\"",
         [](CMaxAnim& a) { a.PlayLoop(); a.Update(0.05f, nullptr); a.StopAnim(); }, {}, 5, 0, true},
        {"stop", "", [](CMaxAnim& a) { a.PlayLoop(); a.Update(0.05f, nullptr); a.StopAnim(); }, {}, 5, 15, false},
        {"by type 2", "", [](CMaxAnim& a) { a.PlayByType(2); }, {1}, 1, 30, true},
        {"by type 3 jumps to the end", "", [](CMaxAnim& a) { a.PlayByType(3); }, {}, 1, 30, true},
        {"by type 7 does nothing", "", [](CMaxAnim& a) { a.PlayByType(7); }, {1}, 5, 0, false},
    };
    for (const SPlayRow& row : rows) {
        SCOPED_TRACE(row.what);
        // A new animation and a new object for each row, so neither state nor pose carries over
        // from the row before.
        CMaxAnim anim(nullptr);
        ASSERT_EQ(LoadFrom(anim, Properties(row.anim)), 1);
        CDriven driven;
        anim.SetObject(&driven);
        row.op(anim);
        for (float dt : row.dts) anim.Update(dt, nullptr);
        EXPECT_EQ(anim.GetState(), row.state);
        // The pose is set by the update or by the operation itself and is read before Render,
        // which here just shows whether the object is drawn.
        EXPECT_NEAR(driven.GetPosition3D().x, row.x, 1e-3);
        anim.Render();
        EXPECT_EQ(driven.renders, row.drawn ? 1 : 0);
    }
}

TEST_F(MaxAnim, RotateZeroLeavesTheAxesInPlayButTheEndAppliesThem) {
    Files();
    CMaxAnim anim(nullptr);
    ASSERT_EQ(LoadFrom(anim, Properties("Rotate=\"0\"")), 1);
    CDriven driven;
    anim.SetObject(&driven);
    anim.PlayLoop();
    // 0.09 s is frame 2.7, between a frame facing +z and one facing +x. With rotation the axes
    // would have begun to turn, while the position moves to 27 as usual.
    anim.Update(0.09f, nullptr);
    EXPECT_NEAR(driven.GetDirection3D().z, 1.0f, 1e-4);
    EXPECT_NEAR(driven.GetPosition3D().x, 27.0f, 1e-3);
    // The end pose ignores Rotate: the last frame's axes are applied in full, so the object turns
    // to +x here.
    anim.GoToEnd();
    EXPECT_NEAR(driven.GetDirection3D().x, 1.0f, 1e-4);
    // Alpha: the object's times the frame's.
    anim.SetAlpha(0.5f);
    // The last frame's visibility is 0.4, so 0.5 x 0.4 = 0.2. The new alpha reaches the object
    // without another update.
    EXPECT_NEAR(driven.GetAlpha(), 0.2f, 1e-5);
}

TEST_F(MaxAnim, ItsOwnModelIsDrivenAndItsVerticesFollowTheBlocks) {
    // F_Key's first vertex sits at (-20, 0, 10); the track lifts it by 8.
    Write("Data/Anim/flag.xml",
          AnimFile(Node("Door", Samples(3) + Controller("Door Vertex 0", "K", {{0, "-20 10 0"}, {2, "-20 10 8"}}) +
                                    Controller("Door U Offset", "Key", {{0, "0"}, {2, "0.5"}}))));
    Files();
    CMaxAnim anim(nullptr);
    ASSERT_EQ(LoadFrom(anim, "<Properties NameModel=\"F_Key\"><Anim FileAnim=\"Data\\Anim\\flag.xml\" NameAnim=\"Door\"/>"
                             "</Properties>"),
              1);
    ASSERT_NE(anim.GetOwnModel(), nullptr);
    EXPECT_EQ(anim.GetDriven(), anim.GetOwnModel());
    EXPECT_TRUE(anim.GetTable().HasVertex());
    anim.PlayOnce();
    // One thirtieth of a second is frame 1, halfway between the keys at 0 and 2: the vertex has
    // risen by 4 of its 8 and u is 0.25 of 0.5. The file's -20 10 0 is (-20, 0, 10) in the game's
    // axes, so the track begins where the vertex rests.
    anim.Update(1.0f / 30.0f, nullptr);
    const auto& vertices = anim.GetOwnModel()->GetMesh()->GetVertices(0);
    EXPECT_NEAR(vertices[0].position.y, 4.0f, 1e-4);
    EXPECT_NEAR(anim.GetU(), 0.25f, 1e-5);
    std::vector<std::wstring> names;
    anim.GetModelNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"F_Key"});

    // Loading again releases first: one own model, the same table.
    ASSERT_EQ(LoadFrom(anim, "<Properties NameModel=\"K_Key_01\"><Anim FileAnim=\"Data\\Anim\\flag.xml\" "
                             "NameAnim=\"Door\"/></Properties>"),
              1);
    names.clear();
    anim.GetModelNames(names);
    // The first model's name is gone: a second load replaces the own model and does not add to it.
    EXPECT_EQ(names, std::vector<std::wstring>{L"K_Key_01"});
}

TEST_F(MaxAnim, ACacheIsReadBeforeTheXmlAndABadOneFallsBackToIt) {
    // A cache of one frame at x = 99 beside the file.
    SKeyFrameTable cached;
    // One frame at x = 99 cannot be mistaken for the door file's four frames starting at 0, so the
    // table shows which of the two was read.
    cached.frames.resize(1);
    cached.frames[0].position[0] = 99.0f;
    cached.duration = 0.0f;
    const std::string bytes = WriteKeyFrameCache(cached);
    Write("Data/Anim/door.Door.anim", bytes);
    Write("Data/Anim/bad.xml", DoorFile());
    // One byte short, which the cache reader refuses as a whole.
    Write("Data/Anim/bad.Door.anim", bytes.substr(0, bytes.size() - 1));
    Files();

    CMaxAnim anim(nullptr);
    ASSERT_EQ(LoadFrom(anim, Properties("")), 1);
    EXPECT_EQ(anim.GetTable().FrameCount(), 1);
    EXPECT_EQ(anim.GetTable().frames[0].position[0], 99.0f);

    // The refused cache costs a warning, not the load: the result is still 1 and the four frames
    // come from the XML beside it.
    ASSERT_EQ(anim.LoadAnim(L"Data\\Anim\\bad.xml", L"Door"), 1);
    EXPECT_EQ(anim.GetTable().FrameCount(), 4);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"Key-frame cache Data\\Anim\\bad.Door.anim is refused"), 1);
}

TEST_F(MaxAnim, AMissingFileOrNodeIsAFailureWithAWarningAndNothingMoves) {
    Files();
    CMaxAnim anim(nullptr);
    EXPECT_EQ(anim.LoadAnim(L"Data\\Anim\\none.xml", L"Door"), 0);
    EXPECT_EQ(anim.LoadAnim(L"Data\\Anim\\door.xml", L"Lid"), 0);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"none.xml could not be read"), 1);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"door.xml has no node Lid"), 1);
    CDriven driven;
    anim.SetObject(&driven);
    anim.PlayLoop();
    // After two failed loads the table has no frames. Playing and updating must then leave the
    // driven object where it was.
    anim.Update(0.05f, nullptr);
    EXPECT_EQ(driven.GetPosition3D().x, 0.0f);
    // No Anim element: nothing to play, and still not a failure.
    TiXmlDocument doc;
    ParseXmlDocument(doc, "<Properties NameModel=\"Nobody\"/>", L"entry");
    // The result is 0 here, against 1 when an Anim element was loaded. The model that cannot be
    // found adds a warning and leaves no own model.
    EXPECT_EQ(anim.Load(doc.RootElement(), L"Data\\Level\\scene.qrnm", 0), 0);
    EXPECT_EQ(anim.GetOwnModel(), nullptr);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Warning, L"model Nobody of Data\\Level\\scene.qrnm could not be loaded"), 1);
}

TEST_F(MaxAnim, AnObjectTheSceneDeletesIsForgotten) {
    Files();
    CMaxAnim anim(nullptr);
    ASSERT_EQ(LoadFrom(anim, Properties("")), 1);
    // Held by pointer so that it can be destroyed while the animation is still alive.
    auto driven = std::make_unique<CDriven>();
    anim.SetObject(driven.get());
    // The animation does not own the object it drives, so it has to be told before the object is
    // deleted. Otherwise the update and the draw below would go through a dangling pointer.
    anim.ForgetObject(driven.get());
    driven.reset();
    anim.PlayLoop();
    anim.Update(0.05f, nullptr);
    anim.Render();
    EXPECT_EQ(anim.GetDriven(), nullptr);
}

}  // namespace
}  // namespace keyframetest
