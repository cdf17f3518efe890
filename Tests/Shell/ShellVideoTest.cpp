// The shell and the video player: joined to the sound system with every
// channel at full volume at start, every video advanced once per frame by
// the clamped frame time, and frozen while the program is away.
#include <gtest/gtest.h>

#include <memory>

#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/VideoObject3D.h"
#include "QRNVideoPlayer/VideoPlayer.h"
#include "Shell/AppGlobals.h"
#include "Shell/GameApp.h"
#include "Shell/RunGame.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

void Inject(qrncore::EPlatformEvent kind) {
    qrncore::SPlatformEvent event;
    event.kind = kind;
    g_windowSys->InjectEvent(event);
}

TEST(ShellVideo, VideosAdvanceOncePerFrameByTheFrameTimeAndFreezeWhileAway) {
    testsupport::TempFolder saveBase;
    testsupport::LogCatcher log;
    std::unique_ptr<qrngame::CVideoObject3D> video;
    double timeAt[40] = {};
    bool frozenAway = false, frozenBack = true;
    float volumes[4] = {};
    SRunOptions options;
    options.backend = qrncore::EPlatformBackend::Headless;
    options.dataFolder = qrncore::Utf8ToWide(QRN_SOURCE_ROOT "/Demo");
    options.saveBase = saveBase.Wide();
    options.waitFrameTimer = false;
    int turn = 0;
    options.onTurn = [&](GameApp&) {
        g_gameCore->AdvanceTime(0.1);  // clamped to 0.05 by the frame loop
        if (turn == 1) {
            for (int c = 0; c < 4; ++c) volumes[c] = g_videoPlayer->GetVolume(c);
            video = std::make_unique<qrngame::CVideoObject3D>(g_gameCore);
            ASSERT_TRUE(video->CreateClip(1024, 768, L"MM", L"MM.ogv", nullptr));  // found in Data\Video
            video->PlayLoop(0.0f);
        }
        if (turn < 40) timeAt[turn] = video ? video->GetClip()->GetTime() : 0.0;
        if (turn == 20) Inject(qrncore::EPlatformEvent::FocusLost);
        if (turn == 24) frozenAway = g_videoPlayer->IsFrozen();
        if (turn == 25) Inject(qrncore::EPlatformEvent::FocusGained);
        if (turn == 30) frozenBack = g_videoPlayer->IsFrozen();
        if (turn == 39) {
            video.reset();
            Inject(qrncore::EPlatformEvent::CloseRequest);
        }
        ++turn;
    };
    EXPECT_EQ(RunGame(options), 0);
    for (float v : volumes) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Info, L"Init video [OK]."), 1);
    EXPECT_NEAR(timeAt[15] - timeAt[5], 0.5, 1e-6);  // ten frames of 0.05 s
    EXPECT_TRUE(frozenAway);
    EXPECT_FALSE(frozenBack);
    EXPECT_NEAR(timeAt[24] - timeAt[22], 0.0, 1e-9);
    EXPECT_NEAR(timeAt[38] - timeAt[33], 0.25, 1e-6);
}

}  // namespace
