// Loading a scene: a generated scene of 300 objects, each with a visible
// model and a hit mesh, 100 simple and 50 complex hidden-object entries, a
// form of 20 children that take objects over, and effect and path
// companions beside it, with its two model files. "SceneCycle" runs
// CreateBack + Load + UnLoad with the model files already parsed, and
// reports "cycle_over_parse": its time over TinyXML's parse of the same XML
// files from memory, both measured in the same iterations. "FirstLoad" (its
// model files as glTF text, /0, or binary glTF, /1) reports the first
// CreateBack, which reads and parses the model files, beside a second one
// with them parsed: "first_over_parse_read" is the first load's time over
// the parse of the scene file (the one XML file CreateBack reads) plus one
// plain read of the model files' bytes, "first_over_parse_read_json" over
// that and RapidJSON's parse of the model files' JSON (Bench/LoadFloor.h:
// the least a first load must do with the same files), "warm_over_parse"
// the second's over the scene file's parse, and "model_file_share" the part
// of the first that goes to the model files. Every benchmark runs its work
// once before it measures.
// "PictureSceneFirstLoad" loads and first draws a scene of textured models
// whose pictures the model file embeds (/1) or names as files (/0).
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../Tests/Support/TempFolder.h"
#include "BenchModels.h"
#include "HeadlessWindow.h"
#include "LoadFloor.h"
#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNFileSystem/FileSystem.h"

