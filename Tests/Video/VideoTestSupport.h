// A headless game core with a started render system, the video player
// joined to the headless sound output, and the fixture videos as a search
// folder of videos. The fixture pictures carry their frame number (see
// tools/videogen): FrameNumberOf reads it back from a converted picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/VideoObject3D.h"
#include "QRNVideoPlayer/VideoPlayer.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"

namespace videotest {

// A cell of the pattern: white for a set bit, blue for a clear one; -1 for
// any other colour (a wrong conversion, or the padding's red).
inline int BitOf(uint32_t argb) {
    const int r = int(argb >> 16 & 0xFF), g = int(argb >> 8 & 0xFF), b = int(argb & 0xFF);
    if (r > 200 && g > 200 && b > 200) return 1;
    if (r < 70 && g < 70 && b > 180) return 0;
    return -1;
}

inline bool IsPaddingRed(uint32_t argb) {
    const int r = int(argb >> 16 & 0xFF), g = int(argb >> 8 & 0xFF), b = int(argb & 0xFF);
    return r > 150 && g < 100 && b < 100;
}

// The frame number a picture shows (4 x 2 cells, bit i in cell i), -1 when a
// cell is neither colour.
inline int FrameNumberOf(const std::vector<uint32_t>& pixels, int width, int height) {
    int number = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const int x = (2 * (bit % 4) + 1) * width / 8;
        const int y = (2 * (bit / 4) + 1) * height / 4;
        const int value = BitOf(pixels[size_t(y) * size_t(width) + size_t(x)]);
        if (value < 0) return -1;
        number |= value << bit;
    }
    return number;
}

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.GetFileSystem()->InsertPath(testsupport::Fixture("fixtures"), qrnfile::PATH_VIDEOS));
        ASSERT_TRUE(core.GetWindow()->Init(L"Video test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        ASSERT_EQ(core.GetRender()->Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
        ASSERT_NE(core.GetSound()->Init(4), 0);
        player().Init(&core.GetSound()->GetMixer());
    }

    qrnvideo::CVideoPlayer& player() { return *core.GetVideoPlayer(); }
    qrnsound::CStreamVoice& voice() { return core.GetSound()->GetMixer().GetStreamVoice(); }

    std::unique_ptr<qrngame::CVideoObject3D> Open(const std::wstring& file, int width = 64, int height = 32) {
        auto video = std::make_unique<qrngame::CVideoObject3D>(&core);
        EXPECT_TRUE(video->CreateClip(width, height, L"clip", file, nullptr)) << file;
        return video;
    }

    // Advances the player `steps` times by dt.
    void Run(int steps, float dt) {
        for (int i = 0; i < steps; ++i) player().Update(dt);
    }

    // The frame number the video's picture shows now.
    int PictureNumber(qrngame::CVideoObject3D& video) {
        if (!video.RefreshTexture()) return -2;
        const auto& data = video.GetTexture().Data();
        return FrameNumberOf(data->pixels, data->width, data->height);
    }

    testsupport::LogCatcher log{"video"};
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
};

}  // namespace videotest
