// The cost of video: decoding and converting every frame of the demo's
// 1024 x 576 story clip, as a multiple of real time (x_realtime: seconds of
// video per second of work), and the work of one 60 Hz playback frame of the
// same clip (the player's advance and, when the frame shown changed, the
// conversion into the texture) as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/VideoObject3D.h"
#include "QRNVideoPlayer/VideoPlayer.h"
#include "QRNVideoPlayer/VideoReader.h"

namespace {

const char* const kClip = QRN_SOURCE_ROOT "/Demo/Data/Video/Intro.ogv";

std::string ReadClip() {
    std::ifstream file(kClip, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void DecodeAndConvertStoryClip(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    const std::string bytes = ReadClip();
    qrnvideo::CVideoReader reader;
    std::wstring problem;
    if (!reader.Open(bytes, problem)) {
        state.SkipWithError("the story clip cannot be opened");
        return;
    }
    std::vector<uint32_t> picture(size_t(reader.Width()) * size_t(reader.Height()));
    double seconds = 0.0;
    for (auto _ : state) {
        reader.Rewind();
        bool fresh = false;
        int frames = 0;
        while (reader.NextFrame(fresh)) {
            ++frames;
            if (fresh) reader.ConvertPicture(picture.data(), reader.Width());
        }
        benchmark::DoNotOptimize(picture.data());
        seconds += frames / reader.FrameRate();
    }
    state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeAndConvertStoryClip)->Unit(benchmark::kMillisecond);

void PlaybackFrameAt60Hz(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    qrngame::CVideoObject3D video(&core);
    if (!video.CreateClip(1024, 576, L"Intro", qrncore::Utf8ToWide(kClip), nullptr)) {
        state.SkipWithError("the story clip cannot be opened");
        return;
    }
    video.PlayLoop(0.0f);
    if (!video.RefreshTexture()) {
        state.SkipWithError("the picture cannot be converted into a texture");
        return;
    }
    qrnvideo::CVideoPlayer& player = *core.GetVideoPlayer();
    double busy = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        player.Update(1.0f / 60.0f);
        video.RefreshTexture();
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["share_of_16.7ms"] =
        benchmark::Counter(busy / double(state.iterations()) / (1.0 / 60.0));
}
BENCHMARK(PlaybackFrameAt60Hz)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
