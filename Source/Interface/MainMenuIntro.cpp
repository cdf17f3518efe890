// The main menu's start screen, the intro's clock and the living backdrop's
// timers (see MainMenu.h).
#include "Interface/MainMenu.h"

#include <algorithm>

#include "Common/GameRandom.h"
#include "Shell/Game.h"
#include "Shell/AppGlobals.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/VideoObject3D.h"
#include "Save/UserInfo.h"

namespace {

const wchar_t* const kLoadingSound = L"Loading";
const wchar_t* const kVideoSound = L"MM";
const wchar_t* const kMusic = L"MusicMenu";
const wchar_t* const kAmbience = L"AS_Main_menu";

// Speeds of the four stone groups' flipbooks.
constexpr float kStoneSpeed[CMainMenu::kStoneGroups] = {1.0f, 7.0f / 6.0f, 4.0f / 3.0f, 1.5f};

}  // namespace

void CMainMenu::ResetIntro() {
    menuTime_ = 0.0f;
    fade_ = 0.0f;
    stage_ = kStageWaitClick;
    logoGlintTimer_ = 1.5f;
    startTime_ = 0.0f;
    if (video_) video_->SetAlpha(1.0f);
    if (g_currentUser.GameCompleted) {
        if (qrngame::CGUIBaseObject* rays = GetChild(L"S_luchi")) {
            rays->SetVisible(0);
            rays->SetEnable(0);
        }
    }
}

int CMainMenu::PickNextRay(int current, float& r) {
    int next = current;
    for (int draw = 0; draw < kRayDraws && next == current; ++draw) {
        r = Rand01();
        next = static_cast<int>(r * 4.99f);
    }
    // Equal draws every time (a forced generator): the following ray.
    if (next == current) next = (current + 1) % kRays;
    return next;
}

void CMainMenu::UpdateRays(float dt) {
    rayTimer_ -= dt;
    if (rayTimer_ < 0.0f) {
        currentRay_ = nextRay_;
        float r = 0.0f;
        nextRay_ = PickNextRay(currentRay_, r);
        rayTimer_ = 2.0f + 3.0f * r;
    }
    for (int k = 0; k < kRays; ++k) {
        auto& track = rayTracks_[static_cast<size_t>(k)];
        if (track.Advance(0, dt) == -1) continue;
        float w = 0.0f;
        if (k == currentRay_) {
            w = std::min(rayTimer_, 1.0f);
        } else if (k == nextRay_) {
            w = std::max(1.0f - rayTimer_, 0.0f);
        }
        if (Model& ray = rays_[static_cast<size_t>(k)]) ray->SetAlpha(track.GetValue(0) * w);
    }
}

void CMainMenu::StopIntroSounds(float fade) {
    if (qrngame::CGameSoundSystem* sound = GetCore() ? GetCore()->GetSound() : nullptr) {
        sound->Stop(kLoadingSound, fade);
        sound->Stop(kVideoSound, fade);
    }
}

int CMainMenu::UpdateIntro(float dt, qrngame::CMouseCursor*) {
    qrngame::CGameCore* core = GetCore();
    qrngame::CGameSoundSystem* sound = core ? core->GetSound() : nullptr;
    const qrncore::CInputSystem* input = core ? core->GetInput() : nullptr;
    const bool clicked = input && input->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_PRESSED);

    // 1. The start screen waits for a click.
    if (stage_ == kStageWaitClick) {
        if (sound) sound->PlayLoop(kLoadingSound, 4.0f, 0);
        startTime_ += dt;
        if (clicked) stage_ = kStageFadeOut;
        return 1;
    }
    // 2. It fades out over a second; then the video starts.
    if (stage_ == kStageFadeOut) {
        fade_ += dt;
        if (fade_ <= 1.0f) return 1;
        stage_ = kStageDone;
        for (Model& part : start_)
            if (part) part->UnLoad(2);
        // The loading loop ends here even without a video (the original
        // left it looping under the menu).
        if (sound) sound->Stop(kLoadingSound, 15.0f);
        if (video_) {
            video_->Play(0.0f);
            if (sound) sound->Play(kVideoSound, 0.0f, 1);
        }
    }
    // 3. The video.
    if (video_) video_->Update(dt, nullptr);
    // 4. A player who has been here before may skip the intro.
    if (menuTime_ < kSkipBefore && !g_currentUser.Name.empty() && clicked) {
        StopIntroSounds(1.0f);
        menuTime_ = kSkipTo;
    }
    // 5. (Logged so that a play script can press at the first frame the
    // buttons stand in place.)
    const bool panelWasMoving = !IsPanelInPlace();
    menuTime_ += dt;
    if (panelWasMoving && IsPanelInPlace()) QRN_LOG_INFO(L"Main menu: the buttons stand in place");
    // 6., 7. The rays and the stones.
    UpdateRays(dt);
    for (int g = 0; g < kStoneGroups; ++g) stonePhase_[static_cast<size_t>(g)] += 0.2f * dt * kStoneSpeed[g];
    // 8. The video fades and goes; the harbour's ambience takes over.
    if (video_ && menuTime_ > kVideoFadeAt) video_->SetAlpha(GetVideoAlpha());
    if (video_ && menuTime_ > kIntroEnd) {
        video_->Stop(0);
        video_.reset();
        if (sound) sound->PlayLoop(kAmbience, 1.0f, 0);
    }
    // 9. The music.
    if (menuTime_ > kMusicAt && !musicStarted_) {
        if (sound) sound->PlayLoop(kMusic, 2.0f, 0);
        musicStarted_ = 1;
    }
    // 10. The menu is up.
    if (menuTime_ <= kIntroEnd) return 1;
    for (Effect& effect : effects_)
        if (effect) effect->Update(dt, nullptr);
    screenGlintTimer_ -= dt;
    if (screenGlintTimer_ < 0.0f) screenGlintTimer_ = 3.0f + 3.0f * Rand01();
    logoGlintTimer_ -= 0.2f * dt;
    if (logoGlintTimer_ < 0.0f) logoGlintTimer_ = 1.0f + 1.2f * Rand01();
    return 0;
}

bool CMainMenu::EndIntroOnPress() {
    const qrncore::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
    if (!IsPanelInPlace() || menuTime_ > kIntroEnd || !input ||
        !input->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_PRESSED))
        return false;
    StopIntroSounds(1.0f);
    menuTime_ = kSkipTo;
    return true;
}

float CMainMenu::GetVideoAlpha() const {
    if (menuTime_ <= kVideoFadeAt) return video_ ? video_->GetAlpha() : 1.0f;
    return 1.0f - std::min(menuTime_ - kVideoFadeAt, 1.0f);
}

float CMainMenu::LogoScaleAt(float v) {
    if (v <= 1.2f) return v;
    if (v <= 1.4f) return 2.4f - v;
    return 1.0f;
}

float CMainMenu::GetLogoScale() const { return LogoScaleAt(menuTime_ - kVideoFadeAt); }
