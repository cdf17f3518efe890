// The in-game panel at play, headless with the demo's panel: one hog-mode
// frame (Update, Render and the hint's placement) with eight listed
// objects, five found names of 20 letters in flight and both hint slots
// flying, as a share of a 60 Hz frame ("frame_share"); and one frame of a
// dialog track of 500 entries.
#include <benchmark/benchmark.h>

#include <string>

#include "../Tests/Support/SceneDoubles.h"
#include "../Tests/Support/TempFolder.h"
#include "Shell/AppGlobals.h"
#include "PanelBenchCore.h"
#include "Interface/DialogTrack.h"
#include "Interface/GamePanel.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"

namespace {

// Eight objects of three pieces each, every name 20 letters long.
class CListEpisod : public testsupport::CRecordingEpisod {
public:
    // Gives the same list whatever name is asked for. Item i has the pieces 3i to 3i + 2, so item
    // 2 has 6, 7 and 8, and the eight items cover 0 to 23, the range HogFrame steps through. One
    // digit after the text makes exactly 20 characters, so a ninth or tenth item still fits but an
    // eleventh would not.
    void GetHogItems(std::vector<SHogItem>& out, const std::wstring& /*hog*/) override {
        out.clear();
        for (int i = 0; i < 8; ++i)
            out.push_back({i + 1, L"Twenty letter name " + std::to_wstring(i), {i * 3, i * 3 + 1, i * 3 + 2}, {}, 1.0f});
    }
};

struct SPlayBench : benchpanel::SDemoCore {
    CListEpisod episode;
    std::unique_ptr<CGamePanel> panel;

    // The user is reset before the panel is loaded, so that no state of an earlier benchmark is
    // there when the panel is built.
    SPlayBench() {
        g_currentUser = SUserInfo{};
        panel = LoadPanel();
        panel->SetEpisode(&episode);
    }
    // The panel goes first, while the episode it was given, the core and the user's data are still
    // as it knew them.
    ~SPlayBench() {
        panel.reset();
        g_currentUser = SUserInfo{};
    }
};

void HogFrame(benchmark::State& state) {
    SPlayBench bench;
    CGamePanel& panel = *bench.panel;
    panel.SetPanelMode(L"hog", std::wstring());
    qrngame::CStaticObject3D found(&bench.core);
    found.LoadModel(L"AMBR_P_key.qrnm", L"P_Klyuch", 11, 0);
    qrngame::CMouseCursor cursor(&bench.core);
    cursor.SetPosition({512.0f, 600.0f});
    const qrnmath::Mat4f view = qrnmath::Mat4f::Identity();
    int piece = 0;
    for (auto _ : state) {
        // Starts at most one flight a frame until five are under way. When a piece is refused, the
        // list is set afresh and no flight starts in that frame; `piece` goes to 0 and the step
        // below moves it on to 1.
        if (panel.GetFoundNameFlights().size() < 5) {
            if (!panel.MarkHogObjectFound(L"Loft", piece, &found)) {
                panel.SetHogList(L"Loft");
                piece = 0;
            }
            piece = (piece + 1) % 24;
        }
        // Relaunches a slot as soon as its hint has ended, so both are active at every Update.
        for (int slot = 0; slot < 2; ++slot)
            if (!panel.GetHintSlot(slot).active) panel.ShowHintAtPoint(100.0f * slot, 0.0f, 50.0f, &found, slot);
        panel.Update(1.0f / 60.0f, &cursor);
        bench.core.GetRender()->Begin();
        panel.RenderHintEffect(view);
        panel.Render();
        bench.core.GetRender()->End();
        // The episode double records its calls; without clearing, the record could grow with the
        // number of iterations.
        bench.episode.calls.clear();
        benchmark::ClobberMemory();
    }
    state.counters["flights"] = static_cast<double>(panel.GetFoundNameFlights().size());
    // The inverted rate is the time per iteration divided by 1/60 s: a frame of 1 ms gives 0.06.
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(HogFrame)->Unit(benchmark::kMicrosecond);

// Writes 125 groups of four entries, one group every 8 units of time. Group 3 has a talk from 24
// to 28, a text from 24 to 30, and a sound and a skip point at 24. The last group starts at 992,
// far before the EndTime of the dialog.
void DialogTrackUpdate(benchmark::State& state) {
    SPlayBench bench;
    testsupport::TempFolder folder;
    std::string xml = "<Dialog EndTime='1000000'>";
    for (int i = 0; i < 125; ++i) {
        const std::string t = std::to_string(i * 8);
        xml += "<Talk Time1='" + t + "' Time2='" + std::to_string(i * 8 + 4) + "'/>";
        xml += "<Text Time1='" + t + "' Time2='" + std::to_string(i * 8 + 6) + "' Text='k" + t + "'/>";
        xml += "<Sound Time='" + t + "' Name='Line" + t + "'/>";
        xml += "<SkipTime Time='" + t + "'/>";
    }
    xml += "</Dialog>";
    folder.Write("d.xml", xml);
    CDialogTrack track(&bench.core);
    track.Load(folder.WideFile(L"d.xml"));
    for (auto _ : state) {
        track.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(track.GetTextFade());
    }
    // Counts what the track holds after loading, so a result other than 500 shows that entries
    // were not read.
    state.counters["entries"] = static_cast<double>(track.GetTalks().size() + track.GetTexts().size() +
                                                    track.GetSounds().size() + track.GetSkipPoints().size());
}
BENCHMARK(DialogTrackUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
