// Hidden-object play in a 300-object scene: 200 simple entries of the usual
// kinds, 20 complex entries of three pieces, 100 sparkling objects and 30
// glows, every task open. "frame_share" is the CPU time of one frame's hover
// chain (the pointer chain over the last listed object, the worst case of
// the lookups by index), glow update and particle update as a part of a
// 60 Hz frame (16.7 ms). The counters are what a region's opening and the
// hint button ask.
#include <benchmark/benchmark.h>

#include <string>

#include "../Tests/Support/SceneDoubles.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ParticleStateManager.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

// Every action goes on.
class CAcceptingEpisod : public testsupport::CRecordingEpisod {
public:
    int RunAction(const std::wstring& /*action*/, ERunType /*type*/, const SActionStep* /*pattern*/,
                  int /*mask*/) override {
        return 1;
    }
};

// Fills a real back and the global saved state side by side: every entry put into the back's
// tables has an open task of the same kind and name in the save. `back` only borrows `episode` and
// `layer`, which live in this struct.
struct SHiddenScene {
    explicit SHiddenScene(qrngame::CGameCore* core) : back(core), layer(core) {
        layer.Init(0);
        back.ParticleLayerA = &layer;
        back.Episod = &episode;
        back.SetName(L"Bench.xml");
        SEpisodState& state = g_currentUser.EpisodState;
        state.Clear();
        // Read with i % 10, so the repeats set the shares: of 200 entries 80 are "find", 40
        // "push", and 20 each of the other four.
        const wchar_t* kinds[] = {L"find", L"find", L"find", L"find", L"push", L"push",
                                  L"spush", L"mouse", L"free", L"hog"};
        int glows = 0;
        for (int i = 0; i < 200; ++i) {
            const std::wstring kind = kinds[i % 10];
            const std::wstring name = L"Obj_" + std::to_wstring(i);
            const int index = Add(name, L"T_" + name);
            int glow = -1;
            // The first 30 of the 40 "push" entries get a second object without a mesh as their
            // glow. It takes an index of its own, so indexes run ahead of i: Obj_4 is 4, Obj_4_sel
            // is 5 and Obj_5 is 6. Entries without a glow keep -1.
            if (kind == L"push" && glows < 30) {
                glow = Add(name + L"_sel", L"");
                ++glows;
            }
            back.SimpleInfo[kind].push_back({name, index, glow});
            state.PutSimpleTask(kind, {name, kTaskStateOpen, L""});
        }
        const wchar_t* complexKinds[] = {L"hog", L"push", L"find"};
        // Gives seven "hog", seven "push" and six "find" sets. Their 60 pieces bring the objects
        // to 200 + 30 + 60 = 290, and clutter fills the last ten.
        for (int e = 0; e < 20; ++e) {
            const std::wstring kind = complexKinds[e % 3];
            SComplexObjectInfo entry;
            entry.Name = L"Set_" + std::to_wstring(e);
            SComplexTask task;
            task.Name = entry.Name;
            task.State = kTaskStateOpen;
            for (int n = 1; n <= 3; ++n) {
                // The mesh name has a two-digit piece number and a prefix that depends on the
                // kind: THK_Set_0_01 for the first piece of a "hog" set, TK_Set_1_01 for a "push"
                // set.
                const std::wstring mesh = (kind == L"hog" ? L"THK_" : L"TK_") + entry.Name + L"_0" + std::to_wstring(n);
                entry.Pieces.push_back({n, Add(entry.Name + L"_" + std::to_wstring(n), mesh), -1});
                task.Pieces.push_back({n, 1, 0, L""});
            }
            entry.ActivePieces = entry.Pieces;
            back.ComplexInfo[kind].push_back(entry);
            state.PutComplexTask(kind, task);
        }
        while (back.Objects.size() < 300) Add(L"Clutter_" + std::to_wstring(back.Objects.size()), L"");
        // Runs once the objects exist, since the highlights are given by index into them; -1 marks
        // an entry without a glow.
        for (const auto& [kind, list] : back.SimpleInfo)
            for (const SSimpleObjectInfo& entry : list)
                if (entry.ind_sel >= 0) back.AddHighlight(entry.ind, entry.ind_sel);
        // Stops at 100 sparkles; the bound of 300 ends the loop at the last object even if fewer
        // were added.
        for (int i = 0; i < 300 && back.SelectionParticles.size() < 100; ++i) back.AddSelectionParticle(i, i % 2);
    }
    // Members are destroyed in reverse order, so `layer` goes before `back`. Clearing the pointer
    // first keeps the back from reaching a layer that is gone. The saved state is global and is
    // emptied for the next scene.
    ~SHiddenScene() {
        back.ParticleLayerA = nullptr;
        g_currentUser.EpisodState.Clear();
    }

