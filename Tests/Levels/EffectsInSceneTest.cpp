// Effects as the scene drives them, on a small scene of the model-test
// fixtures: the scene's view matrix (a region's opening scale, the zoom)
// places them, an alpha fade reaches them, ROTATE turns the effect of a later
// entry on its record, every load builds them anew while the player's changes
// come back from the saved state, and expert play hides only "hog_effect".
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "Levels/BackObjectAs.h"
#include "Logic/ActionKeywords.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Morfing.h"
#include "Objects/ROLuchi.h"
#include "Objects/Struya.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"
#include "Support/TempFolder.h"

namespace {

// "Back_9.xml" over the fixture models: S_back, F_Key, K_Key_01, Two_parts.
// A record without a model of its own may follow ("hog_effect").
std::string SceneXml(const std::string& more = {}) {
    return R"(<Level FileRender="Data\Level\scene.qrnm" FileTriangle="Data\Level\scene.qrnt">
<RenderObject>
  <Object NameModel="S_back"/>
  <Object NameModel="F_Key" TriangleModel="Stair_T"/>
  <Object NameModel="K_Key_01"/>
  <Object NameModel="Two_parts"/>
)" + more + "</RenderObject>\n</Level>\n";
}

// A scene that runs its start action from the steps a test gives it (the
// story's "a_back_start", which opens what the saved tasks say is open).
class CStartingBack : public testsupport::CHarnessBack {
public:
    explicit CStartingBack(qrngame::CGameCore* core) : CHarnessBack(core, L"Back_9.xml") {}
    std::vector<SActionStep> startSteps;
    int RunBackAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask) override {
        if (name != L"a_back_start") return CHarnessBack::RunBackAction(name, type, pattern, mask);
        for (SActionStep step : startSteps) ExecuteActionStep(step, ERunType::Plain, 0);
        return 1;
    }
};

class EffectsInScene : public ::testing::Test {
protected:
    EffectsInScene() : saved_(g_currentUser) {
        const std::filesystem::path source(QRN_SOURCE_ROOT);
        std::filesystem::create_directories(folder_.NativeFile("Data/Level"));
        for (const char* name : {"scene.qrnm", "scene.qrnt"})
            std::filesystem::copy_file(source / "Tests" / "Models" / "fixtures" / name,
                                       folder_.NativeFile(std::string("Data/Level/") + name));
        for (const char* name : {"cloud.png", "particle.png"})
            std::filesystem::copy_file(source / "Tests" / "Objects" / "fixtures" / name,
                                       folder_.NativeFile(std::string("Data/Level/") + name));
        // The cursor's frame and the fixture models' textures.
        for (const char* name : {"cur01.png", "Key.tga", "Key_glow.tga", "Back_01.jpg"})
            std::filesystem::copy_file(source / "Tests" / "Objects" / "fixtures" / "particle.png",
                                       folder_.NativeFile(std::string("Data/Level/") + name));
        // The gate: four frames along x (0, 10, 20, 30), a tenth of a second.
        std::string samples;
        for (int f = 0; f < 4; ++f) samples += "<S v=\"1 0 0  0 1 0  0 0 1  " + std::to_string(10 * f) + " 0 0\"/>";
        EXPECT_TRUE(folder_.Write("Data/Anim/gate.xml",
                                  "<MaxAnimation><SceneInfo frameRate=\"30\" ticksPerFrame=\"160\"/>"
                                  "<Node name=\"Gate\" parentNode=\"Scene Root\"><Samples count=\"4\">" +
                                      samples + "</Samples></Node></MaxAnimation>"));
        EXPECT_TRUE(testsupport::OpenWindow(core_, L"Effects in a scene"));
        EXPECT_GT(core_.GetRender()->LoadSetingsFromXml(qrncore::WidePath(QRN_SOURCE_ROOT) + L"/Demo/BaseSetings.xml",
                                                        1),
                  0);
        ForceGameRand(0);
    }
    ~EffectsInScene() override {
        ForceGameRand(-1);
        g_currentUser = saved_;  // the scene's saved state too
        qrncore::ClearModelCache();  // every test has a folder of its own
    }

