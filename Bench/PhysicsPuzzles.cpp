// The dragged and flung puzzles' frames, headless, in their harness scenes
// (Tests/Scripts/SlidingScenes.h). Each figure is the script's own frame
// (its UpdateLevel); "frame_share" is that frame as a part of a 60 Hz frame
// (16.7 ms).
//
// StoneFieldFling: the stone field at a frame time of 0.05 s: five fixed
//   physics steps of the 65 stones, and a pulled stone flung with the
//   search for its neighbours (the press a frame before is not timed).
// WeightsDrag: a frame of the rank-5 weight dragged, the whole group
//   following and held at the track ends.
// BlocksDrag: a frame of a single block dragged along its row, clamped by
//   the grid (the eleven blocks' updates).
// BlocksDrop: the release frame of that block, its snap onto a cell (the
//   press and the drag before it are not timed).
// LatchDrag: a frame of the latch box's first free latch dragged to and fro
//   along its line, tested against every other latch and the box's walls.
#include <benchmark/benchmark.h>

#include <cmath>

#include "../Tests/Scripts/HarnessScenes.h"
#include "../Tests/Scripts/ScriptFixture.h"
#include "QRNCore/Log.h"
#include "Scripts/Sliding/Level_29_MG2.h"
#include "Scripts/Sliding/Level_46_1.h"
#include "Scripts/Sliding/Level_47_MG7.h"
#include "Scripts/Sliding/Level_51_MG11.h"

