// CBaseRegion: the frame. While it opens the region only grows (s = sin t
// over t from 0 to pi/2 at 3 radians a second, scale 0.5 to 1, from its
// start point to x 0, z 50) and nothing in it can be clicked; open, it runs
// like a scene and reports its result code; closing, the level drives it
// through UpdateClosing (scale 1 to 0.3, back toward the start point, after
// an optional wait). The animated values go onto the shared frame, the view
// matrix and every object's alpha.
#include "Regions/BaseRegion.h"

#include <cmath>

#include "Common/CoreServices.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNGame/Camera.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/ParticleSystem.h"
#include "Save/UserInfo.h"

namespace {

constexpr float kAnimSpeed = 3.0f;          // radians per second
constexpr float kHalfPi = 1.5707964f;       // the end of every animation
constexpr float kOpenDepth = 50.0f;         // z of the open region

}  // namespace

void CBaseRegion::PlaceRegion(float scale, float x, float z) {
    if (FrameForm) {
        FrameForm->SetScale({scale, scale, 1.0f});
        FrameForm->SetPositionZ3D(z);
        FrameForm->SetPositionX3D(x);
    }
    ViewMatrix.m[0][0] = scale;
    ViewMatrix.m[2][2] = scale;
    ViewMatrix.m[3][0] = x;
    ViewMatrix.m[3][2] = z;
}

int CBaseRegion::UpdateRegion(float dt, qrngame::CMouseCursor* /*cursor*/) {
    return ParticleLayerA ? ParticleLayerA->Update(dt, nullptr) : 0;
}

int CBaseRegion::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (AnimState == 2) {
        // No start point was given: the region grows out of the mouse.
        const qrngame::CCamera* camera = Context().camera;
        if (cursor && camera) StartPoint = camera->OrthoScreenToWorld(1024.0f, 768.0f, cursor->GetPosition());
        if (FrameForm) {
            FrameForm->SetPositionZ3D(StartPoint.z);
            FrameForm->SetPositionX3D(StartPoint.x);
        }
        ViewMatrix.m[3][0] = StartPoint.x;
        ViewMatrix.m[3][2] = StartPoint.z;
        AnimState = 1;
    }
    if (AnimState == 1) {
        AnimTime += kAnimSpeed * dt;
        float s = 0.0f;
        if (AnimTime > kHalfPi) {
            AnimState = 0;
            AnimTime = kHalfPi;
            s = 1.0f;
        } else {
            s = std::sin(AnimTime);
        }
        Alpha = s;
        if (FrameForm) FrameForm->SetAlpha(s);
        PlaceRegion(s * EndScale + (1.0f - s) * StartScale, StartPoint.x * (1.0f - s),
                    StartPoint.z * (1.0f - s) + kOpenDepth * s);
        SetAlphaAll(Alpha);
        ApplyViewMatrixToObjects();
        UpdateObjects(dt);
        UpdateRandomSounds(dt);
        UpdateMusic(dt);
        UpdateSounds();
        return 0;
    }
    if (AnimState != 0) return 0;

    if (IsModalBusy()) {
        UpdateMiniGameMode(dt, cursor);
        UpdateDebugKeys();
        return 0;
    }
    if (ResultCode != 0) return ResultCode;
    if (ModeQueue.empty() && DelayedSteps.empty() && AlphaFades.empty() && DarkScreenState == 0 && ParentBack &&
        Player().EpisodState.IsRegionEndDone(ParentBack->GetName(), GetName()) && CountTasksLeft() == 0)
        return 3;

    int buttonEvents = 0;
    if (CloseButton && ShowFrame && Panel() && !Panel()->IsCursorOverPanel(cursor)) {
        CloseButton->Update(dt, cursor);
        buttonEvents = CloseButton->GetEvent();
        const bool clicked = (buttonEvents & qrngame::GUI_EVENT_CLICK) != 0;
        if (clicked && ModeQueue.empty() && DelayedSteps.empty()) return 1;
        if (clicked && !ModeQueue.empty() && ModeQueue.front() == kBackModeTutorialHint && Context().panelHints &&
            Context().panelHints->GetCurrentHintName() == L"HintKrestik") {
            HideTutorialHint(L"HintKrestik");
            Context().panelHints->Hide(1, 0.0f);
            return 1;
        }
    }
    // Particle layer A is updated by UpdateRegion alone, once a frame.
    UpdateDelayedSteps(dt);
    UpdateAndPick(dt, cursor, buttonEvents & qrngame::GUI_EVENT_OVER);
    UpdateSelectionParticles(dt);
    UpdateAlphaFades(dt, 1.0f);
    UpdatePathObjects(dt);
    UpdateZoom(dt, 0);
    UpdateRegion(dt, cursor);
    UpdateMiniGameMode(dt, cursor);
    UpdateItemMenuMode(dt, cursor);
    UpdatePauseMode(dt);
    UpdateDarkScreen(dt);
    UpdateBlackout(dt);
    UpdateAutoZoomOut(dt);
    UpdateHighlights(dt);
    UpdateRandomSounds(dt);
    UpdateMusic(dt);
    UpdateSounds();
    UpdateDebugKeys();
    UpdateTutorialHint(dt, cursor);
    return 0;
}

