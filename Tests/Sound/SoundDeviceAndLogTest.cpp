// The real mixer on SDL's dummy audio driver, and the sound and video logs.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "QRNCore/DiskFile.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNSound/SoundLog.h"
#include "QRNVideoPlayer/VideoLog.h"
#include "SoundTestFiles.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

TEST(SoundDevice, DummyDriverPlaysAndStopsDecodedSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::QuietLog quiet;
    testsupport::TempFolder folder;
    folder.Write(L"beep.wav", soundtest::MakeWav(600, 2000));
    folder.Write(L"Sounds.xml", "<Sounds Folder='" + qrncore::WideToUtf8(folder.Wide()) +
                                    "'><Sound Name='Beep' File='beep.wav'/>"
                                    "<Sound Name='Music' File='beep.wav' Group='1'/></Sounds>");

    qrngame::CGameSoundSystem sound;
    EXPECT_TRUE(sound.IsNoSound());  // nothing opened yet
    if (!sound.Init(4)) GTEST_SKIP() << "SDL's dummy audio driver cannot be opened here";
    EXPECT_FALSE(sound.IsNoSound());
    ASSERT_EQ(sound.LoadSounds(folder.WideFile(L"Sounds.xml")), 1);

    // The streamed voice (video tracks) is pulled by the device.
    qrnsound::CStreamVoice& voice = sound.GetMixer().GetStreamVoice();
    std::vector<float> silence(size_t(voice.Rate()) / 5 * 2, 0.0f);
    voice.Feed(silence.data(), voice.Rate() / 5);
    // The device may already have pulled some of it on a busy machine: the
    // queue holds at most what was fed, and the device drains it.
    EXPECT_LE(voice.QueuedSeconds(), 0.2 + 1e-6);
    for (int wait = 0; wait < 100 && voice.QueuedSeconds() > 0.0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(voice.QueuedSeconds(), 0.0);

    // A second device in the same process goes on silent instead of fighting.
    qrngame::CGameSoundSystem second;
    EXPECT_EQ(second.Init(4), 0);
    EXPECT_TRUE(second.IsNoSound());

    sound.Play(L"Beep", 0.0f, 1);  // decoded on its first start
    EXPECT_EQ(sound.GetState(L"Beep"), qrngame::SOUND_STATE_PLAYING);
    sound.Pause(L"Beep");
    EXPECT_EQ(sound.GetState(L"Beep"), qrngame::SOUND_STATE_PAUSED);
    sound.Stop(L"Beep", 0.0f);
    EXPECT_EQ(sound.GetState(L"Beep"), qrngame::SOUND_STATE_STOPPED);

    // Music is freed at its stop and decoded again at its next start.
    for (int round = 0; round < 2; ++round) {
        sound.PlayLoop(L"Music", 0.5f, 1);
        sound.Update(0.25f);
        EXPECT_EQ(sound.GetState(L"Music"), qrngame::SOUND_STATE_PLAYING);
        sound.Stop(L"Music", 0.1f);
        sound.Update(0.2f);
        EXPECT_EQ(sound.GetState(L"Music"), qrngame::SOUND_STATE_STOPPED);
    }
    sound.Release();
    EXPECT_TRUE(sound.IsNoSound());
}

TEST(SoundLogs, SoundAndVideoLogsGoToTheirOwnFiles) {
    testsupport::QuietLog quiet;
    testsupport::TempFolder folder;
    ASSERT_TRUE(qrnsound::InitDebugSystemSound(folder.Wide(), L"soundlog.html"));
    ASSERT_TRUE(qrnvideo::InitDebugSystemVideo(folder.Wide(), L"videolog.html"));
    QRN_SOUND_LOG_WARNING(L"sound entry %s %d", L"<one>", 1);
    QRN_VIDEO_LOG_ERROR(L"video entry %s", L"two");
    qrnsound::ReleaseDebugSystemSound();
    qrnvideo::ReleaseDebugSystemVideo();

    std::string soundHtml, videoHtml;
    ASSERT_TRUE(qrncore::ReadDiskFile(folder.WideFile(L"soundlog.html"), soundHtml));
    ASSERT_TRUE(qrncore::ReadDiskFile(folder.WideFile(L"videolog.html"), videoHtml));
    EXPECT_NE(soundHtml.find("sound entry &lt;one&gt; 1"), std::string::npos);
    EXPECT_NE(soundHtml.find("SoundDeviceAndLogTest.cpp"), std::string::npos);
    EXPECT_EQ(soundHtml.find("video entry"), std::string::npos);
    EXPECT_NE(videoHtml.find("video entry two"), std::string::npos);
    EXPECT_NE(videoHtml.find("</html>"), std::string::npos);

    // A folder that cannot be written reports false.
    EXPECT_FALSE(qrnsound::InitDebugSystemSound(folder.WideFile(L"no/such/folder"), L"soundlog.html"));
}

}  // namespace
