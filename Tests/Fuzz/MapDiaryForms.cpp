// Seeds: Demo/Data/Interface/Map.xml Demo/Data/Interface/Dnevnik.xml Demo/Data/Interface/DataWindow.xml Demo/Data/Interface/Note/*.xml
// The map's, the diary's and the entry window's forms from any bytes: the
// map's locations, neighbours and parts (the same bytes stand for every
// model file), its opening, a frame, drawing and a route search over what
// was read; the diary opened over notes and found entries; the entry
// window's flight.
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/Map.h"
#include "Interface/MapRoute.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    g_currentUser = SUserInfo{};
    g_currentUser.MapLocations = {L"Back_1", L"Back_3", L"Back_4"};
    g_currentUser.MapCurrentLocation = L"Back_3";
    g_currentUser.DiaryPages = {L"page_01", L"page_02", L"page_03"};
    g_currentUser.DiaryPage = 2;
    g_currentUser.Collectibles = {1, 40, -3, 18};

    const bool frame = core.GetRender()->Begin() == qrncore::QRN_OK;
    {
        CMap map(&core);
        if (map.Load(L"Map.xml", 9) >= 0) {
            if (map.GetLocations().size() > CMap::kMaxLocations) std::abort();
            map.OpenFromScene(nullptr);
            for (int i = 0; i < 3; ++i) map.AnimateWindow(0.6f);
            map.Update(0.02f, nullptr);
            map.Render();
            std::vector<SRouteNode> graph;
            for (const SMapLocation& l : map.GetLocations()) {
                SRouteNode node;
                node.Name = l.Name;
                node.ParentBack = l.ParentBack;
                node.Known = 1;
                node.HasWork = l.Name.size() % 2;
                node.Neighbours = l.Neighbours;
                graph.push_back(node);
            }
            SRouteResult result;
            FindMapRoute(graph, graph.empty() ? -1 : 0, result);
            if (result.HintLocation >= static_cast<int>(graph.size()) || result.RouteSteps < 0) std::abort();
        }
    }
    {
        CDnevnik diary(&core);
        if (diary.Load(L"Dnevnik.xml", 9) >= 0) {
            diary.OpenDiary(nullptr);
            diary.StepOpenClose(2.0f);
            diary.Update(0.02f, nullptr);
            diary.Render();
            if (diary.ShownEntries().size() > CDnevnik::kCells) std::abort();
        }
    }
    {
        CDataWindow window(&core);
        if (window.Load(L"DataWindow.xml", 9) >= 0) {
            window.OpenWindow({10.0f, 0.0f, 10.0f}, nullptr, 1);
            window.Update(2.0f, nullptr);
            window.Render();
        }
    }
    if (frame) core.GetRender()->End();
    return 0;
}
