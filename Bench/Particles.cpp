// One headless frame of particle effects: 20 effects of 500 live particles
// each (one emitter, steady state), every effect stepped by 1/60 s and drawn.
// The counter "frame_share" is the frame's time as a share of the 16.7 ms a
// frame has at 60 frames per second; "allocations_per_frame" the heap
// allocations of a steady frame (after the first one drawn), averaged.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AllocationCount.h"

#include "ParticleEngine/EffectFile.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "../Tests/Support/TempFolder.h"
#include "HeadlessWindow.h"

namespace {

void EffectsFrame(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    testsupport::TempFolder folder;
    // 1000 births a second living half a second: 500 alive.
    folder.Write("Bench Effect",
                 "<Effect><Emiter Shape=\"Rect\" Width=\"200\" Height=\"100\" Rate=\"1000\" Life=\"0.5\" "
                 "SpeedMin=\"10\" SpeedMax=\"60\" SpinMin=\"-90\" SpinMax=\"90\" AccelZ=\"-20\" Drag=\"0.2\" "
                 "Capacity=\"500\"><Size><Key T=\"0\" V=\"8\"/><Key T=\"1\" V=\"2\"/></Size>"
                 "<Alpha><Key T=\"0\" V=\"1\"/><Key T=\"1\" V=\"0\"/></Alpha>"
                 "<Colour><Key T=\"0\" V=\"0xFFFFFF\"/><Key T=\"1\" V=\"0xFF8000\"/></Colour></Emiter></Effect>");
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    auto& render = benchcore::OpenHeadlessWindow(core);
    render.SetRecordDraws(false);
    std::vector<std::unique_ptr<ParticleEngine::CParticleEffect>> effects;
    for (int i = 0; i < 20; ++i) {
        auto effect = std::make_unique<ParticleEngine::CParticleEffect>(&core);
        if (!effect->LoadEffect(folder.WideFile(L"Bench Effect"))) {
            state.SkipWithError("effect did not load");
            return;
        }
        effect->SetPosition3D({-400.0f + 40.0f * static_cast<float>(i), 0.0f, 0.0f});
        effect->Update(1.0f, nullptr);
        effects.push_back(std::move(effect));
    }
    int particles = 0;
    uint64_t allocations = 0;
    const auto frame = [&] {
        for (auto& effect : effects) effect->Update(1.0f / 60.0f, nullptr);
        render.Begin();
        for (auto& effect : effects) effect->Render();
        render.End();
    };
    // The first frame drawn sizes the kept buffers: it is not a steady one,
    // and a run of few iterations would report its allocations as a rate.
    frame();
    for (auto _ : state) {
        const uint64_t before = benchalloc::Count();
        frame();
        benchmark::ClobberMemory();
        allocations += benchalloc::Count() - before;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    for (auto& effect : effects) particles += effect->GetParticleCount();
    state.counters["particles"] = particles;
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ParticleEngine::ClearEffectCache();
}
BENCHMARK(EffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace


BENCHMARK_MAIN();
