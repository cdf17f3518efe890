// Amber Quay with the real panel: the first tutorial of the story, as the
// first level's script will show it (the scene's pop-up points its arrow at
// the funnel, the panel's buttons wait, and the pop-up's OK button ends the
// scene's tutorial mode), and the scene's item menu showing the item pop-up.
#include "PanelTestSupport.h"

#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GUIButton.h"
#include "QRNGame/GUIMessageBox.h"
#include "Shell/AppGlobals.h"

namespace paneltest {
namespace {

class QuayTutorial : public PanelTest {
protected:
    QuayTutorial() : saved_(g_currentUser.EpisodState) {}
    ~QuayTutorial() override { g_currentUser.EpisodState = saved_; }
    SEpisodState saved_;
};

TEST_F(QuayTutorial, TheFunnelTutorialShowsOverTheQuayAndItsButtonClosesIt) {
    ASSERT_TRUE(data->StartEpisode1());
    testsupport::SDemoQuay demo(&core);
    ASSERT_TRUE(demo.Create());
    ASSERT_TRUE(demo.quay.Enter());
    CHintMenu hints(&core);
    ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    g_sceneHintMenu = &hints;
    CBaseBack& quay = demo.quay;
    quay.TutorialHintWindow = &hints;

    const int funnel = quay.GetObjectIndex(L"B2Voronka");
    ASSERT_GE(funnel, 0);
    auto* model = dynamic_cast<qrngame::CBaseGeometryObject*>(quay.Objects[static_cast<size_t>(funnel)].Object);
    ASSERT_NE(model, nullptr);
    const qrnmath::Vec3f point = model->GetPosition3D();
    ASSERT_EQ(hints.SelectHint(L"HintLeyka"), 1);
    ASSERT_EQ(hints.Show(&point, 1, 1, 0, 0.0f, 2.0f, 0, 8), 1);
    quay.ShowTutorialHint(L"HintLeyka");
    for (int i = 0; i < 40; ++i) {
        Input();
        quay.UpdateTutorialHint(1.0f / 60.0f, cursor.get());
    }
    ASSERT_TRUE(hints.IsShown());
    EXPECT_TRUE(hints.IsArrowShown());
    const auto drawn = Drawn([&] { quay.RenderTutorialHint(); });
    EXPECT_TRUE(Holds(drawn, L"Strelka_hint"));

    // The box is the interface's, not the scene's, and the panel waits.
    const qrngame::SGUIRect ok = hints.GetMessageBox()->GetButton(0)->GetRect2D();
    MoveTo(ok.CenterX(), ok.CenterY());
    Input();
    EXPECT_TRUE(quay.IsCursorOverInterface(cursor.get()));
    Click(914, 722);  // the menu button
    EXPECT_FALSE(episode.Called(L"RequestPauseMenu()"));

    // Its OK button closes it and the scene's tutorial mode ends.
    MoveTo(ok.CenterX(), ok.CenterY());
    Button(qrncore::MOUSE_LEFT, true);
    Input();
    quay.UpdateTutorialHint(1.0f / 60.0f, cursor.get());
    Button(qrncore::MOUSE_LEFT, false);
    Input();
    quay.UpdateTutorialHint(1.0f / 60.0f, cursor.get());
    EXPECT_FALSE(hints.IsShown());
    EXPECT_TRUE(quay.ModeQueue.empty());
    Click(914, 722);
    EXPECT_TRUE(episode.Called(L"RequestPauseMenu()"));
    demo.quay.Leave();
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
}

TEST_F(QuayTutorial, TheSceneItemMenuShowsThePopUpUntilItHasClosed) {
    ASSERT_TRUE(data->StartEpisode1());
    testsupport::SDemoQuay demo(&core);
    ASSERT_TRUE(demo.Create());
    ASSERT_TRUE(demo.quay.Enter());
    CBaseBack& quay = demo.quay;
    quay.QueueItemMenu(L"OilCan");
    ASSERT_FALSE(quay.ModeQueue.empty());
    EXPECT_EQ(panel->GetPredmetMenu()->GetState(), CPredmetMenu::kOpening);
    const auto frame = [&] {
        Input();
        quay.UpdateItemMenuMode(1.0f / 60.0f, cursor.get());
    };
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(Holds(Drawn([&] { quay.RenderItemMenuMode(); }), L"P_Maslenka"));
    MoveTo(512, 300);
    Button(qrncore::MOUSE_LEFT, true);
    frame();
    Button(qrncore::MOUSE_LEFT, false);
    frame();
    EXPECT_EQ(panel->GetPredmetMenu()->GetState(), CPredmetMenu::kClosing);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(quay.ModeQueue.empty()) << "the item menu ends when the pop-up has closed";
    demo.quay.Leave();
}

}  // namespace
}  // namespace paneltest
