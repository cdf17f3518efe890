// The demo's Amber Quay as a level with its tackle crate, headless: the real
// level and region classes on the demo files, a stand-in episode that keeps
// the live state's tasks and walks through portals, the panel double, the
// region frame of the demo, frames of 0.05 s and the hint button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Levels/PortalSound.h"
#include "Logic/Logic.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/InterfaceKoef.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Regions/BaseRegion.h"
#include "Regions/LevelFixture.h"
#include "Shell/AppGlobals.h"
#include "Shell/StoryLogic.h"
#include "Support/DemoWindow.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"

namespace {

constexpr float kFrame = 0.05f;

// The episode as far as the quay needs it: tasks opened and deleted in the
// live state and on the level, its own actions run on the level, and a
// change of scene once an "a_go_" action has run.
class CStandInEpisode : public testsupport::CRecordingEpisod {
public:
    CBaseLevel* level = nullptr;
    bool leaving = false;

    bool IsLeaving() override { return leaving; }
    int RunAction(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) override {
        CRecordingEpisod::RunAction(action, type, pattern, mask);
        if (type != ERunType::Plain) return 1;
        SActionInfo* found = nullptr;
        if (level && g_currentUser.EpisodState.Actions.FindAction(action, found) && found)
            for (SActionStep& step : found->Steps) level->ExecuteActionStep(step, ERunType::Plain, 1);
        return 1;
    }
    int RunActionInBack(const std::wstring& back, const std::wstring& region, const std::wstring& action, ERunType type,
                        const SActionStep* pattern, int mask) override {
        CRecordingEpisod::RunActionInBack(back, region, action, type, pattern, mask);
        if (type == ERunType::Plain && action.rfind(L"a_go_", 0) == 0) leaving = true;
        return 1;
    }
    void OpenSimpleTask(const std::wstring& kind, const std::wstring& name, const std::wstring& tip,
                        const std::wstring& transition, int mark) override {
        CRecordingEpisod::OpenSimpleTask(kind, name, tip, transition, mark);
        g_currentUser.EpisodState.SetSimpleTaskState(kind, name, kTaskStateOpen);
        if (level) level->OpenSimpleObject(kind, name, transition, mark);
    }
    void DeleteSimpleTask(const std::wstring& kind, const std::wstring& name) override {
        CRecordingEpisod::DeleteSimpleTask(kind, name);
        g_currentUser.EpisodState.SetSimpleTaskState(kind, name, kTaskStateDeleted);
        if (level) level->CloseSimpleObject(kind, name);
    }
    bool DeleteSimpleTaskQuiet(const std::wstring& kind, const std::wstring& name,
                               qrngame::CBaseObject* object) override {
        CRecordingEpisod::DeleteSimpleTaskQuiet(kind, name, object);
        g_currentUser.EpisodState.SetSimpleTaskState(kind, name, kTaskStateDeleted);
        return true;
    }
};

// The level's own hook, recorded: a real level otherwise.
class CQuayLevel : public CBaseLevel {
public:
    explicit CQuayLevel(qrngame::CGameCore* core) : CBaseLevel(core) { SetName(L"Back_1.xml"); }
    std::vector<std::wstring> hooks;
    int OnScriptEvent(const std::wstring& name, ERunType type) override {
        if (type == ERunType::Plain) hooks.push_back(name);
        return 1;
    }
    int Count(const std::wstring& name) const { return static_cast<int>(std::count(hooks.begin(), hooks.end(), name)); }
};

// The panel double that also draws what a player would see of the panel's
// part: the darkening screen, the hint effects of slots 0 and 1 as markers,
// and the arrow cursor (cursor kind 6): the portal's model at the cursor,
// turned in the horizontal plane toward the portal's hit mesh.
class CDrawingPanel : public testsupport::CRecordingGamePanel {
public:
    explicit CDrawingPanel(qrngame::CGameCore* core) : CRecordingGamePanel(core), shade_(core), marker_(core) {
        shade_.LoadModel(L"AMBR_GP.qrnm", L"Alpha_ekran", 1, 0);
        marker_.LoadModel(L"Data\\Level\\Back_1.qrnm", L"B2Voronka_glow", 1, 0);
    }
    qrngame::CStaticObject3D* GetDarkScreen3() override { return &shade_; }
    qrngame::CStaticObject3D* GetDarkScreen4() override { return &shade_; }
    void ShowHintAtPoint(float x, float y, float z, qrngame::CBaseObject* follow, int slot) override {
        CRecordingGamePanel::ShowHintAtPoint(x, y, z, follow, slot);
        if (slot == 0 || slot == 1) hints_[slot] = {true, {x, y, z}};
    }
    void SetCursorKind(int kind, qrngame::CBaseObject* model, qrngame::CBaseObject* target) override {
        CRecordingGamePanel::SetCursorKind(kind, model, target);
        kind_ = kind;
        arrow_ = dynamic_cast<qrngame::CBaseGeometryObject*>(model);
        target_ = dynamic_cast<qrngame::CBaseGeometryObject*>(target);
    }
    // Draws the markers and, in kind 6, the arrow at the cursor's point.
    void DrawOver(const qrnmath::Vec3f& cursor) {
        for (const auto& [shown, at] : hints_) {
            if (!shown) continue;
            marker_.SetPosition3D({at.x, 60.0f, at.z});
            marker_.Render();
        }
        if (kind_ != 6 || !arrow_) return;
        const qrnmath::Vec3f from = arrow_->GetPosition3D();
        arrow_->SetPosition3D({cursor.x, 60.0f, cursor.z});
        if (target_) {
            const qrnmath::Vec3f to = target_->GetPosition3D();
            const float dx = to.x - from.x, dz = to.z - from.z;
            // A target right at the model gives no direction: left unturned.
            if (dx * dx + dz * dz > 1e-6f) arrow_->SetAngleAxisY(std::atan2(dz, dx));
        }
        arrow_->Render();
        arrow_->LoadTransformForMesh();
    }

private:
    struct SHintMark {
        bool shown = false;
        qrnmath::Vec3f at;
    };
    qrngame::CStaticObject3D shade_, marker_;
    SHintMark hints_[2];
    int kind_ = 0;
    qrngame::CBaseGeometryObject* arrow_ = nullptr;
    qrngame::CBaseGeometryObject* target_ = nullptr;
};

class DemoQuayLevel : public ::testing::Test {
protected:
    DemoQuayLevel()
        : saved_(g_currentUser), savedSound_(g_soundSys), core_(qrncore::EPlatformBackend::Headless), quay_(&core_),
          crate_(&core_) {
        crate_.SetName(L"Back_1_reg_1.xml");
    }
    ~DemoQuayLevel() override {
        g_logic = savedLogic_;
        g_soundSys = savedSound_;
        g_currentUser = saved_;
    }

