/*
 * Runs a control panel with one slider and three knobs that must stand at their targets when a
 * button is pressed. "a_back_start" binds and resets the parts, "a_start_game_generator_41_1"
 * allows a win, and the button's action leads to Test, which ends the game or plays a failure.
 * OnFrame moves the two arrows first, then either lets SolveStep drive the parts after a skip or
 * passes the cursor to the slider and knobs. Once active_ is cleared, the button, the skip and
 * dragging are all ignored.
 */
#include "Scripts/Rotary/Level_41_1.h"

#include <cmath>
#include <numbers>

#include "Common/MathHelpers.h"
#include "QRNCore/Utf.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Reveals.h"
#include "Scripts/Rotary/GrabCircle.h"
#include "Scripts/ScriptInput.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct SKnobRow {
    qrnmath::Vec3f centre;
    // Radians, on the scale of SKnob::current. In the first two rows the values are whole
    // multiples of 0.46889445: limits at -9 and +1, targets at -1 and -4.
    float lowest, highest, target;
};
const SKnobRow kKnobs[3] = {
    {{-29.0f, 0.0f, -108.0f}, -4.22004986f, 0.46889445f, -0.46889445f},
    {{-29.0f, 0.0f, 117.0f}, -4.22004986f, 0.46889445f, -1.87557781f},
    {{216.0f, 0.0f, 157.0f}, -2.51799393f, 2.51799393f, 0.0f},
};

qrngame::CBaseGeometryObject* Geometry(CSceneBinder& binder, const std::wstring& name, ENeed need) {
    return binder.Bind(name, {}, need).geometry;
}

}  // namespace

float CLevel_41_1::SSlider::Z() const { return object ? object->GetPosition3D().z : 0.0f; }

// A held slider is not set, so dragging it through the target zone does not count.
bool CLevel_41_1::SSlider::IsSet() const { return !dragging && std::fabs(Z() - kTarget) < 20.0f; }

// Turns the parts by a relative angle and leaves current alone; the caller must change current by
// the same amount or the limits no longer fit what is seen.
void CLevel_41_1::SKnob::Rotate(float angle) {
    for (qrngame::CBaseGeometryObject* object :
         {knob, pointer, dot, static_cast<qrngame::CBaseGeometryObject*>(hitMesh)})
        if (object) object->RotateAxisY(angle);
}

// State 0 rests, 1 rises and 2 returns to rest, 3 goes to the working place and 4 swings about it
// until the state is changed. Each of the moves 1 to 3 takes about a second, since time serves
// directly as the fraction covered.
void CLevel_41_1::SArrow::Update(float dt) {
    if (!object || state == 0) return;
    switch (state) {
        case 1:
            time += dt;
            object->SetPosition3D(home + (raised - home) * time);
            if (time > 1.0f) time = 0.0f, state = 2;
            break;
        case 2:
            time += dt;
            object->SetPosition3D(raised + (home - raised) * time);
            // The last step can overshoot by part of a frame, so the arrow is put exactly on its
            // resting place.
            if (time > 1.0f) object->SetPosition3D(home), time = 0.0f, state = 0;
            break;
        case 3:
            time += dt;
            object->SetPosition3D(home + (working - home) * time);
            if (time > 1.0f) object->SetPosition3D(working), time = 0.0f, state = 4;
            break;
        case 4:
            // At three radians a second one swing lasts about 2.1 seconds.
            time += 3.0f * dt;
            object->SetPositionZ3D(std::cos(time) * amplitude + working.z);
            if (time > 2.0f * kPi) time = 0.0f;
            break;
    }
}

bool CLevel_41_1::IsAllSet() const {
    if (!slider_.IsSet()) return false;
    for (const SKnob& knob : knobs_)
        if (!knob.IsSet()) return false;
    return true;
}

