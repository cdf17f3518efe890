// The binder: how a script finds the scene objects it works with, on
// "a_back_start" of every visit. Names are exact (case included).
//
// A numbered set names its members with one "%.2d" filled from 1
// ("S_Microshema_%.2d" gives "S_Microshema_01", ...). Each member gets
//   object   GetObjectByName(drawn name), null when the scene lacks it;
//   hitMesh  the hit mesh of the record GetTriangleIndex(hit-mesh name)
//            finds, null when the index is -1 or the record has none;
//   start    the object's position (GetPosition3D) at binding;
// and, when asked, the drawn record is flagged SetCustomRender(name, 1).
//
// A name is required (the puzzle cannot be finished without it) or
// optional (decoration: glows, lamps, shadows). A missing required name is
// logged as a warning naming the scene file and the name, once per scene
// load; a missing optional one is silent. Either way the member is left
// empty and the script skips it (no hit test, no drawing, no move).
//
//   const auto chips = Binder().Numbered({L"S_Chip_%.2d", L"T_Chip_%.2d", 16, ENeed::Required, true});
//   const SBound glow = Binder().Bind(L"S_Glow", {}, ENeed::Optional);
#pragma once

#include <set>
#include <string>
#include <vector>

#include "QRNMath/Vec3.h"

class CBaseBack;
namespace qrngame {
class CBaseObject;
class CBaseGeometryObject;
class CTriangleObject3D;
}  // namespace qrngame

enum class ENeed { Required, Optional };

struct SBound {
    qrngame::CBaseObject* object = nullptr;          // not owned
    qrngame::CBaseGeometryObject* geometry = nullptr;  // the object, when it has a place
    qrngame::CTriangleObject3D* hitMesh = nullptr;   // not owned
    qrnmath::Vec3f start;                            // the object's place at binding
};

struct SNumberedNames {
    const wchar_t* object = nullptr;   // format with one "%.2d"; null for none
    const wchar_t* hitMesh = nullptr;  // format with one "%.2d"; null for none
    int count = 0;
    ENeed need = ENeed::Required;
    bool customRender = false;  // flag each drawn record for the script's drawing
};

// The format filled with the number ("S_Kryg_%.2d", 3 gives "S_Kryg_03").
std::wstring NumberedName(const wchar_t* format, int number);

class CSceneBinder {
public:
    explicit CSceneBinder(CBaseBack& scene) : scene_(scene) {}

    // A new load of the scene: missing names are told again.
    void NewLoad() {
        told_.clear();
        missing_.clear();
    }

    qrngame::CBaseObject* Object(const std::wstring& name, ENeed need);
    qrngame::CTriangleObject3D* HitMesh(const std::wstring& name, ENeed need);
    // An object and a hit mesh (either name may be empty: not looked up).
    SBound Bind(const std::wstring& object, const std::wstring& hitMesh, ENeed need, bool customRender = false);
    // Members 1 to count, in order.
    std::vector<SBound> Numbered(const SNumberedNames& names);

    // The names told missing since the last load, in order (for tests and tools).
    const std::vector<std::wstring>& Missing() const { return missing_; }

private:
    void TellMissing(const std::wstring& name, ENeed need);

    CBaseBack& scene_;
    std::set<std::wstring> told_;
    std::vector<std::wstring> missing_;
};
