// The generator panel set by real drags: the slider dragged from where it
// stands to its set point, each knob turned along a circle about its centre
// by the angle from its current one to its target, all read from the loaded
// script; then a click on the test button ("B41-1Knopka" in the scene). In
// the game that click is the button's mouse task done, whose
// "del_mouse_B41-1Knopka" the script answers; the harness has no episode
// to turn it into that action, so its tests run the action themselves.
#pragma once

#include <algorithm>
#include <cmath>

#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Rotary/Level_41_1.h"

namespace scripttest {

inline void SolveGenerator(CScriptHarness& harness) {
    auto* panel = dynamic_cast<CLevel_41_1*>(harness.Level());
    if (!panel || !panel->Slider().object) return;
    const qrnmath::Vec3f slider = panel->Slider().object->GetPosition3D();
    harness.Drag(slider, {slider.x, 0.0f, CLevel_41_1::SSlider::kTarget}, 20);
    for (int n = 0; n < 3; ++n) {
        const CLevel_41_1::SKnob& knob = panel->Knob(n);
        const float turn = knob.target - knob.current;
        // Within the knob, away from its centre; a step of about 3 each frame.
        harness.DragArc(knob.centre, 25.0f, 0.5f, 0.5f + turn,
                        std::max(4, static_cast<int>(std::fabs(turn) * 25.0f / 3.0f)));
    }
    harness.Frames(2);
    if (const auto* button =
            dynamic_cast<const qrngame::CBaseGeometryObject*>(harness.Level()->GetObjectByName(L"B41-1Knopka")))
        harness.Click(button->GetPosition3D().x, button->GetPosition3D().z);
}

}  // namespace scripttest

namespace solvers {

// The play-script writer's entry (WorkshopPuzzles.h). The solver's last
// click is on the test button, a mouse task whose del-action the episode
// passes on to the script; the harness has no episode, so it is passed on
// here.
inline bool SolveGenerator(scripttest::CScriptHarness& h) {
    scripttest::SolveGenerator(h);
    h.Act(L"del_mouse_B41-1Knopka");
    h.Frames(60);
    return true;
}

}  // namespace solvers
