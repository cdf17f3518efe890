// The frame and the drawing of the final clip (see RolikFinal.h).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/GameRandom.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/VideoObject3D.h"
#include "Roliki/RolikFinal.h"

namespace {

// Playing or paused: the sound is on.
bool IsSoundOn(const qrngame::CGameSoundSystem& sound, const wchar_t* name) {
    const int state = sound.GetState(name);
    return state == qrngame::SOUND_STATE_PLAYING || state == qrngame::SOUND_STATE_PAUSED;
}

constexpr const wchar_t* kTimedSounds[] = {kFinalSoundTrack, kFinalSoundText, kFinalSoundNature};

// "The End" has faded in; the first click after this ends the clip, and
// the skip button gives way to it.
constexpr float kClickAfter = 56.3f;
// The prompt to click anywhere begins to show.
constexpr float kPromptFrom = 56.0f;

}  // namespace

void CRolikFinal::StartTimedSound(const wchar_t* name, bool loop) {
    qrngame::CGameSoundSystem* sound = Sound();
    if (!sound || IsSoundOn(*sound, name)) return;
    if (loop) {
        sound->PlayLoop(name, 0.0f, 1);
    } else {
        sound->Play(name, 0.0f, 1);
    }
}

void CRolikFinal::StopTimedSounds() {
    qrngame::CGameSoundSystem* sound = Sound();
    if (!sound) return;
    for (const wchar_t* name : kTimedSounds) {
        if (IsSoundOn(*sound, name)) sound->Stop(name, 1.0f);
    }
}

int CRolikFinal::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (PlayState == -1) {
        dt = 0.0f;
        // The video started in Start; only the named sound and music now.
        if (Video) PlayNamedSounds();
        PlayState = 1;
    }
    Time += dt;
    if (Video) Video->Update(dt, nullptr);
    const float before = SceneTime;
    SceneTime += SceneTime <= 0.5f ? dt * 0.167f : dt;
    // Logged once each, so that a play script can wait for these moments.
    if (before <= kPromptFrom && SceneTime > kPromptFrom) QRN_LOG_INFO(L"Final clip: the prompt to click fades in");
    if (before <= kClickAfter && SceneTime > kClickAfter) QRN_LOG_INFO(L"Final clip: The End, waiting for a click");

    if (SceneTime > 0.1f && SceneTime < 0.2f) StartTimedSound(kFinalSoundNature, true);
    if (SceneTime > 0.5f && SceneTime < 0.7f) StartTimedSound(kFinalSoundTrack, false);
    if (SceneTime > 1.5f && SceneTime < 1.7f) StartTimedSound(kFinalSoundText, false);

    if (SceneTime > 54.0f) {
        GlintTimer -= dt * 0.2f;
        if (GlintTimer < 0.0f) GlintTimer = 1.0f + 1.2f * Rand01();
    }
    UpdateSubtitles();

    IClipOverlay* overlay = Overlay();
    // Once a click anywhere leaves, the skip button would only say it again
    // beside the prompt: it goes. Not before, and not from under a press
    // begun on it, whose release must still leave: at every moment one of
    // the two takes the player out.
    if (overlay && SceneTime > kClickAfter && !overlay->IsSkipHeld()) overlay->SetSkipShown(false);
    if (overlay && overlay->Update(dt, cursor) == 1) {
        StopNamedSounds();
        if (Video) Video->Stop(1);
        ClearOverlayClip();
    }
    qrngame::CGameCore* core = GetCore();
    const qrncore::CInputSystem* input = core ? core->GetInput() : nullptr;
    if (SceneTime > kClickAfter && !Clicked && input && input->IsButton(0, 1)) {
        StopTimedSounds();
        StopNamedSounds();
        if (Video) Video->Stop(1);
        ClearOverlayClip();
        Clicked = 1;
        if (overlay) overlay->BeginFadeOut();
    }
    // Whatever began the fade to black, the timed sounds follow it out.
    if (overlay && overlay->IsFadingOut()) StopTimedSounds();
    if (Video && overlay && Time > TimeEnd - overlay->GetFadeOutDuration() - 0.2f) {
        StopTimedSounds();
        overlay->BeginFadeOut();
    }
    return 0;
}

