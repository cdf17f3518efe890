// CBaseBack: objects addressed by name. A name reaches a record only through
// the two name maps, exactly and with case; each operation uses NameModel,
// TriangleModel, or NameModel then TriangleModel. A name found nowhere makes
// an operation do nothing and a query answer its absent value, silently:
// actions and scripts name objects of other scenes and states freely. Only
// showing or hiding an object of this scene that it lacks is warned of,
// once: that is a slip in the episode's data.
#include <set>
#include <string>

#include "Levels/BackPlacement.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Log.h"
#include "QRNGame/TriangleObject3D.h"
#include "QRNCore/Utf.h"

namespace {

using backplacement::ReloadPlacement;

int Lookup(const TObjectIndexMap& map, const std::wstring& name) {
    const auto it = map.find(name);
    return it == map.end() ? -1 : it->second;
}

}  // namespace

int CBaseBack::IndexByName(const std::wstring& name) const { return Lookup(NameModelIndex, name); }

int CBaseBack::IndexByTriangle(const std::wstring& name) const {
    return Lookup(TriangleModelIndex, name);
}

int CBaseBack::IndexByNameThenTriangle(const std::wstring& name) const {
    const int index = IndexByName(name);
    return index >= 0 ? index : IndexByTriangle(name);
}

// ---- Queries and plain setters (nothing saved) ------------------------------

int CBaseBack::GetObjectIndex(const std::wstring& name) { return IndexByName(name); }

int CBaseBack::GetTriangleIndex(const std::wstring& name) { return IndexByTriangle(name); }

qrngame::CBaseObject* CBaseBack::GetObjectByName(const std::wstring& name) {
    SBackObject* record = RecordAt(IndexByName(name));
    return record ? record->Object : nullptr;
}

void CBaseBack::SetObjectVisible(const std::wstring& name, int value) {
    if (SBackObject* record = RecordAt(IndexByName(name))) record->Visible = value;
}

void CBaseBack::SetObjectUpdate(const std::wstring& name, int value) {
    if (SBackObject* record = RecordAt(IndexByName(name))) record->Update = value;
}

void CBaseBack::SetObjectOpen(const std::wstring& name, int value) {
    if (SBackObject* record = RecordAt(IndexByTriangle(name))) record->Open = value;
}

void CBaseBack::SetCustomRender(const std::wstring& name, int value) {
    if (SBackObject* record = RecordAt(IndexByName(name))) record->CustomRender = value;
}

void CBaseBack::SetZTest(const std::wstring& name, int value) {
    if (SBackObject* record = RecordAt(IndexByName(name))) record->ZTest = value;
}

void CBaseBack::SetObjectRender2D(const std::wstring& name, int value) {
    // The record's own Render2D is left as it is: RefreshRender2D gives the
    // recorded value back.
    SBackObject* record = RecordAt(IndexByName(name));
    if (record && record->Object) record->Object->SetRender2D(value);
}

void CBaseBack::ResetObjectTransform(const std::wstring& name) {
    SBackObject* record = RecordAt(IndexByNameThenTriangle(name));
    if (!record) return;
    if (!record->FormOwned) ReloadPlacement(record->Object, ViewMatrix, true);
    ReloadPlacement(record->HitMesh, ViewMatrix, true);
}

// ---- Step targets (changed and saved) ----------------------------------------

void CBaseBack::ApplyUpdate(const std::wstring& name, int value) {
    const int index = IndexByName(name);
    SBackObject* record = RecordAt(index);
    if (!record) return;
    record->Update = value;
    SetSavedUpdateAt(index, value);
}

void CBaseBack::ApplyUpdateAll(const std::wstring& name, int value) { ApplyUpdate(name, value); }

void CBaseBack::ApplyRender2D(const std::wstring& name, int value) {
    const int index = IndexByName(name);
    SBackObject* record = RecordAt(index);
    if (!record) return;
    record->Render2D = value;
    SetSavedRender2DAt(index, value);
    if (record->Object) record->Object->SetRender2D(value);
}

void CBaseBack::ApplyVisible(const std::wstring& name, int value, const std::wstring& transition,
                             int reload) {
    const int index = IndexByNameThenTriangle(name);
    SBackObject* record = RecordAt(index);
    if (!record) {
        // Once per scene and name: the action runs on every visit.
        static std::set<std::wstring> warned;
        if (warned.insert(ScenePath + L"\n" + name).second)
            QRN_LOG_WARNING(L"%s: Visible Type=\"Obj\" names the object %s, which the scene lacks", ScenePath.c_str(),
                            name.c_str());
        return;
    }
    record->Visible = value;
    if (!record->FormOwned) ReloadPlacement(record->Object, ViewMatrix, reload != 0);
    SetSavedVisibleAt(index, value);
    if (transition.empty()) return;
    if (qrncore::EqualsNoCase(transition, L"camera"))
        AddRevealObject(L"object", L"", name);
    else
        StartAlphaAction(index, transition);
}

