// What a puzzle shows, as a route's test compares it between two moments
// (a first visit's start and a return, the moment it was left and a
// reload): each object record of its scene (shown or not, where its object
// and its hit mesh stand, which way the object faces), and the models its
// scene draws (name, picture, place, facing), so that what a script draws
// itself counts too. Alpha and glow are left out: they fade in and out with
// time and with the cursor; so are the objects a puzzle's line names (those
// that drift with time or trail the cursor). Places are rounded to whole
// units and facings to a hundredth, so that float noise is no difference.
#pragma once

#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "QRNCore/DrawRecord.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"

namespace routetest {

struct SPuzzleView {
    std::map<std::string, std::string> records;  // record name -> what it shows
    std::multiset<std::string> draws;
    bool taken = false;
};

inline std::string Placed(const qrnmath::Mat4f& m, bool facing = true) {
    char text[96];
    if (facing)
        std::snprintf(text, sizeof(text), "at %.0f %.0f facing %.2f %.2f", static_cast<double>(m.m[3][0]),
                      static_cast<double>(m.m[3][2]), static_cast<double>(m.m[0][0]), static_cast<double>(m.m[0][2]));
    else
        std::snprintf(text, sizeof(text), "at %.0f %.0f", static_cast<double>(m.m[3][0]), static_cast<double>(m.m[3][2]));
    std::string out = text;
    // "-0" and "0" are one place.
    for (size_t at = out.find("-0 "); at != std::string::npos; at = out.find("-0 ", at)) out.erase(at, 1);
    for (size_t at = out.find("-0.00"); at != std::string::npos; at = out.find("-0.00", at)) out.erase(at, 1);
    return out;
}

// Whether the name begins with one of the space-separated prefixes.
inline bool IsIgnored(const std::wstring& name, const std::wstring& prefixes) {
    std::wistringstream words(prefixes);
    for (std::wstring prefix; words >> prefix;)
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// The scene's objects drawn on their own, outside the game's frames (so
// that nothing of the room behind a close-up or of the panel is among
// them), names beginning with one of `ignored` left out, and the facing of
// those beginning with one of `anyFacing`.
inline SPuzzleView ViewOf(CBaseBack& scene, qrncore::CRenderSystem& render, const std::wstring& ignored,
                          const std::wstring& anyFacing) {
    SPuzzleView view;
    view.taken = true;
    for (const SBackObject& record : scene.Objects) {
        const std::wstring& name = record.NameModel.empty() ? record.TriangleModel : record.NameModel;
        if (IsIgnored(name, ignored)) continue;
        const bool facing = !IsIgnored(name, anyFacing);
        std::string shows = record.Visible ? "shown" : "hidden";
        // Where a hidden object stands shows nothing.
        if (const auto* object = dynamic_cast<const qrngame::CBaseGeometryObject*>(record.Object); object && record.Visible)
            shows += ", object " + Placed(object->GetTempMatrix3D(), facing);
        if (record.HitMesh) shows += ", hit mesh " + Placed(record.HitMesh->GetTempMatrix3D(), facing);
        view.records[qrncore::WideToUtf8(name)] = shows;
    }
    if (render.Begin() != qrncore::QRN_OK) return view;
    scene.RenderObjects(0);
    scene.RenderObjects(1);
    const std::vector<qrncore::SDrawRecord> drawn = render.GetDrawRecord();
    render.End();
    for (const qrncore::SDrawRecord& draw : drawn) {
        const std::wstring what = draw.what.str();
        if (what.empty() || what == L"text" || IsIgnored(what, ignored)) continue;
        view.draws.insert(qrncore::WideToUtf8(what) + " (" + qrncore::WideToUtf8(draw.texture.str()) + ") " +
                          Placed(draw.world, !IsIgnored(what, anyFacing)));
    }
    return view;
}

// Whether the view draws a model whose name begins with `prefix`.
inline bool DrawsAny(const SPuzzleView& view, const std::wstring& prefix) {
    const std::string begins = qrncore::WideToUtf8(prefix);
    for (const std::string& draw : view.draws)
        if (draw.rfind(begins, 0) == 0) return true;
    return false;
}

// The view without the draws of models whose names begin with one of the
// space-separated prefixes.
inline SPuzzleView WithoutDraws(SPuzzleView view, const std::wstring& prefixes) {
    for (auto draw = view.draws.begin(); draw != view.draws.end();)
        draw = IsIgnored(qrncore::Utf8ToWide(*draw), prefixes) ? view.draws.erase(draw) : std::next(draw);
    return view;
}

// What differs between two views, a line each; empty when they are alike.
inline std::string Differences(const SPuzzleView& was, const SPuzzleView& is) {
    std::string out;
    for (const auto& [name, shows] : was.records) {
        const auto now = is.records.find(name);
        if (now == is.records.end()) out += name + ": gone\n";
        else if (now->second != shows) out += name + ": " + shows + " -> " + now->second + "\n";
    }
    for (const auto& [name, shows] : is.records)
        if (!was.records.count(name)) out += name + ": new, " + shows + "\n";
    std::multiset<std::string> lost, added;
    for (const std::string& draw : was.draws)
        if (was.draws.count(draw) > is.draws.count(draw)) lost.insert(draw);
    for (const std::string& draw : is.draws)
        if (is.draws.count(draw) > was.draws.count(draw)) added.insert(draw);
    for (const std::string& draw : std::set<std::string>(lost.begin(), lost.end())) out += "no longer drawn: " + draw + "\n";
    for (const std::string& draw : std::set<std::string>(added.begin(), added.end())) out += "drawn now: " + draw + "\n";
    return out;
}

}  // namespace routetest