    // The quay entered as the episode does, with the crate as its region.
    void Enter() {
        ASSERT_TRUE(data_.StartEpisode1());
        ASSERT_TRUE(testsupport::LoadDemoSounds(&core_));
        g_soundSys = core_.GetSound();
        g_portalSoundToggle = 1;
        context_.player = &g_currentUser;
        context_.panel = &panel_;
        context_.story = &story_;
        quay_.SetContext(&context_);
        crate_.SetContext(&context_);
        panel_.answers[L"IsHandEmpty"] = 1;
        regionForm_ = std::make_unique<qrngame::CGUIForm>(&core_, nullptr);
        ASSERT_GE(regionForm_->Load(L"Data\\Regions\\FormRegion.xml", 3), 0);
        story_.regionForm = regionForm_.get();
        savedLogic_ = g_logic;
        g_logic = &logic_;
        story_.regions.push_back(&crate_);
        ASSERT_TRUE(quay_.CreateBack(L"Data\\Level\\Back_1.xml"));
        ASSERT_TRUE(crate_.CreateBack(L"Data\\Regions\\Back_1_reg_1.xml"));
        episode_.level = &quay_;
        ASSERT_TRUE(quay_.InitBack(&episode_, nullptr));
        ASSERT_EQ(quay_.Load(1), 1);
        ASSERT_EQ(quay_.StartBack(1), 1);
    }
    int Index(const std::wstring& name) { return quay_.GetObjectIndex(name); }
    std::vector<std::wstring> Sounds() {
        std::vector<std::wstring> started;
        for (const qrngame::SoundEvent& e : g_soundSys->GetEvents())
            if (e.kind == qrngame::SoundEventKind::Start) started.push_back(e.name);
        return started;
    }
    // Frames of the level until its region modes are over; the number run.
    int RunUntilIdle(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            quay_.Update(kFrame, nullptr);
            if (quay_.ModeQueue.empty()) return frame;
        }
        return -1;
    }
    void ClickInCrate(const std::wstring& name) {
        crate_.OnObjectClicked(crate_.GetObjectIndex(name), L"simple", L"find", name);
    }

