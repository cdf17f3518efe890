// The story's loading at start: a generated story (N scenes with two
// close-up regions each; 300 items; 400 hidden-object names; 200 steps; 50
// episode files of two backs and 20 actions) loaded by the nine loaders of
// CLogic, against TinyXML's own parse of the same XML files (the scene files
// included) read from disk. Arguments: the number of scenes (100, 1,000,
// 3,000: the load should grow in step with it) and the scenes' drawn-model
// files: 0 all share one file, 1 each scene and region has its own in glTF
// text, 2 its own in binary glTF, as the demo's are (the hit meshes stay one
// shared file).
// "StoryLoad" reports "load_over_parse" (the loaders' time over the
// parse's), with the scenes' own model files also
// "load_over_parse_and_models" (over the XML parse and RapidJSON's parse of
// every model file the load reads: those files, in glTF text or the JSON
// chunk of binary glTF, the shared hit meshes and the items' model),
// "scenes_share" (the scene and region lists' part of the loaders' time),
// "us_per_scene", "story_heap_kb" (the heap the loaded story holds, the
// loaders' objects and the models they keep, in KiB) and "peak_rss_kb" (the
// process's peak resident set during the case, in KiB: the peak is set back
// at each case's start, with the memory earlier cases freed given back, so
// that a larger case run before does not show in a smaller one's; left out
// where the system does not allow that. A growth of the resident set over
// its size before would say little: the allocator reuses what an earlier
// round freed). Every file of a floor is
// read in one plain read (Bench/LoadFloor.h). Each benchmark runs its work
// once before it measures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../Tests/Support/TempFolder.h"
#include "LoadFloor.h"
#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"
#include "Shell/ShellObjects.h"

namespace {

namespace fs = std::filesystem;

// A scene drawn from `models` (a file of Data\Models).
std::string SceneXml(const std::string& models) {
    return "<Level FileRender=\"Data\\Models\\" + models +
           "\" FileTriangle=\"Data\\Models\\scene.qrnt\">"
           "<RenderObject><Object NameModel=\"S_back\" TriangleModel=\"Trigger_T\"/>"
           "<Object NameModel=\"F_Key\"/><Object NameModel=\"K_Key_01\"/></RenderObject></Level>\n";
}

struct SStory {
    testsupport::TempFolder folder;
    std::vector<std::string> xmlFiles;  // every XML file, relative
    std::vector<std::string> ownModels;  // the scenes' own model files, relative
    // Every model file a load reads when the scenes have their own: those
    // (glTF text or binary glTF), the shared hit meshes and the items'
    // model (glTF text).
    std::vector<std::string> loadedModels;

    void Write(const std::string& relative, const std::string& text) {
        folder.Write(relative, text);
        xmlFiles.push_back(relative);
    }

