// Model animations: descriptions, node keys (linear, step, cubic), loops,
// once-played ends, queues, blends, skins, morph targets, boxes and broken
// files. The fixtures come from tools/make_animations.py.
#include <gtest/gtest.h>

#include <cmath>

#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/DataFile.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ModelAnimation3D.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"

namespace {

using qrngame::CModelAnimation3D;
using qrnmath::Vec3f;

// Fixture shared by the tests below: each test gets a headless core of its own with the fixture
// pack and the animation descriptions loaded. Only the model cache outlives a test, so it is
// cleared on both sides.
class AnimationTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the manager
    // without checking the load again.
    void SetUp() override {
        qrncore::ClearModelCache();
        ASSERT_TRUE(core.GetFileSystem()->InsertPack(testsupport::Fixture("fixtures")));
        ASSERT_TRUE(core.GetAnimModelManager()->Load(L"Data\\Animation\\TestAnims.xml"));
    }
    // This runs before the fixture's members are destroyed, so cached models go while the core
    // still exists.
    void TearDown() override { qrncore::ClearModelCache(); }

    // The place is the translation part of the draw matrix, so a pose that only turns the node
    // leaves it unchanged.
    Vec3f Position(const CModelAnimation3D& anim) const { return anim.GetDrawMatrix().GetTranslation(); }

    // Declared ahead of core, so it is built first and destroyed last, and is alive for the whole
    // life of the core.
    testsupport::LogCatcher log;
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
};

