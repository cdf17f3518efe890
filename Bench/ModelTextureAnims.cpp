// One headless frame (Update, then Render) of a scene's worth of frame,
// model and texture effects: 50 FRAME_ANIM of 20 frames, 50 ANIM_MODEL_LOOP,
// 50 ANIM_TEXTURE_LOOP, 50 MOVE_TEXTURE and 10 ANIMATION3D of the demo's
// skinned harbour flag; "frame_share_pct" is its share of a 16.7 ms frame.
// And the load of an ANIMTEXTURE3D of 99 numbered textures, cold (no
// texture held anywhere) and with a warm texture cache (another effect holds
// them).
//
// RelWithDebInfo, headless, 8 cores shared with other builds; 5 repetitions,
// min / median / max:
//   EffectsFrame            47.3 / 51.1 / 54.0 us   (0.28 / 0.31 / 0.32 % of a frame)
//   NinetyNineTexturesCold  0.771 / 0.837 / 0.878 ms
//   NinetyNineTexturesWarm  0.173 / 0.215 / 0.226 ms
// Run: build/test/Bench/BenchModelTextureAnims --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Objects/AnimTexture3D.h"
#include "Objects/SceneEffect.h"
#include "Objects/AnimObject3D.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"

namespace {

// Built from a macro during static initialisation; it is read only inside functions that run after
// main has started.
const std::string kRoot = QRN_SOURCE_ROOT;

// The core that the three benchmarks share. Its constructor mounts the fixtures and the demo,
// opens the window and render system, then lays down the numbered textures and mounts them too.
struct SBenchCore {
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    std::filesystem::path textures;

