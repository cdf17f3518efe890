// CLevel_50, the two rows of three buttons ("Back_50.xml"): left "T_L1_<nn>"
// and right "T_R1_<nn>". Each button goes down once per try ("S_L1_<nn>",
// "S_R1_<nn>" shown); after the sixth press the rows judge the press order
// against the answer and run "a_all_down_test_b50" or
// "a_reset_buttons_b50". "a_start_buttons_b50" starts a try; "a_skip"
// disarms.
#pragma once

#include <array>
#include <cstdint>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CTriangleObject3D;
}

class CLevel_50 : public CScriptLevel {
public:
    static constexpr int kButtons = 6;  // L1, L2, L3, R1, R2, R3

    struct SButton {
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        int32_t enabled = 0;
        int32_t place = -1;  // press place, -1 not pressed
    };

    explicit CLevel_50(qrngame::CGameCore* core);

    int PressCount() const { return pressCount_; }
    const SButton& Button(int index) const { return buttons_[static_cast<size_t>(index)]; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Press(int index);

    int32_t pressCount_ = 0;
    std::array<SButton, kButtons> buttons_{};
};
