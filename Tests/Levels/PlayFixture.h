// A scene for the hidden-object play tests: records built in memory, entries
// listed by kind, a recording episode and panel, and the live episode state
// of the current player. Scene and episode actions answer 1 unless a test
// names them as refusing; every run is recorded ("?" marks a test run).
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "SceneFixture.h"
#include "Shell/AppGlobals.h"
#include "Support/SceneDoubles.h"

namespace playtest {

class CPlayEpisod : public testsupport::CRecordingEpisod {
public:
    std::set<std::wstring> refuse;
    std::vector<std::wstring> runs;
    int RunAction(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) override {
        testsupport::CRecordingEpisod::RunAction(action, type, pattern, mask);
        runs.push_back((type == ERunType::Test ? L"?" : L"") + action);
        return refuse.count(action) ? 0 : 1;
    }
};

class CPlayBack : public CBaseBack {
public:
    CPlayBack() : CBaseBack(nullptr) {
        SetName(L"Back_3_Hog.xml");
        SetContext(&testsupport::HarnessContext());
    }

    std::set<std::wstring> refuse;
    std::vector<std::wstring> runs;    // scene actions
    std::vector<std::wstring> sounds;  // "name:flag"
    std::vector<std::wstring> tips;    // "tip:key" or "item:name"
    std::vector<int> hogHovers;

    int RunBackAction(const std::wstring& name, ERunType type, const SActionStep* /*pattern*/, int /*mask*/) override {
        runs.push_back((type == ERunType::Test ? L"?" : L"") + name);
        return refuse.count(name) ? 0 : 1;
    }
    void PlaySound(const std::wstring& name, float /*volume*/, float /*start*/, int loop) override {
        sounds.push_back(name + L":" + std::to_wstring(loop));
    }
    void ShowTip(const std::wstring& key) override { tips.push_back(L"tip:" + key); }
    void ShowTipById(const std::wstring& name) override { tips.push_back(L"item:" + name); }
    void OnHogHover(int index) override { hogHovers.push_back(index); }
};

// A placed drawable standing at (x, 0, z).
class CPlacedObject : public qrngame::CBaseGeometryObject {
public:
    CPlacedObject() : qrngame::CBaseGeometryObject(nullptr) {}
};

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_currentUser.EpisodState.Clear();
        g_currentUser.RemoveBackSave(back.GetName());
        testsupport::HarnessContext().panel = &panel;
        back.Episod = &episode;
        panel.answers[L"IsHandEmpty"] = 1;
    }
    void TearDown() override {
        testsupport::HarnessContext().panel = nullptr;
        g_currentUser.RemoveBackSave(back.GetName());
        g_currentUser.EpisodState.Clear();
    }

    // A record with a drawable and a hit mesh, in play unless said.
    int Add(const std::wstring& name, int state = 1, const std::wstring& mesh = {}) {
        const int index = testsupport::AddRecord(back, name, mesh.empty() ? L"T_" + name : mesh, new CPlacedObject);
        SBackObject& record = back.Objects[static_cast<size_t>(index)];
        record.HitMesh = new qrngame::CTriangleObject3D(nullptr);
        record.State = state;
        record.Open = state == 1 ? 1 : 0;
        return index;
    }
    int AddSimple(const std::wstring& kind, const std::wstring& name, int glow = -1) {
        const int index = Add(name);
        back.SimpleInfo[kind].push_back({name, index, glow});
        return index;
    }
    // A complex entry of `count` pieces numbered from 1, hit meshes "THK_..."
    // or "TK_..." after the kind.
    SComplexObjectInfo& AddComplex(const std::wstring& kind, const std::wstring& name, int count) {
        SComplexObjectInfo entry;
        entry.Name = name;
        for (int n = 1; n <= count; ++n) {
            const std::wstring mesh =
                (kind == L"hog" ? L"THK_" : L"TK_") + name + (n < 10 ? L"_0" : L"_") + std::to_wstring(n);
            const int index = Add(name + L"_" + std::to_wstring(n), 1, mesh);
            entry.Pieces.push_back({n, index, -1});
        }
        entry.ActivePieces = entry.Pieces;
        back.ComplexInfo[kind].push_back(entry);
        return back.ComplexInfo[kind].back();
    }
    void OpenSimpleTask(const std::wstring& kind, const std::wstring& name) {
        g_currentUser.EpisodState.PutSimpleTask(kind, {name, kTaskStateOpen, L""});
    }
    void OpenComplexTask(const std::wstring& kind, const std::wstring& name, int count) {
        SComplexTask task;
        task.Name = name;
        task.State = kTaskStateOpen;
        task.Active = 1;
        for (int n = 1; n <= count; ++n) task.Pieces.push_back({n, 1, 0, L""});
        g_currentUser.EpisodState.PutComplexTask(kind, task);
    }
    SBackObject& Record(int index) { return back.Objects[static_cast<size_t>(index)]; }
    void Carry(const std::wstring& item) {
        panel.answers[L"IsHandEmpty"] = 0;
        panel.texts[L"GetCursorItemName"] = item;
    }

    testsupport::CRecordingGamePanel panel;
    CPlayEpisod episode;
    CPlayBack back;
};

}  // namespace playtest