    SBenchCore() {
        core.GetFileSystem()->InsertPack(qrncore::WidePath(kRoot + "/Tests/Objects/fixtures"));
        core.GetFileSystem()->InsertPack(qrncore::WidePath(kRoot + "/Demo"));
        core.GetWindow()->Init(L"Bench", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr);
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        // Comes after the window's Init, since it takes the window's handle.
        core.GetRender()->Init(core.GetWindow()->GetHWND(), params);
        // 99 numbered textures in a folder of their own.
        textures = std::filesystem::temp_directory_path() / "qrn_bench_anim_textures";
        std::filesystem::create_directories(textures / "Data" / "Textures");
        // One picture is copied under 99 names, so the files differ in name but cost the same to
        // decode.
        const auto picture = kRoot + "/Tests/Objects/fixtures/Data/Textures/cursor01.png";
        for (int i = 1; i <= 99; ++i) {
            char name[32];
            // Two digits with a leading zero: 1 gives bench01.png and 99 gives bench99.png. The
            // stem and extension must match BaseTexture and ExtTexture in kNinetyNine.
            std::snprintf(name, sizeof name, "bench%02d.png", i);
            // The folder is left in place after a run, so without overwriting, copy_file would
            // throw on the next one.
            std::filesystem::copy_file(picture, textures / "Data" / "Textures" / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        core.GetFileSystem()->InsertPack(qrncore::WidePath(textures.string()));
    }
};

// Built on the first call and kept until the program exits. Each benchmark calls it before its
// timed loop, so the set-up is never measured, and effects local to a benchmark are gone before
// the core they point to.
SBenchCore& Bench() {
    static SBenchCore bench;
    return bench;
}

// Parses the entry and hands its root element to the effect's Load, whose result it returns; the
// caller takes a negative one as failure. The document is local, so the element is valid only
// during the call.
int LoadFrom(CSceneEffect& effect, const std::string& properties, const wchar_t* sceneFile) {
    TiXmlDocument document;
    ParseXmlDocument(document, properties, L"bench entry");
    return effect.Load(document.RootElement(), sceneFile, 0);
}

std::string TwentyFrames() {
    std::string text = R"(<Properties OnStart="PlayLoopUpDown"><Frames FileName="Data\Level\anims.qrnm">)";
    // Twenty frames over ten models, each named twice: i = 0 gives Sign01, 8 gives Sign09, 9 gives
    // Sign10, and 10 starts again at Sign01.
    for (int i = 0; i < 20; ++i) text += "<F ModelName=\"Sign" + std::string(i % 10 < 9 ? "0" : "") +
                                         std::to_string(i % 10 + 1) + "\"/>";
    return text + "</Frames></Properties>";
}

// Loads 210 effects (50 each of four kinds, then 10 flags) before the loop, so only their Update
// and Render are timed.
void EffectsFrame(benchmark::State& state) {
    SBenchCore& bench = Bench();
    qrngame::CGameCore* core = &bench.core;
    const wchar_t* scene = L"Data\\Level\\anims.qrnm";
    std::vector<std::unique_ptr<CSceneEffect>> effects;
    const std::string frames = TwentyFrames();
    for (int i = 0; i < 50; ++i) {
        effects.push_back(std::make_unique<CSimpleFrameAnim>(core));
        LoadFrom(*effects.back(), frames, scene);
        effects.push_back(std::make_unique<CROAnimModelLoop>(core));
        LoadFrom(*effects.back(), R"(<Properties NameModel="Drip" CountKadr="10" CountKadrSek="12" TimeStop="0.5"/>)",
                 scene);
        effects.push_back(std::make_unique<CROAnimTextureLoop>(core));
        LoadFrom(*effects.back(), R"(<Properties NameModel="Foam" CountKadr="7" CountKadrSek="10"
                                     TextreName="Data\Textures\foam" TextreName2=".png"/>)",
                 scene);
        effects.push_back(std::make_unique<CROMoveTexture>(core));
        LoadFrom(*effects.back(), R"(<Properties NameModel="Water" Vu="0.1" Vv="0.05"/>)", scene);
    }
    for (int i = 0; i < 10; ++i) {
        effects.push_back(std::make_unique<CAnimObject3D>(core));
        if (LoadFrom(*effects.back(), R"(<Properties NameModel="Flag" NameAnimXml="DemoAnims.xml" NameAnim="flag_sway"/>)",
                     L"Data\\Models\\AMBR_demo_anim.qrnm") < 0) {
            state.SkipWithError("the demo's flag did not load");
            return;
        }
    }
    qrncore::CRenderSystem& render = *core->GetRender();
    // Set on the shared core and not restored, so it also holds for benchmarks that run later in
    // the same process.
    render.SetRecordDraws(false);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The step is fixed at 1/60 s whatever the real time taken, so each iteration advances the
        // animations equally.
        for (const auto& effect : effects) effect->Update(1.0f / 60.0f, nullptr);
        render.Begin();
        for (const auto& effect : effects) effect->Render();
        render.End();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Mean seconds per frame over the frame's length: 51.1 us / 16667 us * 100 gives about 0.31.
    state.counters["frame_share_pct"] =
        100.0 * seconds / static_cast<double>(state.iterations()) / (1.0 / 60.0);
}
BENCHMARK(EffectsFrame)->Unit(benchmark::kMicrosecond);

// The entry gives a stem and an extension but no count, so both benchmarks compare GetTextureCount
// with 99.
constexpr const char* kNinetyNine =
    R"(<Properties NameModel="Cursor" BaseTexture="Data\Textures\bench" ExtTexture=".png" DeltaTime="0.1"/>)";

// The effect is made and destroyed within each iteration, so its release is timed as well, and the
// next load finds nothing held by the last. An effect kept alive elsewhere with these textures
// would turn this into the warm case.
void NinetyNineTexturesCold(benchmark::State& state) {
    SBenchCore& bench = Bench();
    for (auto _ : state) {
        CAnimTexture3D effect(&bench.core);
        LoadFrom(effect, kNinetyNine, L"Data\\Level\\anims.qrnm");
        if (effect.GetTextureCount() != 99) state.SkipWithError("not 99 textures");
    }
}
BENCHMARK(NinetyNineTexturesCold)->Unit(benchmark::kMillisecond);

void NinetyNineTexturesWarm(benchmark::State& state) {
    SBenchCore& bench = Bench();
    // Must stay alive through the loop: it keeps the textures held while each measured effect
    // comes and goes.
    CAnimTexture3D holder(&bench.core);
    LoadFrom(holder, kNinetyNine, L"Data\\Level\\anims.qrnm");
    for (auto _ : state) {
        CAnimTexture3D effect(&bench.core);
        LoadFrom(effect, kNinetyNine, L"Data\\Level\\anims.qrnm");
        // A load that came up short would look faster than it is, so it is reported as an error.
        if (effect.GetTextureCount() != 99) state.SkipWithError("not 99 textures");
    }
}
BENCHMARK(NinetyNineTexturesWarm)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
