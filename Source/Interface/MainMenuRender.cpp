// The main menu's drawing, back to front (see MainMenu.h).
#include "Interface/MainMenu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "Interface/MainMenuWindows.h"
#include "Interface/Windows.h"
#include "Objects/TextureGlint.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/VideoObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

// The buttons' hover sounds, in the order of the button effects.
const wchar_t* const kHoverSounds[CMainMenu::kButtons] = {L"I_Button_selP", L"I_Button_selO", L"I_Button_selE",
                                                          L"I_Button_selC", L"I_Button_selC"};
// Position of the extras button in the order play, options, exit, change, extras, which
// kHoverSounds, effects_, highlight_ and hovered_ share.
constexpr int kExtrasButton = 4;
// The panel drops this far below its place before it slides in.
constexpr float kPanelDrop = 320.0f;

// A part that failed to load is a null pointer and is passed over, so the rest of the menu still
// draws.
void Draw(qrngame::CStaticObject3D* model) {
    if (model) model->Render();
}

// Draws the model shifted by offset, then puts it back. Without the last step the offset would add
// up from frame to frame. The alpha is not restored, so each call sets its own.
void DrawAt(qrngame::CStaticObject3D* model, float alpha, const qrnmath::Vec3f& offset) {
    if (!model) return;
    const qrnmath::Vec3f place = model->GetPosition3D();
    model->SetPosition3D(place + offset);
    model->SetAlpha(alpha);
    model->Render();
    model->SetPosition3D(place);
}

}  // namespace

// Each stone group is a looping flipbook that blends neighbouring slots. With 64 slots and phase
// 1.0, u is 0.65 and x is about 41.59: slot 40 is drawn at alpha 0.81 and slot 41 over it at 1.
void CMainMenu::RenderStones() {
    // The sway is zero until the intro ends and reaches full width three seconds later, so the
    // stones do not jump.
    const float drift = std::clamp((menuTime_ - kIntroEnd) / 3.0f, 0.0f, 1.0f);
    for (int k = 0; k < kStoneGroups; ++k) {
        const int count = stoneCount_[static_cast<size_t>(k)];
        if (count <= 0) continue;
        const float phase = stonePhase_[static_cast<size_t>(k)];
        const float u = phase * 0.65f;
        const float f = u - std::floor(u);
        // Taking 0.01 off keeps x below count, so the index stays within the group.
        const float x = f * (static_cast<float>(count) - 0.01f);
        const int i = std::clamp(static_cast<int>(x), 0, count - 1);
        // Slot 0 blends from the last slot, which closes the loop.
        const int before = i == 0 ? count - 1 : i - 1;
        const float s = x - std::floor(x);
        const float kf = static_cast<float>(k);
        // The group number shifts the sine and cosine, so the groups do not sway in step; at most
        // 25 units in x and 15 in z.
        const qrnmath::Vec3f offset{std::sin(kf * kf + phase * 1.5f) * 25.0f * drift, 0.0f,
                                    std::cos(phase * 1.1f + kf) * 15.0f * drift};
        auto& group = stones_[static_cast<size_t>(k)];
        DrawAt(group[static_cast<size_t>(before)].get(), std::min(2.0f - 2.0f * s, 1.0f), offset);
        DrawAt(group[static_cast<size_t>(i)].get(), std::min(2.0f * s, 1.0f), offset);
    }
}

// LogoScaleAt lets the logo grow to 1.2, shrink back to 1 by v = 1.4 and stay there. The switch to
// 2D rendering waits for that moment.
void CMainMenu::RenderLogo() {
    if (!logo_) return;
    const float v = menuTime_ - kVideoFadeAt;
    const float w = LogoScaleAt(v);
    logo_->SetRender2D(v > 1.4f ? 1 : 0);
    logo_->SetScale({w, 1.0f, w});
    logo_->SetAlpha(v);
    logo_->Render();
    if (menuTime_ > kVideoFadeAt && menuTime_ < kIntroEnd) {
        // A flash peaking at T = 18.
        const float e = (1.0f - std::cos((menuTime_ - 2.5f) * 2.0f * std::numbers::pi_v<float>)) / 2.0f;
        logo_->RenderAsOverlay(e);
    }
}

// The timer loses 0.2 a second once the intro is over, so a sweep takes its last 1.0, or five
// seconds. Call after RenderLogo, which sets the render mode copied here.
void CMainMenu::RenderLogoGlint() {
    if (!logoGlint_ || logoGlintTimer_ >= 1.0f) return;
    // Through the logo's camera, so that it lies on the logo on screens of
    // any shape (the scene camera and the interface camera agree only at
    // 4:3).
    if (logo_) logoGlint_->SetRender2D(logo_->GetRender2D());
    qrngame::RenderTextureGlint(*logoGlint_, lineTexture_, logoGlintTimer_);
}

