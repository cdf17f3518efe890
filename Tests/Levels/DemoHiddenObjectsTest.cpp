// Hidden-object play on the demo's scenes, driven headless by injected
// mouse presses through the frame's picking and the stand-in episode and
// panel: the Net Loft's list collected piece by piece, and the quay's plank
// carried to the gap (the wrong item there gets the generic tip); every
// hidden-object scene's pieces clickable where the player sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Shell/AppGlobals.h"
#include "Logic/Logic.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/Camera.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/ParticleStateManager.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/TextManager.h"
#include "QRNGame/TriangleObject3D.h"
#include "Support/HarnessEpisod.h"
#include "Support/LogCatcher.h"
#include "Support/SceneHarness.h"
#include "Support/RealWindow.h"

namespace {

using testsupport::CHarnessBack;

class DemoHidden : public ::testing::Test {
protected:
    DemoHidden() : saved_(g_currentUser.EpisodState) {
        camera_.SetPosition({0.0f, 1010.0f, 0.0f});
        camera_.SetDirection({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        g_camera = &camera_;
        testsupport::HarnessContext().camera = &camera_;
        testsupport::HarnessContext().panel = &panel_;
        panel_.cursor = &cursor_;
        panel_.particles = &layer_;
    }
    ~DemoHidden() override {
        testsupport::HarnessContext().panel = nullptr;
        g_camera = nullptr;
        testsupport::HarnessContext().camera = nullptr;
        testsupport::HarnessContext().story = nullptr;
        for (const wchar_t* back : {L"Back_1.xml", L"Back_1_reg_1.xml", L"Back_3_Hog.xml"})
            g_currentUser.RemoveBackSave(back);
        g_currentUser.EpisodState = saved_;
    }
    void SetUp() override {
        ASSERT_TRUE(data_.StartEpisode1());
        ASSERT_TRUE(testsupport::LoadDemoSounds(&core_));
        // The scenes' effects bind the game's render settings (the stove's fire).
        ASSERT_GT(core_.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
        ASSERT_TRUE(core_.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        ASSERT_TRUE(core_.GetTextManager()->Load(L"DataLoc\\Text\\texts.xml"));
        dialogs_ = std::make_unique<qrngame::CDialogManager>(&core_);
        ASSERT_GE(dialogs_->Load(L"Data\\Interface\\GPDialogs.xml", 3), 0);
        story_.dialogs = dialogs_.get();
        testsupport::HarnessContext().story = &story_;
        layer_.Init(0);
    }

    // A press on the record's hit mesh and a frame after it, as the player
    // clicks: the cursor moved there, the button down for one frame.
    void Click(CBaseBack& back, int index) {
        ASSERT_GE(index, 0);
        const qrnmath::Vec3f at = back.Objects[static_cast<size_t>(index)].HitMesh->GetPosition3D();
        cursor_.SetPosition({at.x + 512.0f, 384.0f - at.z});
        for (bool down : {true, false}) {
            input_.OnButton(0, down);
            input_.Update();
            back.UpdateAndPick(1.0f / 60.0f, &cursor_, 0);
        }
    }

    testsupport::LogCatcher log_;
    SEpisodState saved_;
    qrngame::CGameCore core_{qrncore::EPlatformBackend::Headless};
    testsupport::DemoData data_;
    qrngame::CCamera camera_{&core_};
    qrncore::CInputSystem& input_ = *core_.GetInput();
    qrngame::CMouseCursor cursor_{&core_};
    qrngame::CParticleSystem layer_{&core_};
    testsupport::CHarnessPanel panel_;
    testsupport::CHarnessEpisod episode_;
    // The panel's dialogs, lent through the story's view.
    std::unique_ptr<qrngame::CDialogManager> dialogs_;
    testsupport::CStoryDouble story_;
};

TEST_F(DemoHidden, TheNetLoftListIsCollectedPieceByPieceAndStaysDoneAfterARestart) {
    CHarnessBack loft(&core_, L"Back_3_Hog.xml");
    ASSERT_TRUE(loft.CreateBack(L"Data\\Level\\Back_3_Hog.xml"));
    loft.InitBack(&episode_, nullptr);
    episode_.backs = {&loft};
    ASSERT_EQ(loft.ComplexInfo.at(L"hog").at(0).Pieces.size(), 9u);

    // The loft door in the street opens the list; entering shows it.
    episode_.RunAction(L"del_hog_B3Loft", ERunType::Plain, nullptr, -1);
    ASSERT_TRUE(loft.Enter());
    EXPECT_TRUE(panel_.Called(L"SetHogList(NetLoft)"));
    EXPECT_EQ(loft.CountFindTasks(), 1);
    EXPECT_EQ(loft.CountAvailableFindTasks(0), 9);

    for (int n = 1; n <= 9; ++n) {
        const int piece = loft.GetTriangleIndex(std::wstring(L"THK_NetLoft_0") + std::to_wstring(n));
        Click(loft, piece);
        EXPECT_EQ(loft.Objects[static_cast<size_t>(piece)].State, 3) << n;
    }
    EXPECT_EQ(panel_.found, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(g_currentUser.EpisodState.GetComplexTaskState(L"hog", L"NetLoft"), kTaskStateDeleted);
    EXPECT_EQ(loft.CountFindTasks(), 0);
    EXPECT_EQ(layer_.HasEmiter(1), true);  // the bursts over the collected pieces

    loft.Leave();
    ASSERT_TRUE(loft.Enter());
    for (int n = 1; n <= 9; ++n) {
        const SBackObject& record = loft.Objects[static_cast<size_t>(
            loft.GetTriangleIndex(std::wstring(L"THK_NetLoft_0") + std::to_wstring(n)))];
        EXPECT_NE(record.State, 1) << n;
        EXPECT_EQ(record.Visible, 0) << n;
    }
    loft.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

// The top of the in-game panel in interface points: its highest rectangle.
float PanelTop() {
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, L"Data\\Interface\\GamePanel.xml")) return 0.0f;
    float top = 768.0f;
    for (const TiXmlElement* rect = doc.RootElement()->FirstChildElement("Rect"); rect;
         rect = rect->NextSiblingElement("Rect"))
        top = std::min(top, FloatValue(FindUpper(rect, "Y")));
    return top;
}

// A player finds a piece by looking and clicking on it: at least two
// thirds of its hit mesh must lie in the play area, above the panel, and
// under no hit mesh that picking prefers (a higher one, or an equal one
// listed earlier). Checked on a 2-point grid over every hidden-object scene.
TEST_F(DemoHidden, EveryListedPieceIsAtLeastTwoThirdsClickable) {
    const float panelTop = PanelTop();
    ASSERT_GT(panelTop, 500.0f);
    int scenes = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Level")) {
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (entry.path().extension() != ".xml" || text.find("<hog>") == std::string::npos) continue;
        const std::wstring file = qrncore::Utf8ToWide(entry.path().filename().string());
        CHarnessBack back(&core_, file);
        ASSERT_TRUE(back.CreateBack(L"Data\\Level\\" + file)) << entry.path();
        // A scene with a list to collect (a door into one holds a plain "hog" entry).
        if (back.ComplexInfo[L"hog"].empty()) continue;
        ++scenes;
        for (const SComplexObjectInfo& list : back.ComplexInfo[L"hog"]) {
            for (const SComplexPieceInfo& piece : list.Pieces) {
                const auto& mesh = back.Objects.at(static_cast<size_t>(piece.ind)).HitMesh;
                ASSERT_TRUE(mesh) << entry.path() << " piece " << piece.num;
                int inside = 0, clickable = 0;
                for (int y = -256; y < 1024; y += 2) {
                    for (int x = -256; x < 1280; x += 2) {
                        const qrnmath::Vec3f at{x + 1.0f - 512.0f, 0.0f, 384.0f - (y + 1.0f)};
                        float height = 0.0f;
                        if (!mesh->PickOrthoPointY(at, height)) continue;
                        ++inside;
                        if (x < 0 || x >= 1024 || y < 0 || y + 2 > panelTop) continue;
                        bool covered = false;
                        for (size_t other = 0; other < back.Objects.size() && !covered; ++other) {
                            const auto& cover = back.Objects[other].HitMesh;
                            if (!cover || other == static_cast<size_t>(piece.ind)) continue;
                            float over = 0.0f;
                            if (cover->PickOrthoPointY(at, over))
                                covered = over > height || (over == height && other < static_cast<size_t>(piece.ind));
                        }
                        if (!covered) ++clickable;
                    }
                }
                ASSERT_GT(inside, 0) << entry.path() << " piece " << piece.num;
                EXPECT_GE(clickable * 3, inside * 2)
                    << entry.path().filename() << " piece " << piece.num << ": " << clickable << " of " << inside;
            }
        }
    }
    EXPECT_GE(scenes, 1);
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

TEST_F(DemoHidden, ThePlankReachesTheGapAndAnotherItemThereGetsTheGenericTip) {
    testsupport::SDemoQuay demo(&core_);
    ASSERT_TRUE(demo.Create());
    CHarnessBack& quay = demo.quay;
    quay.Episod = &episode_;
    demo.crate.Episod = &episode_;
    episode_.backs = {&quay, &demo.crate};
    ASSERT_TRUE(quay.Enter());
    const int plank = quay.GetTriangleIndex(L"TF_B1Doska");
    const int gap = quay.GetTriangleIndex(L"TS_B1Prolom");

    // The greeting's tip has gone.
    for (int i = 0; i < 5; ++i) dialogs_->Update(3.0f, nullptr);
    ASSERT_FALSE(dialogs_->IsActive());

    // The funnel on the gap: nothing happens but the tip.
    panel_.TakeItemToCursor(L"Funnel", nullptr);
    Click(quay, gap);
    EXPECT_FALSE(quay.IsObjectVisible(L"B1Doska_lay"));
    dialogs_->Update(0.1f, nullptr);
    EXPECT_EQ(dialogs_->GetCurrentDialog(), L"tips_gp");
    panel_.DropCursorItem(0);

    // The plank is taken on the cursor and laid over the gap.
    Click(quay, plank);
    EXPECT_EQ(panel_.carried, L"B1Doska");
    EXPECT_EQ(quay.Objects[static_cast<size_t>(plank)].Visible, 0);
    EXPECT_EQ(quay.Objects[static_cast<size_t>(plank)].State, 1);
    quay.UpdateHighlights(0.1f);
    Click(quay, gap);
    EXPECT_TRUE(quay.IsObjectVisible(L"B1Doska_lay"));
    EXPECT_TRUE(panel_.carried.empty());
    EXPECT_EQ(g_currentUser.EpisodState.GetSimpleTaskState(L"sfind", L"B1Doska"), kTaskStateDeleted);
    EXPECT_EQ(g_currentUser.EpisodState.GetSimpleTaskState(L"spush", L"B1Doska"), kTaskStateDeleted);
    EXPECT_EQ(quay.Objects[static_cast<size_t>(gap)].State, 3);
    quay.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

}  // namespace

// ---- Seen as a player sees it ------------------------------------------------------------------

namespace {

// The Net Loft and the gallery drawn into a real window under an X server:
// scene, sparkles, the carried item and the cursor, as a frame draws them.
// The pictures go to $QRN_HIDDEN_SCREENSHOTS (a folder) when it is set.
class DemoHiddenScreens : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
        qrncore::ClearModelCache();
        core_ = std::make_unique<qrngame::CGameCore>();
        ASSERT_TRUE(testsupport::OpenRealWindow(*core_, L"Hidden objects"));
        testsupport::FindDemoVideos(core_.get());
        data_ = std::make_unique<testsupport::DemoData>();
        ASSERT_TRUE(data_->StartEpisode1());
        ASSERT_GT(core_->GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
        ASSERT_TRUE(testsupport::LoadDemoSounds(core_.get()));
        ASSERT_TRUE(core_->GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        cursor_ = std::make_unique<qrngame::CMouseCursor>(core_.get());
        ASSERT_TRUE(cursor_->Load(L"Data\\Cursors\\Cursors.xml"));
        layer_ = std::make_unique<qrngame::CParticleSystem>(core_.get());
        layer_->Init(0);
        panel_.cursor = cursor_.get();
        panel_.particles = layer_.get();
        testsupport::HarnessContext().panel = &panel_;
        g_renderSys = core_->GetRender();
    }
    void TearDown() override {
        testsupport::HarnessContext().panel = nullptr;
        g_renderSys = nullptr;
        for (const wchar_t* back : {L"Back_3_Hog.xml", L"Back_4.xml"}) g_currentUser.RemoveBackSave(back);
        g_currentUser.EpisodState = saved_;
    }

    // One frame: the scene's objects, the glows and the sparkles advanced by
    // `dt` and drawn with the carried item and the cursor over them.
    void DrawFrame(CBaseBack& back, float dt) {
        back.UpdateHighlights(dt);
        back.UpdateSelectionParticles(dt);
        back.ApplyViewMatrixToObjects();
        layer_->Update(dt, cursor_.get());
        qrncore::CRenderSystem& render = *core_->GetRender();
        render.SetKeepLastFrame(true);
        ASSERT_EQ(render.Begin(), qrncore::QRN_OK);
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
        back.RenderObjects(0);
        back.RenderObjects(1);
        layer_->Render();
        panel_.RenderCursorItem();
        cursor_->Render();
        render.End();
    }
    void Save(const char* name) {
        if (const char* folder = std::getenv("QRN_HIDDEN_SCREENSHOTS")) {
            EXPECT_TRUE(core_->GetRender()->SaveScreenshot(qrncore::Utf8ToWide(std::string(folder) + "/" + name)));
        }
    }
    // The pixel at an interface point of the last frame.
    uint32_t Pixel(float x, float y) {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(core_->GetRender()->ReadScreenshot(pixels, width, height));
        if (pixels.empty()) return 0;
        return pixels[static_cast<size_t>(static_cast<int>(y) * width + static_cast<int>(x))] & 0x00FFFFFFu;
    }
    void PointAt(CBaseBack& back, int index) {
        const qrnmath::Vec3f at = back.Objects[static_cast<size_t>(index)].HitMesh->GetPosition3D();
        cursor_->SetPosition({at.x + 512.0f, 384.0f - at.z});
    }

    SEpisodState saved_ = g_currentUser.EpisodState;
    testsupport::LogCatcher log_;
    std::unique_ptr<qrngame::CGameCore> core_;
    std::unique_ptr<testsupport::DemoData> data_;
    std::unique_ptr<qrngame::CMouseCursor> cursor_;
    std::unique_ptr<qrngame::CParticleSystem> layer_;
    testsupport::CHarnessPanel panel_;
    testsupport::CHarnessEpisod episode_;
};

TEST_F(DemoHiddenScreens, TheNetLoftWithAPieceCollectedInABurst) {
    CHarnessBack loft(core_.get(), L"Back_3_Hog.xml");
    ASSERT_TRUE(loft.CreateBack(L"Data\\Level\\Back_3_Hog.xml"));
    loft.InitBack(&episode_, nullptr);
    episode_.backs = {&loft};
    episode_.RunAction(L"del_hog_B3Loft", ERunType::Plain, nullptr, -1);
    ASSERT_TRUE(loft.Enter());
    const int starfish = loft.GetTriangleIndex(L"THK_NetLoft_06");
    PointAt(loft, starfish);
    loft.OnClickObject(starfish, 1, nullptr);
    ASSERT_EQ(loft.Objects[static_cast<size_t>(starfish)].State, 3);
    // The hidden-object list takes things: the take cursor.
    panel_.SetCursorKind(2, nullptr, nullptr);
    for (int frame = 0; frame < 12; ++frame) DrawFrame(loft, 1.0f / 60.0f);
    EXPECT_NE(Pixel(200, 600), 0u) << "the loft's wall";
    Save("net_loft.png");
    loft.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

TEST_F(DemoHiddenScreens, TheGalleryReservoirGlowsUnderTheCarriedOilCan) {
    CHarnessBack gallery(core_.get(), L"Back_4.xml");
    ASSERT_TRUE(gallery.CreateBack(L"Data\\Level\\Back_4.xml"));
    gallery.InitBack(&episode_, nullptr);
    episode_.backs = {&gallery};
    ASSERT_TRUE(gallery.Enter());
    ASSERT_EQ(g_currentUser.EpisodState.GetComplexTaskState(L"push", L"OilCan"), kTaskStateOpen);
    qrngame::CStaticObject3D can(core_.get());
    ASSERT_EQ(can.LoadModel(L"AMBR_P_oilcan.qrnm", L"P_Maslenka", 0, 0), 1);
    panel_.TakeItemToCursor(L"OilCan", &can);
    const int reservoir = gallery.GetTriangleIndex(L"TP_B4Bak_1");
    PointAt(gallery, reservoir);
    // Hovered for half a second: the glow fades in and stays lit.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(gallery.OnClickObject(reservoir, 0, nullptr) & 1, 1);
        DrawFrame(gallery, 1.0f / 60.0f);
    }
    EXPECT_EQ(panel_.cursorKind, 1);
    ASSERT_EQ(gallery.Highlights.size(), 4u);  // the filler, the burner, both reservoirs
    for (const SHighlight& glow : gallery.Highlights) EXPECT_EQ(glow.State, glow.Key == reservoir ? 2 : 0);
    Save("gallery.png");
    panel_.DropCursorItem(0);
    gallery.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

}  // namespace
