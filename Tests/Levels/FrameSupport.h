// Small pieces the frame tests share: a scene that records the actions it
// runs with their run types, and a drawable that counts its draws, updates
// and turns.
#pragma once

#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "QRNGame/BaseGeometryObject.h"
#include "../Support/HarnessContext.h"

namespace frametest {

class CActionBack : public CBaseBack {
public:
    CActionBack() : CBaseBack(nullptr) {
        SetName(L"Back_1.xml");
        SetContext(&testsupport::HarnessContext());
    }

    // "name:type" per action run.
    std::vector<std::wstring> runs;
    std::vector<int> clicks;  // OnClickObject's index per call

    int RunAction(const std::wstring& name, ERunType type, const SActionStep* /*pattern*/, int /*mask*/) override {
        runs.push_back(name + L":" + std::to_wstring(static_cast<int>(type)));
        return 1;
    }
    int OnClickObject(int index, int /*pressed*/, qrngame::CMouseCursor* /*cursor*/) override {
        clicks.push_back(index);
        return 0;
    }
};

class CCountingObject : public qrngame::CBaseGeometryObject {
public:
    CCountingObject() : qrngame::CBaseGeometryObject(nullptr) {}
    int renders = 0, updates = 0;
    int Render() override {
        ++renders;
        return 0;
    }
    int Update(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) override {
        ++updates;
        return 0;
    }
};

}  // namespace frametest
