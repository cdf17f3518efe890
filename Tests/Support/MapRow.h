// A map of locations in a row, <prefix>0 .. <prefix>N-1, each with portals
// to its neighbours ("TP_back", "TP_on") and each known to the player, and
// an episode double that lists its scenes and names the current one.
#pragma once

#include <string>
#include <vector>

#include <tinyxml.h>

#include "Interface/Map.h"
#include "QRNCore/Utf.h"
#include "Save/UserInfo.h"
#include "SceneDoubles.h"
#include "Shell/AppGlobals.h"

namespace testsupport {

class CSceneListEpisod : public CRecordingEpisod {
public:
    std::vector<CBaseBack*> backs;
    CBaseBack* current = nullptr;
    void GetBacks(std::vector<CBaseBack*>& out) override { out = backs; }
    CBaseBack* GetCurrentBack() override { return current; }
};

inline void LoadRowMap(CMap& map, const std::string& prefix, int count) {
    std::string xml = "<Form>";
    for (int n = 0; n < count; ++n) {
        const std::string name = prefix + std::to_string(n);
        xml += "<Level Name='" + name + "' AtionBackOpen='x'><InMap Value='0'/>";
        if (n > 0) xml += "<Sosed Name='" + prefix + std::to_string(n - 1) + "' Portal='TP_back'/>";
        if (n + 1 < count) xml += "<Sosed Name='" + prefix + std::to_string(n + 1) + "' Portal='TP_on'/>";
        xml += "</Level>";
        g_currentUser.MapLocations.push_back(qrncore::Utf8ToWide(name));
    }
    xml += "</Form>";
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    map.Load(doc.RootElement(), 9);
}

}  // namespace testsupport