// Compares each axis on its own with non-fatal checks, so one wrong axis does not hide the others.
// The tolerance is absolute and leaves room for float rounding and expected values written to four
// decimals.
void ExpectNear(const Vec3f& a, const Vec3f& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Twelve entries count as loaded, while the thirteenth is reported by its position and left out,
// so looking up its name gives null. Case is ignored only in the lookup: the clip name keeps its
// own spelling.
TEST_F(AnimationTest, DescriptionsAreFoundWithoutRegardToCaseAndBadEntriesSkipped) {
    auto* manager = core.GetAnimModelManager();
    EXPECT_EQ(manager->GetCount(), 12);
    ASSERT_TRUE(manager->Find(L"MOVE"));
    EXPECT_EQ(manager->Find(L"move")->clip, L"Move");
    EXPECT_FLOAT_EQ(manager->Find(L"move")->blend, 1.0f);
    EXPECT_FALSE(manager->Find(L"half"));
    EXPECT_TRUE(log.HasProblem(L"entry 13 needs Name, File and Node"));
    // Cleared so that the next log check can only be met by the second manager's failed load.
    log.Clear();
    qrngame::CAnimModelManager other;
    EXPECT_FALSE(other.Load(L"Data\\Animation\\Missing.xml"));
    EXPECT_TRUE(log.HasProblem(L"Missing.xml"));
}

// Clips of one model file share one read and parse of it; a manager made
// afresh reads it again.
TEST_F(AnimationTest, ClipsOfOneFileReadItOnce) {
    int reads = 0;
    // Counts requests for the one model file and hands each request on to the normal reader, so
    // loading works as usual.
    qrncore::SetResourceReader([&](const std::wstring& name, std::string& bytes) {
        if (name.find(L"anim.qrnm") != std::wstring::npos) ++reads;
        return qrnfile::ReadDataFile(name, bytes);
    });
    auto* manager = core.GetAnimModelManager();
    // Both sides are booleans: each name must yield a clip except no_clip, which has a description
    // but yields null.
    for (const wchar_t* name : {L"move", L"jump", L"turn", L"bend", L"grow", L"no_clip"})
        EXPECT_EQ(manager->GetClip(*manager->Find(name)) != nullptr, std::wstring(name) != L"no_clip") << name;
    EXPECT_EQ(reads, 1);
    // The model cache is not cleared before this manager loads, so the count of 2 shows that the
    // sharing belongs to the manager.
    qrngame::CAnimModelManager other;
    ASSERT_TRUE(other.Load(L"Data\\Animation\\TestAnims.xml"));
    EXPECT_NE(other.GetClip(*other.Find(L"move")), nullptr);
    EXPECT_EQ(reads, 2);
    // The lambda refers to the local reads, so the normal reader has to be back before this
    // function returns.
    qrncore::SetResourceReader(&qrnfile::ReadDataFile);
}

// The square's place over time for each key kind, once and looped.
TEST_F(AnimationTest, NodeKeysGiveThePlaceAtEachTime) {
    // The move clip lasts two seconds: at 3.0 once it holds its end, at 2.5 looped it is back at
    // 0.5 and so at x 105. Jump keeps its old value until the key's exact time, hence the pair
    // 0.99 and 1.0. Ease at a quarter gives 10 * (3 * 0.0625 - 2 * 0.015625) = 1.5625 past 100,
    // where linear keys would give 2.5. Move_tail starts where move is at 1.0.
    struct Case {
        const wchar_t* name;
        bool loop;
        float time;
        Vec3f place;
    } cases[] = {
        {L"move", false, 0.0f, {100, 0, 50}},   {L"move", false, 0.5f, {105, 0, 50}},
        {L"move", false, 1.5f, {110, 0, 60}},   {L"move", false, 3.0f, {110, 0, 70}},
        {L"move", true, 2.5f, {105, 0, 50}},    {L"jump", false, 0.99f, {100, 0, 50}},
        {L"jump", false, 1.0f, {100, 5, 50}},   {L"jump", true, 1.25f, {100, 0, 50}},
        {L"ease", false, 0.25f, {101.5625f, 0, 50}}, {L"ease", false, 0.5f, {105, 0, 50}},
        {L"move_tail", false, 0.0f, {110, 0, 50}},   {L"move_tail", false, 0.5f, {110, 0, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.loop ? " loop " : " once ") << c.time);
        // A new object for each case, so no time or pose carries over from the one before.
        CModelAnimation3D anim(&core);
        ASSERT_TRUE(anim.LoadAnimation(c.name, 0, 0));
        if (c.loop) {
            anim.PlayLoop(c.name);
        } else {
            anim.Play(c.name);
        }
        anim.Update(c.time, nullptr);
        ExpectNear(Position(anim), c.place);
    }
}

TEST_F(AnimationTest, OncePlayedHoldsItsLastPoseAndQueuedAnimationsFollow) {
    CModelAnimation3D anim(&core);
    ASSERT_TRUE(anim.LoadAnimation(L"move", 0, 0));
    ASSERT_TRUE(anim.LoadAnimation(L"jump", 0, 0));
    // The states seen here are 0 for nothing playing, 1 for playing and 2 for a once-played
    // animation that has ended and holds its last pose.
    EXPECT_EQ(anim.IsState(), 0);
    // As the effect objects play once: the animation, then nothing queued.
    anim.Play(L"move", true);
    anim.Play(L"", false);
    EXPECT_EQ(anim.IsState(), 1);
    anim.Update(2.5f, nullptr);
    EXPECT_EQ(anim.IsState(), 2);
    ExpectNear(Position(anim), {110, 0, 70});
    anim.Update(1.0f, nullptr);
    ExpectNear(Position(anim), {110, 0, 70});

    anim.Play(L"move", true);
    anim.Play(L"jump", false);
    // Exactly the length of move, so the queued jump takes over at its own time 0 and the place is
    // its first key. The state stays 1, as something is still playing.
    anim.Update(2.0f, nullptr);
    EXPECT_EQ(anim.IsState(), 1);
    EXPECT_EQ(anim.GetCurrentName(), L"jump");
    ExpectNear(Position(anim), {100, 0, 50});

    // Stop holds where it is.
    anim.PlayLoop(L"move");
    anim.Update(0.5f, nullptr);
    anim.Stop(0);
    EXPECT_EQ(anim.IsState(), 0);
    anim.Update(1.0f, nullptr);
    ExpectNear(Position(anim), {105, 0, 50});

    // A start offset, and a name that was never loaded changes nothing.
    anim.Play(L"move", true, false, 1.0f);
    // Checked without an Update: Play itself sets the pose for the start offset, here move at 1.0.
    ExpectNear(Position(anim), {110, 0, 50});
    anim.Play(L"turn");
    EXPECT_EQ(anim.GetCurrentName(), L"move");
}

TEST_F(AnimationTest, BlendMovesFromThePoseItWasIn) {
    CModelAnimation3D anim(&core);
    ASSERT_TRUE(anim.LoadAnimation(L"move", 0, 0));
    ASSERT_TRUE(anim.LoadAnimation(L"turn", 0, 0));
    anim.Play(L"move");
    anim.Update(1.0f, nullptr);
    ExpectNear(Position(anim), {110, 0, 50});
    // Half way through turn's one-second blend: half way back to the rest
    // place, and half of turn's 45 degrees at that time.
    anim.PlayBlend(L"turn");
    anim.Update(0.5f, nullptr);
    // The blend weight is 0.5 here, so x lies midway between the 110 it left and the rest place's
    // 100.
    ExpectNear(Position(anim), {105, 0, 50});
    const Vec3f facing = anim.GetDrawMatrix().TransformNormal({0, 0, 1});
    // Heading measured from +Z towards +X, in degrees.
    const float angle = std::atan2(facing.x, facing.z) * 180.0f / 3.14159265f;
    EXPECT_NEAR(angle, 22.5f, 0.01f);
    // Without a blend the new pose comes at once.
    anim.Play(L"move");
    ExpectNear(Position(anim), {100, 0, 50});
}

TEST_F(AnimationTest, SkinBendsTheStripAtItsTipJoint) {
    CModelAnimation3D anim(&core);
    ASSERT_TRUE(anim.LoadAnimation(L"bend", 0, 0));
    anim.Play(L"bend");
    anim.Update(0.5f, nullptr);
    const auto& half = anim.GetMesh()->GetVertices(0);
    ASSERT_EQ(half.size(), 6u);
    ExpectNear(half[0].position, {-1, 0, 0});
    // The tip joint is at (0, 0, 10) and has turned 45 degrees. This corner lies at (-1, 0, 10)
    // from it unbent, which turns into (9 * 0.7071, 0, 11 * 0.7071) = (6.364, 0, 7.778); adding
    // the joint's place gives the value.
    ExpectNear(half[4].position, {6.3640f, 0, 17.7782f});
    anim.Update(0.5f, nullptr);
    const auto& bent = anim.GetMesh()->GetVertices(0);
    ExpectNear(bent[1].position, {1, 0, 0});
    ExpectNear(bent[2].position, {0, 0, 11});
    ExpectNear(bent[4].position, {10, 0, 11});
    ExpectNear(bent[5].position, {10, 0, 9});
    // Skinned meshes move by their vertices, not by their node.
    EXPECT_EQ(anim.GetDrawMatrix(), qrnmath::Mat4f::Identity());
}

TEST_F(AnimationTest, MorphWeightsAndBoxesFollowThePose) {
    CModelAnimation3D anim(&core);
    ASSERT_TRUE(anim.LoadAnimation(L"grow", 0, 0));
    anim.Play(L"grow");
    anim.Update(0.5f, nullptr);
    ExpectNear(anim.GetMesh()->GetVertices(0)[1].position, {4, 0, 0});
    anim.Update(0.5f, nullptr);
    qrngame::SModelBox box;
    // The last argument picks the space: 0 gives the box in the model's own space, 1 carries it
    // into the world. That is why the translation by 10 set below shows only in the second box.
    ASSERT_TRUE(anim.GetAABBox(box, L"grow", 0));
    ExpectNear(box.min, {0, 0, 0});
    ExpectNear(box.max, {6, 0, 2});
    anim.SetWorldMatrix3D(qrnmath::Mat4f::Translation(10, 0, 0));
    ASSERT_TRUE(anim.GetAABBox(box, L"grow", 1));
    ExpectNear(box.min, {10, 0, 0});
    ExpectNear(box.max, {16, 0, 2});
    // This object has loaded only grow, so asking for another name's box fails.
    EXPECT_FALSE(anim.GetAABBox(box, L"move", 1));

    CModelAnimation3D moving(&core);
    ASSERT_TRUE(moving.LoadAnimation(L"move", 0, 0));
    moving.Play(L"move");
    moving.Update(0.5f, nullptr);
    ASSERT_TRUE(moving.GetAABBox(box, L"move", 1));
    // With 1 the animated node counts too: a box reaching 5 each way sits around (105, 0, 50), the
    // place at half a second.
    ExpectNear(box.min, {100, 0, 45});
    ExpectNear(box.max, {110, 0, 55});
    ASSERT_TRUE(moving.GetAABBox(box, L"move", 0));
    ExpectNear(box.min, {-5, 0, -5});
}

TEST_F(AnimationTest, BrokenFilesAndPartsAreLoggedAndRefusedOrSkipped) {
    struct Case {
        const wchar_t* name;
        const wchar_t* fault;
    } cases[] = {
        {L"not_gltf", L"not a glTF file"}, {L"no_file", L"model file missing"},
        {L"no_node", L"no node Nothing"},  {L"no_clip", L"no animation Nothing"},
        {L"unknown", L"no animation unknown"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty log, so a fault logged by an earlier case cannot satisfy
        // this one.
        log.Clear();
        CModelAnimation3D anim(&core);
        EXPECT_FALSE(anim.LoadAnimation(c.name, 0, 0)) << c.name;
        EXPECT_TRUE(log.HasProblem(c.fault)) << c.name;
    }
    // Bad channels are skipped; the rest plays.
    log.Clear();
    CModelAnimation3D anim(&core);
    // Bad channels do not fail the load, unlike the faults in the table above; they are only
    // logged.
    ASSERT_TRUE(anim.LoadAnimation(L"broken", 0, 0));
    EXPECT_TRUE(log.HasProblem(L"channel 1 skipped: no target node"));
    EXPECT_TRUE(log.HasProblem(L"channel 2 skipped"));
    anim.Play(L"broken");
    anim.Update(1.0f, nullptr);
    ExpectNear(Position(anim), {120, 0, 50});
    // An object animates one model: another node's animation is refused.
    EXPECT_FALSE(anim.LoadAnimation(L"grow", 0, 0));
}

TEST_F(AnimationTest, DrawnThroughTheRenderSystemWithItsPose) {
    ASSERT_TRUE(core.GetWindow() != nullptr);
    CModelAnimation3D anim(&core);
    ASSERT_TRUE(anim.LoadAnimation(L"move", 0, 0));
    anim.Play(L"move");
    anim.Update(0.5f, nullptr);
    auto& render = *core.GetRender();
    qrncore::SDevInitParams params;
    params.Width = 1024;
    params.Height = 768;
    // The window comes first because the render system's Init takes its handle.
    ASSERT_TRUE(core.GetWindow()->Init(L"Animation test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
    ASSERT_EQ(render.Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
    // Recording is switched on before the frame, so the test can inspect the draw and its world
    // matrix without reading pixels.
    render.SetRecordDraws(true);
    render.Begin();
    anim.Render();
    render.End();
    ASSERT_EQ(render.GetDrawRecord().size(), 1u);
    EXPECT_EQ(render.GetDrawRecord()[0].what, L"Box");
    ExpectNear(render.GetDrawRecord()[0].world.GetTranslation(), {105, 0, 50});
    // Released, it draws nothing and plays nothing.
    anim.Release(0);
    EXPECT_EQ(anim.IsState(), 0);
    render.Begin();
    anim.Render();
    render.End();
    // The first frame left one entry, so this also relies on the record not carrying draws over
    // into the next frame.
    EXPECT_TRUE(render.GetDrawRecord().empty());
}

}  // namespace
