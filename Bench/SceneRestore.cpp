// Entering a scene whose every object the player changed, and hiding a numbered group of objects.
//
// The scene has 300 objects ("Obj_1" to "Obj_300", each with a hit mesh "T_Obj_n" and a drawable); the
// player's store holds an entry for each with visible, open, state, position, update, mark and an integer.
// "StartBack" enters the scene (reset, restore of every entry, task states); "RestoreObjectStates" is the
// restore alone; "ApplyVisibleMask" hides all 300 through the visible step, each a write to the store. Each
// reports "frame_pct": its time as a share of one 60 Hz frame (16.7 ms), in per cent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

constexpr int kObjects = 300;
constexpr double kFrameSeconds = 1.0 / 60.0;

// A level of kObjects records, each with a drawable and a hit mesh.
class CBenchBack : public CBaseBack {
public:
    CBenchBack() : CBaseBack(nullptr) {
        SetName(L"Back_Bench.xml");
        for (int n = 1; n <= kObjects; ++n) {
            SBackObject record;
            record.NameModel = L"Obj_" + std::to_wstring(n);
            record.TriangleModel = L"T_Obj_" + std::to_wstring(n);
            record.Object = new qrngame::CStaticObject3D(nullptr);
            record.HitMesh = new qrngame::CTriangleObject3D(nullptr);
            NameModelIndex.emplace(record.NameModel, n - 1);
            TriangleModelIndex.emplace(record.TriangleModel, n - 1);
            Objects.push_back(record);
        }
    }
};

void SaveEveryObject(const std::wstring& back) {
    g_currentUser = SUserInfo{};
    g_currentUser.Name = L"Bench";
    for (int n = 1; n <= kObjects; ++n) {
        SSaveInfoEntry entry;
        entry.Name = L"Obj_" + std::to_wstring(n);
        entry.SetVisible(n % 2);
        entry.SetOpen(0);
        entry.SetState(3);
        entry.SetPosition({static_cast<float>(n), 0.0f, -static_cast<float>(n)});
        entry.SetUpdate(1);
        entry.SetMark(1);
        entry.SetInt(n);
        g_currentUser.PutBackEntry(back, entry);
    }
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <class Work>
void Measure(benchmark::State& state, Work work) {
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        total += Seconds(std::chrono::steady_clock::now() - t0);
    }
    const double each = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
    state.counters["frame_pct"] = 100.0 * each / kFrameSeconds;
}

void BM_StartBack(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    CBenchBack back;
    SaveEveryObject(back.GetName());
    Measure(state, [&] { benchmark::DoNotOptimize(back.StartBack(1)); });
}
BENCHMARK(BM_StartBack)->Unit(benchmark::kMicrosecond);

void BM_RestoreObjectStates(benchmark::State& state) {
    CBenchBack back;
    SaveEveryObject(back.GetName());
    Measure(state, [&] { back.RestoreObjectStates(); });
}
BENCHMARK(BM_RestoreObjectStates)->Unit(benchmark::kMicrosecond);

void BM_ApplyVisibleMask(benchmark::State& state) {
    CBenchBack back;
    SaveEveryObject(back.GetName());
    int value = 0;
    Measure(state, [&] {
        back.ApplyVisibleMask(L"Obj_", value, L"", 0, 1, kObjects);
        value = 1 - value;
    });
}
BENCHMARK(BM_ApplyVisibleMask)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
