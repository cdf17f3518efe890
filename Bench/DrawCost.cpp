// The cost of one model draw through the render system and its backend:
// N = 300, 1,000 and 3,000 textured models (the test fixtures' "Card", made
// small) drawn in one frame, headless and on the real OpenGL backend (under an
// X server; skipped without one). The counter "per_draw" is the frame's time
// (clear and swap included) divided by N.
//
// Release build, Xvfb with Mesa's software OpenGL (llvmpipe), 8 cores, other
// builds running; microseconds per draw:
//
//                         N = 300   1,000   3,000
//   headless   before      0.44     0.44    0.45
//              after       0.35     0.29    0.29
//   OpenGL     before     17.0      7.8     8.5    (glibc's default heap trimming)
//              before     10.8      7.9     6.2    (trim threshold raised)
//              after       6.3      3.4     2.5
//
// Before, every draw applied every render state, four texture stages, the
// matrices and eight lights and asked for OpenGL's error; after, only what
// changed since the last draw is applied, and errors are asked once a frame.
// Headless runs twice: with the draw record off (as the game runs) and on
// (as the tests that read it run). "allocs_per_draw" counts the heap
// allocations of a steady frame (every operator new) per draw: one frame is
// drawn before the measured ones, so the first frame's one-off allocations
// are not counted; "first_frame_allocs" counts those.
//
// Run: xvfb-run -a -s "-screen 0 1280x1024x24" build/test/Bench/BenchDrawCost
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"

namespace {

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && !(driver && std::strcmp(driver, "dummy") == 0);
}

void DrawModels(benchmark::State& state, qrncore::EPlatformBackend backend, bool record = false) {
    const int count = static_cast<int>(state.range(0));
    if (backend != qrncore::EPlatformBackend::Headless && !HasDisplay()) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    qrncore::ClearModelCache();
    qrngame::CGameCore core(backend);
    const std::wstring fixtures = qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Tests/Render/fixtures");
    core.GetFileSystem()->InsertPath(fixtures, qrnfile::PATH_ALL_TYPES);
    core.GetWindow()->Init(L"Draw cost", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr);
    qrncore::CRenderSystem& render = *core.GetRender();
    qrncore::SDevInitParams params;
    params.Width = 1024;
    params.Height = 768;
    if (render.Init(core.GetWindow()->GetHWND(), params) != qrncore::QRN_OK ||
        render.LoadSetingsFromXml(L"RenderSetings.xml", 1) <= 0) {
        state.SkipWithError("render system did not start");
        return;
    }
    std::vector<std::unique_ptr<qrngame::CStaticObject3D>> models;
    for (int i = 0; i < count; ++i) {
        auto model = std::make_unique<qrngame::CStaticObject3D>(&core);
        if (model->LoadModel(L"models.qrnm", L"Card", 15, 0) != 1) {
            state.SkipWithError("fixture model missing");
            return;
        }
        // Small cards (12 x 9 units) in a grid over the interface, so the
        // frame measures the draws rather than the filling of pixels.
        model->SetScale(0.06f, 0.06f, 0.06f);
        model->SetPosition3D(static_cast<float>(i % 60) * 16.0f - 480.0f, 0.0f,
                             static_cast<float>(i / 60 % 45) * 16.0f - 360.0f);
        models.push_back(std::move(model));
    }
    render.SetRecordDraws(record);
    const auto frame = [&] {
        core.GetWindow()->PeekMessageWindow();
        render.Begin();
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u);
        for (auto& model : models) model->Render();
        render.End();
    };
    const uint64_t first = benchalloc::Count();
    frame();
    state.counters["first_frame_allocs"] = static_cast<double>(benchalloc::Count() - first);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = benchalloc::Count();
        frame();
        allocations += benchalloc::Count() - before;
    }
    state.counters["allocs_per_draw"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations()) / static_cast<double>(count);
    state.counters["per_draw"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    models.clear();
    qrncore::ClearModelCache();
}

void Headless(benchmark::State& state) { DrawModels(state, qrncore::EPlatformBackend::Headless); }
void HeadlessRecorded(benchmark::State& state) { DrawModels(state, qrncore::EPlatformBackend::Headless, true); }
void OpenGl(benchmark::State& state) { DrawModels(state, qrncore::EPlatformBackend::Auto); }

}  // namespace

BENCHMARK(Headless)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HeadlessRecorded)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenGl)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