    SStory(int scenes, int models) {
        const fs::path source(QRN_SOURCE_ROOT);
        const fs::path fixtures = source / "Tests/Models/fixtures";
        fs::create_directories(folder.NativeFile("Data/Models"));
        for (const char* name : {"scene.qrnm", "scene.qrnt"})
            fs::copy_file(fixtures / name, folder.NativeFile(std::string("Data/Models/") + name));
        fs::copy_file(source / "Tests/Logic/fixtures/item.qrnm", folder.NativeFile("Data/Models/item.qrnm"));
        // The scene's own drawn models: the same content in either form.
        const fs::path own = fixtures / (models == 2 ? "scene_binary.qrnm" : "scene.qrnm");
        auto modelsOf = [&](const std::string& scene) {
            if (models == 0) return std::string("scene.qrnm");
            fs::copy_file(own, folder.NativeFile("Data/Models/" + scene + ".qrnm"));
            ownModels.push_back("Data/Models/" + scene + ".qrnm");
            return scene + ".qrnm";
        };

        std::string levels = "<Levels>\n", regions = "<Regions>\n";
        for (int s = 0; s < scenes; ++s) {
            const std::string name = "Scene_" + std::to_string(s);
            Write("Data/Level/" + name + ".xml", SceneXml(modelsOf(name)));
            levels += "<Level Xml=\"" + name + ".xml\"/>\n";
            for (int r = 1; r <= 2; ++r) {
                const std::string region = name + "_reg_" + std::to_string(r);
                Write("Data/Regions/" + region + ".xml", SceneXml(modelsOf(region)));
                regions += "<Region Xml=\"" + region + ".xml\"/>\n";
            }
        }
        Write("Data/Level/Levels.xml", levels + "</Levels>\n");
        Write("Data/Regions/Regions.xml", regions + "</Regions>\n");
        Write("Data/Regions/FormRegion.xml",
              "<Form Name=\"FormRegion\"><Button Name=\"B_Close\" X=\"778\" Y=\"150\" Width=\"40\" Height=\"40\"/></Form>");
        Write("Data/MiniGame/MiniGames.xml", "<MiniGame><Game Name=\"MG1\"/><Game Name=\"MG2\"/></MiniGame>");
        Write("Data/Roliki/Roliki.xml", "<Roliki><Rolik Name=\"Intro\" File=\"Intro.xml\"/>"
                                        "<Rolik Name=\"FinalLoop\" File=\"Final.xml\"/></Roliki>");
        Write("Data/Interface/GPDialogs.xml", "<Dialogs><Dialog Name=\"tips_gp\"/></Dialogs>");

        std::string items = "<Panel><Predmets Def_Key_Text=\"g\" Def_Key_Text_Hint=\"h\">\n";
        for (int i = 0; i < 300; ++i)
            items += "<push Name=\"p_" + std::to_string(i) + "\" Model=\"Data\\Models\\item.qrnm\" TextPanel=\"t\" "
                     "TextLevelHint=\"h\" KeyTextTips=\"k\" Count=\"1\"/>\n";
        Write("Data/Logic/predmets.xml", items + "</Predmets></Panel>\n");
        std::string hog = "<Predmets DefKeyValue=\"k\">\n";
        for (int i = 0; i < 400; ++i) hog += "<Predmet Name=\"HK_" + std::to_string(i) + "\" NameText=\"t\"/>\n";
        Write("Data/Logic/hog_predmets.xml", hog + "</Predmets>\n");

        std::string steps = "<Steps>\n", logic = "<Logic><Episodes>\n";
        for (int e = 0; e < 50; ++e) {
            const std::string name = "Ep" + std::to_string(e);
            std::string episode = "<Episod Name=\"" + name + "\"><Actions>\n";
            for (int a = 0; a < 20; ++a)
                episode += "<Action Name=\"a_" + std::to_string(a) + "\"><Visible Type=\"Obj\" par1=\"S_back\" "
                           "par_i1=\"1\"/><Run Type=\"Sound\" par1=\"Zvuk\" time=\"1\"/></Action>\n";
            episode += "</Actions>\n";
            for (int b = 0; b < 2; ++b)
                episode += "<Back Name=\"Scene_" + std::to_string(e * 2 + b) + ".xml\"><End Value=\"1\"/></Back>\n";
            Write("DataLoc/Episodes/" + name + ".xml", episode + "</Episod>\n");
            logic += "<Episode XML=\"" + name + ".xml\"/>\n";
        }
        for (int s = 0; s < 200; ++s) {
            const int e = s / 4 % 50;
            steps += s % 2 ? "<Level NameStep=\"Step_" + std::to_string(s) + "\" NameState=\"CalculateEpisod\" Value=\"Ep" +
                                 std::to_string(e) + "\"/>\n"
                           : "<Level NameStep=\"Step_" + std::to_string(s) + "\" NameState=\"InitEpisod\" Value=\"Ep" +
                                 std::to_string(e) + "\"/>\n";
        }
        Write("Data/Logic/Steps.xml", steps + "</Steps>\n");
        Write("Data/Logic/logic.xml", logic + "</Episodes></Logic>\n");
        loadedModels = ownModels;
        loadedModels.insert(loadedModels.end(), {"Data/Models/scene.qrnt", "Data/Models/item.qrnm"});
    }
};

// The story of the benchmark's arguments, made once.
SStory& Story(const benchmark::State& state) {
    static std::map<std::pair<int64_t, int64_t>, std::unique_ptr<SStory>> stories;
    auto& story = stories[{state.range(0), state.range(1)}];
    if (!story) story = std::make_unique<SStory>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    return *story;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}

// Sets the process's peak resident set (VmHWM) back to its size now, freed
// memory given back, so that a case's peak is its own and not that of a larger case the process
// ran before it. False where the system does not allow it.
bool ResetPeakRss() {
    malloc_trim(0);  // what earlier cases freed goes back to the system first
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// Bytes the heap hands out now (freed blocks the allocator keeps are not
// counted, as they are in the resident set).
size_t HeapInUse() { return mallinfo2().uordblks; }

void ParseAll(const SStory& story) {
    for (const std::string& file : story.xmlFiles)
        benchmark::DoNotOptimize(benchfloor::ParseXml(benchfloor::ReadBytes(story.folder.NativeFile(file))));
}

// RapidJSON's parse of the model files a load reads, read from disk: the
// floor of what reading them costs. Whether every one parsed.
bool ParseModels(const SStory& story) {
    bool parsed = true;
    for (const std::string& file : story.loadedModels)
        parsed = benchfloor::ParseModelJson(benchfloor::ReadBytes(story.folder.NativeFile(file))) && parsed;
    return parsed;
}

void BM_TinyXmlParseStory(benchmark::State& state) {
    const SStory& story = Story(state);
    ParseAll(story);
    for (auto _ : state) ParseAll(story);
    state.counters["files"] = static_cast<double>(story.xmlFiles.size());
}
BENCHMARK(BM_TinyXmlParseStory)->Args({100, 0})->Unit(benchmark::kMillisecond);

void BM_StoryLoad(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    const SStory& story = Story(state);
    auto core = std::make_unique<qrngame::CGameCore>(qrncore::EPlatformBackend::Headless);
    TakeEngineServices(core.get());
    qrnfile::CFileSystem fileSystem(story.folder.Wide());
    const bool peakOwn = ResetPeakRss();
    const bool ownModels = state.range(1) != 0;
    double parse = 0.0, modelParse = 0.0, load = 0.0, scenes = 0.0;
    size_t storyHeap = 0;
    bool parsed = true;
    const auto round = [&] {
        qrncore::ClearModelCache();  // every load a first one: its model files read
        const auto t0 = std::chrono::steady_clock::now();
        ParseAll(story);
        const auto m0 = std::chrono::steady_clock::now();
        if (ownModels) parsed = ParseModels(story) && parsed;
        const auto t1 = std::chrono::steady_clock::now();
        {
            const size_t heapBefore = HeapInUse();
            CLogic logic;
            logic.LoadSteps(L"Data\\Logic\\Steps.xml");
            const auto s0 = std::chrono::steady_clock::now();
            logic.LoadLevels();
            logic.LoadRegions();
            const auto s1 = std::chrono::steady_clock::now();
            logic.LoadMiniGames();
            logic.LoadRoliki();
            logic.LoadPredmets(L"Data\\Logic\\predmets.xml");
            logic.LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml");
            logic.LoadDialogs();
            logic.LoadLogic(L"Data\\Logic\\logic.xml");
            scenes += Seconds(s1 - s0);
            benchmark::DoNotOptimize(logic.Episodes.size());
            const size_t heapLoaded = HeapInUse();
            storyHeap = heapLoaded > heapBefore ? heapLoaded - heapBefore : 0;
        }
        const auto t2 = std::chrono::steady_clock::now();
        parse += Seconds(m0 - t0);
        modelParse += Seconds(t1 - m0);
        load += Seconds(t2 - t1);
    };
    round();
    parse = modelParse = load = scenes = 0.0;
    for (auto _ : state) round();
    if (!parsed) state.SkipWithError("a model file's JSON did not parse");
    state.counters["load_over_parse"] = parse > 0.0 ? load / parse : 0.0;
    // Their own model files: beside the XML, their JSON parse.
    if (ownModels)
        state.counters["load_over_parse_and_models"] = parse + modelParse > 0.0 ? load / (parse + modelParse) : 0.0;
    state.counters["scenes_share"] = load > 0.0 ? scenes / load : 0.0;
    state.counters["us_per_scene"] =
        1e6 * load / static_cast<double>(state.iterations()) / static_cast<double>(state.range(0));
    state.counters["story_heap_kb"] = static_cast<double>(storyHeap) / 1024.0;
    // Without the reset the peak may be an earlier, larger case's: not told.
    if (peakOwn) state.counters["peak_rss_kb"] = static_cast<double>(StatusKb("VmHWM:"));
    ReleaseEngineObjects(ECoreRelease::Borrowed);
}
BENCHMARK(BM_StoryLoad)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