namespace {

constexpr int kObjects = 300;

std::string SceneFile() {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Level FileRender=\"Data\\Level\\Bench.qrnm\" "
                      "FileTriangle=\"Data\\Level\\Bench.qrnt\">\n <RenderObject>\n";
    char line[256];
    for (int i = 0; i < kObjects; ++i) {
        std::snprintf(line, sizeof line, "  <Object NameModel=\"S_Obj_%d\" TriangleModel=\"T_Obj_%d\"/>\n", i, i);
        out += line;
    }
    out += " </RenderObject>\n <Info>\n  <find>\n";
    for (int i = 0; i < 100; ++i) {
        std::snprintf(line, sizeof line, "   <Object Name=\"Item_%d\" ind=\"%d\" ind_sel=\"%d\"/>\n", i, i, i + 100);
        out += line;
    }
    out += "  </find>\n  <hog>\n";
    for (int i = 0; i < 50; ++i) {
        std::snprintf(line, sizeof line,
                      "   <Object Name=\"Hog_%d\"><Kusok num=\"1\" ind=\"%d\"/><Kusok num=\"2\" ind=\"%d\" "
                      "ind_sel=\"%d\"/></Object>\n",
                      i, 200 + i, 250 + i, i);
        out += line;
    }
    return out + "  </hog>\n </Info>\n</Level>\n";
}

std::string FormFile() {
    std::string out = "<Form Name=\"Bench_form\">\n";
    char line[128];
    for (int i = 0; i < 20; ++i) {
        std::snprintf(line, sizeof line, " <Picture Name=\"P%d\" NameModel=\"S_Obj_%d\"/>\n", i, 280 + i);
        out += line;
    }
    return out + " <ModelList><Model Name=\"S_Obj_0\"/></ModelList>\n</Form>\n";
}

// Companions the effect and path readers will read; present so that their
// cost shows here once those readers exist.
std::string AnimFile() {
    std::string out = "<Objects>\n";
    for (int i = 0; i < 10; ++i)
        out += "<Object Type=\"ROTATE\" NameObj=\"S_Obj_" + std::to_string(150 + i) +
               "\"><Properties Speed=\"1\"/></Object>\n";
    return out + "</Objects>\n";
}

std::string PathFile() { return "<Paths>\n<Path Name=\"P1\"><Object Name=\"S_Obj_1\"/></Path>\n</Paths>\n"; }

struct SSceneFiles {
    testsupport::TempFolder folder;
    std::string scene = SceneFile(), form = FormFile(), anim = AnimFile(), path = PathFile();
    explicit SSceneFiles(bool binary) {
        folder.Write("Data/Level/Bench.qrnm", benchscene::ModelFileAs(binary, "S_Obj_", kObjects));
        folder.Write("Data/Level/Bench.qrnt", benchscene::ModelFileAs(binary, "T_Obj_", kObjects));
        folder.Write("Data/Level/Bench.xml", scene);
        folder.Write("Data/Level/Bench_form.xml", form);
        folder.Write("Data/Level/Bench_anim.xml", anim);
        folder.Write("Data/Level/Bench_path.xml", path);
    }
};

const SSceneFiles& Files(bool binary = false) {
    static const SSceneFiles text(false), glb(true);
    return binary ? glb : text;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ParseAll() {
    for (const std::string* text : {&Files().scene, &Files().form, &Files().anim, &Files().path}) {
        TiXmlDocument doc;
        doc.Parse(text->c_str());
        benchmark::DoNotOptimize(doc.RootElement());
    }
}

// The scene file alone, as CreateBack reads it (the companions are Load's).
void ParseScene() {
    TiXmlDocument doc;
    doc.Parse(Files().scene.c_str());
    benchmark::DoNotOptimize(doc.RootElement());
}

void BM_TinyXmlParse(benchmark::State& state) {
    ParseAll();
    for (auto _ : state) ParseAll();
}
BENCHMARK(BM_TinyXmlParse)->Unit(benchmark::kMicrosecond);

void Cycle(CBaseBack& back) {
    back.CreateBack(L"Data\\Level\\Bench.xml");
    back.Load(1);
    back.UnLoad(3);
}

void BM_SceneCycle(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    qrnfile::CFileSystem fileSystem(Files().folder.Wide());
    CBaseBack back(nullptr);
    Cycle(back);  // the model files parsed once
    ParseAll();
    double parse = 0.0, cycle = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ParseAll();
        const auto t1 = std::chrono::steady_clock::now();
        Cycle(back);
        const auto t2 = std::chrono::steady_clock::now();
        parse += Seconds(t1 - t0);
        cycle += Seconds(t2 - t1);
    }
    state.counters["cycle_over_parse"] = parse > 0.0 ? cycle / parse : 0.0;
    state.counters["objects"] = static_cast<double>(back.Objects.size());
}
BENCHMARK(BM_SceneCycle)->Unit(benchmark::kMicrosecond);

constexpr const char* kModelFiles[] = {"Data/Level/Bench.qrnm", "Data/Level/Bench.qrnt"};

// Reads the two model files' bytes, as a first load must; their JSON too
// when `json` (into `parsed`).
void ReadModelFiles(const SSceneFiles& files, bool json, bool& parsed) {
    for (const char* name : kModelFiles) {
        const std::string bytes = benchfloor::ReadBytes(files.folder.NativeFile(name));
        benchmark::DoNotOptimize(bytes.data());
        if (json) parsed = benchfloor::ParseModelJson(bytes) && parsed;
    }
}

void BM_FirstLoad(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    const SSceneFiles& files = Files(state.range(0) != 0);
    qrnfile::CFileSystem fileSystem(files.folder.Wide());
    double cold = 0.0, warm = 0.0, parse = 0.0, read = 0.0, json = 0.0;
    bool parsed = true;
    const auto round = [&] {
        qrncore::ClearModelCache();
        CBaseBack back(nullptr);
        const auto t0 = std::chrono::steady_clock::now();
        back.CreateBack(L"Data\\Level\\Bench.xml");
        const auto t1 = std::chrono::steady_clock::now();
        back.CreateBack(L"Data\\Level\\Bench.xml");
        const auto t2 = std::chrono::steady_clock::now();
        ParseScene();
        const auto t3 = std::chrono::steady_clock::now();
        ReadModelFiles(files, false, parsed);
        const auto t4 = std::chrono::steady_clock::now();
        ReadModelFiles(files, true, parsed);
        const auto t5 = std::chrono::steady_clock::now();
        cold += Seconds(t1 - t0);
        warm += Seconds(t2 - t1);
        parse += Seconds(t3 - t2);
        read += Seconds(t4 - t3);
        json += Seconds(t5 - t4);
    };
    round();
    cold = warm = parse = read = json = 0.0;
    for (auto _ : state) round();
    if (!parsed) state.SkipWithError("a model file's JSON did not parse");
    state.SetLabel(state.range(0) ? "binary glTF" : "glTF text");
    state.counters["first_over_parse_read"] = parse + read > 0.0 ? cold / (parse + read) : 0.0;
    state.counters["first_over_parse_read_json"] = parse + json > 0.0 ? cold / (parse + json) : 0.0;
    state.counters["warm_over_parse"] = parse > 0.0 ? warm / parse : 0.0;
    state.counters["model_file_share"] = cold > 0.0 ? (cold - warm) / cold : 0.0;
}
BENCHMARK(BM_FirstLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A scene of textured models whose model file embeds its pictures (/1) or
// names them as files (/0): the quay's 37 pictures, one material each,
// shown by 300 models. The first load reads the model files and, for the
// first draw, every picture; the decode is the same work either way, done
// when the file is read (embedded) or when a model is first drawn (named).
struct SPictureScene {
    testsupport::TempFolder folder;
    explicit SPictureScene(bool embedded) {
        std::vector<std::string> pictures;
        const std::filesystem::path textures = std::filesystem::path(QRN_SOURCE_ROOT) / "Demo/Data/Textures";
        std::vector<std::filesystem::path> names;
        for (const auto& item : std::filesystem::directory_iterator(textures))
            if (item.path().filename().string().rfind("AMBR_B1_", 0) == 0) names.push_back(item.path());
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            pictures.push_back(benchfloor::ReadBytes(name.string()));
            if (!embedded)
                folder.Write("Data/Textures/Pic_" + std::to_string(pictures.size() - 1) + ".png", pictures.back());
        }
        folder.Write("Data/Level/Bench.qrnm", benchscene::PictureModelFile("S_Obj_", kObjects, pictures, embedded, "Pic_"));
        folder.Write("Data/Level/Bench.qrnt", benchscene::ModelFileAs(true, "T_Obj_", kObjects));
        folder.Write("Data/Level/Bench.xml", SceneFile());
    }
};

void BM_PictureSceneFirstLoad(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    static const SPictureScene named(false), embedded(true);
    const SPictureScene& files = state.range(0) ? embedded : named;
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrncore::CRenderSystem& render = benchcore::OpenHeadlessWindow(core);
    // After the core's own: the files are read through the last one made.
    qrnfile::CFileSystem fileSystem(files.folder.Wide());
    fileSystem.InsertPath(L"Data\\Textures", qrnfile::PATH_TEXTURES);
    const auto loadAndDraw = [&](CBaseBack& back) {
        const bool created = back.CreateBack(L"Data\\Level\\Bench.xml") == 1;
        render.Begin();
        for (SBackObject& record : back.Objects)
            if (record.Object) record.Object->Render();
        render.End();
        return created;
    };
    {
        // Every model drawn with its picture, or the figures mean nothing.
        qrncore::ClearModelCache();
        CBaseBack back(&core);
        render.SetRecordDraws(true);
        const bool created = loadAndDraw(back);
        render.SetRecordDraws(false);
        const auto& drawn = render.GetDrawRecord();
        const auto textured = std::count_if(drawn.begin(), drawn.end(),
                                            [](const qrncore::SDrawRecord& r) { return !r.texture.empty(); });
        if (!created || textured != kObjects) {
            state.SkipWithError("the scene did not load and draw textured");
            return;
        }
    }
    for (auto _ : state) {
        qrncore::ClearModelCache();
        CBaseBack back(&core);
        loadAndDraw(back);
        benchmark::DoNotOptimize(back.Objects.data());
    }
    state.SetLabel(state.range(0) ? "pictures embedded" : "pictures by name");
}
BENCHMARK(BM_PictureSceneFirstLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
