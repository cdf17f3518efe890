// The scene's frame: picking overlapping hit meshes with Mark, blocking
// modes that update but do not pick, the find request, and the drawing rules
// (hog_effect by difficulty, custom drawing, hide mode).
#include <gtest/gtest.h>

#include <cmath>

#include "FrameSupport.h"
#include "Levels/DebugHide.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "SceneFiles.h"
#include "Shell/AppGlobals.h"
#include "Support/HarnessContext.h"

namespace scenetest {
namespace {

using frametest::CCountingObject;

class CPickingBack : public CCountingBack {
public:
    std::vector<int> clicks;
    int OnClickObject(int index, int /*pressed*/, qrngame::CMouseCursor* /*cursor*/) override {
        clicks.push_back(index);
        return 0;
    }
};

// Two hit meshes over the scene's centre, the second 10 units higher, each
// pickable and updated by a counting drawable.
class ScenePicking : public SceneFolder {
protected:
    ScenePicking() {
        Write("Data/Level/Back_1.xml", SceneXml(R"(
    <Object NameModel="Low" TriangleModel="Trigger_T"/>
    <Object NameModel="High" TriangleModel="Stair_T"/>
)"));
    }
    void SetUpBack(CPickingBack& back) {
        qrnfile::CFileSystem files(folder_.Wide());
        ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
        float lift = 0.0f;
        for (SBackObject& record : back.Objects) {
            ASSERT_NE(record.HitMesh, nullptr);
            const auto box = record.HitMesh->GetAABBox();
            record.HitMesh->SetPosition3D(-(box.min.x + box.max.x) / 2, lift - box.max.y,
                                          -(box.min.z + box.max.z) / 2);
            lift += 10.0f;
            delete record.Object;
            record.Object = new CCountingObject;
            record.State = 1;
            record.Open = 1;
        }
    }
    qrngame::CMouseCursor cursor_{nullptr};
};

TEST_F(ScenePicking, OnlyTheHigherRecordIsPickedUnlessTheLowerIsMarked) {
    CPickingBack back;
    SetUpBack(back);
    back.UpdateAndPick(0.1f, &cursor_, 0);
    EXPECT_EQ(back.clicks, (std::vector<int>{1}));

    back.clicks.clear();
    back.Objects[0].Mark = 1;
    back.UpdateAndPick(0.1f, &cursor_, 0);
    EXPECT_EQ(back.clicks, (std::vector<int>{0, 1}));
    EXPECT_EQ(static_cast<CCountingObject*>(back.Objects[0].Object)->updates, 2);
}

TEST_F(ScenePicking, ABlockingModeUpdatesAndTurnsObjectsButPicksNothing) {
    CPickingBack back;
    SetUpBack(back);
    back.Objects[0].RotationSpeed = 1.0f;
    back.Pauses.push_back({L"", 10.0f});
    back.QueueMode(kBackModePause, 0);
    back.UpdateAndPick(0.5f, &cursor_, 0);
    EXPECT_TRUE(back.clicks.empty());
    EXPECT_EQ(static_cast<CCountingObject*>(back.Objects[1].Object)->updates, 1);
    auto* turned = static_cast<CCountingObject*>(back.Objects[0].Object);
    EXPECT_NEAR(std::fabs(turned->GetDirection3D().x), std::sin(0.5f), 1e-4);  // turned by 0.5 rad

    // Without a cursor nothing is updated or picked.
    back.ModeQueue.clear();
    back.PickBlockCount = 0;
    back.UpdateAndPick(0.1f, nullptr, 0);
    EXPECT_TRUE(back.clicks.empty());
}

TEST_F(ScenePicking, AFindRequestClicksListItemsAndIsClearedByTheNextPass) {
    CPickingBack back;
    SetUpBack(back);
    back.Objects[0].TriangleModel = L"TK_Key";
    back.Objects[1].TriangleModel = L"T";  // one character: not a list item
    back.RunDebugKey(L"find");
    back.UpdateAndPick(0.1f, &cursor_, 0);
    EXPECT_EQ(back.clicks, (std::vector<int>{0, 1}));  // the find, then the hover
    EXPECT_EQ(back.DebugFindRequest, 0);

    // A pass that picks nothing still clears it.
    back.clicks.clear();
    back.RunDebugKey(L"find");
    back.UpdateAndPick(0.1f, &cursor_, 1);
    EXPECT_TRUE(back.clicks.empty());
    EXPECT_EQ(back.DebugFindRequest, 0);
}

class CHookBack : public CBaseBack {
public:
    CHookBack() : CBaseBack(nullptr) { SetContext(&testsupport::HarnessContext()); }
    int custom = 0;
    void RenderCustomObject(SBackObject& /*record*/) override { ++custom; }
};

TEST(SceneDrawing, HogEffectByDifficultyCustomHookPassesAndHideMode) {
    CHookBack back;
    const wchar_t* names[] = {L"hog_effect", L"Hog_effect", L"custom", L"top"};
    std::vector<CCountingObject*> objects;
    for (const wchar_t* name : names) {
        SBackObject record;
        record.NameModel = name;
        objects.push_back(new CCountingObject);
        record.Object = objects.back();
        back.Objects.push_back(record);
    }
    back.Objects[2].CustomRender = 1;
    back.Objects[3].RenderPass = 2;
    back.Objects[1].State = 1;

    const int32_t difficulty = g_currentUser.Difficulty;
    g_currentUser.Difficulty = 1;
    back.RenderObjects(0);
    EXPECT_EQ(objects[0]->renders, 1);
    g_currentUser.Difficulty = 2;
    back.RenderObjects(0);
    EXPECT_EQ(objects[0]->renders, 1);  // experts do not see it
    EXPECT_EQ(objects[1]->renders, 2);  // another name, any case
    EXPECT_EQ(back.custom, 2);
    EXPECT_EQ(objects[2]->renders, 0);
    EXPECT_EQ(objects[3]->renders, 0);
    back.RenderObjects(1);
    EXPECT_EQ(objects[3]->renders, 1);

    g_debugHideMode = 1;
    back.RenderObjects(0);
    g_debugHideMode = 0;
    EXPECT_EQ(objects[1]->renders, 3);  // in play
    EXPECT_EQ(back.custom, 2);          // not in play: left out
    g_currentUser.Difficulty = difficulty;
}

}  // namespace
}  // namespace scenetest
