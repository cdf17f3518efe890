// CBaseBack: the two full-screen overlays and the alpha fades of objects.
//
// The darkening screen (behind close-up regions) and the blackout (around busy mini-games) are the panel's
// objects, borrowed when the scene starts and never deleted here; each has its own small state machine:
// 0 off, 1 fading in, 2 shown, -1 fading out, at 4 alpha units per second. Without the panel's object a
// machine still runs and simply draws nothing. The darkening screen's level may start above 1 on a fade-out
// to hold the screen fully dark for a while before it visibly fades.
//
// Alpha fades are named actions such as "alpha+_0.5" (fade in over 0.5 s) or "alpha-" (fade out over 1 s),
// one running fade per object.
#include <cmath>
#include <vector>

#include "Common/StringHelpers.h"
#include "Levels/BaseBack.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

namespace {

constexpr float kOverlaySpeed = 4.0f;  // alpha units per second

void SetOverlayAlpha(qrngame::CStaticObject3D* overlay, float alpha) {
    if (overlay) overlay->SetAlpha(alpha);
}

}  // namespace

// ---- Darkening screen ------------------------------------------------------------------

// `alpha` is the screen's alpha once fully in.
void CBaseBack::FadeInDarkScreen(float alpha) {
    if (DarkScreenState == 0) {
        DarkScreenState = 1;
        DarkScreenAlpha = 0.0f;
        SetOverlayAlpha(DarkScreen, 0.0f);
        DarkScreenTarget = alpha;
    } else if (DarkScreenState == -1) {
        // Turns back from where the fade-out has got to.
        DarkScreenState = 1;
        DarkScreenTarget = alpha;
    }
}

// A shown screen stays fully dark for `hold` seconds before it fades.
void CBaseBack::FadeOutDarkScreen(float hold) {
    if (DarkScreenState == 1) {
        DarkScreenState = -1;
    } else if (DarkScreenState == 2) {
        DarkScreenState = -1;
        SetOverlayAlpha(DarkScreen, DarkScreenTarget);
        DarkScreenAlpha = 1.0f + kOverlaySpeed * hold;
    }
}

void CBaseBack::UpdateDarkScreen(float dt) {
    if (DarkScreenState == 1) {
        DarkScreenAlpha += kOverlaySpeed * dt;
        if (DarkScreenAlpha >= 1.0f) {
            DarkScreenAlpha = 1.0f;
            DarkScreenState = 2;
        }
        SetOverlayAlpha(DarkScreen, DarkScreenTarget * DarkScreenAlpha);
    } else if (DarkScreenState == -1) {
        DarkScreenAlpha -= kOverlaySpeed * dt;
        if (DarkScreenAlpha <= 0.0f) {
            DarkScreenAlpha = 0.0f;
            DarkScreenState = 0;
        }
        SetOverlayAlpha(DarkScreen, DarkScreenAlpha > 1.0f ? DarkScreenTarget : DarkScreenTarget * DarkScreenAlpha);
    }
}

void CBaseBack::RenderDarkScreen() {
    if (DarkScreenState != 0 && DarkScreen) DarkScreen->Render();
}

// ---- Blackout ---------------------------------------------------------------------------

void CBaseBack::FadeInBlackout() {
    if (BlackoutState == 0) {
        BlackoutState = 1;
        BlackoutAlpha = 0.0f;
        SetOverlayAlpha(Blackout, 0.0f);
    } else if (BlackoutState == -1) {
        BlackoutState = 1;
    }
}

void CBaseBack::FadeOutBlackout() {
    if (BlackoutState == 2) {
        BlackoutState = -1;
        BlackoutAlpha = 1.0f;
        SetOverlayAlpha(Blackout, 1.0f);
    } else if (BlackoutState == 1) {
        BlackoutState = -1;
    }
}

