/*
 * Turns names into pointers to scene objects and hit meshes for the scripts. Numbered builds each
 * member's names and hands them to Bind, which looks them up through Object and HitMesh; both
 * report failures to TellMissing. Nothing here stops on a missing name: callers get null pointers
 * and must check them.
 */
#include "Scripts/SceneBinder.h"

#include <cwchar>

#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"

std::wstring NumberedName(const wchar_t* format, int number) {
    wchar_t buffer[256];
    // swprintf answers a negative number when the text does not fit in 256 characters with its
    // terminator; the name is then empty, which Bind takes as "do not look up".
    const int written = std::swprintf(buffer, sizeof buffer / sizeof buffer[0], format, number);
    return written < 0 ? std::wstring() : std::wstring(buffer, static_cast<size_t>(written));
}

qrngame::CBaseObject* CSceneBinder::Object(const std::wstring& name, ENeed need) {
    qrngame::CBaseObject* object = scene_.GetObjectByName(name);
    if (!object) TellMissing(name, need);
    return object;
}

qrngame::CTriangleObject3D* CSceneBinder::HitMesh(const std::wstring& name, ENeed need) {
    const int index = scene_.GetTriangleIndex(name);
    // The index is checked at both ends, since -1 means not found and would become a huge value
    // once cast to size_t.
    qrngame::CTriangleObject3D* mesh =
        index >= 0 && index < static_cast<int>(scene_.Objects.size()) ? scene_.Objects[static_cast<size_t>(index)].HitMesh
                                                                        : nullptr;
    if (!mesh) TellMissing(name, need);
    return mesh;
}

SBound CSceneBinder::Bind(const std::wstring& object, const std::wstring& hitMesh, ENeed need, bool customRender) {
    SBound bound;
    if (!object.empty()) {
        bound.object = Object(object, need);
        // The cast gives null for a missing object and for one without a place alike; start then
        // keeps its default value.
        bound.geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(bound.object);
        if (bound.geometry) bound.start = bound.geometry->GetPosition3D();
        if (customRender && bound.object) scene_.SetCustomRender(object, 1);
    }
    if (!hitMesh.empty()) bound.hitMesh = HitMesh(hitMesh, need);
    return bound;
}

std::vector<SBound> CSceneBinder::Numbered(const SNumberedNames& names) {
    std::vector<SBound> members;
    // A missing member still takes its slot, so element i is always number i + 1: with number 3
    // missing, element 2 is empty and element 3 is still number 4.
    for (int number = 1; number <= names.count; ++number)
        members.push_back(Bind(names.object ? NumberedName(names.object, number) : std::wstring(),
                               names.hitMesh ? NumberedName(names.hitMesh, number) : std::wstring(), names.need,
                               names.customRender));
    return members;
}

void CSceneBinder::TellMissing(const std::wstring& name, ENeed need) {
    // The need is tested before the insert, so an optional miss leaves no mark and a later
    // required miss of the same name is still told.
    if (need != ENeed::Required || !told_.insert(name).second) return;
    missing_.push_back(name);
    QRN_LOG_WARNING(L"Scene %s has no object %s that its script needs", scene_.ScenePath.c_str(), name.c_str());
}