namespace {

using scripttest::CScriptHarness;

void ShareOfFrame(benchmark::State& state) {
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The input of one frame, as the harness's frame takes it.
void TakeInput(CScriptHarness& harness) { harness.core.GetInput()->Update(); }

// The scene loaded and its script as T; null (the benchmark skipped) when either fails.
template <class T>
T* LoadScript(benchmark::State& state, CScriptHarness& harness, const scripttest::SSceneSpec& spec) {
    qrncore::SetLogEcho(false);
    T* script = harness.Load(spec) ? dynamic_cast<T*>(harness.Level()) : nullptr;
    if (!script) state.SkipWithError("the harness scene did not load");
    return script;
}

void StoneFieldFling(benchmark::State& state) {
    CScriptHarness harness;
    auto* field = LoadScript<CLevel_46_1>(state, harness, scripttest::StoneFieldScene());
    if (!field) return;
    // A stone away from the pyramid, flung to and fro so that it stays about.
    const int stone = 20;
    float way = 1.0f;
    long flings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qrnmath::Vec3f at = field->GetStones()[stone].position;
        harness.MoveTo(at);
        harness.Press();
        TakeInput(harness);
        field->UpdateLevel(0.05f, &harness.cursor);
        harness.MoveTo(at.x + 10.0f * way, at.z);
        TakeInput(harness);
        state.ResumeTiming();
        field->UpdateLevel(0.05f, &harness.cursor);
        state.PauseTiming();
        flings += field->GetStones()[stone].acceleration.x != 0.0f ? 1 : 0;
        way = -way;
        harness.Release();
        TakeInput(harness);
        harness.actions.clear();
        harness.ClearSounds();
        state.ResumeTiming();
    }
    state.counters["flung"] = static_cast<double>(flings) / static_cast<double>(state.iterations());
    ShareOfFrame(state);
}
BENCHMARK(StoneFieldFling)->Unit(benchmark::kMicrosecond);

void WeightsDrag(benchmark::State& state) {
    CScriptHarness harness;
    auto* weights = LoadScript<CLevel_47_MG7>(state, harness, scripttest::WeightsScene());
    if (!weights) return;
    harness.Act(L"a_start_minigame_b47mg7");
    const float x0 = weights->GetWeights()[2].X();
    harness.MoveTo(x0, scripttest::WeightTrackZ(2));
    harness.Press();
    harness.Frame();
    int frame = 0;
    for (auto _ : state) {
        // Back and forth over 800, past the track ends each way.
        const float x = 400.0f * std::sin(static_cast<float>(frame++) * 0.05f);
        harness.MoveTo(x, scripttest::WeightTrackZ(2));
        TakeInput(harness);
        weights->UpdateLevel(CScriptHarness::kDt, &harness.cursor);
        if (harness.actions.size() > 1000) harness.actions.clear();
        harness.ClearSounds();
    }
    if (weights->IsDone()) state.SkipWithError("the weights were solved on the way");
    ShareOfFrame(state);
}
BENCHMARK(WeightsDrag)->Unit(benchmark::kMicrosecond);

// The tray at its start: block 11, a single at (3, 4), has the two free cells to its left.
void BlocksDrag(benchmark::State& state) {
    CScriptHarness harness;
    auto* tray = LoadScript<CLevel_29_MG2>(state, harness, scripttest::TrayScene());
    if (!tray) return;
    const qrnmath::Vec3f at = scripttest::TrayPlace(0, 3, 4);
    harness.MoveTo(at);
    harness.Press();
    harness.Frame();
    int frame = 0;
    for (auto _ : state) {
        // To and fro along the row, held at the tray's side and at block 7.
        harness.MoveTo(at.x - 200.0f + 250.0f * std::sin(static_cast<float>(frame++) * 0.05f), at.z);
        TakeInput(harness);
        tray->UpdateLevel(CScriptHarness::kDt, &harness.cursor);
    }
    ShareOfFrame(state);
}
BENCHMARK(BlocksDrag)->Unit(benchmark::kMicrosecond);

void BlocksDrop(benchmark::State& state) {
    CScriptHarness harness;
    auto* tray = LoadScript<CLevel_29_MG2>(state, harness, scripttest::TrayScene());
    if (!tray) return;
    float way = -1.0f;
    for (auto _ : state) {
        state.PauseTiming();
        const SSlideBlock& block = *tray->GetBlock(10);
        const qrnmath::Vec3f at = scripttest::TrayPlace(0, block.column, block.row);
        harness.MoveTo(at);
        harness.Press();
        TakeInput(harness);
        tray->UpdateLevel(CScriptHarness::kDt, &harness.cursor);
        harness.MoveTo(at.x + 113.0f * way, at.z);
        TakeInput(harness);
        tray->UpdateLevel(CScriptHarness::kDt, &harness.cursor);
        harness.Release();
        TakeInput(harness);
        state.ResumeTiming();
        tray->UpdateLevel(CScriptHarness::kDt, &harness.cursor);
        state.PauseTiming();
        // (3, 4) and (2, 4) in turn.
        way = -way;
        harness.ClearSounds();
        state.ResumeTiming();
    }
    ShareOfFrame(state);
}
BENCHMARK(BlocksDrop)->Unit(benchmark::kMicrosecond);

}  // namespace

void LatchDrag(benchmark::State& state) {
    CScriptHarness harness;
    auto* box = LoadScript<CLevel_51_MG11>(state, harness, scripttest::LatchBoxScene());
    if (!box) return;
    harness.core.GetInput()->OnMouseInside(true);
    const auto& latches = box->GetBox().latches;
    const CLevel_51_MG11::SLatch& held = latches[latches.size() - 1];
    const qrnmath::Vec3f at = held.current;
    harness.MoveTo(at);
    harness.Press();
    harness.Frame();
    int frame = 0;
    for (auto _ : state) {
        const float by = 120.0f * std::sin(static_cast<float>(frame++) * 0.05f);
        harness.MoveTo(held.alongX ? at + qrnmath::Vec3f{by, 0.0f, 0.0f} : at + qrnmath::Vec3f{0.0f, 0.0f, by});
        TakeInput(harness);
        box->UpdateLevel(CScriptHarness::kDt, &harness.cursor);
        harness.ClearSounds();
    }
    ShareOfFrame(state);
}
BENCHMARK(LatchDrag)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