// Each end of a fade finishes the blackout mode at the front of the queue.
void CBaseBack::UpdateBlackout(float dt) {
    if (BlackoutState == 1) {
        BlackoutAlpha += kOverlaySpeed * dt;
        SetOverlayAlpha(Blackout, std::fmin(BlackoutAlpha, 1.0f));
        if (BlackoutAlpha >= 1.0f) {
            BlackoutAlpha = 1.0f;
            BlackoutState = 2;
            FinishMode(0);
        }
    } else if (BlackoutState == -1) {
        BlackoutAlpha -= kOverlaySpeed * dt;
        SetOverlayAlpha(Blackout, std::fmax(BlackoutAlpha, 0.0f));
        if (BlackoutAlpha <= 0.0f) {
            BlackoutAlpha = 0.0f;
            BlackoutState = 0;
            FinishMode(0);
        }
    }
}

void CBaseBack::RenderBlackout() {
    if (BlackoutState != 0 && Blackout) Blackout->Render();
}

// ---- Alpha fades --------------------------------------------------------------------------

namespace {

// The fade a text names: direction 0 in, 1 out; false for another text.
bool ParseAlphaAction(const std::wstring& text, int& direction, float& duration) {
    std::vector<std::wstring> parts;
    SplitString(text, L"_", parts);
    if (parts.empty()) return false;
    const std::wstring& kind = parts[0];
    if (kind == L"alpha+" || kind == L"alpha1+" || kind == L"alpha2+")
        direction = 0;
    else if (kind == L"alpha-" || kind == L"alpha1-" || kind == L"alpha2-")
        direction = 1;
    else
        return false;
    duration = 1.0f;
    if (parts.size() == 2) {
        // Text that is no number reads as 0. Anything but a finite time
        // above 0 would never end the fade, so it takes the default.
        const float seconds = ParseFloatText(qrncore::WideToUtf8(parts[1]).c_str());
        if (std::isfinite(seconds) && seconds > 0.0f) duration = seconds;
    } else if (parts.size() == 1 && kind == L"alpha1-") {
        duration = 0.7f;
    }
    return true;
}

}  // namespace

// A text that names no fade leaves a running fade of the object alone:
// dropping it would leave the object stuck half transparent.
void CBaseBack::StartAlphaAction(int index, const std::wstring& text) {
    SBackObject* record = RecordAt(index);
    if (!record) return;
    SAlphaFade fade;
    fade.Index = index;
    if (!ParseAlphaAction(text, fade.Direction, fade.Duration)) return;
    std::erase_if(AlphaFades, [&](const SAlphaFade& running) { return running.Index == index; });
    fade.Alpha = fade.Direction == 0 ? 0.0f : 1.0f;
    if (record->Object) record->Object->SetAlpha(fade.Alpha);
    if (fade.Direction == 1) record->Visible = 1;
    AlphaFades.push_back(fade);
}

namespace {

// Advances one fade; true when it has ended.
bool AdvanceFade(SAlphaFade& fade, SBackObject& record, float dt, float scale) {
    fade.Time += dt;
    if (fade.Direction == 0) {
        fade.Alpha = std::fmin(fade.Time / fade.Duration, 1.0f);
        if (record.Object) record.Object->SetAlpha(scale * fade.Alpha);
        return fade.Alpha >= 1.0f;
    }
    if (fade.Time < fade.Duration) {
        fade.Alpha = 1.0f - fade.Time / fade.Duration;
        if (record.Object) record.Object->SetAlpha(scale * fade.Alpha);
        return false;
    }
    // Gone: hidden, and opaque again for its next showing.
    fade.Alpha = 0.0f;
    record.Visible = 0;
    if (record.Object) record.Object->SetAlpha(1.0f);
    return true;
}

}  // namespace

void CBaseBack::UpdateAlphaFades(float dt, float scale) {
    size_t kept = 0;
    for (size_t i = 0; i < AlphaFades.size(); ++i) {
        SAlphaFade fade = AlphaFades[i];
        SBackObject* record = RecordAt(fade.Index);
        if (!record || AdvanceFade(fade, *record, dt, scale)) continue;
        AlphaFades[kept++] = fade;
    }
    AlphaFades.resize(kept);
}

void CBaseBack::ClearAlphaFades() {
    for (const SAlphaFade& fade : AlphaFades) {
        SBackObject* record = RecordAt(fade.Index);
        if (record && record->Object) record->Object->SetAlpha(1.0f);
    }
    AlphaFades.clear();
}