    // Appends an object in play and returns its index. Names must be unique, because emplace keeps
    // the first index on a duplicate. An object with an empty mesh name gets no hit mesh and stays
    // out of the mesh index, where all such objects would share one key.
    int Add(const std::wstring& name, const std::wstring& mesh) {
        SBackObject record;
        record.NameModel = name;
        record.TriangleModel = mesh;
        record.State = 1;
        record.Open = 1;
        if (!mesh.empty()) record.HitMesh = new qrngame::CTriangleObject3D(nullptr);
        // Taken before push_back, when the size is the position the new record will get.
        const int index = static_cast<int>(back.Objects.size());
        back.Objects.push_back(record);
        back.NameModelIndex.emplace(name, index);
        if (!mesh.empty()) back.TriangleModelIndex.emplace(mesh, index);
        return index;
    }

    CAcceptingEpisod episode;
    CBaseBack back;
    qrngame::CParticleSystem layer;
};

// What a scene needs around it: build it before SHiddenScene, so that the particle states are
// loaded and the panel is in place first, and so that it outlives the scene.
struct SDemoCore {
    SDemoCore() : files(qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo")) {
        qrncore::SetLogEcho(false);
        core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml");
        g_gamePanel = &panel;
        // The clicks are handled as with nothing held in the hand.
        panel.answers[L"IsHandEmpty"] = 1;
    }
    // The global points at a member of this struct and must not outlive it.
    ~SDemoCore() { g_gamePanel = nullptr; }
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrnfile::CFileSystem files;
    testsupport::CRecordingGamePanel panel;
};

void HoverFrame(benchmark::State& state) {
    SDemoCore demo;
    SHiddenScene scene(&demo.core);
    // The last complex piece: every table is walked before it is found.
    const int hovered = scene.back.ComplexInfo.rbegin()->second.back().Pieces.back().ind;
    for (auto _ : state) {
        const float dt = 1.0f / 60.0f;
        scene.back.OnClickObject(hovered, 0, nullptr);
        scene.back.UpdateHighlights(dt);
        scene.back.UpdateSelectionParticles(dt);
        // The panel double keeps a record of its calls, which could otherwise grow from frame to
        // frame and add to the cost.
        demo.panel.calls.clear();
        benchmark::ClobberMemory();
    }
    // Time per iteration over 1/60 s, by inverting the rate: a frame of 0.5 ms gives 0.03.
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Read after the loop, these show how many sparkles and glows were still there at the end, so
    // that a cheap frame with an emptied scene can be told from a fast one.
    state.counters["sparkles"] = static_cast<double>(scene.back.SelectionParticles.size());
    state.counters["glows"] = static_cast<double>(scene.back.Highlights.size());
}
BENCHMARK(HoverFrame)->Unit(benchmark::kMicrosecond);

void TaskCounters(benchmark::State& state) {
    SDemoCore demo;
    SHiddenScene scene(&demo.core);
    int total = 0;
    for (auto _ : state) {
        // Three separate counts over the same unchanged scene. The sum is used so that none of the
        // calls can be dropped, and its last value is reported as "counted".
        total = scene.back.CountAvailableFindTasks(1) + scene.back.CountPushTasks() + scene.back.CountMouseTasks(1);
        benchmark::DoNotOptimize(total);
    }
    state.counters["counted"] = total;
}
BENCHMARK(TaskCounters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
