// CLogic: the frame of the step machine (Update and Render by mode), the
// menus over the game (Pause, Resume, UpdatePausedEpisode) and the cover
// fades over the main menu when play starts and ends.
#include "Common/CoreServices.h"
#include "Common/GameFlowView.h"
#include "Common/PlayWindowsView.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GUIEditBox.h"
#include "QRNGame/StaticObject3D.h"
#include "Roliki/BaseRolik.h"

namespace {

void DepthTestOff(qrngame::CGameCore* core) {
    if (auto* render = CoreRender(core)) render->SetZEnable(0);
}

}  // namespace

// ---- Cover fades -----------------------------------------------------------------------

void CLogic::ApplyCoverAlpha() {
    // Without a cover the fades still run their full time, because CoverAlpha is counted apart
    // from the mesh.
    if (Cover) Cover->GetMesh()->SetAlphaAll(CoverAlpha);
}

// The cover goes from clear to opaque. The starting alpha is applied at once, so a frame drawn
// before the next UpdateFade does not show the old one.
void CLogic::StartFadeOut() {
    CoverFadeDir = 1;
    CoverAlpha = 0.0f;
    ApplyCoverAlpha();
}

void CLogic::StartFadeIn() {
    CoverFadeDir = -1;
    CoverAlpha = 1.0f;
    ApplyCoverAlpha();
}

// Returns 1 while the fade runs and 0 once it has ended or when there is none; callers take 0 as
// leave to go on. With dt 0.4 a fade out gives 0.4, 0.8, then 1.2 cut to 1.0, and the third call
// returns 0.
int CLogic::UpdateFade(float dt) {
    if (CoverFadeDir == 0) return 0;
    int running = 1;
    if (CoverFadeDir > 0) {
        CoverAlpha += dt;
        if (CoverAlpha >= 1.0f) {
            CoverAlpha = 1.0f;
            CoverFadeDir = 0;
            running = 0;
        }
    } else {
        CoverAlpha -= dt;
        if (CoverAlpha <= 0.0f) {
            CoverAlpha = 0.0f;
            CoverFadeDir = 0;
            running = 0;
        }
    }
    ApplyCoverAlpha();
    return running;
}

void CLogic::RenderFade() {
    // A finished fade draws nothing, even if it ended opaque. Update therefore starts the fade in
    // during the same frame that ends the fade out, and no uncovered frame shows between them.
    if (CoverFadeDir != 0 && Cover) Cover->Render();
}

// ---- The frame ---------------------------------------------------------------------------

