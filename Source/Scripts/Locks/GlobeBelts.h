// The two globes of six belts ("Back_42_reg_1.xml", "Back_42_reg_2.xml"):
// a left click on a belt ("T_Kryg_<nn>") turns it one step on, a right click
// one step back; each step is a model ("S_Kryg<n>_<ss>") with a select
// overlay ("S_Select<n>_<ss>"), drawn by one anchor record. When every belt
// stands at step 0 the globe runs its completion action once. The twins
// differ only in their start steps, anchor and actions.
//
// A belt has as many steps as it has step models; one without any ignores
// clicks (it cannot turn), and start steps are brought into its range.
#pragma once

#include <array>
#include <cstdint>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CBaseObject;
class CTriangleObject3D;
}  // namespace qrngame

struct SGlobeTraits {
    std::array<int, 6> startSteps;
    const wchar_t* anchor;
    const wchar_t* startAction;
    const wchar_t* completion;
};

class CGlobeBelts : public CScriptRegion {
public:
    static constexpr int kBelts = 6;
    static constexpr int kMaxSteps = 8;

    struct SBelt {
        std::array<qrngame::CBaseObject*, kMaxSteps> models{};
        std::array<qrngame::CBaseObject*, kMaxSteps> overlays{};
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        int32_t count = 0;  // step models found
        int32_t hovered = 0;
        int32_t step = 0;  // step s shows model s + 1
        int32_t target = 0;
    };

    CGlobeBelts(qrngame::CGameCore* core, const SGlobeTraits& traits);

    void RenderCustomObject(SBackObject& record) override;

    const SBelt& Belt(int index) const { return belts_[static_cast<size_t>(index)]; }
    const SGlobeTraits& Traits() const { return traits_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Bind();

    const SGlobeTraits& traits_;
    std::array<SBelt, kBelts> belts_{};
};

class CRegion_42_1 : public CGlobeBelts {
public:
    explicit CRegion_42_1(qrngame::CGameCore* core);
};

class CRegion_42_2 : public CGlobeBelts {
public:
    explicit CRegion_42_2(qrngame::CGameCore* core);
};