// Slides the panel in and finds the hovered button. Positions are worked out from rest_ each time,
// not from the last frame: half a second after kPanelIn the children stand 160 units low. Update
// reads hovered_ to raise or sink the glows.
void CMainMenu::RenderPanel() {
    const float p = std::clamp(menuTime_ - kPanelIn, 0.0f, 1.0f);
    for (int i = 0; i < kRestChildren; ++i)
        if (qrngame::CGUIBaseObject* child = sliding_[static_cast<size_t>(i)])
            child->SetPosition3D(rest_[static_cast<size_t>(i)] + qrnmath::Vec3f{0.0f, 0.0f, -kPanelDrop * (1.0f - p)});
    qrngame::CGameSoundSystem* sound = GetCore() ? GetCore()->GetSound() : nullptr;
    const bool extrasBlocked = g_bonusDisableMenu && g_bonusDisableMenu->GetVisible();
    for (int b = 0; b < kButtons; ++b) {
        const qrngame::CGUIBaseObject* button = sliding_[static_cast<size_t>(kButtonChildren[b])];
        bool hovered = button && button->GetActiv() != 0;
        // While the bonus notice is up the extras button counts as not hovered, so its glow sinks
        // and its sound stays quiet.
        if (b == kExtrasButton && extrasBlocked) hovered = false;
        // The sound plays only on the frame the hover begins; hovered_ still holds the last
        // frame's state here.
        if (hovered && !hovered_[static_cast<size_t>(b)] && sound) sound->Play(kHoverSounds[b], 0.0f, 1);
        hovered_[static_cast<size_t>(b)] = hovered;
    }
}

// Plays the frames once in the last 0.4 seconds of the timer. At 0.1 left, a is 0.75 and frame 11
// is drawn.
void CMainMenu::RenderScreenGlint() {
    const float a = 1.0f - screenGlintTimer_ / 0.4f;
    if (a <= 0.0f) return;
    const int frame = std::clamp(static_cast<int>(a * 15.99f), 0, kScreenGlintFrames - 1);
    if (Model& glint = screenGlint_[static_cast<size_t>(frame)]) glint->RenderAsOverlay(1.0f);
}

void CMainMenu::RenderButtonEffects() {
    const bool completed = g_currentUser.GameCompleted != 0;
    for (int b = 0; b < kButtons; ++b) {
        Effect& effect = effects_[static_cast<size_t>(b)];
        // Until the game is completed the extras button has no glow; the rays effect after the
        // loop, started by OnExtras, is drawn instead.
        if (!effect || (b == kExtrasButton && !completed)) continue;
        effect->SetAlpha(highlight_[static_cast<size_t>(b)]);
        effect->Render();
    }
    if (Effect& rays = effects_[kButtons]; rays && !completed) rays->Render();
}

void CMainMenu::RenderStartScreen() {
    if (stage_ == kStageDone) return;
    // fade_ passes 1 only in the step that sets kStageDone, so m does not go below 0 here.
    const float m = 1.0f - fade_;
    for (int i : {0, 1, 2, 4}) {
        if (Model& part = start_[static_cast<size_t>(i)]) {
            part->SetAlpha(m);
            part->Render();
        }
    }
    if (Model& click = start_[5]) {
        // The text rests at scale 1 while the sine is at or below 0.5 and swells to 1.2 at its
        // peak, about every 2.1 seconds. startTime_ stops at the click, so the size holds during
        // the fade-out.
        const float pulse = 1.0f + std::max((std::sin(3.0f * startTime_) - 0.5f) * 2.0f * 0.2f, 0.0f);
        click->SetScale({pulse, 1.0f, pulse});
        click->SetAlpha(std::min(startTime_, 1.0f) * m);
        click->Render();
    }
}

// The order of calls is the picture's depth: the video covers the backdrop and stones, while the
// logo and panel lie over it. RenderPanel comes before the base window's Render so that the
// children are already moved.
int CMainMenu::Render() {
    const bool completed = g_currentUser.GameCompleted != 0;
    if (qrngame::CGUIBaseObject* rays = sliding_[kRaysChild]) {
        rays->SetVisible(completed ? 0 : 1);
        rays->SetEnable(completed ? 0 : 1);
    }
    Draw(back_.get());
    for (Model& ray : rays_) Draw(ray.get());
    Draw(sunFurniture_.get());
    RenderStones();
    if (video_) video_->Render();
    RenderLogo();
    RenderLogoGlint();
    RenderPanel();
    const int result = CBaseWindow::Render();
    RenderScreenGlint();
    RenderButtonEffects();
    RenderStartScreen();
    // Last, so that the windows lie over the start screen too; the time holds back the win notice.
    RenderMainMenuWindows(menuTime_);
    return result;
}
