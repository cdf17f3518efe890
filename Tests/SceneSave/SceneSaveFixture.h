// Scenes for the saved-state tests: a level "Quay.xml" and its close-up region "Crate.xml", built in
// memory, with the current player reset around each test. The records keep their drawables and hit meshes
// as real engine objects, so positions and alphas can be read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Shell/AppGlobals.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "../Support/HarnessContext.h"

namespace scenesave {

// A scene that records what it hands to the hidden-object work and the mode
// queue, and finds its hidden-object entries in its own tables.
class CTestBack : public CBaseBack {
public:
    explicit CTestBack(const std::wstring& name) : CBaseBack(nullptr) {
        SetName(name);
        SetContext(&testsupport::HarnessContext());
    }

    std::vector<std::wstring> calls;

    void AddRevealObject(const std::wstring& category, const std::wstring& kind,
                         const std::wstring& name) override {
        calls.push_back(L"AddRevealObject(" + category + L"," + kind + L"," + name + L")");
    }
    void FinishMode(int finishNow) override { calls.push_back(L"FinishMode(" + std::to_wstring(finishNow) + L")"); }
    bool FindSimpleObject(const std::wstring& kind, const std::wstring& name, SSimpleObjectInfo*& entry) override {
        entry = nullptr;
        const auto it = SimpleInfo.find(kind);
        if (it == SimpleInfo.end()) return false;
        for (SSimpleObjectInfo& info : it->second)
            if (info.Name == name) entry = &info;
        return entry != nullptr;
    }
    bool FindComplexObject(const std::wstring& kind, const std::wstring& name,
                           SComplexObjectInfo*& entry) override {
        entry = nullptr;
        const auto it = ComplexInfo.find(kind);
        if (it == ComplexInfo.end()) return false;
        for (SComplexObjectInfo& info : it->second)
            if (info.Name == name) entry = &info;
        return entry != nullptr;
    }

    // Appends a record as the scene file does; with `drawable` and `hitMesh`
    // it gets engine objects of its own (the scene deletes them).
    int Add(const std::wstring& nameModel, const std::wstring& triangleModel, bool drawable = false,
            bool hitMesh = false) {
        SBackObject record;
        record.NameModel = nameModel;
        record.TriangleModel = triangleModel;
        if (drawable) record.Object = new qrngame::CStaticObject3D(nullptr);
        if (hitMesh) record.HitMesh = new qrngame::CTriangleObject3D(nullptr);
        const int index = static_cast<int>(Objects.size());
        Objects.push_back(record);
        if (!nameModel.empty()) NameModelIndex.emplace(nameModel, index);
        if (!triangleModel.empty()) TriangleModelIndex.emplace(triangleModel, index);
        return index;
    }
    qrngame::CStaticObject3D* Drawable(int index) {
        return static_cast<qrngame::CStaticObject3D*>(Objects[static_cast<size_t>(index)].Object);
    }
    qrngame::CTriangleObject3D* Mesh(int index) { return Objects[static_cast<size_t>(index)].HitMesh; }
};

// Every test starts with a fresh current player and no game panel, and
// leaves them so.
class SceneSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_currentUser = SUserInfo{};
        g_currentUser.Name = L"Ada";
        testsupport::HarnessContext().panel = nullptr;
        region.ParentBack = &level;
    }
    void TearDown() override {
        g_currentUser = SUserInfo{};
        testsupport::HarnessContext().panel = nullptr;
    }

    CTestBack level{L"Quay.xml"};
    CTestBack region{L"Crate.xml"};
};

}  // namespace scenesave
