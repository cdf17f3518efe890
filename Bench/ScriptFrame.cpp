// The scene scripts' frame, headless.
//
// ActionThroughLevel: one named action run through a level whose four
// close-up regions stand on the script frame, as a click's action reaches
// every region script of the level before the level's own (ns a run).
// IdleFrame/<scene file>: one frame of each registered script class in its
// harness scene (Tests/Scripts/HarnessScenes.h) with the cursor still: the
// level's update (which drives an open region), the sounds and the drawing
// into the headless draw record. "frame_share" is that frame as a part of
// a 60 Hz frame (16.7 ms); the worst class is the one to watch.
// AsteroidFrame: the asteroid defence at its busiest, five asteroids in
// flight, fifty missiles homing on them, thirty marks and five cracks: one
// frame (update and drawing). What lands or goes back to its pool is put
// back between frames, untimed, so every timed frame has them all.
// DustOnAnchors: CLevel_26's cabinet at work, its 22 dust effects (two
// effect files of 40 particles each) following 22 animated anchors: one
// frame, update and drawing, as a part of 16.7 ms; ten repetitions give
// its min, median and max.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../Tests/Scripts/HarnessScenes.h"
#include "../Tests/Scripts/ScriptFixture.h"
#include "Common/GameRandom.h"
#include "QRNCore/Log.h"
#include "Scripts/Shooter/Level_18_MG_7.h"
#include "Scripts/Plain/AnchoredEffects.h"