    testsupport::LogCatcher log_;
    SUserInfo saved_;
    qrngame::CGameSoundSystem* savedSound_;
    CStoryLogicLink* savedLogic_ = nullptr;
    qrngame::CGameCore core_;
    testsupport::DemoData data_;
    testsupport::CRecordingGamePanel panel_;
    CStandInEpisode episode_;
    CLogic logic_;
    // The context the quay and the crate are handed; the map's windows come
    // in where a test sets them.
    std::unique_ptr<qrngame::CGUIForm> regionForm_;
    testsupport::CStoryDouble story_;
    testsupport::CRecordingPlayWindows windows_;
    SGameContext context_;
    CQuayLevel quay_;
    CBaseRegion crate_;
};

}  // namespace

TEST_F(DemoQuayLevel, TheCrateOpensOverTheQuayAndClosesWhenEmptied) {
    Enter();
    // 1. The crate is the quay's region, the portal has its arrow, the
    //    camera target hides; the portal and the crate give their cursors.
    ASSERT_EQ(quay_.SubScenes.count(L"Back_1_reg_1.xml"), 1u);
    const int portal = Index(L"TPO_B1Back2");
    EXPECT_EQ(quay_.PortalArrows, std::vector<int32_t>{portal});
    const SBackObject& target = quay_.Objects[static_cast<size_t>(quay_.GetTriangleIndex(L"TPOC_B1Back2"))];
    EXPECT_EQ(target.Visible, 0);
    EXPECT_EQ(target.Open, 0);
    quay_.OnMouseOverObject(L"portal", portal);
    EXPECT_TRUE(panel_.Called(L"SetCursorKind(6,obj,obj)"));

    // 2. The hint points at the funnel first.
    EXPECT_EQ(quay_.ShowHint(0), 1);
    EXPECT_EQ(quay_.HintTargetIndex, Index(L"B2Voronka"));

    // 3. With the funnel, the plank and the coin done and the gull gone, the
    //    crate is what is left: hovered, hinted, pressed.
    for (const auto& [kind, name] : {std::pair{L"find", L"B2Voronka"}, {L"sfind", L"B1Doska"}, {L"mouse", L"B1Chaika"},
                                     {L"free", L"B1Moneta"}})
        g_currentUser.EpisodState.SetSimpleTaskState(kind, name, kTaskStateDeleted);
    quay_.ApplyVisible(L"M_B1Chaika", 0, L"", 0);
    quay_.ApplyVisible(L"B1Doska_lay", 1, L"", 0);
    const int crateObject = quay_.GetTriangleIndex(L"TR_B1Yashik");
    quay_.OnMouseOverObject(L"region", crateObject);
    EXPECT_TRUE(panel_.Called(L"SetCursorKind(5,null,null)"));
    const size_t actionsBefore = g_currentUser.EpisodState.Actions.Backs.at(L"Back_1.xml").Actions.size();
    EXPECT_EQ(quay_.ShowHint(0), 1);
    EXPECT_EQ(quay_.HintTargetIndex, crateObject);
    EXPECT_EQ(g_currentUser.EpisodState.Actions.Backs.at(L"Back_1.xml").Actions.size(), actionsBefore);

    g_soundSys->ClearEvents();
    quay_.OnObjectClicked(crateObject, L"simple", L"region", L"B1Yashik");
    ASSERT_FALSE(quay_.ModeQueue.empty());
    EXPECT_EQ(quay_.ModeQueue.front(), kBackModeRegionOpening);
    EXPECT_EQ(quay_.PickBlockCount, 1);
    EXPECT_EQ(quay_.ActiveRegion, &crate_);
    EXPECT_EQ(crate_.GetOpenerName(), L"B1Yashik");
    EXPECT_EQ(Sounds(), std::vector<std::wstring>{L"Otkrytie_okna"});
    EXPECT_EQ(g_currentUser.EpisodState.Progress.at(L"Back_1.xml").RegionEnd.at(L"Back_1_reg_1.xml"), 2);
    EXPECT_FLOAT_EQ(quay_.DarkScreenTarget, 0.7f);
    for (int frame = 0; frame < 11; ++frame) quay_.Update(kFrame, nullptr);
    EXPECT_EQ(crate_.AnimState, 0) << "open after 11 frames";

    // 4. Both items taken: the crate finishes, waits a second, shrinks.
    ClickInCrate(L"R1Klyuch");
    ClickInCrate(L"R1Maslenka");
    quay_.Update(kFrame, nullptr);
    ASSERT_FALSE(quay_.ModeQueue.empty());
    EXPECT_EQ(quay_.ModeQueue.front(), kBackModeRegionDone);
    const int frames = RunUntilIdle(60);
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 33);
    EXPECT_EQ(quay_.Count(L"close_region_Back_1_reg_1.xml"), 1);
    EXPECT_TRUE(episode_.Called(L"DeleteSimpleTask(region,B1Yashik)"));
    EXPECT_EQ(quay_.PickBlockCount, 0);
    // The deleted task puts the crate's click area out of play; the crate,
    // a model of its own, stays on the quay.
    quay_.CloseSimpleObject(L"region", L"B1Yashik");
    EXPECT_EQ(quay_.Objects[static_cast<size_t>(crateObject)].State, 3);
    EXPECT_NE(quay_.Objects[static_cast<size_t>(Index(L"B1Yashik"))].Visible, 0);

    // 5. Nothing left on the quay: no map, no hint; a locked map's route
    //    names the portal: the effect at its hit mesh, its model unmoved.
    g_currentUser.EpisodState.SetSimpleTaskState(L"region", L"B1Yashik", kTaskStateDeleted);
    EXPECT_EQ(quay_.ShowHint(0), 0);
    windows_.route.Portal = L"TPO_B1Back2";
    context_.windows = &windows_;
    auto* arrow = dynamic_cast<qrngame::CBaseGeometryObject*>(quay_.GetObjectByName(L"TPO_B1Back2"));
    ASSERT_NE(arrow, nullptr);
    const qrnmath::Vec3f arrowAt = arrow->GetPosition3D();
    const qrnmath::Vec3f meshAt = quay_.Objects[static_cast<size_t>(portal)].HitMesh->GetPosition3D();
    panel_.calls.clear();
    EXPECT_EQ(quay_.ShowHint(0), -1);
    ASSERT_EQ(panel_.Count(L"ShowHintAtPoint"), 1);
    EXPECT_TRUE(panel_.Called(L"ShowHintAtPoint(" + std::to_wstring(meshAt.x) + L"," + std::to_wstring(meshAt.y) +
                              L"," + std::to_wstring(meshAt.z) + L",obj,0)"));
    EXPECT_FLOAT_EQ(arrow->GetPosition3D().x, arrowAt.x);
    EXPECT_FLOAT_EQ(arrow->GetPosition3D().z, arrowAt.z);
    context_.windows = nullptr;

    // 6. Through the portal: the "2" sound first, the camera toward its
    //    target, the normal cursor. (The quay's look down the street on a
    //    click of the arrow is set aside: it would have zoomed already.)
    g_currentUser.EpisodState.Actions.Backs.at(L"Back_1.xml").Actions.erase(L"mc_TPO_B1Back2");
    g_soundSys->ClearEvents();
    panel_.calls.clear();
    quay_.OnObjectClicked(portal, L"simple", L"portal", L"B1Back2");
    EXPECT_TRUE(episode_.leaving);
    EXPECT_EQ(Sounds(), std::vector<std::wstring>{L"Perehod_na_sleduyuschii_bek2"});
    EXPECT_TRUE(episode_.Called(L"RunAction(beg_camera_portal_B1Back2,0,null,-1)"));
    EXPECT_EQ(quay_.ZoomState, 1);
    EXPECT_TRUE(panel_.Called(L"SetCursorKind(0,null,null)"));
    // The quay, its crate and its portal load and play without a complaint.
    for (const std::wstring& problem : log_.ProblemTexts())
        EXPECT_TRUE(problem.find(L"Back_1") == std::wstring::npos && problem.find(L"egion") == std::wstring::npos &&
                    problem.find(L"ortal") == std::wstring::npos)
            << testing::PrintToString(problem);
}

