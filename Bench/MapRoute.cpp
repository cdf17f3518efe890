// The map's route search toward work on a generated map of 100 locations:
// a 10 x 10 grid with two-way neighbours, some locations unknown, some
// close-ups hanging off a neighbour as its ParentBack children, and work in
// one place in the far corner; the search starts from the other corner.
// Reported per search in µs, and its share of a 16.7 ms frame as
// "frame_share_pct": first the search alone over the graph, then the map's
// FindRoute, which refreshes every location from the episode's scenes
// (their probes stubbed) before it searches.
#include <benchmark/benchmark.h>

#include <tinyxml.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../Tests/Support/LogCatcher.h"
#include "../Tests/Support/SceneDoubles.h"
#include "Interface/Map.h"
#include "Interface/MapRoute.h"
#include "Levels/BaseBack.h"
#include "QRNGame/GameCore.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

constexpr int kSide = 10;

std::wstring Cell(int row, int column) { return L"Back_" + std::to_wstring(row * kSide + column); }
bool IsCloseUp(int row, int column) { return column > 0 && (row * kSide + column) % 11 == 5; }
bool IsUnknown(int row, int column) {
    return !IsCloseUp(row, column) && (row + 2 * column) % 9 == 4 && row + column != 0 && row + column != 18;
}

// The grid as route nodes: close-ups link only to the location to their left.
std::vector<SRouteNode> MakeGraph() {
    std::vector<SRouteNode> graph;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            SRouteNode node;
            node.Name = Cell(r, c);
            node.Known = IsUnknown(r, c) ? 0 : 1;
            node.HasWork = r == kSide - 1 && c == kSide - 1 ? 1 : 0;
            if (IsCloseUp(r, c)) {
                node.ParentBack = Cell(r, c - 1);
                node.Neighbours.push_back({Cell(r, c - 1), L"TPO_back"});
            } else {
                const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
                for (const auto& d : steps) {
                    const int rr = r + d[0], cc = c + d[1];
                    if (rr < 0 || cc < 0 || rr >= kSide || cc >= kSide) continue;
                    if (IsCloseUp(rr, cc) && !(d[0] == 0 && d[1] == 1)) continue;
                    node.Neighbours.push_back({Cell(rr, cc), L"TPO_" + Cell(rr, cc)});
                }
            }
            graph.push_back(node);
        }
    return graph;
}

void ReportShare(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perSearch = seconds / static_cast<double>(state.iterations());
    state.counters["us_per_search"] = perSearch * 1.0e6;
    state.counters["frame_share_pct"] = perSearch / (1.0 / 60.0) * 100.0;
}

void BM_RouteSearch(benchmark::State& state) {
    std::vector<SRouteNode> graph = MakeGraph();
    SRouteResult result;
    FindMapRoute(graph, 0, result);
    if (result.HintLocation != kSide * kSide - 1) state.SkipWithError("the far corner is not reached");
    state.counters["route_steps"] = result.RouteSteps;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(FindMapRoute(graph, 0, result));
    ReportShare(state, start);
}
BENCHMARK(BM_RouteSearch)->Unit(benchmark::kMicrosecond);

// A scene whose probe answers at once.
class CStubBack : public CBaseBack {
public:
    CStubBack(qrngame::CGameCore* core, const std::wstring& name, bool work) : CBaseBack(core), work_(work) {
        SetName(name + L".xml");
    }
    std::wstring GetScenePath() override { return L"Data\\Level\\" + GetName(); }
    bool HasHintTarget() override { return work_; }

private:
    bool work_;
};

class CStubEpisod : public testsupport::CRecordingEpisod {
public:
    std::vector<CBaseBack*> backs;
    CBaseBack* current = nullptr;
    void GetBacks(std::vector<CBaseBack*>& out) override { out = backs; }
    CBaseBack* GetCurrentBack() override { return current; }
};

void BM_FindRouteWithRefresh(benchmark::State& state) {
    testsupport::QuietLog quiet;
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    const std::vector<SRouteNode> graph = MakeGraph();
    std::string xml = "<Form>";
    for (const SRouteNode& node : graph) {
        xml += "<Level Name='" + std::string(node.Name.begin(), node.Name.end()) + "' AtionBackOpen='x'>";
        xml += "<InMap Value='0'/>";
        if (!node.ParentBack.empty())
            xml += "<ParentBack Name='" + std::string(node.ParentBack.begin(), node.ParentBack.end()) + "'/>";
        for (const SMapNeighbour& n : node.Neighbours)
            xml += "<Sosed Name='" + std::string(n.Name.begin(), n.Name.end()) + "' Portal='" +
                   std::string(n.Portal.begin(), n.Portal.end()) + "'/>";
        xml += "</Level>";
    }
    xml += "</Form>";
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    CMap map(&core);
    map.Load(doc.RootElement(), 9);

    std::vector<std::unique_ptr<CStubBack>> scenes;
    CStubEpisod episode;
    g_currentUser = SUserInfo{};
    for (const SRouteNode& node : graph) {
        scenes.push_back(std::make_unique<CStubBack>(&core, node.Name, node.HasWork != 0));
        episode.backs.push_back(scenes.back().get());
        if (node.Known) g_currentUser.MapLocations.push_back(node.Name);
    }
    episode.current = scenes.front().get();
    if (map.FindRoute(&episode).empty() || map.LastRoute().HintLocation != kSide * kSide - 1)
        state.SkipWithError("the far corner is not reached");
    state.counters["route_steps"] = map.LastRoute().RouteSteps;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(map.FindRoute(&episode));
    ReportShare(state, start);
    g_currentUser = SUserInfo{};
}
BENCHMARK(BM_FindRouteWithRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