    // The companion written, the scene created and entered.
    ::testing::AssertionResult Enter(CStartingBack& back, const std::string& companion,
                                     const std::string& moreObjects = {}) {
        if (!folder_.Write("Data/Level/Back_9.xml", SceneXml(moreObjects)) ||
            !folder_.Write("Data/Level/Back_9_anim.xml", "<Objects>\n" + companion + "</Objects>\n"))
            return ::testing::AssertionFailure() << "companion written";
        files_ = std::make_unique<qrnfile::CFileSystem>(folder_.Wide());
        files_->InsertPath(L"Data\\Level", qrnfile::PATH_TEXTURES);
        if (!back.CreateBack(L"Data\\Level\\Back_9.xml")) return ::testing::AssertionFailure() << "created";
        back.InitBack(nullptr, nullptr);
        if (!back.Enter()) return ::testing::AssertionFailure() << "entered";
        return ::testing::AssertionSuccess();
    }
    // One frame: the objects' update by `dt`, then the scene's two passes.
    std::vector<qrncore::SDrawRecord> Frame(CStartingBack& back, float dt) {
        qrncore::CRenderSystem& render = *core_.GetRender();
        render.Begin();
        back.UpdateObjects(dt);
        back.RenderObjects(0);
        back.RenderObjects(1);
        render.End();
        return render.GetDrawRecord();
    }
    // The draws of model `name` in `draws`.
    static std::vector<qrncore::SDrawRecord> Of(const std::vector<qrncore::SDrawRecord>& draws,
                                                const std::wstring& name) {
        std::vector<qrncore::SDrawRecord> out;
        for (const qrncore::SDrawRecord& draw : draws)
            if (draw.what.str() == name) out.push_back(draw);
        return out;
    }

    testsupport::TempFolder folder_;
    std::unique_ptr<qrnfile::CFileSystem> files_;
    testsupport::LogCatcher log_;
    qrngame::CGameCore core_{qrncore::EPlatformBackend::Headless};
    SUserInfo saved_;
};

void ExpectSameMatrix(const qrnmath::Mat4f& a, const qrnmath::Mat4f& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-3) << "row " << r << " column " << c;
}

TEST_F(EffectsInScene, EffectsTakeTheRegionsOpeningScaleAndTheZoomAsStaticModelsDo) {
    CStartingBack back(&core_);
    ASSERT_TRUE(Enter(back, R"(
  <Object Type="PLAVAET" NameObj="S_back"><Properties NameModel="S_back">
    <PropertiesX Amplituda="4" Chastota="0"/><PropertiesZ Amplituda="3" Chastota="0"/></Properties></Object>
  <Object Type="ANIMTEXTURE3D" NameObj="F_Key">
    <Properties NameModel="F_Key" BaseTexture="Data\Level\cur" ExtTexture=".png" DeltaTime="0.5"/></Object>
)"));
    const std::vector<qrncore::SDrawRecord> before = Frame(back, 0.0f);
    const std::wstring names[] = {L"S_back", L"F_Key", L"K_Key_01"};  // the last a static model
    for (const std::wstring& name : names) ASSERT_FALSE(Of(before, name).empty()) << testing::PrintToString(name);

    // A region opens small and off centre; then the view zooms in.
    qrnmath::Mat4f opening = qrnmath::Mat4f::Scaling(0.4f, 1.0f, 0.4f);
    opening.SetTranslation({120.0f, 0.0f, -60.0f});
    qrnmath::Mat4f zoom = qrnmath::Mat4f::Scaling(2.0f, 1.0f, 2.0f);
    zoom.SetTranslation({-300.0f, 0.0f, 90.0f});
    struct SView {
        const char* what;
        const qrnmath::Mat4f& matrix;
        void (CBaseBack::*apply)();
    };
    const SView views[] = {{"the opening scale", opening, &CBaseBack::ApplyViewMatrixToObjects},
                           {"the zoom", zoom, &CBaseBack::ApplyZoomMatrix}};
    for (const SView& view : views) {
        SCOPED_TRACE(view.what);
        back.ViewMatrix = view.matrix;
        (back.*view.apply)();
        const std::vector<qrncore::SDrawRecord> after = Frame(back, 0.0f);
        for (const std::wstring& name : names) {
            SCOPED_TRACE(testing::PrintToString(name));
            ASSERT_EQ(Of(after, name).size(), Of(before, name).size());
            ExpectSameMatrix(Of(after, name)[0].world, Of(before, name)[0].world * view.matrix);
        }
    }
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

TEST_F(EffectsInScene, AnAlphaFadeOfTheSceneReachesTheFloatingSwayingAndCloudEffects) {
    CStartingBack back(&core_);
    ASSERT_TRUE(Enter(back, R"(
  <Object Type="PLAVAET" NameObj="S_back"><Properties NameModel="S_back"/></Object>
  <Object Type="KACHANIE" NameObj="F_Key"><Properties NameModel="F_Key" Amplituda="5"/></Object>
  <Object Type="OBLAKA" NameObj="K_Key_01">
    <Properties NameModel="K_Key_01" MaxCountOblaka="2" BeginCountOblaka="2" Texture="Data\Level\cloud.png">
      <Veter MinSila="1" MaxSila="2"><Dir x="1"/></Veter><Oblako H="10" W="20" MaxCountPart="2"/>
      <Particle H="8" W="8" MinAlpha="1" MaxAlpha="1"/></Properties></Object>
)"));
    // The alpha each effect draws with: its draws' material alpha, or the
    // clouds' vertex colour.
    const auto alphaOf = [&](const std::vector<qrncore::SDrawRecord>& draws, int index) {
        const SBackObject& record = back.Objects[static_cast<size_t>(index)];
        std::vector<float> alphas;
        for (const qrncore::SDrawRecord& draw : draws) {
            if (index == 2 ? draw.what.str().empty() : draw.what.str() == record.NameModel)
                alphas.push_back(draw.vertexAlpha >= 0.0f ? draw.vertexAlpha * draw.materialAlpha
                                                          : draw.materialAlpha);
        }
        return alphas;
    };
    const std::vector<qrncore::SDrawRecord> full = Frame(back, 0.0f);
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        ASSERT_FALSE(alphaOf(full, index).empty());
        back.ApplyVisible(back.Objects[static_cast<size_t>(index)].NameModel, 0, L"alpha-_2", 0);
    }
    back.UpdateAlphaFades(1.5f, 1.0f);  // a quarter of each fade is left
    const std::vector<qrncore::SDrawRecord> fading = Frame(back, 0.0f);
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        const std::vector<float> was = alphaOf(full, index), now = alphaOf(fading, index);
        ASSERT_EQ(now.size(), was.size());
        for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i], 0.25f * was[i], 0.01f);
    }
    // At the end the objects are hidden: nothing of them is drawn.
    back.UpdateAlphaFades(1.0f, 1.0f);
    const std::vector<qrncore::SDrawRecord> gone = Frame(back, 0.0f);
    for (int index : {0, 1, 2}) EXPECT_TRUE(alphaOf(gone, index).empty()) << index;
}