TEST_F(DemoQuayLevel, TheCloseButtonClosesTheCrateAndKeepsItsTask) {
    Enter();
    quay_.ApplyVisible(L"M_B1Chaika", 0, L"", 0);
    quay_.ApplyVisible(L"B1Doska_lay", 1, L"", 0);
    quay_.OnObjectClicked(quay_.GetTriangleIndex(L"TR_B1Yashik"), L"simple", L"region", L"B1Yashik");
    for (int frame = 0; frame < 11; ++frame) quay_.Update(kFrame, nullptr);
    ASSERT_EQ(crate_.AnimState, 0);
    crate_.ResultCode = 1;  // what a click on "B_Close" answers
    quay_.Update(kFrame, nullptr);
    ASSERT_FALSE(quay_.ModeQueue.empty());
    EXPECT_EQ(quay_.ModeQueue.front(), kBackModeRegionClosing);
    EXPECT_GT(RunUntilIdle(20), 0);
    EXPECT_EQ(quay_.Count(L"close_region_Back_1_reg_1.xml"), 1);
    EXPECT_EQ(episode_.Count(L"DeleteSimpleTask"), 0);
    EXPECT_EQ(quay_.PickBlockCount, 0);
}

TEST(DemoQuayLevelOnScreen, ThePortalArrowAndTheOpenCrateAreSeen) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    const SUserInfo saved = g_currentUser;
    qrngame::CGameSoundSystem* const savedSound = g_soundSys;
    CStoryLogicLink* const savedLogic = g_logic;
    qrncore::ClearModelCache();
    {
        qrngame::CGameCore core;
        testsupport::DemoData data;
        ASSERT_TRUE(testsupport::OpenDemoWindow(core, data, L"Amber Quay"));
        g_soundSys = core.GetSound();
        CDrawingPanel panel(&core);
        qrngame::CGUIForm regionForm(&core, nullptr);
        ASSERT_GE(regionForm.Load(L"Data\\Regions\\FormRegion.xml", 3), 0);
        CLogic logic;
        g_logic = &logic;
        testsupport::CStoryDouble story;
        story.regionForm = &regionForm;
        SGameContext context;
        context.player = &g_currentUser;
        context.panel = &panel;
        context.story = &story;
        CStandInEpisode episode;
        CQuayLevel quay(&core);
        CBaseRegion crate(&core);
        crate.SetName(L"Back_1_reg_1.xml");
        story.regions.push_back(&crate);
        quay.SetContext(&context);
        crate.SetContext(&context);
        ASSERT_TRUE(quay.CreateBack(L"Data\\Level\\Back_1.xml"));
        ASSERT_TRUE(crate.CreateBack(L"Data\\Regions\\Back_1_reg_1.xml"));
        episode.level = &quay;
        ASSERT_TRUE(quay.InitBack(&episode, nullptr));
        ASSERT_EQ(quay.Load(1), 1);
        ASSERT_EQ(quay.StartBack(1), 1);

        testsupport::CWindowShots shots(core, "QRN_LEVEL_SCREENSHOTS");
        const auto shoot = [&](const char* name, const qrnmath::Vec3f& cursor) {
            return shots.Take(name, [&] {
                quay.Render();
                panel.DrawOver(cursor);
            });
        };
        for (int settle = 0; settle < 60; ++settle) quay.UpdateAlphaFades(kFrame, 1.0f);
        const auto plain = shoot("quay.png", {});
        quay.OnMouseOverObject(L"portal", quay.GetObjectIndex(L"TPO_B1Back2"));
        const auto arrow = shoot("quay_portal_arrow.png", {40.0f, 0.0f, 300.0f});
        EXPECT_NE(arrow, plain) << "the arrow is drawn at the cursor";

        panel.SetCursorKind(0, nullptr, nullptr);
        quay.ApplyVisible(L"M_B1Chaika", 0, L"", 0);
        quay.ApplyVisible(L"B1Doska_lay", 1, L"", 0);
        quay.OnObjectClicked(quay.GetTriangleIndex(L"TR_B1Yashik"), L"simple", L"region", L"B1Yashik");
        for (int frame = 0; frame < 30; ++frame) quay.Update(kFrame, nullptr);
        ASSERT_EQ(crate.AnimState, 0);
        const auto open = shoot("quay_crate_open.png", {});
        EXPECT_NE(open, plain);

        quay.UnLoad(3);
    }
    g_logic = savedLogic;
    g_soundSys = savedSound;
    g_currentUser = saved;
}
