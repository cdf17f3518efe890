// The quay, the demo's busiest scene, one frame: every record's update and
// both drawing passes, as a level draws them. Arg 0: headless (0) or a real
// window under X with the OpenGL backend (1, skipped without a display);
// Arg 1: with the scene's effect companion (1), or with none, every object
// its static model (0). The effects' part of a frame is the difference.
// "frame_share" is the frame's wall time as a share of 16.7 ms (under X the
// picture is drawn by the X server's software OpenGL, outside this
// program's CPU time); "draws" the draw calls of a frame.
//
// QuayEffectCost, with the companion: each effect record's part of a frame,
// the median frame with every record shown less the median frame with that
// one hidden, the two taken in turn (microseconds, 300 frames each).
//
// RelWithDebInfo build, 8 shared cores under load (other builds running), Xvfb
// with Mesa's software OpenGL (llvmpipe), five repetitions, wall time per
// frame, min / median / max:
//
//                       no companion            with the companion       draws
//   headless            4.6 / 4.7 / 6.3 us      6.5 / 7.1 / 7.4 us      22 / 26
//   OpenGL (Xvfb)       9.3 / 10.5 / 13.3 ms    12.0 / 12.7 / 14.5 ms   22 / 26
//
// The effects' part: about 2.4 us headless, about 2.2 ms (13 % of 16.7 ms)
// under software OpenGL, where QuayEffectCost puts the clouds (S_B1Oblaka,
// about 1.3 ms: many large blended quads, the rasteriser's fill) first; the
// other records are within the machine's noise (about 0.3 ms).
//
// Run (one line): xvfb-run -a -s "-screen 0 1280x1024x24" build/test/Bench/BenchDemoEffects
//   --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessWindow.h"
#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The quay with or without its effect companion.
class CQuay : public CBaseBack {
public:
    CQuay(qrngame::CGameCore* core, bool effects) : CBaseBack(core), effects_(effects) { SetName(L"Back_1.xml"); }
    int LoadAnimObjects(const std::wstring& animFile, const std::wstring& renderFile) override {
        return effects_ ? CBaseBack::LoadAnimObjects(animFile, renderFile) : 1;
    }

private:
    bool effects_;
};

// The demo's data folder as the game mounts it.
std::unique_ptr<qrnfile::CFileSystem> DemoFiles() {
    auto files = std::make_unique<qrnfile::CFileSystem>(qrncore::Utf8ToWide(std::string(QRN_SOURCE_ROOT) + "/Demo"));
    files->InsertPath(L"Data\\Textures", qrnfile::PATH_TEXTURES);
    files->InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
    files->InsertPath(L"Data\\Interface", qrnfile::PATH_XML);
    files->InsertPath(L"Data\\Animation", qrnfile::PATH_ANIMATIONS);
    return files;
}

void Frame(qrncore::CRenderSystem& render, const qrngame::CCamera& camera, CBaseBack& quay) {
    render.Begin();
    render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f);
    render.SetTransform(qrncore::D3DTS_VIEW, camera.GetViewMatrix());
    render.SetTransform(qrncore::D3DTS_PROJECTION, camera.GetProjectionMatrix(1));
    render.SetZEnable(0);
    quay.UpdateObjects(kFrame);
    quay.RenderObjects(0);
    quay.RenderObjects(1);
    render.End();
}

// The core, the demo's files and render settings, and the game's camera
// (from above, looking down) for one run; `ok` false when something failed.
struct SQuayBench {
    explicit SQuayBench(bool real)
        : core(real ? qrncore::EPlatformBackend::Auto : qrncore::EPlatformBackend::Headless),
          render(benchcore::OpenHeadlessWindow(core)),
          files(DemoFiles()),
          camera(&core) {
        g_renderSys = &render;
        ok = render.LoadSetingsFromXml(L"BaseSetings.xml", 1) > 0;
        render.SetRenderState(qrncore::D3DRS_AMBIENT, 0xFEFEFEFEu);
        camera.SetProjectionType(qrngame::CCamera::kPerspective);
        camera.SetFov(render.GetFovX(), render.GetFovY());
        camera.SetWideKoef(render.GetWideKoefX(), render.GetWideKoefY());
        camera.SetFarDistance(1110.0f);
        camera.SetNearDistance(0.1f);
        camera.SetPosition({0.0f, 1010.0f, 0.0f});
        camera.SetDirection({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        camera.Update(0.0f, nullptr);
        g_camera = &camera;
    }
    ~SQuayBench() {
        g_camera = nullptr;
        g_renderSys = nullptr;
    }
    // The quay loaded and started, after a second of play.
    bool Open(CQuay& quay) {
        if (!ok || !quay.CreateBack(L"Data\\Level\\Back_1.xml") || quay.Load(1) != 1 || quay.StartBack(0) != 1)
            return false;
        for (int i = 0; i < 60; ++i) Frame(render, camera, quay);
        return true;
    }

    qrngame::CGameCore core;
    qrncore::CRenderSystem& render;
    std::unique_ptr<qrnfile::CFileSystem> files;
    qrngame::CCamera camera;
    bool ok = false;
};

bool Skip(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    if (state.range(0) == 0 || std::getenv("DISPLAY")) return false;
    state.SkipWithError("no X display (run under xvfb-run)");
    return true;
}

void QuayFrame(benchmark::State& state) {
    if (Skip(state)) return;
    SQuayBench bench(state.range(0) != 0);
    CQuay quay(&bench.core, state.range(1) != 0);
    if (!bench.Open(quay)) {
        state.SkipWithError("the quay did not load");
        return;
    }
    bench.render.SetRecordDraws(true);
    Frame(bench.render, bench.camera, quay);
    state.counters["draws"] = static_cast<double>(bench.render.GetDrawRecord().size());
    bench.render.SetRecordDraws(false);
    for (auto _ : state) Frame(bench.render, bench.camera, quay);
    state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    quay.UnLoad(3);
}
BENCHMARK(QuayFrame)
    ->ArgNames({"window", "effects"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

// The wall time of one frame, microseconds.
double TimedFrame(SQuayBench& bench, CBaseBack& quay) {
    const auto start = std::chrono::steady_clock::now();
    Frame(bench.render, bench.camera, quay);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

// Frames with `record` shown and hidden in turn, so that the machine's own
// drift falls on both; the difference of their medians.
double RecordCost(SQuayBench& bench, CBaseBack& quay, SBackObject& record, int pairs) {
    std::vector<double> shown, hidden;
    for (int i = 0; i < pairs; ++i) {
        shown.push_back(TimedFrame(bench, quay));
        record.Visible = 0;
        hidden.push_back(TimedFrame(bench, quay));
        record.Visible = 1;
    }
    return Median(shown) - Median(hidden);
}

void QuayEffectCost(benchmark::State& state) {
    if (Skip(state)) return;
    SQuayBench bench(state.range(0) != 0);
    CQuay quay(&bench.core, true);
    if (!bench.Open(quay)) {
        state.SkipWithError("the quay did not load");
        return;
    }
    for (auto _ : state) {
        for (SBackObject& record : quay.Objects) {
            if (record.StaticModel != 0 || !record.Object || !record.Visible) continue;
            state.counters[qrncore::WideToUtf8(record.NameModel)] = RecordCost(bench, quay, record, 300);
        }
    }
    quay.UnLoad(3);
}
BENCHMARK(QuayEffectCost)->ArgNames({"window"})->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
