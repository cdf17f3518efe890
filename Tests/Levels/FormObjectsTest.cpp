// The form companion: children that take records over by model name, the
// model-name list, the anchor, reloading with the "form" command, and the
// other console commands. The sanitizer build checks the ownership: a
// replaced drawable is freed once, a form child never by the scene.
#include "Levels/DebugHide.h"
#include "QRNGame/GUIForm.h"
#include "Regions/BaseRegion.h"
#include "SceneFiles.h"

namespace scenetest {
namespace {

constexpr const char* kObjects = R"(
    <Object NameModel="S_back" TriangleModel="Trigger_T"/>
    <Object NameModel="F_Key" TriangleModel="Stair_T"/>
    <Object NameModel="K_Key_01"/>
    <Object NameModel="Two_parts"/>
)";

// Sign takes F_Key by its model name, Hook takes S_back by its hit mesh
// name, Lone matches nothing; the list fixes K_Key_01 to the screen, names a
// hit mesh, which it does not look at, and F_Key, which stays Sign's: the
// scene must never come to own (and free) a child of its form.
constexpr const char* kForm = R"(<Form>
    <Picture Name="Sign" NameModel="F_Key"/>
    <Picture Name="Hook" NameModel="Trigger_T" FileModel="Data\Level\scene.qrnt"/>
    <Picture Name="Lone" NameModel="Child_part"/>
    <Rect Name="Plain" X="0" Y="0" Width="10" Height="10"/>
    <ModelList><Model Name="K_Key_01"/><Model Name="Stair_T"/><Model Name="F_Key"/><Model Name="Nowhere"/></ModelList>
</Form>)";

class FormObjects : public SceneFolder {
protected:
    FormObjects() {
        Write("Data/Level/Back_1.xml", SceneXml(kObjects));
        Write("Data/Level/Back_1_form.xml", kForm);
    }
};

TEST_F(FormObjects, ChildrenTakeOverRecordsByModelOrHitMeshName) {
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(back.Load(1), 1);
    qrngame::CGUIForm& form = *back.Form;
    const auto& r = back.Objects;

    EXPECT_EQ(r[1].Object, form.GetChild(L"Sign"));
    EXPECT_EQ(r[0].Object, form.GetChild(L"Hook"));
    for (int i : {0, 1}) {
        EXPECT_EQ(r[i].FormOwned, 1);
        EXPECT_EQ(r[i].NeedsModel, 0);
        EXPECT_EQ(r[i].FollowsView, 0);
        EXPECT_NE(r[i].HitMesh, nullptr);  // the record keeps its hit mesh
    }
    // Listed: its own static model, fixed to the screen.
    EXPECT_EQ(r[2].FormOwned, 0);
    EXPECT_EQ(r[2].FollowsView, 0);
    EXPECT_NE(r[2].Object, nullptr);
    EXPECT_NE(r[2].Object, form.GetChild(L"Lone"));
    // Lone names no scene object: it stays the form's, nothing is bound.
    EXPECT_EQ(r[3].FormOwned, 0);
    EXPECT_EQ(r[3].FollowsView, 1);
    EXPECT_NE(form.GetChild(L"Lone"), nullptr);
    EXPECT_EQ(form.GetOpornPoint2D(), (qrnmath::Vec3f{512.0f, 384.0f, 0.0f}));
}

TEST_F(FormObjects, AListedNameOnlyAHitMeshCarriesChangesNothing) {
    Write("Data/Level/Back_1_form.xml", "<Form><ModelList><Model Name=\"Stair_T\"/></ModelList></Form>");
    qrnfile::CFileSystem files(folder_.Wide());
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(back.Load(1), 1);
    EXPECT_EQ(back.Objects[1].FollowsView, 1);
    EXPECT_EQ(back.Objects[1].NeedsModel, 1);
}

TEST_F(FormObjects, TheFormCommandRebindsToTheNewChildrenAndDropsTheRest) {
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(back.Load(1), 1);

    EXPECT_EQ(back.RunConsoleCommand(L"Form"), 0);
    ASSERT_NE(back.Form, nullptr);
    EXPECT_EQ(back.Objects[1].Object, back.Form->GetChild(L"Sign"));
    EXPECT_EQ(back.Objects[1].FormOwned, 1);
    EXPECT_EQ(back.Form->GetOpornPoint2D(), (qrnmath::Vec3f{512.0f, 384.0f, 0.0f}));

    // The form file gone: the scene keeps a blank form and no record points
    // into the deleted one.
    Remove("Data/Level/Back_1_form.xml");
    qrnfile::CFileSystem files(folder_.Wide());
    EXPECT_EQ(back.RunConsoleCommand(L"form"), 0);
    EXPECT_EQ(back.Form->GetChildCount(), 0);
    for (const SBackObject& r : back.Objects) EXPECT_EQ(r.FormOwned, 0);
    EXPECT_EQ(back.Objects[1].Object, nullptr);
    EXPECT_EQ(log_.CountProblems(), 0);
    back.StartBack(0);  // the sanitizer build sees any use of a freed child
    back.UnLoad(3);
}

TEST_F(FormObjects, AFormThatFailsOnReloadLeavesNoRecordBound) {
    CCountingBack back;
    ASSERT_EQ(back.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(back.Load(1), 1);
    Write("Data/Level/Back_1_form.xml", "<Form><Picture");
    EXPECT_EQ(back.RunConsoleCommand(L"form"), 0);
    EXPECT_EQ(log_.CountProblems(L"Load form objects from xml = Data\\Level\\Back_1_form.xml."), 1);
    for (const SBackObject& r : back.Objects) EXPECT_EQ(r.FormOwned, 0);
    EXPECT_EQ(back.Form->GetChildCount(), 0);
}

TEST_F(FormObjects, ARegionsFormCommandPlacesTheNewFormInFrontAndAnswersOne) {
    CBaseRegion region(nullptr);
    region.SetName(L"Back_1");
    ASSERT_EQ(region.CreateBack(L"Data\\Level\\Back_1.xml"), 1);
    ASSERT_EQ(region.Load(1), 1);
    EXPECT_EQ(region.RunConsoleCommand(L"FORM"), 1);
    ASSERT_NE(region.Form, nullptr);
    EXPECT_EQ(region.Objects[1].Object, region.Form->GetChild(L"Sign"));
    EXPECT_FLOAT_EQ(region.Form->GetPosition3D().z, 50.0f);
    EXPECT_FLOAT_EQ(region.Form->GetPosition3D().x, 0.0f);
    Write("Data/Level/Back_1_form.xml", "<Form><Picture");
    EXPECT_EQ(region.RunConsoleCommand(L"form"), 0);
    EXPECT_EQ(log_.CountProblems(L"Load form objects from xml = Data\\Level\\Back_1_form.xml."), 1);
    region.UnLoad(3);
}

TEST(SceneConsole, HideTogglesFindAsksAndOthersAreNotTheScenes) {
    CBaseBack back(nullptr);
    const int before = g_debugHideMode;
    g_debugHideMode = 0;
    EXPECT_EQ(back.RunConsoleCommand(L"HIDE"), 1);
    EXPECT_EQ(g_debugHideMode, 1);
    g_debugHideMode = 7;
    EXPECT_EQ(back.RunConsoleCommand(L"hide"), 1);
    EXPECT_EQ(g_debugHideMode, 0);
    EXPECT_EQ(back.RunConsoleCommand(L"find"), 1);
    EXPECT_EQ(back.DebugFindRequest, 1);
    EXPECT_EQ(back.RunConsoleCommand(L"jump"), 0);
    g_debugHideMode = before;
}

}  // namespace
}  // namespace scenetest
