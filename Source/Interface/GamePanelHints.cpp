// The game panel's recharging aids and the hint it shows: the hint and skip
// charge by difficulty, the glint of a ready button, the sparks that fly
// from the hint button to a point or an item of the strip and circle it,
// the highlighted object, the mark and the diary button's flash.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/GameRandom.h"
#include "Interface/GamePanel.h"
#include "Interface/HintFlight.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

// Runs the timers behind the panel's aids and draws what they drive. The charge timers live in
// g_currentUser: UpdateHintCharge advances the one for the current mode, and a used hint or skip
// sets it back to zero in UpdateButtons. A shown hint starts one of two slots, each with a pair of
// spark effects; UpdateHintFlights moves the sparks by the slot's clock, and RenderHintEffect
// takes the hinted object's alpha from the same clock. The mark, the strip item's hint and the
// diary flash each keep a timer of their own.
constexpr float kPi = std::numbers::pi_v<float>;
// B trails A along the same path.
constexpr float kTrail = 0.2618f;
constexpr float kLowTarget = -300.0f, kLowTargetZ = -320.0f;

}  // namespace

// Casual halves both hint charges to 30 seconds and keeps the skip at 60; expert keeps the hints
// at 60 and doubles the skip to 120.
void CGamePanel::ApplyDifficulty() {
    hintLimit_ = hogHintLimit_ = skipLimit_ = 60.0f;
    if (g_currentUser.Difficulty == kDifficultyCasual) {
        hintLimit_ = hogHintLimit_ = 30.0f;
    } else if (IsExpert(g_currentUser)) {
        skipLimit_ = 120.0f;
    }
}

void CGamePanel::UpdateHintCharge(float dt) {
    if (mode_ == kModeDialog) return;
    const bool skip = mode_ == kModeMiniGame;
    // A reference, so every change below lands in g_currentUser. The timers of the other modes
    // stand still meanwhile.
    float& timer = skip ? g_currentUser.SkipTimer
                        : (mode_ == kModeHog ? g_currentUser.HogHintTimer : g_currentUser.HintTimer);
    const float limit = skip ? skipLimit_ : (mode_ == kModeHog ? hogHintLimit_ : hintLimit_);
    qrngame::CGUIBaseObject* button = skip ? bSkip_ : bHint_;
    qrngame::CStaticObject3D* cover = skip ? alphaSkip_.get() : alphaHint_.get();
    timer += dt;
    glintTimer_ -= dt;
    if (glintTimer_ < 0.0f) glintTimer_ = 3.0f + 3.0f * Rand01();
    if (timer > limit) {
        // Once per charge: the frame the timer first passes the limit (the
        // skip as well as the hint).
        if (timer < limit + 0.5f) {
            PlaySound(L"Podskazka_gotova");
            // Logged so that a play script can wait for the charge.
            QRN_LOG_INFO(L"%s button charged", skip ? L"Skip" : L"Hint");
        }
        if (button && !button->GetVisible()) button->SetVisible(1);
        // Parked beyond the half-second window above, so the sound and the log line do not repeat:
        // with a limit of 30, a timer at 30.02 announces the charge, becomes 31 and then stays
        // past 30.5.
        timer = limit + 1.0f;
    } else {
        // Hidden only while charging: hiding forgets a press, so a ready
        // button is left alone to take its click.
        if (button) button->SetVisible(0);
        // The cover shrinks from full height to a twentieth: at 30 of 60 seconds its scale is
        // 0.525.
        if (cover) cover->SetScaleZ(1.0f - 0.95f * timer / limit);
        // Held at 5 while charging, so the first glint comes about 4.6 seconds after the button is
        // ready.
        glintTimer_ = 5.0f;
    }
}

// Steps just past the limit, so the usual path shows the button and plays the sound. That happens
// at once only in a mode that charges HintTimer; in hog or mini-game mode the 0.1 goes to that
// mode's timer, and HintTimer waits at its limit.
void CGamePanel::MakeHintReady() {
    g_currentUser.HintTimer = hintLimit_;
    UpdateHintCharge(0.1f);
}

void CGamePanel::MakeHogHintReady() {
    g_currentUser.HogHintTimer = hogHintLimit_;
    UpdateHintCharge(0.1f);
}

// Restarts a slot from the hint button, even in mid-flight. The slot must be 0 or 1: slot 0 owns
// effects 0 and 1, slot 1 owns effects 2 and 3.
void CGamePanel::StartSlot(int slot, const qrnmath::Vec3f& target) {
    SHintSlot& s = hintSlots_[static_cast<size_t>(slot)];
    s.target = target;
    s.time = 0.0f;
    s.active = 1;
    for (int e = 0; e < 2; ++e) {
        ParticleEngine::CParticleEffect* effect = hintEffects_[static_cast<size_t>(slot * 2 + e)].get();
        if (!effect) continue;
        effect->SetPosition3D(hintflight::kSource);
        effect->Clear();
        effect->Start(1);
        effect->Update(0.0f, nullptr);
    }
}

