// CLevel_41_1, the generator panel ("Back_41-1.xml"): a slider dragged
// along z ("A_polzunok", hit mesh "TM_B41-1polzunok") and three knobs
// turned about their centres within their limits ("A_krutilka%d" with
// pointer "A_strelka%d", green dot "A_greenTochka%d", hit mesh
// "T_krutilka%d"). The test button ("del_mouse_B41-1Knopka") starts the
// generator when everything is set after "a_start_game_generator_41_1"
// ("a_final_effect_b41_generator": the arrows "A_strelka_01", "_02" rise
// and swing), else runs "a_fail_effect_b41_generator" and blocks input for a
// second. "a_skip" turns and slides everything to its set point.
#pragma once

#include <array>
#include <cmath>

#include "Scripts/ScriptFrame.h"

class CLevel_41_1 : public CScriptLevel {
public:
    struct SSlider {
        qrngame::CBaseGeometryObject* object = nullptr;
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        bool dragging = false;
        qrnmath::Vec3f grabOffset{};
        qrnmath::Vec3f last{};
        static constexpr float kCursorTop = 246.0f, kCursorBottom = -175.0f, kTarget = 80.0f;

        float Z() const;
        bool IsSet() const;
    };
    struct SKnob {
        qrngame::CBaseGeometryObject* knob = nullptr;
        qrngame::CBaseGeometryObject* pointer = nullptr;
        qrngame::CBaseGeometryObject* dot = nullptr;
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        bool dragging = false;
        qrnmath::Vec3f grab{};
        qrnmath::Vec3f centre{};
        float radius = 0.0f;
        float lowest = 0.0f, highest = 0.0f, target = 0.0f, current = 0.0f;

        bool IsSet() const { return !dragging && std::abs(current - target) < 0.1f; }
        void Rotate(float angle);
    };
    struct SArrow {
        qrngame::CBaseGeometryObject* object = nullptr;
        qrnmath::Vec3f home{}, raised{}, working{};
        float time = 0.0f;
        float amplitude = 0.0f;
        int state = 0;  // 0 rest, 1 rising, 2 falling, 3 rising to work, 4 swinging

        void Update(float dt);
    };

    explicit CLevel_41_1(qrngame::CGameCore* core) : CScriptLevel(core) {}

    const SSlider& Slider() const { return slider_; }
    const SKnob& Knob(int index) const { return knobs_[index]; }
    const SArrow& Arrow(int index) const { return arrows_[index]; }
    bool IsActive() const { return active_; }
    bool IsFailed() const { return failed_; }
    bool IsAllSet() const;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Bind();
    void Test();
    void UpdateSlider(qrngame::CMouseCursor& cursor);
    void UpdateKnob(SKnob& knob, qrngame::CMouseCursor& cursor);
    void SolveStep(float dt);
    void StartArrows(int state);

    bool active_ = false;
    bool started_ = false;
    bool failed_ = false;
    bool skipping_ = false;
    std::array<SArrow, 2> arrows_{};
    SSlider slider_{};
    std::array<SKnob, 3> knobs_{};
    float failTimer_ = 0.0f;
};
