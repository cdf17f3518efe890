/*
 * Runs a repeating light pulse from a single clock. Update advances clock_ and, once it passes
 * interval_, plays the sound, sets the clock to zero and draws a new interval and strength. Render
 * keeps no state of its own: it turns clock_ into an alpha for each model and may draw the models
 * in several passes in one frame. After the tail ends nothing is drawn until the clock wraps.
 */
#include "Objects/ROMolnia.h"

#include <algorithm>
#include <strings.h>

#include "Common/GameRandom.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/StaticObject3D.h"

namespace {

// Model-load flag the flashing models get beside the caller's.
constexpr unsigned long kFlashModelFlags = 8;
// The pulse, in clock units: the full flash, the first bump, the second, the tail.
constexpr float kFlashEnd = 0.2f;
constexpr float kFirstBumpEnd = 0.43f;
constexpr float kSecondBumpEnd = 0.57f;
constexpr float kTailEnd = 0.8f;
// The slot whose first bump is doubled.
constexpr int kDoubledSlot = 3;
// The L key, let go in this frame (the input system's mode 4).
constexpr int kFlashKey = 76;
constexpr int kKeyReleased = 4;

}  // namespace

CROMolnia::CROMolnia(qrngame::CGameCore* core) : CSceneEffect(core) {}

// Both values are drawn evenly between their bounds: Time1 = 2, Time2 = 6 and a random 0.25 give
// an interval of 3 clock units.
void CROMolnia::DrawCycle() {
    interval_ = time1_ + Rand01() * (time2_ - time1_);
    intensity_ = alpha1_ + Rand01() * (alpha2_ - alpha1_);
}

int CROMolnia::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    if (!properties) return 0;
    if (const TiXmlElement* base = FirstChildElementUpper(properties, "BaseProperties")) {
        ReadFloat(base, "Time1", time1_);
        ReadFloat(base, "Time2", time2_);
        ReadFloat(base, "Alpha1", alpha1_);
        ReadFloat(base, "Alpha2", alpha2_);
        ReadFloat(base, "TimeKoef", timeKoef_);
    }
    if (const TiXmlElement* sound = FirstChildElementUpper(properties, "Sound")) ReadText(sound, "File", sound_);
    count_ = 0;
    auto* render = GetCore() ? GetCore()->GetRender() : nullptr;
    // Obj entries beyond kSlots are ignored. Since an entry without a model still uses up a slot,
    // kDoubledSlot counts entries, not loaded models.
    for (TiXmlElement* obj = properties->FirstChildElement(); obj && count_ < kSlots; obj = obj->NextSiblingElement()) {
        if (strcasecmp(obj->Value(), "Obj") != 0) continue;
        const size_t slot = static_cast<size_t>(count_++);  // the slot is taken with or without a model
        modelAlpha_[slot] = 1.0f;
        bolt_[slot] = 0;
        ReadFloat(obj, "Alpha", modelAlpha_[slot]);
        ReadInt(obj, "IsMoln", bolt_[slot]);
        std::wstring name, type;
        if (!ReadText(obj, "Model", name)) continue;
        qrngame::CStaticObject3D* model = LoadOwnedModel(sceneFile ? sceneFile : L"", name, flags | kFlashModelFlags);
        models_[slot] = model;
        if (!model || !ReadText(obj, "Type", type) || !qrncore::EqualsNoCase(type, L"Overlay")) continue;
        if (render) {
            const int overlay = render->GetRenderSetingID(L"MT_TEXTURE_ALPHA_SMOOTH_OVERLAY");
            for (int sub = 0; sub < model->GetMesh()->GetSubMeshCount(); ++sub)
                model->GetMesh()->SetRenderSeting(sub, overlay);
        }
        model->SetRender2D(0);
    }
    DrawCycle();
    // Starts at a random point of the cycle. If that falls inside the pulse, the rest of it is
    // shown without sound, because the sound is played only when the clock wraps.
    clock_ = Rand01() * interval_;
    return 0;
}

