// Opening and closing the map, and the device's look for its open value:
// the two halves slide apart while the lights come on one after another.
#include <algorithm>

#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "QRNGame/StaticObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

// Resets hover, pending travel and the location flags before the animation starts. The window is
// then only armed: later AnimateWindow calls raise open_ from 0 to 1, and ApplyOpenValue turns
// that value into alphas and positions.
void CMap::OpenFromScene(CBaseEpisod* episode) {
    PlaySound(L"Perehod_na_kartu");
    OpenDiaryAfterClose = 0;
    episode_ = episode;
    for (SMapLocation& location : locations_) location.Hover = -1.0f;
    pending_.clear();
    RefreshLocations(episode);
    // Hides the red buttons too, which the closing fade in ApplyOpenValue leaves out of its own
    // SetDeviceAlpha call.
    SetDeviceAlpha(0.0f, true);

    if (g_sceneHintMenu && g_currentUser.MapHintStage <= 1 && g_currentUser.BonusUnlockCount == 0 &&
        g_currentUser.TutorialHints != 0) {
        // Raised before the pop-up shows, so the test above fails at the next opening and the hint
        // is not repeated.
        g_currentUser.MapHintStage = 2;
        g_sceneHintMenu->SelectHint(L"HintMap");
        const qrnmath::Vec3f point{0.0f, 0.0f, 78.0f};
        g_sceneHintMenu->Show(&point, 1, 0, 0, 0.0f, 2.0f, 1, 4);
    }
    open_ = 0.0f;
    animState_ = 1;
    // A zero step applies open_ = 0 at once, so alpha_ and the parts do not keep the values of the
    // previous closing until the next tick.
    AnimateWindow(0.0f);
}

void CMap::Close() {
    PlaySound(L"I_Zakrytie_karty");
    ClearHint();
    animState_ = -1;
}

int CMap::AnimateWindow(float dt) {
    if (animState_ == 1) {
        open_ += 0.75f * dt;
        if (open_ > 1.0f) {
            open_ = 1.0f;
            animState_ = 0;
            ApplyOpenValue(1.0f);
            return 1;
        }
        ApplyOpenValue(1.0f);
        return 0;
    }
    if (animState_ != -1) return 0;
    open_ -= 0.5f * dt;
    // With a travel action waiting the map closes at 1.1 per second, about 0.9 s instead of 2 s.
    if (pending_.size() >= 2) open_ -= 0.6f * dt;
    if (open_ < 0.0f) {
        UnLoad(2);
        open_ = 0.0f;
        ApplyOpenValue(1.0f);
        return 1;
    }
    ApplyOpenValue(1.0f);
    return 0;
}

void CMap::SetDeviceAlpha(float alpha, bool withButtons) {
    for (int side = 0; side < 2; ++side)
        for (int part = kRedButton; part <= kRedLight; ++part) {
            if (part == kRedButton && !withButtons) continue;
            if (device_[side][part]) device_[side][part]->SetAlpha(alpha);
        }
}

// Derives the whole look from open_. Up to 0.5 the map fades, from 0.5 to 1 the halves slide: at
// 0.25 alpha is 0.5 and the offset 0, at 0.75 alpha is 1 and the offset 207.5.
void CMap::ApplyOpenValue(float factor) {
    const float o = open_;
    const float a = std::min(1.0f, 2.0f * factor * o);
    alpha_ = a;
    if (animState_ == -1) SetDeviceAlpha(a, false);

    if (o > 0.25f) {
        if (animState_ == 1) {
            // Spreads open values from 0.25 to 0.5 over 0 to 1, so the last light, at 0.9, is lit
            // before the halves start to move. At open_ = 0.36, e is 0.44: red buttons, glass and
            // both upper lights are on, the blue ones still off.
            const float e = std::clamp((o - 0.25f) * 4.0f, 0.0f, 1.0f);
            const auto lightAbove = [&](int part, float threshold) {
                if (e <= threshold) return;
                for (auto& side : device_)
                    if (side[part]) side[part]->SetAlpha(1.0f);
            };
            lightAbove(kRedButton, 0.1f);
            lightAbove(kGlass, 0.2f);
            lightAbove(kUpperLight1, 0.3f);
            lightAbove(kUpperLight2, 0.4f);
            for (int k = 1; k <= 4; ++k) lightAbove(kBlue1 + k - 1, 0.4f + 0.1f * static_cast<float>(k));
            lightAbove(kRedLight, 0.9f);
        }
        const float raw = (o - 0.5f) * 2.0f;
        const float s = std::clamp(raw, 0.0f, 1.0f);
        // Tests the unclamped value, because s is 0 both at the meeting point and below it. Once
        // the halves have met in closing, the red buttons go dark at once while the other lights
        // fade.
        if (raw < 0.0f && animState_ == -1)
            for (auto& side : device_)
                if (side[kRedButton]) side[kRedButton]->SetAlpha(0.0f);
        const float offset = 415.0f * s;
        for (int side = 0; side < 2; ++side) {
            const float dx = side == 0 ? -offset : offset;
            for (int part = 0; part < kDevicePartCount; ++part) {
                // A side's blue lights follow only when its second upper light exists.
                if (part >= kBlue1 && part <= kBlue4 && !device_[side][kUpperLight2]) continue;
                qrngame::CStaticObject3D* p = device_[side][part].get();
                if (!p) continue;
                // Reloading the transform first makes dx an offset from the rest place; without it
                // the offsets would add up frame after frame.
                p->LoadTransformForMesh();
                p->AddPositionX3D(dx);
            }
        }
        if (closeButton_) closeButton_->SetPosition3D(closeRest_ + qrnmath::Vec3f{offset, 0.0f, 0.0f});
    }

    for (qrngame::CBaseObject* part :
         {static_cast<qrngame::CBaseObject*>(closeButton_), static_cast<qrngame::CBaseObject*>(background_.get()),
          static_cast<qrngame::CBaseObject*>(bonusBackground_.get()),
          static_cast<qrngame::CBaseObject*>(symbols_.get()),
          static_cast<qrngame::CBaseObject*>(bonusSymbols_.get()),
          static_cast<qrngame::CBaseObject*>(mapBack_.get()), static_cast<qrngame::CBaseObject*>(workCheck_.get()),
          static_cast<qrngame::CBaseObject*>(morphCheck_.get()),
          static_cast<qrngame::CBaseObject*>(morphMarker_.get()), static_cast<qrngame::CBaseObject*>(legendCurrent_),
          static_cast<qrngame::CBaseObject*>(legendWork_),
          static_cast<qrngame::CBaseObject*>(device_[0][kHandle].get()),
          static_cast<qrngame::CBaseObject*>(device_[1][kHandle].get())})
        if (part) part->SetAlpha(a);

    for (SMapLocation& location : locations_) {
        if (location.InMap == 0) continue;
        if (location.Marker) location.Marker->SetAlpha(location.Known ? a : 0.3f * a);
        for (auto* part : {location.Lock.get(), location.WorkGlow.get(), location.CurrentGlow.get(),
                           location.WorkSign.get(), location.HereSign.get()})
            if (part) part->SetAlpha(a * a);
    }
}