int CLogic::Update(float dt, qrngame::CMouseCursor* cursor) {
    // The developer console first: a command it ran takes the frame.
    if (IsStepValid() && UpdateConsole(dt, cursor)) return 1;
    // Read after the console, since a typed command may have moved the story and still let the
    // frame go on.
    const bool valid = IsStepValid();
    switch (Mode) {
    case kLogicClip:
        if (!valid || !Clip) break;
        Clip->Update(dt, cursor);
        if (Clip->IsFinished()) {
            // The clip is unloaded before NextStep, while Clip still points to it.
            Clip->UnLoad(3);
            NextStep();
        }
        break;
    case kLogicEpisode: {
        if (!valid) break;
        if (!Episode) {
            // Once: the story has moved on or gone back to the menu.
            if (!invalidEpisodLogged_)
                QRN_LOG_ERROR(L"Invalid temp episod Number = %s", EpisodeName.c_str());
            invalidEpisodLogged_ = true;
            return 0;
        }
        // Result 1 means the episode is over; 2 and 3 ask for a menu over it; with other values it
        // plays on.
        const int result = Episode->Update(dt, cursor);
        if (result == 1) {
            DeleteEpisode();
            // The saves are found by StepIndex, so they must be erased before NextStep moves it.
            EraseEpisodeSaves(StepIndex);
            NextStep();
        } else if (result == 2 || result == 3) {
            Mode = kLogicPaused;
            // Render looks at SavedMode while leaving, to know that the episode still belongs
            // under the cover.
            SavedMode = kLogicEpisode;
            RequestState(result == 2 ? kGameStatePauseMenu : kGameStateExtrasOverGame);
            Episode->PauseSounds();
        }
        break;
    }
    case kLogicMiniGame:
        if (!valid || !MiniGame) break;
        MiniGame->Update(dt, cursor);
        // A finished game is tested first, so Escape pressed in the same frame does not open the
        // menu.
        if (MiniGame->IsDone()) {
            MiniGame->UnLoad(3);
            DepthTestOff(Core());
            NextStep();
        } else if (const auto* input = CoreInput(Core());
                   input && input->IsVKey(qrncore::VK_ESCAPE, qrncore::INPUT_PRESSED)) {
            RequestState(kGameStateMainMenu);
        }
        break;
    case kLogicStarting:
        if (menus_) menus_->UpdateBackdrop(dt, cursor);
        if (UpdateFade(dt)) break;
        if (menus_) menus_->LeaveMenus(valid);
        // The step sets the mode it needs; one that sets none must not run
        // again next frame.
        Mode = kNoLogicMode;
        RunStep();
        break;
    case kLogicLeaving:
        if (UpdateFade(dt)) break;
        // The save is made once, when the cover is fully opaque; the cover then lifts over the
        // menu backdrop.
        SaveStep(1);
        Mode = kLogicToMenu;
        StartFadeIn();
        break;
    case kLogicPaused:
        if (!valid) break;
        if (!Episode) {
            if (!invalidEpisodLogged_)
                QRN_LOG_ERROR(L"Invalid temp episod Number = %s", EpisodeName.c_str());
            invalidEpisodLogged_ = true;
            return 0;
        }
        Episode->UpdatePaused(dt);
        break;
    case kLogicToMenu:
        if (menus_) menus_->UpdateBackdrop(dt, cursor);
        if (UpdateFade(dt)) break;
        RequestState(kGameStateMainMenu);
        // Only the scene is unloaded here; the episode object is kept.
        if (valid && Episode) Episode->UnloadCurrent();
        break;
    default:
        break;
    }
    return 1;
}

int CLogic::Render() {
    if (!IsStepValid()) return 0;
    switch (Mode) {
    case kLogicClip:
        DepthTestOff(Core());
        if (Clip) Clip->Render();
        // Switched off again because the clip's drawing may have changed it and the console is
        // drawn next.
        DepthTestOff(Core());
        break;
    case kLogicEpisode:
    case kLogicPaused:
        if (Episode) Episode->Render();
        break;
    case kLogicMiniGame:
        if (MiniGame) MiniGame->Render();
        break;
    case kLogicStarting:
    case kLogicToMenu:
        if (menus_) menus_->RenderBackdrop();
        RenderFade();
        break;
    case kLogicLeaving:
        if (SavedMode == kLogicEpisode && Episode) Episode->Render();
        RenderFade();
        break;
    default:
        break;
    }
    // Drawn last, so that it lies over the scene and the cover.
    if (Console) Console->Render();
    return 1;
}

// ---- Menus over the game ---------------------------------------------------------------

void CLogic::Pause() {
    // This begins the way out to the main menu, not kLogicPaused: Update fades out, saves the
    // step, fades in over the backdrop and then asks for the menu.
    Mode = kLogicLeaving;
    if (Episode) Episode->FadeOutAllSounds();
    StartFadeOut();
}

// Takes up play after a menu. Only kLogicPaused changes the mode, back to kLogicEpisode; a clip
// keeps its mode and is just unpaused, as is an overlay clip.
void CLogic::Resume() {
    if (Mode == kLogicClip && Clip) Clip->UnPause();
    if (Mode == kLogicPaused) {
        // Over the diary or the map the scene's sounds stay paused until
        // the window closes.
        if (Episode && !IsJournalMode(Episode->GetMode())) Episode->ResumeSounds();
        Mode = kLogicEpisode;
    }
    if (overlayClip_) overlayClip_->UnPause();
}

void CLogic::UpdatePausedEpisode(float dt) {
    // Outside kLogicPaused this does nothing, so a playing episode is not advanced by it.
    if (Mode == kLogicPaused && Episode) Episode->UpdatePaused(dt);
}