// Starts every part from fresh defaults, so drags, angles and arrow states from an earlier run are
// dropped before the objects are looked up again.
void CLevel_41_1::Bind() {
    slider_ = SSlider{};
    slider_.object = Geometry(Binder(), L"A_polzunok", ENeed::Required);
    slider_.hitMesh = Binder().HitMesh(L"TM_B41-1polzunok", ENeed::Required);
    for (int n = 0; n < 3; ++n) {
        SKnob& knob = knobs_[n];
        knob = SKnob{};
        knob.knob = Geometry(Binder(), L"A_krutilka" + std::to_wstring(n + 1), ENeed::Required);
        knob.pointer = Geometry(Binder(), L"A_strelka" + std::to_wstring(n + 1), ENeed::Optional);
        knob.dot = Geometry(Binder(), L"A_greenTochka" + std::to_wstring(n + 1), ENeed::Optional);
        knob.hitMesh = Binder().HitMesh(L"T_krutilka" + std::to_wstring(n + 1), ENeed::Required);
        knob.centre = kKnobs[n].centre;
        knob.lowest = kKnobs[n].lowest;
        knob.highest = kKnobs[n].highest;
        knob.target = kKnobs[n].target;
    }
    const float rise[2] = {70.0f, 60.0f}, work[2] = {35.0f, 40.0f}, amplitude[2] = {10.0f, 7.0f};
    for (int n = 0; n < 2; ++n) {
        SArrow& arrow = arrows_[n];
        arrow = SArrow{};
        arrow.object = Geometry(Binder(), NumberedName(L"A_strelka_%.2d", n + 1), ENeed::Optional);
        // The resting place is wherever the arrow stands at binding, and the raised and working
        // places are measured from it: the first arrow rises by 70 and works at 35, give or take
        // 10.
        if (arrow.object) arrow.home = arrow.object->GetPosition3D();
        arrow.raised = arrow.home + qrnmath::Vec3f{0.0f, 0.0f, rise[n]};
        arrow.working = arrow.home + qrnmath::Vec3f{0.0f, 0.0f, work[n]};
        arrow.amplitude = amplitude[n];
    }
}

void CLevel_41_1::StartArrows(int state) {
    for (SArrow& arrow : arrows_) {
        arrow.state = state;
        arrow.time = 0.0f;
    }
}

void CLevel_41_1::Test() {
    PlayOnce(GetCore(), L"41_Klikaem_po_knopke");
    // A correct setting still fails if the game has not been started.
    if (IsAllSet() && started_) {
        active_ = false;
        Run(L"a_final_effect_b41_generator");
        PlayOnce(GetCore(), L"41_Vse_sobrano_pravilno");
        StartArrows(3);
    } else {
        Run(L"a_fail_effect_b41_generator");
        StartArrows(1);
        // Makes OnFrame hold back the slider and knobs for about a second.
        failed_ = true;
    }
}

int CLevel_41_1::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (qrncore::EqualsNoCase(name, L"a_back_start")) {
        Bind();
        SKnob& third = knobs_[2];
        // Must follow Bind, which resets current. The start is -2.518 + 0.1 = -2.418, just inside
        // the limit because UpdateKnob accepts only values strictly between the two; the parts are
        // then turned by the same angle to match.
        third.current = third.lowest + 0.1f;
        third.Rotate(third.current);
        failTimer_ = 0.0f;
        skipping_ = false;
        active_ = true;
        failed_ = false;
        started_ = false;
    } else if (qrncore::EqualsNoCase(name, L"a_start_game_generator_41_1")) {
        started_ = true;
    } else if (!active_) {
        // Started or solved for good: the button and the skip have done their part.
    } else if (qrncore::EqualsNoCase(name, L"a_skip")) {
        // The solving begins with the next OnFrame and does not depend on started_.
        skipping_ = true;
        // A held part would never count as set.
        slider_.dragging = false;
        for (SKnob& knob : knobs_) knob.dragging = false;
    } else if (qrncore::EqualsNoCase(name, L"del_mouse_B41-1Knopka")) {
        Test();
    }
    return 1;
}

void CLevel_41_1::UpdateSlider(qrngame::CMouseCursor& cursor) {
    const qrnmath::Vec3f p = cursor.GetPosition3D(1);
    if (!slider_.dragging) {
        if (!slider_.object || !IsOver(slider_.hitMesh, p)) return;
        cursor.SetCursor(2, 0);
        if (!IsMouse(GetCore(), EMouse::LeftPress)) return;
        PlayOnce(GetCore(), L"41_Beremsya_za_feider");
        slider_.dragging = true;
        // Kept for the whole drag so that the slider does not jump to the cursor: with a z offset
        // of 5, a cursor at z 50 puts the slider at 45.
        slider_.grabOffset = p - slider_.object->GetPosition3D();
        slider_.last = p;
        return;
    }
    cursor.SetCursor(2, 0);
    if (IsMouse(GetCore(), EMouse::LeftClick)) {
        slider_.dragging = false;
        return;
    }
    if (VecLength(p - slider_.last) <= 2.0f) return;
    // The limits apply to the cursor, not to the slider. Outside them the slider stays and the
    // cursor is sent back to the last accepted place.
    if (p.z > SSlider::kCursorBottom && p.z < SSlider::kCursorTop) {
        const float z = p.z - slider_.grabOffset.z;
        // Taken before the slider moves, since the hit mesh is shifted by the same difference.
        const float moved = z - slider_.object->GetPosition3D().z;
        slider_.object->SetPositionZ3D(z);
        if (slider_.hitMesh) slider_.hitMesh->AddPositionZ3D(moved);
        // Built from the slider's own position, so the cursor is held to its line and sideways
        // movement is undone.
        slider_.last = slider_.object->GetPosition3D() + slider_.grabOffset;
    }
    cursor.SetPosition3D(slider_.last, 1);
}

