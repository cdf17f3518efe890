// The motion effects, one frame each (stepped by 1/60 s and drawn), on a
// headless core (Arg 0) or in a real window under X (Arg 1, the OpenGL
// backend; skipped without a display):
//  - Tree: a tree of 60 branches, four deep (four roots, each carrying two
//    boughs of two branches of two twigs): Step, matrices and Render;
//  - Ripple/x/1: a reflection of 2,000 vertices making one step every frame
//    (its vertices rewritten and, in a window, uploaded again); Ripple/x/0
//    draws it without a step, the cost of the step being the difference;
//  - SwayFloat: 100 KACHANIE and 100 PLAVAET.
// "frame_share" is the time as a share of the 16.7 ms of a frame at 60 a
// second. Models: Tests/Objects/fixtures (tools/make_models.py motion-fixtures).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Objects/Derevo.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/ROSimpleDerevo.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "HeadlessWindow.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFramesPerSecond = 60.0;

// The time of one iteration as a share of a frame's 1/60 s.
void SetFrameShare(benchmark::State& state) {
    state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A core (headless, or a real window when `real`) with the fixtures folder
// mounted; null when a real window cannot be opened here.
struct SBenchCore {
    explicit SBenchCore(bool real)
        : core(real ? qrncore::EPlatformBackend::Auto : qrncore::EPlatformBackend::Headless) {
        qrncore::SetLogEcho(false);
        benchcore::OpenHeadlessWindow(core);
        files = std::make_unique<qrnfile::CFileSystem>(
            qrncore::Utf8ToWide(std::string(QRN_SOURCE_ROOT) + "/Tests/Objects/fixtures"));
    }
    qrngame::CGameCore core;
    std::unique_ptr<qrnfile::CFileSystem> files;
};

bool Skip(benchmark::State& state) {
    if (state.range(0) && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return true;
    }
    return false;
}

void Load(CSceneEffect& effect, const std::string& properties, const wchar_t* file) {
    TiXmlDocument doc;
    ParseXmlDocument(doc, properties, L"bench");
    effect.Load(doc.RootElement(), file, 0);
    effect.Load(1ul);
}

// Two children a level down to `depth` (1 is a leaf).
std::string Branch(int depth) {
    std::string out = "<Child NameModel=\"Twig\" KoefUprugosti=\"0.3\">";
    if (depth > 1) out += Branch(depth - 1) + Branch(depth - 1);
    return out + "</Child>";
}

// One frame of `effects` in the render system's frame.
void Frames(benchmark::State& state, qrngame::CGameCore& core, const std::vector<qrngame::CBaseObject*>& effects) {
    qrncore::CRenderSystem& render = *core.GetRender();
    for (auto _ : state) {
        render.Begin();
        for (qrngame::CBaseObject* effect : effects) effect->Update(kFrame, nullptr);
        for (qrngame::CBaseObject* effect : effects) effect->Render();
        render.End();
    }
    SetFrameShare(state);
}

void Tree(benchmark::State& state) {
    if (Skip(state)) return;
    SBenchCore bench(state.range(0) != 0);
    CDerevo tree(&bench.core);
    std::string roots;
    for (int r = 0; r < 4; ++r)
        roots += "<Koren NameModel=\"Trunk\" KoefUprugosti=\"0.3\">" + Branch(3) + Branch(3) + "</Koren>";
    Load(tree,
         "<Properties KoefSopr=\"0.02\"><Veter MinDTime=\"0.2\" MaxDTime=\"0.5\" MinTimeSila=\"0.3\" "
         "MaxTimeSila=\"0.6\" MinSila=\"0.005\" MaxSila=\"0.01\" ValueReverse=\"0.3\"><Dir x=\"1\"/></Veter><Korni>" +
             roots + "</Korni></Properties>",
         L"motion.qrnm");
    if (tree.GetDrawList().size() != 60) state.SkipWithError("the tree did not load 60 branches");
    Frames(state, bench.core, {&tree});
}
BENCHMARK(Tree)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Ripple(benchmark::State& state) {
    if (Skip(state)) return;
    SBenchCore bench(state.range(0) != 0);
    CROOtragenie reflection(&bench.core);
    Load(reflection, "<Properties NameModel=\"Ripple_2000\" StopProcent=\"200\"/>", L"ripple.qrnm");
    if (!reflection.Ripples()) state.SkipWithError("the reflection did not load");
    qrncore::CRenderSystem& render = *bench.core.GetRender();
    for (auto _ : state) {
        render.Begin();
        // One step every frame, or none (the draw alone, for comparison).
        reflection.Update(state.range(1) ? CROOtragenie::kStepSeconds * 1.01f : 0.0f, nullptr);
        reflection.Render();
        render.End();
    }
    state.counters["steps"] = reflection.GetStepCount();
    SetFrameShare(state);
}
BENCHMARK(Ripple)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void SwayFloat(benchmark::State& state) {
    if (Skip(state)) return;
    SBenchCore bench(state.range(0) != 0);
    std::vector<std::unique_ptr<CMotionModelEffect>> effects;
    std::vector<qrngame::CBaseObject*> all;
    for (int i = 0; i < 100; ++i) {
        effects.push_back(std::make_unique<CROSimpleDerevo>(&bench.core));
        Load(*effects.back(), "<Properties NameModel=\"Flag_a_12\"/>", L"motion.qrnm");
        effects.push_back(std::make_unique<CROPlavaet>(&bench.core));
        Load(*effects.back(), "<Properties NameModel=\"Buoy\"/>", L"motion.qrnm");
    }
    for (const auto& effect : effects) all.push_back(effect.get());
    Frames(state, bench.core, all);
}
BENCHMARK(SwayFloat)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
