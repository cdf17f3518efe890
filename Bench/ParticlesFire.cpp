// The processor-side effects: the particle pool's step (moving, ageing and
// writing the quads) at 200, 2,000 and 20,000 particles; one automaton step
// of a fire of 16², 64² and 128² cells with its texture upload; 20 clouds of
// 30 quads (5 of them spinning) drifting; and one frame of two fire parts,
// a rain (T 1, dt 0.01) and those clouds, stepped by 1/60 s and drawn,
// headless and on the real OpenGL backend (under an X server; skipped
// without one). The counter "frame_share" is the frame's time as a share of
// the 16.7 ms a frame has at 60 frames per second.
//
// RelWithDebInfo build, Xvfb with Mesa's software OpenGL, 8 shared cores,
// other builds running; five runs, min / median / max:
//   PointsStep 200       31 / 35 / 37 us      (174 ns a particle, median)
//              2,000    121 / 149 / 169 us    (75 ns)
//              20,000  1366 / 1667 / 1879 us  (83 ns): linear
//   FireStep   16²      1.1 / 1.2 / 1.2 us
//              64²      15.5 / 16.2 / 17.7 us
//              128²     63.0 / 63.5 / 63.9 us
//   CloudsDrift         3.9 / 3.9 / 4.0 us
//   frame, headless     12.6 / 13.4 / 14.0 us real time: 0.08 % of 16.7 ms
//   frame, OpenGL       1.8 / 1.9 / 3.3 ms real time (0.5 ms processor):
//                       11 % of 16.7 ms, nearly all of it the software
//                       rasteriser's clear and swap; about 140 particles live,
//                       so the backend's colour conversion per draw is noise.
// Run: xvfb-run -a -s "-screen 0 1280x1024x24" build/test/Bench/BenchParticlesFire
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Oblaka.h"
#include "Objects/PointsSystem.h"
#include "Objects/RORain.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "tinyxml.h"

namespace {

const std::wstring kModels = qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Tests/Objects/fixtures/effects.qrnm");

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && !(driver && std::strcmp(driver, "dummy") == 0);
}

// A game core with its render system, the demo's render settings and the
// effect test fixtures; null (the benchmark skipped) when it cannot start.
std::unique_ptr<qrngame::CGameCore> StartCore(benchmark::State& state, qrncore::EPlatformBackend backend) {
    qrncore::SetLogEcho(false);
    if (backend != qrncore::EPlatformBackend::Headless && !HasDisplay()) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return nullptr;
    }
    auto core = std::make_unique<qrngame::CGameCore>(backend);
    core->GetFileSystem()->InsertPath(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Tests/Objects/fixtures"),
                                      qrnfile::PATH_ALL_TYPES);
    core->GetWindow()->Init(L"Bench", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr);
    qrncore::SDevInitParams params;
    params.Width = 1024;
    params.Height = 768;
    qrncore::CRenderSystem& render = *core->GetRender();
    if (render.Init(core->GetWindow()->GetHWND(), params) != qrncore::QRN_OK ||
        render.LoadSetingsFromXml(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo/BaseSetings.xml"), 1) <= 0) {
        state.SkipWithError("render system did not start");
        return nullptr;
    }
    render.SetRecordDraws(false);
    render.SetRenderState(qrncore::D3DRS_AMBIENT, 0xFEFEFEFEu);
    return core;
}

bool LoadXml(CSceneEffect& effect, const std::string& xml, unsigned long flags) {
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    return effect.Load(doc.RootElement(), kModels.c_str(), flags) >= 0;
}