// ROTATE and LUCHI on one record: each entry gives up the record's drawable
// first, so ROTATE must come first; after LUCHI it deletes the beam.
TEST_F(EffectsInScene, TheBeamSweepsOnlyWhenRotateComesBeforeLuchi) {
    const std::string rotate = R"(<Object Type="ROTATE" NameObj="F_Key"><Properties Speed="1.5"/></Object>)";
    const std::string luchi = R"(<Object Type="LUCHI" NameObj="F_Key"><Properties NameModel="F_Key"/></Object>)";
    {
        CStartingBack back(&core_);
        ASSERT_TRUE(Enter(back, rotate + luchi));
        const SBackObject& record = back.Objects[1];
        ASSERT_NE(dynamic_cast<CROLuchi*>(record.Object), nullptr);
        EXPECT_FLOAT_EQ(record.RotationSpeed, 1.5f);
        // The ray's alpha starts from 0 (not drawn) into its range.
        const std::vector<qrncore::SDrawRecord> start = Of(Frame(back, 0.5f), L"F_Key");
        const std::vector<qrncore::SDrawRecord> later = Of(Frame(back, 1.0f), L"F_Key");
        ASSERT_FALSE(start.empty());
        ASSERT_FALSE(later.empty());
        // A turn of 1.5 radians about the vertical axis: the beam's x axis
        // leaves the x-z plane's x.
        const qrnmath::Mat4f& a = start[0].world;
        const qrnmath::Mat4f& b = later[0].world;
        const float turned = std::atan2(b.m[0][2], b.m[0][0]) - std::atan2(a.m[0][2], a.m[0][0]);
        EXPECT_NEAR(std::fabs(std::remainder(turned, 6.2831853f)), 1.5f, 1e-3);
        back.Leave();
    }
    {
        CStartingBack back(&core_);
        ASSERT_TRUE(Enter(back, luchi + rotate));
        EXPECT_EQ(back.Objects[1].Object, nullptr);
        EXPECT_TRUE(Of(Frame(back, 1.0f), L"F_Key").empty());
        back.Leave();
    }
}