int CBaseRegion::CloseRegion(float delay) {
    if (AnimState != 0) return 0;
    Alpha = 1.0f;
    AnimState = -1;
    AnimTime = -kAnimSpeed * delay;
    StartScale = 1.0f;
    EndScale = 0.3f;
    if (qrngame::CGameSoundSystem* sound = CoreSound(GetCore())) sound->Play(L"Zakrytie_okna", 0.0f, 1);
    if (Panel() && Panel()->HasCursorItem()) Panel()->DropCursorItem(1);
    RunBackAction(L"close_region", ERunType::Plain, nullptr, -1);
    if (Panel()) Panel()->StopHintEffects();
    return 1;
}

int CBaseRegion::UpdateClosing(float dt, qrngame::CMouseCursor* cursor) {
    AnimTime += kAnimSpeed * dt;
    if (AnimTime < 0.0f) {
        UpdateAlphaFades(dt, 1.0f);
    } else {
        float s = 0.0f;
        if (AnimTime > kHalfPi) {
            AnimState = 0;
            AnimTime = kHalfPi;
            s = 1.0f;
        } else {
            s = std::sin(AnimTime);
        }
        Alpha = 1.0f - s;
        if (FrameForm) FrameForm->SetAlpha(Alpha);
        PlaceRegion(EndScale * s + StartScale * (1.0f - s), StartPoint.x * s,
                    StartPoint.z * s + kOpenDepth * (1.0f - s));
        SetAlphaAll(Alpha);
        UpdateAlphaFades(dt, Alpha);
    }
    ApplyViewMatrixToObjects();
    UpdateObjects(dt);
    UpdateSelectionParticles(dt);
    UpdateRegion(dt, cursor);
    UpdateHighlights(dt);
    if (TutorialHintWindow) TutorialHintWindow->Update(dt, cursor);
    return AnimState != 0 ? 1 : 0;
}

void CBaseRegion::RenderRegionScene() {
    RenderObjects(0);
    if (ParticleLayerA && !IsExpert(Player())) ParticleLayerA->Render();
    if (ShowFrame && FrameForm) FrameForm->Render();
    if (HintEffectRunning && Panel()) HintEffectRunning = Panel()->RenderHintEffect(ViewMatrix) ? 1 : 0;
    RenderDarkScreen();
    RenderZoomFrame();
}

int CBaseRegion::Render() {
    if (IsModalBusy()) {
        RenderMiniGame();
        return 0;
    }
    if (DrawnByParent) return 0;
    RenderRegionScene();
    return 0;
}

int CBaseRegion::DrawFromParent() {
    if (DrawnByParent) RenderRegionScene();
    RenderObjects(1);
    RenderItemMenuMode();
    RenderTutorialHint();
    RenderMiniGame();
    RenderBlackout();
    return 0;
}
