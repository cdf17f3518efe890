// The demo's quay with its model file as another glTF writer rewrote it
// (fixtures/peer/quay_*.glb: the pictures taken into the file, the vertex
// data interleaved, or quantized to 16 or 8 bits with the scale that undoes
// it on the nodes) draws in a real window as the demo's own does, after the
// same frames of its effects, as a whole and object by object. The pictures
// go to $QRN_PEER_SCREENSHOTS (a folder) when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"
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
std::wstring PeerQuay(const testsupport::TempFolder& folder, const char* modelFile) {
    const std::string level = std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Level/";
    for (const char* companion : {"Back_1_anim.xml", "Back_1_form.xml", "Back_1_path.xml"})
        EXPECT_TRUE(folder.Write(companion, Read(level + companion)));
    EXPECT_TRUE(folder.Write("Back_1.qrnP", Read(level + "Back_1.qrnP")));
    EXPECT_TRUE(folder.Write("Back_1.qrnm", Read(testsupport::FixtureNative(std::string("fixtures/peer/") + modelFile))));
    std::string scene = Read(level + "Back_1.xml");
    const std::string from = R"(FileRender="Data\Level\Back_1.qrnm")";
    const size_t at = scene.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) scene.replace(at, from.size(), "FileRender=\"" + folder.NativeFile("Back_1.qrnm") + "\"");
    EXPECT_TRUE(folder.Write("Back_1.xml", scene));
    return folder.WideFile(L"Back_1.xml");
}

// Levels of a colour channel by which quantized normals change the light.
constexpr int kLightRounding = 4;

// The pictures of the quay: the whole scene, then each drawn object alone.
struct SQuayPictures {
    std::vector<uint32_t> whole;
    std::vector<std::pair<std::wstring, std::vector<uint32_t>>> objects;
};

// The share of the pixels that differ by more than `tolerance` in a colour
// channel, of those either picture lights.
double DifferingShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance = 0) {
    size_t differ = 0, lit = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(static_cast<int>(a[i] >> shift & 0xFF) - static_cast<int>(b[i] >> shift & 0xFF)));
        differ += most > tolerance;
        lit += ((a[i] | b[i]) & 0x00FFFFFFu) != 0;
    }
    return lit == 0 ? 0.0 : static_cast<double>(differ) / static_cast<double>(lit);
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

    // Entered afresh each time, from the same live state and the same random
    // draws (clouds, the gull's flight), and run for the same frames, so
    // that the effects have emitted and moved: the same start for both.
    const auto pictures = [&](const std::wstring& scene, const std::string& name) {
        g_currentUser.EpisodState = saved;
        SeedGameRand(1);
        EXPECT_TRUE(data.StartEpisode1());
        testsupport::CHarnessBack quay(&core, L"Back_1.xml");
        EXPECT_TRUE(quay.CreateBack(scene));
        quay.InitBack(nullptr, nullptr);
        EXPECT_TRUE(quay.Enter());
        for (int frame = 0; frame < 45; ++frame) quay.Update(1.0f / 30.0f, nullptr);
        SQuayPictures taken;
        const auto draw = [&] {
            camera.SetView();
            quay.RenderScene();
        };
        taken.whole = shots.Take((name + ".png").c_str(), draw);
        std::vector<int32_t> shown;
        for (const SBackObject& record : quay.Objects) shown.push_back(record.Visible);
        for (size_t i = 0; i < quay.Objects.size(); ++i) {
            if (!shown[i] || !quay.Objects[i].Object) continue;
            for (size_t j = 0; j < quay.Objects.size(); ++j) quay.Objects[j].Visible = j == i ? shown[j] : 0;
            const std::string file = name + "_" + qrncore::WideToUtf8(quay.Objects[i].NameModel) + ".png";
            taken.objects.emplace_back(quay.Objects[i].NameModel, shots.Take(file.c_str(), draw));
        }
        for (size_t j = 0; j < quay.Objects.size(); ++j) quay.Objects[j].Visible = shown[j];
        quay.Leave();
        return taken;
    };
    const SQuayPictures demo = pictures(L"Data\\Level\\Back_1.xml", "quay_demo");
    ASSERT_FALSE(demo.whole.empty());
    size_t lit = 0;
    for (uint32_t pixel : demo.whole) lit += (pixel & 0x00FFFFFFu) != 0;
    EXPECT_GT(lit, demo.whole.size() / 2) << "the quay fills the picture";
    EXPECT_GT(demo.objects.size(), 20u);

    // The share of its pixels each may draw otherwise, beyond the light's
    // rounding: none for the plain copy; quantized normals change the light
    // by a level or so, and the rounding of 16-bit positions moves a few
    // edges by a pixel, that of 8-bit ones (a 256th of a model's size) more.
    // The writer also centres each mesh on its box and moves the node by as
    // much: the house's flag, placed by its animation clip rather than by
    // its node, is drawn that far off (what docs/formats.md warns of).
    struct SRow {
        const char* file;
        int tolerance;
        double whole, object;
    };
    const std::wstring placedByClip = L"S_B1Flazhok";
    for (const SRow& row : {SRow{"quay_copy.glb", 0, 0.0, 0.0}, SRow{"quay_quantize.glb", kLightRounding, 0.004, 0.005},
                            SRow{"quay_quantize8.glb", kLightRounding, 0.08, 0.35}}) {
        SCOPED_TRACE(row.file);
        testsupport::TempFolder folder;
        const SQuayPictures peer = pictures(PeerQuay(folder, row.file), std::string("quay_") + row.file);
        ASSERT_EQ(peer.whole.size(), demo.whole.size());
        const double whole = DifferingShare(demo.whole, peer.whole, row.tolerance);
        std::printf("%s: %.4f %% of the lit pixels differ, %.4f %% beyond the light's rounding\n", row.file,
                    100.0 * DifferingShare(demo.whole, peer.whole), 100.0 * whole);
        EXPECT_LE(whole, row.whole);
        ASSERT_EQ(peer.objects.size(), demo.objects.size());
        for (size_t i = 0; i < demo.objects.size(); ++i) {
            EXPECT_EQ(peer.objects[i].first, demo.objects[i].first);
            const double share = DifferingShare(demo.objects[i].second, peer.objects[i].second, row.tolerance);
            if (share > 0)
                std::printf("  %s: %.4f %%\n", qrncore::WideToUtf8(demo.objects[i].first).c_str(), 100.0 * share);
            if (demo.objects[i].first != placedByClip) {
                EXPECT_LE(share, row.object) << qrncore::WideToUtf8(demo.objects[i].first);
            }
        }
    }
    g_currentUser.EpisodState = saved;
    EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
    qrncore::ClearModelCache();
}

}  // namespace