TEST_F(EffectsInScene, EveryEntryBuildsItsEffectsAnewWhileThePlayersChangesComeBackFromTheSave) {
    const std::string companion = R"(
  <Object Type="MAX_ANIM" NameObj="F_Key"><Properties NameModel="F_Key">
    <Anim FileAnim="Data\Anim\gate.xml" NameAnim="Gate" AlwaysVisible="1"/></Properties></Object>
  <Object Type="MORFING" NameObj="K_Key_01"><Properties NameModel="K_Key_01" NameModel2="Two_parts" T1="3" T2="3"/>
  </Object>
)";
    // What the story does on every visit once the gate was opened: jump to
    // the end.
    SActionStep toEnd;
    toEnd.Command = kCommandRun;
    toEnd.Type = kTypeMaxAnim;
    toEnd.par1 = L"F_Key";
    toEnd.par_i1 = 3;
    const auto gateX = [](const std::vector<qrncore::SDrawRecord>& draws) {
        const std::vector<qrncore::SDrawRecord> gate = Of(draws, L"F_Key");
        return gate.empty() ? -1.0f : gate[0].world.m[3][0];
    };
    CStartingBack back(&core_);
    ASSERT_TRUE(Enter(back, companion));
    const float shut = gateX(Frame(back, 0.0f));

    ASSERT_GE(shut, 0.0f);
    CMaxAnim* gate = back.GetBackObjectAs<CMaxAnim>(L"F_Key");
    auto* shell = dynamic_cast<CMorfing*>(back.Objects[2].Object);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(shell, nullptr);
    // The gate swings open; the shell is found (hidden and saved so) mid-morph.
    gate->PlayToEnd();
    Frame(back, 0.5f);
    const float open = gateX(Frame(back, 0.5f));
    EXPECT_NEAR(open, 30.0f, 1e-3);  // the last frame's place
    EXPECT_GT(std::fabs(open - shut), 1.0f);
    back.ApplyVisible(L"K_Key_01", 0, L"", 0);
    EXPECT_TRUE(Of(Frame(back, 0.1f), L"K_Key_01").empty());
    back.Leave();

    // Re-entry: new effect objects, the gate open through the start action,
    // the shell and its morph partner still hidden.
    back.startSteps = {toEnd};
    ASSERT_TRUE(back.Load(1) == 1 && back.StartBack(1) == 1);
    CMaxAnim* gateAgain = back.GetBackObjectAs<CMaxAnim>(L"F_Key");
    ASSERT_NE(gateAgain, nullptr);
    EXPECT_EQ(back.Objects[2].Visible, 0);
    for (float dt : {0.0f, 2.0f, 2.0f}) {
        const std::vector<qrncore::SDrawRecord> draws = Frame(back, dt);
        EXPECT_NEAR(gateX(draws), open, 1e-3);
        EXPECT_TRUE(Of(draws, L"K_Key_01").empty());
        EXPECT_TRUE(Of(draws, L"Two_parts").empty());
    }
    // Without the story's step the new gate stands shut: the effect itself
    // keeps nothing from the last visit.
    back.Leave();
    back.startSteps.clear();
    ASSERT_TRUE(back.Load(1) == 1 && back.StartBack(1) == 1);
    EXPECT_NEAR(gateX(Frame(back, 0.0f)), shut, 1e-3);
    EXPECT_EQ(log_.Count(qrncore::LogLevel::Error), 0);
}

// The reset of every start leaves running what an effect's own data
// started (a stream with State 2, arcs with State 1).
TEST_F(EffectsInScene, TheResetOfEveryStartLeavesWhatTheDataStartedRunning) {
    CStartingBack back(&core_);
    ASSERT_TRUE(Enter(back, R"(
  <Object Type="STRUYA" NameObj="S_back">
    <Properties NameModel="S_back" State="2" Time="1"><Struya Speed="1"/></Properties></Object>
  <Object Type="MOLNII_ELEKTR" NameObj="F_Key">
    <Properties State="1"><Molniya NameModel="K_Key_01"/></Properties></Object>
)"));
    auto* stream = dynamic_cast<CStruya*>(back.GetObjectByName(L"S_back"));
    auto* arcs = dynamic_cast<CMolniiElektr*>(back.GetObjectByName(L"F_Key"));
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(arcs, nullptr);
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(stream->GetState(), CStruya::Flowing) << start;
        EXPECT_EQ(arcs->GetState(), 1) << start;
        back.StartBack(1);
    }
}