// A slot other than 1 counts as 0. Both slots share hintedObject_, so a call without a 3D object
// to follow clears the highlight for both. The sparks aim at the given point unless the object is
// deeper than kLowTarget: one at z -450 is shown and circled at z -320.
void CGamePanel::ShowHintAtPoint(float x, float y, float z, qrngame::CBaseObject* follow, int slot) {
    slot = slot == 1 ? 1 : 0;
    PlaySound(L"Poyavlenie_podskazki");
    qrnmath::Vec3f target{x, y, z};
    hintedObject_ = dynamic_cast<qrngame::CStaticObject3D*>(follow);
    if (hintedObject_) {
        hintedPoint_ = hintedObject_->GetPosition3D();
        // An object deep in the scene is shown, and circled, just in front.
        if (hintedPoint_.z < kLowTarget) {
            hintedPoint_.z = kLowTargetZ;
            target = hintedPoint_;
        }
    }
    StartSlot(slot, target);
}

void CGamePanel::ShowHintOnItem(const std::wstring& item) {
    PlaySound(L"Poyavlenie_podskazki");
    const qrnmath::Vec3f point = GetItemPosition(item, 1);
    itemHintTarget_ = point;
    itemHintActive_ = 1;
    itemHintTimer_ = 0.0f;
    // An item in state 4 gets the sound but no flight; a name that is not found still starts one.
    const int index = FindItem(item);
    if (index >= 0 && items_[static_cast<size_t>(index)]->state == 4) {
        itemHintActive_ = 0;
        return;
    }
    StartSlot(0, point);
}

void CGamePanel::UpdateHintFlights(float dt) {
    for (size_t slot = 0; slot < 2; ++slot) {
        SHintSlot& s = hintSlots_[slot];
        if (s.active) {
            // A strip hint holds the sparks back for its first half second, and slot 1 also waits
            // until slot 0's clock has passed 0.75 seconds.
            const bool stripReady = !itemHintActive_ || itemHintTimer_ > 0.5f;
            const bool afterFirst = slot == 0 || hintSlots_[0].time > 0.75f;
            if (stripReady && afterFirst) s.time += dt;
            if (s.time > 3.0f) {
                for (size_t e = 0; e < 2; ++e)
                    if (hintEffects_[slot * 2 + e]) hintEffects_[slot * 2 + e]->Stop(2);
            }
            // The half second after the effects' stop is the object's fade-out. The clock stays
            // above 3.5 afterwards, which keeps the object's alpha at 0 until StartSlot resets it.
            if (s.time > 3.5f) s.active = 0;
        }
        for (size_t e = 0; e < 2; ++e) {
            ParticleEngine::CParticleEffect* effect = hintEffects_[slot * 2 + e].get();
            if (!effect) continue;
            // The second effect starts kTrail later: at 0.2 seconds its t is still negative, so it
            // is neither moved nor updated. This loop also serves a finished slot, so stopped
            // effects go on being updated.
            const float t = s.time - (e == 0 ? 0.0f : kTrail);
            if (t > 0.0f) effect->SetPosition3D(hintflight::FlightPoint(s.target, t));
            if (t > 0.01f) effect->Update(dt, nullptr);
        }
    }
    if (itemHintActive_) {
        itemHintTimer_ += dt;
        if (itemHintTimer_ > 3.5f) itemHintActive_ = 0;
    }
    if (markActive_) {
        markTimer_ += dt;
        if (markTimer_ > 3.0f) markActive_ = 0;
    }
}

bool CGamePanel::RenderHintEffect(const qrnmath::Mat4f& view) {
    const qrnmath::Mat4f identity = qrnmath::Mat4f::Identity();
    for (size_t i : {0u, 2u, 1u, 3u}) {
        if (!hintEffects_[i]) continue;
        // The flight toward the strip runs in interface space.
        hintEffects_[i]->SetWorldMatrix3D(i < 2 && itemHintActive_ ? identity : view);
    }
    for (const SHintSlot& s : hintSlots_) {
        // Rises over 0.7 seconds and falls over the half second after 3, with a peak of 0.6: both
        // 0.35 and 3.25 seconds give 0.3.
        float alpha = std::min(s.time / 0.7f, 1.0f);
        if (s.time > 3.0f) alpha = std::max(0.0f, 1.0f - 2.0f * (s.time - 3.0f));
        alpha *= 0.6f;
        if (!hintedObject_ || alpha <= 0.01f) continue;
        const qrnmath::Vec3f own = hintedObject_->GetPosition3D();
        hintedObject_->SetPosition3D(hintedPoint_);
        hintedObject_->SetAlpha(alpha);
        hintedObject_->SetWorldMatrix3D(view);
        hintedObject_->Render();
        // The object belongs to the scene, so its position must be put back, along with full alpha
        // and the identity matrix, or the hint's changes would stay on it.
        hintedObject_->SetAlpha(1.0f);
        hintedObject_->SetPosition3D(own);
        hintedObject_->SetWorldMatrix3D(identity);
    }
    return hintSlots_[0].active || hintSlots_[1].active;
}

