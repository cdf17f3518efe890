// Amber Quay from the demo data, entered as the episode will and played by
// running its actions by name: the greeting on the first visit only, the
// crate refusing until the plank lies and the gull is gone, and the gull
// flying off along its path between one and two seconds after the click,
// followed frame by frame. Under an X server the quay is
// also drawn before the click, at one second and after the gull has gone;
// the pictures are written to $QRN_ACTIONS_SCREENSHOTS (a folder) when set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/InterfaceKoef.h"
#include "Shell/AppGlobals.h"
#include "Support/DemoWindow.h"
#include "Support/HarnessEpisod.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneHarness.h"

namespace {

// The quay, with the calls to the scene's sounds and tips recorded until
// those are built.
class CQuay : public testsupport::CHarnessBack {
public:
    explicit CQuay(qrngame::CGameCore* core) : CHarnessBack(core, L"Back_1.xml") {}
    std::vector<std::wstring> calls;
    testsupport::CHarnessEpisod episode;
    int Count(const std::wstring& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    void PlaySound(const std::wstring& name, float, float, int) override {
        calls.push_back(L"PlaySound " + name);
    }
    void PlayMusic(const std::wstring& name, float, float, int, float, float) override {
        calls.push_back(L"PlayMusic " + name);
    }
    void ShowTip(const std::wstring& text) override { calls.push_back(L"ShowTip " + text); }

    // With the stand-in episode, so that the quay's tasks open and its
    // objects come into play.
    bool Create() {
        if (!CreateBack(L"Data\\Level\\Back_1.xml")) return false;
        episode.backs = {this};
        InitBack(&episode, nullptr);
        return Enter();
    }
    bool Gull() { return IsObjectVisible(L"M_B1Chaika"); }
    bool Coin() { return IsObjectVisible(L"B1Moneta"); }
    bool Plank() { return IsObjectVisible(L"B1Doska_lay"); }
};

constexpr float kFrame = 1.0f / 60.0f;

class DemoQuayActions : public ::testing::Test {
protected:
    // The scenes keep what changes in them in the current player (episode
    // state and saved object values): each test starts from the same player.
    DemoQuayActions() : saved_(g_currentUser) {}
    ~DemoQuayActions() override { g_currentUser = saved_; }

    testsupport::LogCatcher log_;
    SUserInfo saved_;
};

}  // namespace

TEST_F(DemoQuayActions, GullFliesOffAndTheCrateOpensOnlyAfterThePlankLies) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    testsupport::DemoData data;
    ASSERT_TRUE(data.StartEpisode1());
    CQuay quay(&core);
    ASSERT_TRUE(testsupport::LoadDemoSounds(&core));
    ASSERT_TRUE(quay.Create()) << testing::PrintToString(log_.ProblemTexts());
    EXPECT_TRUE(quay.Gull());
    EXPECT_FALSE(quay.Coin());
    EXPECT_FALSE(quay.Plank());
    EXPECT_EQ(quay.Count(L"ShowTip t_quay_greeting"), 1);

    // The crate refuses while the gull sits there and no plank lies.
    EXPECT_EQ(quay.RunAction(L"mc_region_B1Yashik", ERunType::Plain, nullptr, -1), 1);
    EXPECT_EQ(quay.Count(L"PlaySound Yashik_zakryt"), 1);

    EXPECT_EQ(quay.RunAction(L"mc_TM_B1Chaika", ERunType::Plain, nullptr, -1), 1);
    EXPECT_EQ(quay.Count(L"PlaySound Chaika_krik"), 1);
    // The coin fades in as the gull takes off; the gull is hidden once its
    // two and a half second flight has ended.
    int flewAt = 0;
    int goneAt = 0;
    for (int frame = 1; frame <= 400 && goneAt == 0; ++frame) {
        quay.Update(kFrame, nullptr);
        if (flewAt == 0 && quay.Coin()) flewAt = frame;
        if (flewAt == 0) {
            EXPECT_TRUE(quay.Gull()) << "frame " << frame;
        }
        if (!quay.Gull()) goneAt = frame;
    }
    EXPECT_GE(flewAt, 59);  // between one and two seconds, give or take a frame's rounding
    EXPECT_LE(flewAt, 121);
    EXPECT_NEAR(goneAt - flewAt, 150, 3);
    EXPECT_TRUE(quay.HasNoDelayedSteps());

    // The gull is gone but the gap is still open: still refused.
    quay.RunAction(L"mc_region_B1Yashik", ERunType::Plain, nullptr, -1);
    EXPECT_EQ(quay.Count(L"PlaySound Yashik_zakryt"), 2);
    quay.RunAction(L"del_spush_B1Doska", ERunType::Plain, nullptr, -1);
    EXPECT_TRUE(quay.Plank());
    EXPECT_EQ(quay.RunAction(L"mc_region_B1Yashik", ERunType::Plain, nullptr, -1), 1);
    EXPECT_EQ(quay.Count(L"PlaySound Yashik_zakryt"), 2);

    // A second visit has no greeting; the music is the episode's, not the
    // quay's own.
    quay.Leave();
    ASSERT_TRUE(quay.Enter());
    EXPECT_EQ(quay.Count(L"ShowTip t_quay_greeting"), 1);
    EXPECT_EQ(quay.Count(L"PlayMusic Quay_theme"), 0);
    quay.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}

TEST_F(DemoQuayActions, GullIsSeenToFlyOffInARealWindow) {
    if (const char* missing = testsupport::RealWindowMissing()) GTEST_SKIP() << missing;
    qrncore::ClearModelCache();  // no meshes of the headless runs
    qrngame::CGameCore core;
    testsupport::DemoData data;
    ASSERT_TRUE(testsupport::OpenDemoWindow(core, data, L"Amber Quay"));
    CQuay quay(&core);
    ASSERT_TRUE(quay.Create());

    testsupport::CWindowShots shots(core, "QRN_ACTIONS_SCREENSHOTS");
    const auto shoot = [&](const char* name) { return shots.Take(name, [&] { quay.RenderScene(); }); };

    // Fades the scene starts on entry settle first.
    for (int settle = 0; settle < 60; ++settle) quay.UpdateAlphaFades(kFrame, 1.0f);
    const auto before = shoot("quay_before.png");
    quay.RunAction(L"mc_TM_B1Chaika", ERunType::Plain, nullptr, -1);
    int frame = 0;
    const auto step = [&] { quay.Update(kFrame, nullptr); };
    for (; frame < 60; ++frame) step();
    const bool coinAtOneSecond = quay.Coin();
    const auto atOneSecond = shoot("quay_1s.png");
    while (quay.Gull() && frame++ < 400) step();
    ASSERT_FALSE(quay.Gull());
    const auto after = shoot("quay_gull_gone.png");
    if (!coinAtOneSecond) {
        // Nothing has moved yet where the gull sits (clouds and other gulls
        // fly elsewhere): interface x 600..720, y 390..480.
        const auto gullSpot = [](const std::vector<uint32_t>& pixels) {
            std::vector<uint32_t> spot;
            for (int y = 390; y < 480; ++y)
                for (int x = 600; x < 720; ++x) spot.push_back(pixels[static_cast<size_t>(y) * 1024 + x]);
            return spot;
        };
        EXPECT_EQ(gullSpot(atOneSecond), gullSpot(before));
    }
    EXPECT_NE(after, before);  // the gull gone, the coin shown
    quay.Leave();
    EXPECT_EQ(log_.CountProblems(), 0) << testing::PrintToString(log_.ProblemTexts());
}
