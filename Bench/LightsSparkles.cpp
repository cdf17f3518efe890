// The light and sparkle effects, one headless frame each (Update by 1/60 s,
// then Render), draws recorded off; "frame_share" is the frame's time as a
// share of the 16.7 ms of a frame at 60 a second, "draws" the mesh draws it
// makes:
//  - Blesk/100, /500: sparkles on a point model of that many points, all
//    flaring (one mesh draw each);
//  - Listopad/100, /300: leaves of two models;
//  - Bliki200: a pool of 200 glints (400 points at 50 percent), full;
//  - Molnia10: ten flashing models at clock 0.2 (both bump passes: 20 draws);
//  - DustBeam3: a beam with three dust layers.
// The first argument of each is 0 for the headless backend, 1 for a real
// window (under xvfb-run, Mesa's software OpenGL; skipped without a display).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Common/GameRandom.h"
#include "Objects/Blesk.h"
#include "Objects/LuchiPil.h"
#include "Objects/ROBliki.h"
#include "Objects/ROListopad.h"
#include "Objects/ROMolnia.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "../Tests/Support/TempFolder.h"
#include "BenchModels.h"
#include "HeadlessWindow.h"

namespace {

// A point-model file: nodes "P<count>" of `count` points on a 20-wide grid.
std::string PointFile(std::initializer_list<int> counts) {
    std::string blob, nodes, meshes, accessors, views;
    int index = 0;
    for (int count : counts) {
        const size_t offset = blob.size();
        for (int i = 0; i < count; ++i) {
            const float p[3] = {static_cast<float>(i % 20) * 40.0f - 400.0f, static_cast<float>(i % 7) * 10.0f,
                                static_cast<float>(i / 20) * 20.0f - 300.0f};
            blob.append(reinterpret_cast<const char*>(p), sizeof p);
        }
        const std::string n = std::to_string(index);
        nodes += std::string(index ? "," : "") + "{\"name\":\"P" + std::to_string(count) + "\",\"mesh\":" + n + "}";
        meshes += std::string(index ? "," : "") + "{\"primitives\":[{\"attributes\":{\"POSITION\":" + n + "},\"mode\":0}]}";
        accessors += std::string(index ? "," : "") + "{\"bufferView\":" + n +
                     ",\"componentType\":5126,\"count\":" + std::to_string(count) +
                     ",\"type\":\"VEC3\",\"min\":[-400,0,-300],\"max\":[400,60,400]}";
        views += std::string(index ? "," : "") + "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                 ",\"byteLength\":" + std::to_string(blob.size() - offset) + "}";
        ++index;
    }
    return "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[" + nodes + "],\"meshes\":[" + meshes + "],\"accessors\":[" +
           accessors + "],\"bufferViews\":[" + views + "],\"buffers\":[{\"byteLength\":" + std::to_string(blob.size()) +
           ",\"uri\":\"data:application/octet-stream;base64," + benchscene::Base64(blob) + "\"}]}";
}

// One effect of type T loaded from `properties` over the generated files,
// framed in every iteration; `prepare` runs before each frame.
template <class T, class Prepare>
void Frames(benchmark::State& state, const std::string& properties, Prepare prepare) {
    const bool real = state.range(0) != 0;
    if (real && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    qrncore::SetLogEcho(false);
    testsupport::TempFolder folder;
    folder.Write("Data/Level/bench.qrnm", benchscene::ModelFile("M", 10));
    folder.Write("Data/Level/bench.qrnP", PointFile({100, 400, 500}));
    qrngame::CGameCore core(real ? qrncore::EPlatformBackend::Auto : qrncore::EPlatformBackend::Headless);
    qrnfile::CFileSystem files(folder.Wide());
    auto& render = benchcore::OpenHeadlessWindow(core);
    T effect(&core);
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, properties, L"bench") ||
        effect.Load(doc.RootElement(), L"Data\\Level\\bench.qrnm", 0) < 0) {
        state.SkipWithError("the effect did not load");
        return;
    }
    for (int i = 0; i < 120; ++i) effect.Update(1.0f / 60.0f, nullptr);  // into its steady state
    render.SetRecordDraws(true);
    render.Begin();
    prepare(effect);
    effect.Update(1.0f / 60.0f, nullptr);
    effect.Render();
    render.End();
    const double draws = static_cast<double>(render.GetDrawRecord().size());
    render.SetRecordDraws(false);
    for (auto _ : state) {
        render.Begin();
        prepare(effect);
        effect.Update(1.0f / 60.0f, nullptr);
        effect.Render();
        render.End();
        benchmark::ClobberMemory();
    }
    state.counters["draws"] = draws;
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    qrncore::ClearModelCache();
}

template <class T>
void Frames(benchmark::State& state, const std::string& properties) {
    Frames<T>(state, properties, [](T&) {});
}

void Blesk(benchmark::State& state) {
    // No waiting and long phases: every sparkle is lit in every frame.
    Frames<CBlesk>(state, "<Properties NameModel=\"M0\" NamePoint=\"Data\\Level\\bench.qrnP\" NameModelPoint=\"P" +
                              std::to_string(state.range(1)) +
                              "\"><Point BaseAlpha=\"0.2\" MinScale=\"1\" MaxScale=\"2\"/><Begin MinTime=\"0.5\" "
                              "MaxTime=\"1\" MinSpeed=\"1\" MaxSpeed=\"3\"/><Center MinTime=\"1\" MaxTime=\"2\"/>"
                              "<End MinTime=\"1\" MaxTime=\"2\"/></Properties>");
}
BENCHMARK(Blesk)->ArgsProduct({{0, 1}, {100, 500}})->Unit(benchmark::kMicrosecond);

void Listopad(benchmark::State& state) {
    Frames<CROListopad>(state, "<Properties Num=\"" + std::to_string(state.range(1)) + "\" M1=\"M1\" M2=\"M2\"/>");
}
BENCHMARK(Listopad)->ArgsProduct({{0, 1}, {100, 300}})->Unit(benchmark::kMicrosecond);

void Bliki200(benchmark::State& state) {
    Frames<CROBliki>(state, "<Properties NameModel=\"M3\" FileModelP=\"Data\\Level\\bench.qrnP\" NameSpline=\"P400\" "
                            "T=\"10\" ProcentVisible=\"50\" MinScale=\"0.5\" MaxScale=\"1.5\"/>");
}
BENCHMARK(Bliki200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Molnia10(benchmark::State& state) {
    std::string objs;
    for (int i = 0; i < 10; ++i) objs += "<Obj Model=\"M" + std::to_string(i) + "\" IsMoln=\"1\"/>";
    Frames<CROMolnia>(state, "<Properties><BaseProperties Time1=\"100\" Time2=\"100\" TimeKoef=\"0\"/>" + objs +
                                 "</Properties>",
                      [](CROMolnia& flash) { flash.SetClock(0.2f); });
}
BENCHMARK(Molnia10)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void DustBeam3(benchmark::State& state) {
    Frames<CLuchiPil>(state, "<Properties NameModel=\"M4\"><Pil su=\"0.01\" sv=\"0.01\" Speed=\"0.2\"/><Pil "
                             "Speed=\"0.5\"/><Pil du=\"0.3\" Speed=\"-0.1\"/><Luchi MinDTime=\"1\" MaxDTime=\"2\" "
                             "MinAlpha=\"0.3\" MaxAlpha=\"0.8\"/></Properties>");
}
BENCHMARK(DustBeam3)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