namespace {

using scripttest::CScriptHarness;

// A region script with a tutorial table, so that the gate is asked too.
const STutorialHint kBenchHints[] = {
    {.hint = L"HintBench", .shownBy = L"a_show_bench", .gate = EGate::All, .hiddenBy = L"a_end_bench"},
};

class CBenchRegion : public CScriptRegion {
public:
    explicit CBenchRegion(qrngame::CGameCore* core) : CScriptRegion(core) { SetTutorials(kBenchHints); }
    int seen = 0;

protected:
    int OnAction(const std::wstring& name, ERunType) override {
        if (name == L"mc_TF_B2Voronka") ++seen;
        return 1;
    }
};

void ActionThroughLevel(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    CScriptHarness harness;
    if (!harness.Load(scripttest::QuayScene())) {
        state.SkipWithError("the quay did not load");
        return;
    }
    CBaseLevel& level = *harness.Level();
    std::vector<std::unique_ptr<CBenchRegion>> regions;
    for (int i = 1; i <= 4; ++i) {
        regions.push_back(std::make_unique<CBenchRegion>(&harness.core));
        CBenchRegion& region = *regions.back();
        region.SetName(L"Back_1_reg_" + std::to_wstring(i) + L".xml");
        region.SetContext(&harness.context);
        region.InitBack(&harness.episode, &level);
        level.SubScenes.emplace(region.GetName(), &region);
    }
    const std::wstring name = L"mc_TF_B2Voronka";
    for (auto _ : state) benchmark::DoNotOptimize(level.RunAction(name, ERunType::Plain, nullptr, -1));
    state.counters["region_runs"] = static_cast<double>(regions.front()->seen);
    level.SubScenes.clear();
    harness.actions.clear();
}
BENCHMARK(ActionThroughLevel)->Unit(benchmark::kNanosecond);

void IdleFrame(benchmark::State& state, const scripttest::SSceneSpec& spec) {
    qrncore::SetLogEcho(false);
    CScriptHarness harness;
    if (!harness.Load(spec)) {
        state.SkipWithError("the harness scene did not load");
        return;
    }
    harness.MoveTo(0.0f, 0.0f);
    harness.Frames(30);  // past the scripts' start timers
    for (auto _ : state) {
        harness.Frame();
        // The logs grow a line a frame; keep them short.
        if (harness.actions.size() > 1000) harness.actions.clear();
        if (harness.panel.calls.size() > 1000) harness.panel.calls.clear();
        harness.ClearSounds();
    }
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Fills the asteroid defence up to its busiest again.
void FillAsteroids(CScriptHarness& harness, CLevel_18_MG_7& game) {
    CLevel_18_MG_7::SRunState& run = game.Run();
    run.done = false;
    run.kills = 0;
    while (game.AsteroidsInFlight().size() < CLevel_18_MG_7::kMostInFlight && !game.AsteroidPool().empty()) {
        run.spawnTimer = CLevel_18_MG_7::kSpawnEvery + 0.1f;
        harness.Frame();
    }
    for (size_t i = 0; !game.MissilePool().empty() && !game.AsteroidsInFlight().empty(); ++i) {
        CLevel_18_MG_7::CAsteroid* target = game.AsteroidsInFlight()[i % game.AsteroidsInFlight().size()].get();
        game.FireMissile({0.0f, CLevel_18_MG_7::kGlassY, -300.0f}, target->current);
        CLevel_18_MG_7::CMissile& missile = *game.MissilesInFlight().back();
        missile.SetTarget(target);
        missile.speed = 0.01f;  // twenty seconds to arrive
    }
    run.kills = CLevel_18_MG_7::kKillsToWin;
    for (int i = static_cast<int>(run.cracks.size()); i < 5; ++i)
        run.cracks.insert(run.cracks.begin(), {-300.0f + 150.0f * static_cast<float>(i), 0.0f, i % 2, 1.0f});
    harness.ClearSounds();
}

void AsteroidFrame(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    CScriptHarness harness;
    SeedGameRand(18);
    auto* game = harness.Load(scripttest::AsteroidScene()) ? dynamic_cast<CLevel_18_MG_7*>(harness.Level()) : nullptr;
    if (!game) {
        state.SkipWithError("the asteroid scene did not load");
        return;
    }
    harness.MoveTo(-500.0f, 380.0f);  // the sight off the asteroids
    FillAsteroids(harness, *game);
    harness.Frames(60);  // the marks settled
    int refills = 0;
    for (auto _ : state) {
        if (game->AsteroidsInFlight().size() < CLevel_18_MG_7::kMostInFlight ||
            !game->MissilePool().empty() || game->Run().cracks.size() < 5) {
            state.PauseTiming();
            FillAsteroids(harness, *game);
            harness.actions.clear();
            ++refills;
            state.ResumeTiming();
        }
        harness.Frame();
        harness.ClearSounds();
    }
    state.counters["draws"] = static_cast<double>(harness.Draws().size());
    state.counters["refills"] = refills;
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(AsteroidFrame)->Unit(benchmark::kMicrosecond);
// Dust of up to 40 particles a second of life, as the cabinet's two files.
std::string DustEffect(int rate) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Effect X=\"0\" Y=\"0\" Z=\"0\" Repeat=\"0\">"
           "<Emiter Texture=\"E_dust.tga\" Render=\"MT_PARTICLE_OVERLAY\" Shape=\"Circle\" Radius=\"12\" Rate=\"" +
           std::to_string(rate) +
           "\" LifeMin=\"1.5\" LifeMax=\"2.5\" SpeedMin=\"10\" SpeedMax=\"30\" Direction=\"90\" Spread=\"180\" "
           "Drag=\"0.3\" SpinMin=\"-40\" SpinMax=\"40\" SizeVar=\"0.3\" Capacity=\"40\">"
           "<Size><Key T=\"0\" V=\"6\"/><Key T=\"1\" V=\"18\"/></Size>"
           "<Alpha><Key T=\"0\" V=\"0\"/><Key T=\"0.2\" V=\"0.7\"/><Key T=\"1\" V=\"0\"/></Alpha>"
           "</Emiter></Effect>\n";
}

// The cabinet's scene with its 22 anchors animated (one slide each) and its
// two dust files there.
scripttest::SSceneSpec DustRideScene() {
    scripttest::SSceneSpec spec = scripttest::DustScene();
    for (scripttest::SSceneObject& object : spec.objects) {
        if (object.name.rfind(L"A_partMysor", 0) != 0) continue;
        object.effect = L"MAX_ANIM";
        object.properties = "<Properties NameModel=\"" + qrncore::WideToUtf8(object.name) +
                            "\"><Anim FileAnim=\"Data\\Animation\\Slide.xml\" NameAnim=\"Slide\" "
                            "AlwaysVisible=\"1\"/></Properties>";
    }
    spec.files = {{L"Data\\Animation\\Slide.xml", scripttest::SlideAnimation("Slide")},
                  {L"Data\\Particles\\Ambr_B26Mysor", DustEffect(20)},
                  {L"Data\\Particles\\Ambr_B26Mysor2", DustEffect(16)}};
    return spec;
}

void DustOnAnchors(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    CScriptHarness harness;
    auto* cabinet = harness.Load(DustRideScene()) ? dynamic_cast<CLevel_26*>(harness.Level()) : nullptr;
    if (!cabinet || !cabinet->Effect(0, 0) || !cabinet->Effect(CLevel_26::kPairs - 1, 1)) {
        state.SkipWithError("the cabinet or its dust did not load");
        return;
    }
    harness.Act(L"a_start_postament_b26");
    harness.Frames(180);  // the dust at its full count
    for (auto _ : state) {
        harness.Frame();
        if (harness.actions.size() > 1000) harness.actions.clear();
        if (harness.panel.calls.size() > 1000) harness.panel.calls.clear();
    }
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(DustOnAnchors)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    for (const scripttest::SSceneSpec& spec : scripttest::HarnessScenes())
        benchmark::RegisterBenchmark(("IdleFrame/" + qrncore::WideToUtf8(spec.file)).c_str(), IdleFrame, spec)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
