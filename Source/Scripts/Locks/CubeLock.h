// CRegion_1_1_1, the cube lock close-up ("Back_1-1_reg_1.xml"): four cubes
// of four faces, each turned one face on by its button ("T_Knopka<n>"),
// one cube at a time, 0.4 s a turn (the scene's "a_rotate_kubik<f>_<nn>"
// action turns the model). The lever's "a_test_correct_final_b1_1" opens
// the lock ("a_kubiki_final_b_1_1") when the faces show the combination.
//
// The lever opens the lock once: the test judges only while the lock is
// armed ("a_start_kubiki_b1_1"), so a second pull does not run the opening
// again.
#pragma once

#include <array>
#include <cstdint>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CTriangleObject3D;
}

class CRegion_1_1_1 : public CScriptRegion {
public:
    static constexpr int kCubes = 4;
    static constexpr float kTurnSeconds = 0.4f;

    struct SCube {
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        int32_t turning = 0;
        int32_t face = 1;  // 1..4
        float timer = 0.0f;
    };

    explicit CRegion_1_1_1(qrngame::CGameCore* core);

    const SCube& Cube(int index) const { return cubes_[static_cast<size_t>(index)]; }
    bool IsCombinationSet() const;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Press(int index);

    std::array<SCube, kCubes> cubes_{};
    int32_t busy_ = 0;
};