void CLevel_41_1::UpdateKnob(SKnob& knob, qrngame::CMouseCursor& cursor) {
    const qrnmath::Vec3f p = cursor.GetPosition3D(1);
    if (!knob.dragging) {
        // LeftHeld rather than LeftPress: a cursor that comes onto the knob with the button
        // already down takes hold of it too.
        if (!IsOver(knob.hitMesh, p) || !IsMouse(GetCore(), EMouse::LeftHeld)) return;
        PlayOnce(GetCore(), L"41_Beremsya_za_krutilku");
        knob.dragging = true;
        knob.grab = p - knob.centre;
        knob.radius = VecLength(knob.grab);
        return;
    }
    if (IsMouse(GetCore(), EMouse::LeftClick) || !IsMouse(GetCore(), EMouse::LeftHeld)) {
        knob.dragging = false;
        return;
    }
    qrnmath::Vec3f v = p - knob.centre;
    if (VecLength(v - knob.grab) > 2.0f) {
        NormalizeVec(v);
        const float delta = AngleStep(TurnAngleOf(knob.grab), TurnAngleOf(v));
        // A step that would reach a limit is refused whole, not shortened: the third knob at 2.50
        // with a step of 0.05 would come to 2.55, past 2.518, and stays at 2.50.
        if (knob.current + delta > knob.lowest && knob.current + delta < knob.highest) {
            PutOnCircle(cursor, knob.centre, v, knob.radius);
            knob.grab = v;
            knob.current += delta;
            knob.Rotate(delta);
            return;
        }
    }
    // At a limit, or too small a move: back onto the circle where it was.
    qrnmath::Vec3f direction = knob.grab;
    // grab is the raw offset until a move is accepted and a unit vector afterwards, so its length
    // is dropped before the radius is applied.
    NormalizeVec(direction);
    cursor.SetPosition3D(knob.centre + direction * knob.radius, 1);
}

// Moves all parts towards their targets at once, the knobs at a quarter turn a second and the
// slider at 100 units a second, then ends the game without the button.
void CLevel_41_1::SolveStep(float dt) {
    for (SKnob& knob : knobs_) {
        if (!knob.knob || !knob.pointer || !knob.dot || std::fabs(knob.target - knob.current) < 0.05f) continue;
        // With dt 0.02 a step is about 0.031, small against the band of 0.05 either side of the
        // target where the knob stops.
        const float step = (knob.target > knob.current ? 1.0f : -1.0f) * dt * kPi / 2.0f;
        knob.current += step;
        knob.Rotate(step);
    }
    // Stops within 10 of the target, well inside the 20 that IsSet allows.
    if (slider_.object && std::fabs(slider_.Z() - SSlider::kTarget) >= 10.0f) {
        const float step = (SSlider::kTarget > slider_.Z() ? 1.0f : -1.0f) * 100.0f * dt;
        slider_.object->AddPositionZ3D(step);
        if (slider_.hitMesh) slider_.hitMesh->AddPositionZ3D(step);
    }
    if (!IsAllSet()) return;
    StartArrows(3);
    skipping_ = false;
    // Both flags are cleared before the final action runs, so nothing it sets off finds the game
    // still open.
    active_ = false;
    Run(L"a_final_effect_b41_generator");
}

void CLevel_41_1::OnFrame(float dt, qrngame::CMouseCursor* cursor) {
    // Comes before the returns below, so the arrows go on moving after the win, during a skip and
    // without a cursor.
    for (SArrow& arrow : arrows_) arrow.Update(dt);
    if (skipping_) {
        SolveStep(dt);
        return;
    }
    if (!active_ || !cursor) return;
    if (failed_) {
        failTimer_ += dt;
        if (failTimer_ > 1.0f) failed_ = false, failTimer_ = 0.0f;
        return;
    }
    UpdateSlider(*cursor);
    for (SKnob& knob : knobs_) UpdateKnob(knob, *cursor);
}