int CROMolnia::Release(int flags) {
    models_.fill(nullptr);
    count_ = 0;
    return CSceneEffect::Release(flags);
}

int CROMolnia::Update(float dt, qrngame::CMouseCursor*) {
    qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
    // Sets the clock to the very end of the interval; the step added below then carries it past,
    // since the comparison is strict.
    if (input && HasSound() && input->IsVKey(kFlashKey, kKeyReleased))
        clock_ = interval_;
    // TimeKoef sets how fast the whole cycle runs, pulse included: at 2 the 0.8 units of the pulse
    // last 0.4 in units of dt.
    clock_ += timeKoef_ * dt;
    if (interval_ < clock_) {
        if (HasSound() && GetCore() && GetCore()->GetSound()) GetCore()->GetSound()->Play(sound_, 0.0f, 1);
        // The surplus over the interval is dropped, so a pulse begins at exactly 0. An interval
        // shorter than kTailEnd cuts the pulse off: at 0.5 the tail is never reached.
        clock_ = 0.0f;
        DrawCycle();
    }
    return 0;
}

int CROMolnia::Render() {
    const float t = clock_, a = alpha_, i = intensity_;
    // One pass over the filled slots. The alpha is written to the mesh just before its draw,
    // because the next pass in the same frame may set another.
    auto draw = [&](auto alphaOf, bool boltsOnly) {
        for (size_t j = 0; j < kSlots; ++j) {
            qrngame::CStaticObject3D* model = models_[j];
            if (!model || (boltsOnly && !bolt_[j])) continue;
            model->GetMesh()->SetAlphaAll(alphaOf(j));
            model->Render();
        }
    };
    // The full flash uses the effect's alpha alone, without the model's Alpha or the drawn
    // intensity.
    if (t < kFlashEnd) draw([&](size_t) { return a; }, false);
    float s = t;
    if (t < kFirstBumpEnd) {
        const float c = t / kFirstBumpEnd;
        // During the first bump s is the fraction c, not the clock, so the second bump's window is
        // also met while c lies between 0.43 and 0.57. At t = 0.19, c is about 0.44 and three
        // passes are drawn: the flash, the first bump and the second.
        s = c;
        draw(
            [&](size_t j) {
                // A parabola that is 0 at both ends and 1 in the middle. At c = 0.25 it gives
                // 0.75; the doubled slot gets 1.5, which is capped at 1.
                float f = 4.0f * c * (1.0f - c);
                if (j == kDoubledSlot) f *= 2.0f;
                return modelAlpha_[j] * std::min(f, 1.0f) * i * a;
            },
            false);
    }
    if (kFirstBumpEnd < s && s < kSecondBumpEnd) {
        const float u = (s - kFirstBumpEnd) / (kSecondBumpEnd - kFirstBumpEnd);
        draw([&](size_t j) { return a * i * 4.0f * u * (1.0f - u) * modelAlpha_[j]; }, false);
    }
    if (kSecondBumpEnd < t && t < kTailEnd) {
        // Falls in a straight line from 0.5 to 0: at t = 0.685, half-way through the tail, h is
        // 0.25.
        const float h = 0.5f * (1.0f - (t - kSecondBumpEnd) / (kTailEnd - kSecondBumpEnd));
        draw([&](size_t j) { return a * i * h * modelAlpha_[j]; }, true);
    }
    return 0;
}

int CROMolnia::Load(unsigned long flags) {
    CSceneEffect::Load(flags);
    return 1;
}

int CROMolnia::UnLoad(unsigned long flags) {
    CSceneEffect::UnLoad(flags);
    if (HasSound() && GetCore() && GetCore()->GetSound()) GetCore()->GetSound()->Stop(sound_, 0.5f);
    return 1;
}

// Empty slots are skipped, so a position in `names` is not a slot number.
void CROMolnia::GetModelNames(std::vector<std::wstring>& names) {
    names.clear();
    for (qrngame::CStaticObject3D* model : models_)
        if (model) names.push_back(model->GetMesh()->GetNameModel());
}
