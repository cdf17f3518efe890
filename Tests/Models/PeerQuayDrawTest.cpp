// The demo's quay with its model file as another glTF writer rewrote it
// (fixtures/peer/quay_copy.glb: the pictures taken into the file, the
// vertex data interleaved) draws in a real window as the demo's own does.
// The pictures go to $QRN_PEER_SCREENSHOTS (a folder) when it is set.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "Common/GameRandom.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNGame/GameCore.h"
#include "Save/UserInfo.h"
#include "Support/DemoWindow.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"
#include "Support/TempFolder.h"

namespace {

std::string Read(const std::string& native) {
    std::string bytes;
    EXPECT_TRUE(qrncore::ReadDiskFile(qrncore::WidePath(native), bytes)) << native;
    return bytes;
}

// The quay's scene file and companions in `folder`, its drawn models taken
// from the rewritten file beside them (its point models beside it too, as
// the effects find them by the model file's name); the rest of the data
// comes from the demo as before.
std::wstring PeerQuay(const testsupport::TempFolder& folder) {
    const std::string level = std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Level/";
    for (const char* companion : {"Back_1_anim.xml", "Back_1_form.xml", "Back_1_path.xml"})
        EXPECT_TRUE(folder.Write(companion, Read(level + companion)));
    EXPECT_TRUE(folder.Write("Back_1.qrnP", Read(level + "Back_1.qrnP")));
    EXPECT_TRUE(folder.Write("Back_1.qrnm", Read(testsupport::FixtureNative("fixtures/peer/quay_copy.glb"))));
    std::string scene = Read(level + "Back_1.xml");
    const std::string from = R"(FileRender="Data\Level\Back_1.qrnm")";
    const size_t at = scene.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) scene.replace(at, from.size(), "FileRender=\"" + folder.NativeFile("Back_1.qrnm") + "\"");
    EXPECT_TRUE(folder.Write("Back_1.xml", scene));
    return folder.WideFile(L"Back_1.xml");
}

TEST(PeerQuayDraw, DrawsAsTheDemosQuay) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    testsupport::LogCatcher log;
    const SEpisodState saved = g_currentUser.EpisodState;
    qrncore::ClearModelCache();
    qrngame::CGameCore core;
    testsupport::DemoData data;
    ASSERT_TRUE(testsupport::OpenDemoWindow(core, data, L"Peer-written quay"));
    testsupport::CWindowShots shots(core, "QRN_PEER_SCREENSHOTS");
    testsupport::CDemoCamera camera(core);
    testsupport::TempFolder folder;
    const std::wstring peerScene = PeerQuay(folder);

    // Entered afresh each time, from the same live state and the same random
    // draws (clouds, the gull's flight), and drawn before any frame has run:
    // the same start for both.
    const auto picture = [&](const std::wstring& scene, const char* name) {
        g_currentUser.EpisodState = saved;
        SeedGameRand(1);
        EXPECT_TRUE(data.StartEpisode1());
        testsupport::CHarnessBack quay(&core, L"Back_1.xml");
        EXPECT_TRUE(quay.CreateBack(scene));
        quay.InitBack(nullptr, nullptr);
        EXPECT_TRUE(quay.Enter());
        std::vector<uint32_t> pixels = shots.Take(name, [&] {
            camera.SetView();
            quay.RenderScene();
        });
        quay.Leave();
        return pixels;
    };
    const std::vector<uint32_t> demo = picture(L"Data\\Level\\Back_1.xml", "quay_demo.png");
    const std::vector<uint32_t> peer = picture(peerScene, "quay_peer_written.png");
    ASSERT_EQ(peer.size(), demo.size());
    ASSERT_FALSE(demo.empty());
    size_t differ = 0, lit = 0;
    for (size_t i = 0; i < demo.size(); ++i) {
        differ += peer[i] != demo[i];
        lit += (demo[i] & 0x00FFFFFFu) != 0;
    }
    EXPECT_GT(lit, demo.size() / 2) << "the quay fills the picture";
    EXPECT_EQ(differ, 0u);
    g_currentUser.EpisodState = saved;
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
    qrncore::ClearModelCache();
}

}  // namespace
