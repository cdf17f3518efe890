/*
 * Drives three small close-up effects from scene actions: pulsing glows, door sparks with knocks,
 * and a gear that stays hidden until it is put in. In each region the action hook only sets flags
 * and timers, and the frame or draw hook acts on them.
 */
#include "Scripts/Plain/RegionTouches.h"

#include <cmath>

#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/Reveals.h"

int CRegion_9_4::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_magnit_start_b9") {
        on_ = true;
        // Starting from 0 makes each pulse begin at its lowest alpha, 0.5.
        time_ = 0.0f;
    } else if (name == L"a_magnit_stop_b9") {
        on_ = false;
    }
    return 1;
}

void CRegion_9_4::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (!on_) return;
    time_ += dt;
    const float wave = std::sin(3.0f * time_);
    // Names made once: the glows are looked up every frame.
    static const std::wstring kGlows[] = {L"A_SvechenieMagnita", L"A_Svechenie"};
    for (const std::wstring& glow : kGlows)
        if (qrngame::CBaseObject* object = GetObjectByName(glow)) object->SetAlpha(wave * wave + 0.5f);
}

int CRegion_11_1::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_start_iskri_b11r1") {
        active_ = true;
        // With both cool-downs off, a spark and a knock can come in the first frame after the
        // start. The choice of knock sound is not reset, so the alternation carries on from the
        // last run.
        sparks_ = knocks_ = SCoolDown{};
        pipeIn_ = false;
    } else if (name == L"a_stop_iskri_b11r1") {
        active_ = false;
    } else if (name == L"del_push_B11Truba") {
        pipeIn_ = true;
    }
    return 1;
}

bool CRegion_11_1::DoorLeftOf(const wchar_t* door, float x) {
    const auto* geometry = dynamic_cast<const qrngame::CBaseGeometryObject*>(GetObjectByName(door));
    // A missing door counts as not being left of the mark, so it sets nothing off.
    return geometry && geometry->GetPosition3D().x < x;
}

void CRegion_11_1::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (!active_) return;
    if (sparks_.Running()) {
        // Stepping and testing are separate branches: the frame that ends the cool-down fires
        // nothing, and the door is tested again in the next one.
        sparks_.Step(dt, 0.5f);
    } else if (DoorLeftOf(L"A_DverR1", 86.0f)) {
        Run(L"a_iskri_b11r1");
        sparks_.time = 0.0f;
    }
    if (knocks_.Running()) {
        knocks_.Step(dt, 0.4f);
    } else if (DoorLeftOf(pipeIn_ ? L"A_DverR2" : L"A_DverR1", 65.0f)) {
        PlayOnce(GetCore(), knockB_ ? L"11_Stuchat_dveri_bez_truby" : L"11_Stuchat_dveri_bez_truby2");
        knockB_ = !knockB_;
        knocks_.time = 0.0f;
    }
}

int CRegion_17_1::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        gearIn_ = false;
        // Sends the gear's record through RenderCustomObject, where it can be held back until the
        // gear is in.
        SetCustomRender(L"O_Shesternya_01", 1);
    } else if (name == L"del_push_B17Shesternya") {
        gearIn_ = true;
    }
    return 1;
}

void CRegion_17_1::RenderCustomObject(SBackObject& record) {
    if (record.NameModel == L"O_Shesternya_01" && !gearIn_) return;
    CScriptRegion::RenderCustomObject(record);
}
