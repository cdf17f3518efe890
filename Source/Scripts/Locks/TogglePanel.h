// CRegion_26_1, the toggle panel close-up ("Back_26_reg_1.xml"): six buttons
// that stay down or spring back up at each click, each drawn in one of
// three looks (default, select, down) over the backing "S_Podlojka". Once
// "a_enable_end_simvoly_b26r1" has run, the panel opens
// ("a_final_effect_b26r1") when a click leaves the six in the answer's
// up/down pattern. "a_start_simvoly_b26r1" arms it; "a_skip" opens it at
// once, but only while it is still unsolved, so the opening runs once.
#pragma once

#include <array>
#include <cstdint>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CBaseObject;
class CTriangleObject3D;
}  // namespace qrngame

class CRegion_26_1 : public CScriptRegion {
public:
    static constexpr int kButtons = 6;
    enum ELook : int32_t { kLookDefault = 0, kLookSelect = 1, kLookDown = 2 };

    struct SButton {
        std::array<qrngame::CBaseObject*, 3> looks{};  // by ELook
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        int32_t look = kLookDefault;
        int32_t up = 1;
    };

    explicit CRegion_26_1(qrngame::CGameCore* core);

    void RenderCustomObject(SBackObject& record) override;

    bool IsSolved() const { return solved_; }
    const SButton& Button(int index) const { return buttons_[static_cast<size_t>(index)]; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    bool StepButton(SButton& button, qrngame::CMouseCursor* cursor);
    void Toggle(SButton& button);
    void Open();

    int32_t endEnabled_ = 0;
    bool solved_ = false;
    std::array<SButton, kButtons> buttons_{};
};
