// SceneFrame: one frame of a 300-object scene, headless: every object
// pickable with a hit mesh, 20 turning, 10 alpha fades, 50 delayed steps and
// 5 endless path objects running. The frame is what a level runs:
// UpdateAndPick, the zoom, paths, fades, delayed steps and sounds, then both
// drawing passes into the headless draw record. "frame_share" is the CPU
// time of a frame as a part of a 60 Hz frame (16.7 ms).
//
// QuayInPlay: the whole game, headless, on the demo: a new player's opening
// played up to Amber Quay, Casual chosen, the funnel's tutorial pop-up up
// (its wrapped text), the quay's effects and the panel running; then 600
// turns of the frame loop at 1/60 s, each measured: "us" per frame,
// "allocations_per_frame" (heap allocations, a steady frame should make
// none) and "text_layouts_per_frame" (texts the engine measured, wrapped or
// laid out; a frame that changes no text should lay out none). Under
// callgrind (valgrind --tool=callgrind --instr-atstart=no) only those
// turns are collected: the instructions of a frame are the total / 600.
#include <benchmark/benchmark.h>

#include <string>

#include "../Tests/Support/TempFolder.h"
#include "AllocationCount.h"
#include "GameTurns.h"
#include "HeadlessWindow.h"
#include "Shell/AppGlobals.h"
#include "BenchModels.h"
#include "Levels/BaseBack.h"
#include "QRNCore/Font/TextLayout.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"

namespace {

constexpr int kObjects = 300;

std::string SceneFile() {
    std::string out = "<Level FileRender=\"Data\\Level\\Frame.qrnm\" FileTriangle=\"Data\\Level\\Frame.qrnt\">\n"
                      "<RenderObject>\n";
    for (int i = 0; i < kObjects; ++i)
        out += "<Object NameModel=\"S_Obj_" + std::to_string(i) + "\" TriangleModel=\"T_Obj_" + std::to_string(i) +
               "\"/>\n";
    return out + "</RenderObject>\n</Level>\n";
}

std::string PathFile() {
    std::string out = "<Level><Pathes><GroupPath Name=\"loop\" Infinity=\"1\"><Path Name=\"A\" Time=\"3\">"
                      "<Point X=\"-300\" Z=\"0\"/><Point X=\"300\" Z=\"100\"/></Path></GroupPath></Pathes>\n";
    for (int i = 0; i < 5; ++i)
        out += "<PathObject Name=\"P" + std::to_string(i) + "\" PathGroup=\"loop\"><A Obj=\"S_Obj_" +
               std::to_string(200 + i) + "\"/></PathObject>\n";
    return out + "</Level>\n";
}

void SceneFrame(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    testsupport::TempFolder folder;
    folder.Write("Data/Level/Frame.qrnm", benchscene::ModelFile("S_Obj_", kObjects));
    folder.Write("Data/Level/Frame.qrnt", benchscene::ModelFile("T_Obj_", kObjects));
    folder.Write("Data/Level/Frame.xml", SceneFile());
    folder.Write("Data/Level/Frame_path.xml", PathFile());
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    auto& render = benchcore::OpenHeadlessWindow(core);
    g_renderSys = &render;
    qrnfile::CFileSystem files(folder.Wide());

    CBaseBack back(&core);
    if (!back.CreateBack(L"Data\\Level\\Frame.xml")) {
        state.SkipWithError("scene did not load");
        return;
    }
    back.Load(1);
    back.StartBack(0);
    for (SBackObject& record : back.Objects) record.State = 1;
    for (int i = 0; i < 20; ++i) back.Objects[static_cast<size_t>(i)].RotationSpeed = 0.5f;
    for (int i = 0; i < 10; ++i) back.StartAlphaAction(50 + i, L"alpha_out");
    for (int i = 0; i < 50; ++i) {
        SActionStep step;
        step.par1 = L"S_Obj_" + std::to_wstring(100 + i);
        back.DelayedSteps.push_back(step);
    }
    for (int i = 0; i < 5; ++i) back.StartPathObject(L"P" + std::to_wstring(i), L"", 0);
    qrngame::CMouseCursor cursor(&core);
    cursor.SetPosition({512.0f, 384.0f});

    for (auto _ : state) {
        const float dt = 1.0f / 60.0f;
        back.UpdateAndPick(dt, &cursor, 0);
        back.UpdateZoom(dt, 0);
        back.UpdatePathObjects(dt);
        back.UpdateAlphaFades(dt, 1.0f);
        back.UpdateDelayedSteps(dt);
        back.UpdateRandomSounds(dt);
        back.UpdateSounds();
        render.Begin();
        back.RenderObjects(0);
        back.RenderObjects(1);
        render.End();
        benchmark::ClobberMemory();
    }
    state.counters["running_paths"] = static_cast<double>(back.RunningPaths.size());
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    back.UnLoad(3);
    g_renderSys = nullptr;
}
BENCHMARK(SceneFrame)->Unit(benchmark::kMicrosecond);

void QuayInPlay(benchmark::State& state) {
    constexpr int kTurns = 600;
    // Casual, a second for the quay to fade in, two more for the pop-up to
    // settle; the measured frames at the speed of real play.
    const std::string script = benchgame::DemoLinesThrough("story_1.play", "wait window SelectDifficultyMenu") +
                               "click 366 478\nwait 3\nframe 0.0166667\nshot measure\nwait 12\nquit\n";
    const std::vector<benchgame::TCounter> counters = {
        benchalloc::Count,
        benchalloc::CountOnThisThread,
        [] { return qrncore::TextLayoutCount(); },
    };
    for (auto _ : state) {
        const benchgame::STurns turns = benchgame::MeasureTurns(script, kTurns, counters);
        if (!benchgame::Measured(state, turns, kTurns, "the quay")) return;
        state.counters["us"] = turns.wallSeconds / kTurns * 1.0e6;
        state.counters["allocations_per_frame"] = static_cast<double>(turns.counted[0]) / kTurns;
        state.counters["game_thread_allocations_per_frame"] = static_cast<double>(turns.counted[1]) / kTurns;
        state.counters["text_layouts_per_frame"] = static_cast<double>(turns.counted[2]) / kTurns;
    }
}
// One run of the game is the measure; its time is that of the measured turns.
BENCHMARK(QuayInPlay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