// Only the sparks stop; the slots' clocks run on, so a highlighted object still fades out on
// schedule.
void CGamePanel::StopHintEffects() {
    for (auto& effect : hintEffects_)
        if (effect) effect->Stop(0);
}

void CGamePanel::StartMarkEffect(const qrnmath::Vec3f& /*point*/, qrngame::CStaticObject3D* object) {
    markTimer_ = 0.0f;
    markObject_ = object;
    markActive_ = 1;
}

int CGamePanel::RenderMarkEffect() {
    if (markObject_) markObject_->Render();
    // Stays nonzero until UpdateHintFlights has counted 3 seconds.
    return markActive_;
}

void CGamePanel::FlashDiaryButton(int withSound) {
    if (!bloknot_) return;
    if (withSound) PlaySound(L"Otkrytie_dnevnika");
    // While this runs, UpdateButtons takes the diary click from the close button; that click cuts
    // the flash to 1.5, which leaves time for the closing sound and the fade.
    diaryFlash_ = 5.0f;
}

void CGamePanel::UpdateDiaryFlash(float dt) {
    const float old = diaryFlash_;
    diaryFlash_ = std::max(0.0f, diaryFlash_ - dt);
    if (!bloknot_ || diaryFlash_ <= 0.01f) return;
    // The closing sound as the flash passes its last second.
    if ((old - 1.0f) * (diaryFlash_ - 1.0f) <= 0.0f && dt != 0.0f) PlaySound(L"Zakrytie_dnevnika");
    float alpha = 1.0f;
    // Fades in from 5 to 4 and out from 1 to 0: at 4.25 alpha is 0.75, at 0.4 it is 0.4.
    if (diaryFlash_ > 4.0f) alpha = 1.0f - (diaryFlash_ - 4.0f);
    if (diaryFlash_ < 1.0f) alpha = diaryFlash_;
    bloknot_->SetAlpha(alpha);
    if (dnevnikCloseSel_) dnevnikCloseSel_->SetAlpha(alpha);
    bloknot_->Update(dt, nullptr);
    if (bloknot2_) {
        bloknot2_->SetAlpha(alpha);
        bloknot2_->Update(dt, nullptr);
    }
}

// The hint or skip button: lit while ready; while charging, the lit button
// masked by its shrinking cover, pulsing in the charge's last second.
void CGamePanel::RenderHintButton() {
    const bool skip = mode_ == kModeMiniGame;
    qrngame::CGUIBaseObject* button = skip ? bSkip_ : bHint_;
    qrngame::CStaticObject3D* cover = skip ? alphaSkip_.get() : alphaHint_.get();
    qrngame::CStaticObject3D* lit = skip ? skipDef_.get() : hintDef_.get();
    const float timer = skip ? g_currentUser.SkipTimer
                             : (mode_ == kModeHog ? g_currentUser.HogHintTimer : g_currentUser.HintTimer);
    const float limit = skip ? skipLimit_ : (mode_ == kModeHog ? hogHintLimit_ : hintLimit_);
    if (button && button->GetVisible()) {
        button->SetAlpha(buttonsEnabled_ ? 1.0f : 0.3f);
        button->Render();
    } else if (cover && lit) {
        qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
        if (render) render->SetZEnable(1);
        // The cover goes before the lit image, with depth on, because the masking depends on that
        // order.
        cover->RenderTruncateTexture();
        lit->Render();
        if (render) render->SetZEnable(0);
        if (limit - timer < 1.0f) {
            // One pulse: zero with a second left, full at half a second, zero again at the limit.
            const float strength = std::sin(kPi * (limit - timer));
            if (mode_ == kModePush)
                lit->RenderAsOverlay(strength);
            else
                lit->RenderAsOverlayZ(strength);
        }
    }
}

void CGamePanel::RenderGlint() {
    if (!buttonsEnabled_) return;
    // The glint plays in the timer's last 0.4 seconds: at 0.2 g is 0.5 and 6.99 * 0.5 picks frame
    // 3. The factor stays under 7 so that g = 1 still gives the last frame, 6.
    const float g = 1.0f - glintTimer_ / 0.4f;
    if (g > 0.0f) {
        const int frame = std::clamp(static_cast<int>(6.99f * g), 0, 6);
        if (glintFrames_[static_cast<size_t>(frame)]) glintFrames_[static_cast<size_t>(frame)]->RenderAsOverlay(1.0f);
    }
}