void CBaseBack::ApplyOpen(const std::wstring& name, int value) {
    const int index = IndexByTriangle(name);
    SBackObject* record = RecordAt(index);
    if (!record) return;
    record->Open = value;
    SetSavedOpenAt(index, value);
    ReloadPlacement(record->HitMesh, ViewMatrix, true);
}

// ---- Conditions ---------------------------------------------------------------

bool CBaseBack::IsObjectUpdated(const std::wstring& name) {
    const SBackObject* record = RecordAt(IndexByNameThenTriangle(name));
    return record && record->Update == 1;
}

bool CBaseBack::IsObjectUpdatedAny(const std::wstring& name) { return IsObjectUpdated(name); }

bool CBaseBack::IsObjectVisible(const std::wstring& name) {
    const SBackObject* record = RecordAt(IndexByNameThenTriangle(name));
    return record && record->Visible == 1;
}

bool CBaseBack::IsObjectOpen(const std::wstring& name) {
    // A hit mesh counts as open at any level above 0; a record found by its
    // model name only at exactly 1.
    if (const SBackObject* record = RecordAt(IndexByTriangle(name))) return record->Open >= 1;
    const SBackObject* record = RecordAt(IndexByName(name));
    return record && record->Open == 1;
}

// ---- Numbered objects -------------------------------------------------------------

void CBaseBack::FindObjectsByPattern(const std::wstring& prefix, int first, int last,
                                     std::vector<int>& indexes) {
    indexes.clear();
    if (first < 0) first = 1;
    if (last <= first) last = 1000;
    // One name buffer, its number written in place (n is never negative
    // here): a mask over hundreds of objects makes no text per number.
    std::wstring name = prefix;
    wchar_t digits[16];
    for (int n = first; n <= last; ++n) {
        wchar_t* end = digits + 16;
        wchar_t* at = end;
        for (unsigned value = static_cast<unsigned>(n); at == end || value != 0; value /= 10)
            *--at = static_cast<wchar_t>(L'0' + value % 10);
        name.resize(prefix.size());
        name.append(at, end);
        const int index = IndexByNameThenTriangle(name);
        if (index >= 0) indexes.push_back(index);
    }
}

void CBaseBack::ApplyVisibleMask(const std::wstring& prefix, int value, const std::wstring& transition,
                                 int reload, int first, int last) {
    std::vector<int> indexes;
    FindObjectsByPattern(prefix, first, last, indexes);
    for (const int index : indexes) {
        // Copied: the call may run script code that touches the records.
        const std::wstring name = Objects[static_cast<size_t>(index)].NameModel;
        ApplyVisible(name, value, transition, reload);
    }
}

void CBaseBack::ApplyVisibleMaskTri(const std::wstring& prefix, int value, int first, int last) {
    std::vector<int> indexes;
    FindObjectsByPattern(prefix, first, last, indexes);
    for (const int index : indexes) {
        const std::wstring name = Objects[static_cast<size_t>(index)].TriangleModel;
        ApplyOpen(name, value);
    }
}

void CBaseBack::AddRevealObjectsByPattern(const std::wstring& prefix, int first, int last) {
    std::vector<int> indexes;
    FindObjectsByPattern(prefix, first, last, indexes);
    for (const int index : indexes) {
        const std::wstring name = Objects[static_cast<size_t>(index)].NameModel;
        AddRevealObject(L"object", L"", name);
    }
}

// ---- Camera-reveal list -----------------------------------------------------------

void CBaseBack::FinishFoundFades() {
    for (const SRevealObject& reveal : RevealObjects) {
        if (reveal.Category != L"complex") continue;
        SComplexObjectInfo* entry = nullptr;
        if (!FindComplexObject(reveal.Kind, reveal.Name, entry) || !entry || !Episod) continue;
        if (entry->ActivePieces.empty()) continue;
        const SBackObject* record = RecordAt(entry->ActivePieces.front().ind);
        if (record && record->State == 1) Episod->OnBackEvent(reveal.Name);
    }
    RevealObjects.clear();
}
