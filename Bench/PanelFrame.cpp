// The in-game panel, headless, with the demo's panel form and models: one
// frame of Update and Render in push mode with 50 items in the strip (one
// flying in from the item pop-up, one on the cursor, the strip open under
// the cursor), as a share of a 60 Hz frame ("frame_share"); and ResetPanel
// rebuilding the strip from 50 item counters.
#include <benchmark/benchmark.h>

#include <string>

#include "Shell/AppGlobals.h"
#include "PanelBenchCore.h"
#include "Interface/GamePanel.h"
#include "Logic/Logic.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "Save/UserInfo.h"
#include "Shell/StoryLogic.h"

namespace {

constexpr int kItems = 50;

// A headless core with the demo mounted, the story's 50 push items and the
// panel loaded from the demo's form.
struct SPanelBench : benchpanel::SDemoCore {
    CLogic logic;
    std::unique_ptr<CGamePanel> panel;

    SPanelBench() {
        g_logic = &logic;
        g_currentUser = SUserInfo{};
        for (int i = 0; i < kItems; ++i) {
            const std::wstring name = L"Item" + std::to_wstring(i);
            SPredmetInfo& info = logic.PushPredmets[name];
            info.Model.LoadFromFile(L"AMBR_P_key.qrnm", L"P_Klyuch", 11);
            info.TextPanel = L"Thing " + std::to_wstring(i);
            info.Count = 1;
            g_currentUser.Counters.push_back({name, 1});
        }
        panel = LoadPanel();
    }
    ~SPanelBench() {
        panel.reset();
        g_logic = nullptr;
        g_currentUser = SUserInfo{};
    }
};

void PanelFrame(benchmark::State& state) {
    SPanelBench bench;
    CGamePanel& panel = *bench.panel;
    for (int i = 0; i < kItems - 1; ++i) panel.AddItem(L"Item" + std::to_wstring(i), std::wstring());
    panel.TakeItemToCursor(L"Item3", nullptr);
    qrngame::CMouseCursor cursor(&bench.core);
    cursor.SetPosition({512.0f, 760.0f});
    float since = 0.0f;
    for (auto _ : state) {
        // One item is always on its way in from the item pop-up.
        since += 1.0f / 60.0f;
        if (since > 0.9f || panel.GetItemCount() < kItems) {
            panel.RemoveItem(L"Item49");
            panel.UpdateItems(1.0f, nullptr);
            panel.AddItem(L"Item49", std::wstring(L"p_menu"));
            since = 0.0f;
        }
        panel.Update(1.0f / 60.0f, &cursor);
        bench.core.GetRender()->Begin();
        panel.Render();
        panel.RenderCursorItem();
        bench.core.GetRender()->End();
        benchmark::ClobberMemory();
    }
    state.counters["items"] = panel.GetItemCount();
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PanelFrame)->Unit(benchmark::kMicrosecond);

void PanelReset(benchmark::State& state) {
    SPanelBench bench;
    for (auto _ : state) {
        bench.panel->ResetPanel();
        benchmark::DoNotOptimize(bench.panel->GetItemCount());
    }
    state.counters["items"] = bench.panel->GetItemCount();
}
BENCHMARK(PanelReset)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