int CRolikFinal::Render() {
    if (Video) Video->Render();
    if (BlackRect) {
        float a = std::min(SceneTime / 5.0f, 1.0f);
        if (SceneTime > 50.0f) a = 1.0f - (SceneTime - 50.0f) / 5.0f;
        if (a > 0.0f) {
            BlackRect->SetAlpha(a);
            BlackRect->Render();
        }
    }
    if (TextLabel) {
        const float rise = SceneTime * 24.0f;
        TextLabel->AddPositionZ3D(rise);
        TextLabel->Render();
        TextLabel->AddPositionZ3D(-rise);
    }
    if (Logo) {
        if (SceneTime > 50.0f && SceneTime <= 53.0f) {
            // Grows to 1.2 and settles back at 1.0.
            const float u = (SceneTime - 50.0f) / 3.0f;
            float s = 1.4f * u;
            if (s > 1.2f) s = 2.4f - s;
            Logo->SetScale(s, 1.0f, s);
            Logo->SetRender2D(0);
            Logo->SetAlpha(u);
            Logo->Render();
        } else if (SceneTime > 53.0f && SceneTime <= 54.0f) {
            const float w = std::sin((SceneTime - 53.0f) * std::numbers::pi_v<float>);
            Logo->SetScale(1.0f, 1.0f, 1.0f);
            Logo->SetRender2D(1);
            Logo->SetAlpha(1.0f);
            Logo->Render();
            Logo->RenderAsOverlay(w * 0.4f);
        } else if (SceneTime > 54.0f) {
            Logo->Render();
        }
    }
    // Shown from their moments on, with or without the logo: a missing logo
    // model must not hide the prompt that tells the player how to leave.
    if (TheEnd && SceneTime > 54.0f) {
        TheEnd->SetAlpha(SceneTime > 56.0f ? 1.0f : (SceneTime - 54.0f) * 0.5f);
        TheEnd->Render();
    }
    if (ClickText && SceneTime > kPromptFrom) {
        ClickText->SetAlpha(SceneTime > 58.0f ? 1.0f : (SceneTime - kPromptFrom) * 0.5f);
        ClickText->Render();
    }
    if (LogoGlint && GlintTimer < 1.0f && SceneTime > 54.0f) RenderGlint();
    if (IClipOverlay* overlay = Overlay()) {
        const float saved = overlay->GetFade();
        if (!BlackEnd || SceneTime < 10.0f) overlay->SetFade(0.0f);
        overlay->Render();
        overlay->SetFade(saved);
    }
    return 0;
}

// The glint: the screen-line texture on stage 1, its u squeezed by half and
// slid by GlintTimer (u' = 0.5 u + GlintTimer), its alpha multiplied into
// the glint model's own. Everything set here is put back afterwards.
void CRolikFinal::RenderGlint() {
    qrngame::CGameCore* core = GetCore();
    qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    if (!render) return;
    qrngame::CMesh* mesh = LogoGlint->GetMesh();
    const int glintSeting = render->GetRenderSetingID(kGlintSeting);
    const int afterSeting = render->GetRenderSetingID(kGlintSetingAfter);
    render->SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_COUNT2);
    for (int sub = 0; sub < mesh->GetSubMeshCount(); ++sub) {
        if (glintSeting >= 0) mesh->SetRenderSeting(sub, glintSeting);
        mesh->SetTexture(sub, 1, ScreenLineTexture.IsEmpty() ? nullptr : &ScreenLineTexture);
    }
    qrnmath::Mat4f slide = qrnmath::Mat4f::Identity();
    slide.m[0][0] = 0.5f;
    slide.m[2][0] = GlintTimer;
    render->SetTransform(qrncore::D3DTS_TEXTURE1, slide);
    render->SetTextureStageState(1, qrncore::D3DTSS_TEXCOORDINDEX, 0);
    render->SetTextureStageState(1, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_COUNT2);
    LogoGlint->Render();
    LogoGlint->Render();
    render->SetTransform(qrncore::D3DTS_TEXTURE0, qrnmath::Mat4f::Identity());
    render->SetTransform(qrncore::D3DTS_TEXTURE1, qrnmath::Mat4f::Identity());
    render->SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_DISABLE);
    render->SetTextureStageState(1, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_DISABLE);
    render->SetTextureStageState(1, qrncore::D3DTSS_TEXCOORDINDEX, 1);
    for (int sub = 0; sub < mesh->GetSubMeshCount(); ++sub) {
        mesh->SetRenderSeting(sub, afterSeting);
        mesh->SetTexture(sub, 1, nullptr);
    }
}
