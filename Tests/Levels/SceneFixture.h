// Scenes built in memory for tests: records added as the scene file adds
// them (the first object of a name keeps the name), and a scene that
// records the calls it makes to the operations other work fills.
#pragma once

#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "../Support/HarnessContext.h"

namespace testsupport {

// Appends a record as the scene file reader does: an empty name is not
// indexed and a repeated name keeps its first object.
inline int AddRecord(CBaseBack& back, const std::wstring& nameModel, const std::wstring& triangleModel,
                     qrngame::CBaseObject* object = nullptr) {
    SBackObject record;
    record.NameModel = nameModel;
    record.TriangleModel = triangleModel;
    record.Object = object;
    const int index = static_cast<int>(back.Objects.size());
    back.Objects.push_back(record);
    if (!nameModel.empty()) back.NameModelIndex.emplace(nameModel, index);
    if (!triangleModel.empty()) back.TriangleModelIndex.emplace(triangleModel, index);
    return index;
}

// A scene that records the calls it makes to the reveal list, alpha
// actions and the save store, and finds complex entries in its tables.
class CRecordingBack : public CBaseBack {
public:
    CRecordingBack() : CBaseBack(nullptr) {
        SetName(L"Back_1.xml");
        SetContext(&testsupport::HarnessContext());
    }

    std::vector<std::wstring> calls;

    void AddRevealObject(const std::wstring& category, const std::wstring& kind,
                         const std::wstring& name) override {
        calls.push_back(L"AddRevealObject(" + category + L"," + kind + L"," + name + L")");
    }
    void StartAlphaAction(int index, const std::wstring& text) override {
        calls.push_back(L"StartAlphaAction(" + std::to_wstring(index) + L"," + text + L")");
    }
    bool SetSavedVisibleAt(int index, int value) override { return Saved(L"Visible", index, value); }
    bool SetSavedOpenAt(int index, int value) override { return Saved(L"Open", index, value); }
    bool SetSavedUpdateAt(int index, int value) override { return Saved(L"Update", index, value); }
    bool SetSavedRender2DAt(int index, int value) override { return Saved(L"Render2D", index, value); }
    bool FindComplexObject(const std::wstring& kind, const std::wstring& name,
                           SComplexObjectInfo*& entry) override {
        entry = nullptr;
        const auto it = ComplexInfo.find(kind);
        if (it == ComplexInfo.end()) return false;
        for (SComplexObjectInfo& info : it->second)
            if (info.Name == name) entry = &info;
        return entry != nullptr;
    }

private:
    bool Saved(const std::wstring& what, int index, int value) {
        calls.push_back(L"SetSaved" + what + L"At(" + std::to_wstring(index) + L"," + std::to_wstring(value) + L")");
        return true;
    }
};

}  // namespace testsupport