TEST_F(EffectsInScene, ExpertPlayHidesOnlyTheHogEffectRecord) {
    CStartingBack back(&core_);
    ASSERT_TRUE(Enter(back, R"(
  <Object Type="KACHANIE" NameObj="hog_effect"><Properties NameModel="Two_parts" Amplituda="5"/></Object>
  <Object Type="PLAVAET" NameObj="S_back"><Properties NameModel="S_back"/></Object>
)",
                      R"(<Object NameModel="hog_effect"/>)"));
    back.Objects[3].Visible = 0;  // Two_parts' own static model
    const int32_t difficulty = g_currentUser.Difficulty;
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        g_currentUser.Difficulty = level;
        const std::vector<qrncore::SDrawRecord> draws = Frame(back, 0.1f);
        EXPECT_EQ(Of(draws, L"Two_parts").empty(), level == 2);  // the hog_effect record's sway
        EXPECT_FALSE(Of(draws, L"S_back").empty());
        EXPECT_FALSE(Of(draws, L"K_Key_01").empty());
    }
    g_currentUser.Difficulty = difficulty;
}

// A companion with one bad entry beside two good ones: the bad one is logged
// once, naming the companion and the fault, and the scene plays on with the
// rest.
TEST_F(EffectsInScene, ABadEntryIsOneLineNamingTheFileAndTheScenePlaysOn) {
    const std::string good = R"(
  <Object Type="PLAVAET" NameObj="S_back"><Properties NameModel="S_back"/></Object>
  <Object Type="KACHANIE" NameObj="F_Key"><Properties NameModel="F_Key" Amplituda="5"/></Object>
)";
    struct SBadRow {
        const char* what;
        std::string entry;
        const wchar_t* logged;  // a piece of the one line
    };
    const SBadRow rows[] = {
        {"a mistyped keyword", R"(<Object Type="PLAVAETT" NameObj="K_Key_01"><Properties NameModel="K_Key_01"/></Object>)",
         L"Effect type PLAVAETT (object K_Key_01) in Data\\Level\\Back_9_anim.xml is no effect kind"},
        {"a missing Properties", R"(<Object Type="PLAVAET" NameObj="K_Key_01"/>)",
         L"Effect PLAVAET (object K_Key_01) in Data\\Level\\Back_9_anim.xml has no Properties"},
        {"a missing model", R"(<Object Type="PLAVAET" NameObj="K_Key_01"><Properties NameModel="No_such"/></Object>)",
         L"Effect K_Key_01 of Data\\Level\\Back_9_anim.xml: model No_such of"},
        {"a NaN attribute",
         R"(<Object Type="KACHANIE" NameObj="K_Key_01"><Properties NameModel="K_Key_01" Chastota="nan"/></Object>)",
         L"Data\\Level\\Back_9_anim.xml line "},
        {"a huge count",
         R"(<Object Type="LISTOPAD" NameObj="K_Key_01"><Properties M1="K_Key_01" Num="2000000000"/></Object>)",
         L"count 2000000000 is above the limit of 10000; refused (Data\\Level\\Back_9_anim.xml)"},
        {"a missing point file",
         R"(<Object Type="BLESK" NameObj="K_Key_01"><Properties NameModel="K_Key_01" NamePoint="Data\Level\none.qrnP">
              <Point/><Begin/><Center/><End/></Properties></Object>)",
         L"Data\\Level\\Back_9_anim.xml"},
    };
    for (const SBadRow& row : rows) {
        SCOPED_TRACE(row.what);
        log_.Clear();
        CStartingBack back(&core_);
        ASSERT_TRUE(Enter(back, good + row.entry));
        std::vector<qrncore::SDrawRecord> draws;
        for (int frame = 0; frame < 60; ++frame) draws = Frame(back, 1.0f / 60.0f);
        EXPECT_FALSE(Of(draws, L"S_back").empty());
        EXPECT_FALSE(Of(draws, L"F_Key").empty());
        EXPECT_EQ(log_.CountProblems(), 1) << testing::PrintToString(log_.ProblemTexts());
        EXPECT_EQ(log_.CountProblems(row.logged), 1) << testing::PrintToString(log_.ProblemTexts());
        back.Leave();
    }
}

}  // namespace