void PointsStep(benchmark::State& state) {
    auto core = StartCore(state, qrncore::EPlatformBackend::Headless);
    if (!core) return;
    const int count = static_cast<int>(state.range(0));
    PointsSystem pool(core->GetRender());
    SPointsSystemDesc desc;
    desc.textureName = L"particle.png";
    desc.capacity = count;
    desc.lifetime = -2.0f;  // ages cycle: the pool stays full
    desc.acceleration = {0, 0, 20};
    desc.drag = 0.01f;
    desc.frameCount = 32;
    desc.sizeCurve = CFirePart::SizeCurveFire;
    desc.colourCurve = CFirePart::ColourCurveFire;
    desc.frameCurve = CFirePart::FrameCurveFire;
    if (!pool.Init(desc)) {
        state.SkipWithError("pool did not start");
        return;
    }
    SeedGameRand(1);
    for (int i = 0; i < count; ++i) pool.Emit(Rand01() * 100, 0, 0, 10, 0, 20, -Rand01(), 0.5f);
    for (auto _ : state) pool.Step(1.0f / 60.0f);
    state.counters["per_particle_ns"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-9,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PointsStep)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void FireStep(benchmark::State& state) {
    auto core = StartCore(state, qrncore::EPlatformBackend::Headless);
    if (!core) return;
    const std::string size = std::to_string(state.range(0));
    CFire fire(core.get());
    if (!LoadXml(fire, "<Properties NameModel=\"Stove_fire\" TSizeX=\"" + size + "\" TSizeY=\"" + size + "\"/>", 0)) {
        state.SkipWithError("fire did not load");
        return;
    }
    SeedGameRand(1);
    for (int i = 0; i < 50; ++i) fire.Update(0.1f, nullptr);  // a burning fire
    for (auto _ : state) fire.Update(0.1f, nullptr);           // one step and its upload
}
BENCHMARK(FireStep)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

// 15 still clouds and 5 spinning ones of 30 quads, drifting slowly along +x.
const char* const kClouds =
    "<Properties NameModel=\"Sky_band\" MaxCountOblaka=\"%d\" BeginCountOblaka=\"%d\" Texture=\"cloud.png\" "
    "Render=\"MT_TEXTURE_ALPHA_CULL_NONE\" CountCadr=\"2\"><Veter MinSila=\"0\" MaxSila=\"0.001\"><Dir x=\"1\"/></Veter>"
    "<Oblako H=\"100\" W=\"300\" MaxCountPart=\"30\"/><Particle H=\"60\" W=\"90\" MinAlpha=\"0.5\" MaxAlpha=\"0.9\" "
    "MinSpeedAngle=\"%g\" MaxSpeedAngle=\"%g\"><Scale MinX=\"1\" MaxX=\"1.2\" MinY=\"1\" MaxY=\"1.2\"/></Particle>"
    "</Properties>";

std::vector<std::unique_ptr<COblaka>> MakeClouds(qrngame::CGameCore& core) {
    std::vector<std::unique_ptr<COblaka>> clouds;
    char xml[1024];
    ForceGameRand(kGameRandMax);  // every cloud gets all 30 quads
    for (const auto& [count, spin] : {std::pair{15, 0.0f}, std::pair{5, 0.3f}}) {
        auto c = std::make_unique<COblaka>(&core);
        std::snprintf(xml, sizeof xml, kClouds, count, count, static_cast<double>(spin), static_cast<double>(spin));
        LoadXml(*c, xml, 2);
        clouds.push_back(std::move(c));
    }
    ForceGameRand(-1);
    return clouds;
}

void CloudsDrift(benchmark::State& state) {
    auto core = StartCore(state, qrncore::EPlatformBackend::Headless);
    if (!core) return;
    auto clouds = MakeClouds(*core);
    for (auto _ : state)
        for (auto& c : clouds) c->Update(1.0f / 60.0f, nullptr);
    state.counters["clouds"] = static_cast<double>(clouds[0]->GetClouds().size() + clouds[1]->GetClouds().size());
}
BENCHMARK(CloudsDrift)->Unit(benchmark::kMicrosecond);

const char* const kFirePart =
    "<Properties><Fire NameModel=\"Stove_fire\" TSizeX=\"32\" TSizeY=\"32\"/><FirePart><F z=\"20\" Ks=\"0.01\"/>"
    "<Fire Texture=\"particle.png\"/><Overlay Texture=\"particle.png\"/></FirePart></Properties>";

void EffectsFrame(benchmark::State& state, qrncore::EPlatformBackend backend) {
    auto core = StartCore(state, backend);
    if (!core) return;
    std::vector<std::unique_ptr<CSceneEffect>> effects;
    for (int i = 0; i < 2; ++i) {
        auto part = std::make_unique<CFirePart>(core.get());
        LoadXml(*part, kFirePart, 0);
        effects.push_back(std::move(part));
    }
    auto rain = std::make_unique<CRORain>(core.get());
    LoadXml(*rain, "<Properties Texture=\"particle.png\" T=\"1\" dt=\"0.01\" VzMin=\"-1200\" VzMax=\"-800\"/>", 2);
    effects.push_back(std::move(rain));
    for (auto& c : MakeClouds(*core)) effects.push_back(std::move(c));
    SeedGameRand(1);
    for (int i = 0; i < 120; ++i)
        for (auto& effect : effects) effect->Update(1.0f / 60.0f, nullptr);  // steady state
    qrncore::CRenderSystem& render = *core->GetRender();
    for (auto _ : state) {
        core->GetWindow()->PeekMessageWindow();
        for (auto& effect : effects) effect->Update(1.0f / 60.0f, nullptr);
        render.Begin();
        render.Clear(qrncore::D3DCLEAR_TARGET | qrncore::D3DCLEAR_ZBUFFER, 0xFF000000u);
        for (auto& effect : effects) effect->Render();
        render.End();
    }
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    int particles = 0;
    for (int i = 0; i < 2; ++i) {
        auto* part = static_cast<CFirePart*>(effects[static_cast<size_t>(i)].get());
        if (part->GetFireSystem()) particles += part->GetFireSystem()->GetCount();
        if (part->GetOverlaySystem()) particles += part->GetOverlaySystem()->GetCount();
    }
    if (auto* drops = static_cast<CRORain*>(effects[2].get())->GetDrops()) particles += drops->GetCount();
    state.counters["particles"] = particles;
    qrncore::ClearModelCache();
}
void FrameHeadless(benchmark::State& state) { EffectsFrame(state, qrncore::EPlatformBackend::Headless); }
void FrameOpenGl(benchmark::State& state) { EffectsFrame(state, qrncore::EPlatformBackend::Auto); }
BENCHMARK(FrameHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(FrameOpenGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
