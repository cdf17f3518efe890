// An author's first effects, written from docs/formats.md alone into copies
// of the street's scene file and effect companion: a second buoy bobbing
// over its rippling reflection (the quay's models, named by FileModel) and a
// flickering lamp. The street plays on with them, and the only lines in the
// log are the scene file's for the three new objects, whose models are in
// another file than the street's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "Levels/BackObjectAs.h"
#include "Objects/Lampa.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"
#include "Support/TempFolder.h"

namespace {

constexpr const char* kNewObjects = R"(
    <Object NameModel="B3Buy_2"/>
    <Object NameModel="B3Buy_2_otr"/>
    <Object NameModel="B3Fonar_2"/>
)";

constexpr const char* kNewEntries = R"(
  <Object Type="PLAVAET" NameObj="B3Buy_2">
    <Properties NameModel="B1Buy" FileModel="Data\Level\Back_1.qrnm">
      <PropertiesX Amplituda="3" Chastota="0.6"/>
      <PropertiesZ Amplituda="2" Chastota="1.1" dAlpha="0"/>
    </Properties>
  </Object>
  <Object Type="OTRAGENIE" NameObj="B3Buy_2_otr">
    <Properties NameModel="B1Buy_otr" FileModel="Data\Level\Back_1.qrnm" Amplituda="2" StopProcent="200"
                Skorost="5"/>
  </Object>
  <Object Type="LAMPA" NameObj="B3Fonar_2">
    <Properties NameModel="S_B1Fonar" NameFile="Data\Level\Back_1.qrnm" TVisible="1" TimeVis="0.4"
                TimeUnVis="0.08" fRandTVis="1" fRandTUnVis="1" MinAlpha="0.3" MaxAlpha="1"/>
  </Object>
)";

std::string ReadDemo(const std::string& relative) {
    std::ifstream in(std::string(QRN_SOURCE_ROOT) + "/Demo/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `text` with `insert` put before the last occurrence of `before`.
std::string InsertBefore(std::string text, const std::string& before, const std::string& insert) {
    const size_t at = text.rfind(before);
    if (at != std::string::npos) text.insert(at, insert);
    return text;
}

TEST(EffectAuthoring, ASecondBuoyWithItsReflectionAndAFlickeringLampJoinTheStreet) {
    ForceGameRand(7);
    const SUserInfo saved = g_currentUser;
    {
        qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
        ASSERT_TRUE(testsupport::OpenWindow(core, L"Authoring"));
        testsupport::DemoData data;
        ASSERT_TRUE(data.StartEpisode1());
        ASSERT_GT(core.GetRender()->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
        ASSERT_TRUE(testsupport::LoadDemoSounds(&core));

        // The copies, in a folder of their own (read from the disk by their
        // full path; the models come from the demo).
        testsupport::TempFolder folder;
        ASSERT_TRUE(folder.Write("Back_3.xml", InsertBefore(ReadDemo("Data/Level/Back_3.xml"), "</RenderObject>",
                                                            kNewObjects)));
        ASSERT_TRUE(folder.Write("Back_3_anim.xml",
                                 InsertBefore(ReadDemo("Data/Level/Back_3_anim.xml"), "</Objects>", kNewEntries)));
        testsupport::LogCatcher log;
        testsupport::CHarnessBack street(&core, L"Back_3.xml");
        ASSERT_TRUE(street.CreateBack(folder.Wide() + L"/Back_3.xml"));
        street.InitBack(nullptr, nullptr);
        ASSERT_TRUE(street.Enter());

        auto* buoy = street.GetBackObjectAs<qrngame::CBaseGeometryObject>(L"B3Buy_2");
        auto* reflection = dynamic_cast<CROOtragenie*>(street.GetObjectByName(L"B3Buy_2_otr"));
        auto* lamp = dynamic_cast<CLampa*>(street.GetObjectByName(L"B3Fonar_2"));
        ASSERT_NE(dynamic_cast<CROPlavaet*>(buoy), nullptr);
        ASSERT_NE(reflection, nullptr);
        ASSERT_NE(lamp, nullptr);
        EXPECT_TRUE(reflection->Ripples());

        // Five seconds: the buoy moves, the lamp flickers between its levels.
        qrncore::CRenderSystem& render = *core.GetRender();
        std::vector<float> buoyX, lampAlpha;
        for (int frame = 0; frame < 300; ++frame) {
            render.Begin();
            street.UpdateObjects(1.0f / 60.0f);
            street.RenderObjects(0);
            street.RenderObjects(1);
            render.End();
            for (const qrncore::SDrawRecord& draw : render.GetDrawRecord()) {
                if (draw.what.str() == L"B1Buy") buoyX.push_back(draw.world.m[3][0]);
                if (draw.what.str() == L"S_B1Fonar") lampAlpha.push_back(draw.materialAlpha);
            }
        }
        ASSERT_EQ(buoyX.size(), 300u);
        EXPECT_GT(*std::max_element(buoyX.begin(), buoyX.end()) - *std::min_element(buoyX.begin(), buoyX.end()), 1.0f);
        ASSERT_FALSE(lampAlpha.empty());
        EXPECT_NEAR(*std::min_element(lampAlpha.begin(), lampAlpha.end()), 0.3f, 0.05f);
        EXPECT_NEAR(*std::max_element(lampAlpha.begin(), lampAlpha.end()), 1.0f, 0.05f);

        // One line of the scene file for each new object (its model is in
        // the quay's file), and no other problem.
        EXPECT_EQ(log.CountProblems(), 3) << testing::PrintToString(log.ProblemTexts());
        for (const char* name : {"B3Buy_2 ", "B3Buy_2_otr ", "B3Fonar_2 "})
            EXPECT_EQ(log.CountProblems(L"Invalid name model. File = Data\\Level\\Back_3.qrnm Model = " +
                                        qrncore::Utf8ToWide(name)),
                      1);
        street.Leave();
    }
    g_currentUser = saved;
    ForceGameRand(-1);
    qrncore::ClearModelCache();
}

}  // namespace
