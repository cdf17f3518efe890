// CBaseEpisod: the frame. Update works by mode and answers the story
// controller (1 the episode is over, 2 the pause menu, 3 the extras over
// the game); Render draws by mode and ends with SwitchMode, so a mode asked
// for during the frame is applied at its end. Also the ends of a clip, of a
// mini-game and of the episode.
#include "Common/CoreServices.h"
#include "Common/GameFlowView.h"
#include "Common/PlayWindowsView.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"

namespace {

// Steps the current mode, draws it and hands over to the next one. Modes follow each other through
// RequestedMode, while ReturnMode keeps the mode that comes after a fade-out or a menu request.
// When a clip or a mini-game is over, TargetBack is looked up again from the player's saved state,
// and SwitchMode makes it Back. An action left in PendingAction waits until an update of a back
// that is shown or being entered runs it. Loading and unloading happen between these steps, so
// several branches depend on which pointer is cleared first.
CBaseLevel* AsLevel(CBaseBack* back) { return dynamic_cast<CBaseLevel*>(back); }

// The level's frame variants; a scene that is no level runs its plain frame.
void UpdateObjects3D(CBaseBack* back, float dt, qrngame::CMouseCursor* cursor) {
    // The cast of a null back is null too, so with no back neither branch runs and the callers
    // need no check.
    if (CBaseLevel* level = AsLevel(back))
        level->UpdateObjects3D(dt, cursor);
    else if (back)
        back->UpdateObjects(dt);
}

void UpdateNoPicking(CBaseBack* back, float dt, qrngame::CMouseCursor* cursor) {
    if (CBaseLevel* level = AsLevel(back))
        level->UpdateNoPicking(dt, cursor);
    else if (back)
        back->UpdateObjects(dt);
}

void RenderWithoutInterface(CBaseBack* back) {
    if (CBaseLevel* level = AsLevel(back))
        level->RenderWithoutInterface();
    else if (back)
        back->Render();
}

// The diary or the map of a journal mode, then the panel and the carried
// item over it.
void RenderJournal(const SGameContext& context, int mode) {
    if (context.windows) context.windows->RenderJournal(mode);
    if (!context.panel) return;
    context.panel->Render();
    context.panel->RenderCursorItem();
}

}  // namespace

int CBaseEpisod::Update(float dt, qrngame::CMouseCursor* cursor) {
    // These run in every mode, even in the update that answers 1.
    UpdateDelayedSteps(dt);
    UpdateGlobalAmbient(dt);
    UpdateMusic(dt);
    switch (Mode) {
    case kEpisodNone:
        return 1;
    case kEpisodBack: {
        UpdateAmbientSound(dt);
        UpdateMusik(dt);
        UpdateSound();
        if (!Back) return 0;
        if (!PendingAction.empty()) {
            // The name is copied and cleared before the run, so an action queued while this one
            // runs is kept for the next update.
            const std::wstring action = PendingAction;
            PendingAction.clear();
            RunAction(action, ERunType::Plain, nullptr, -1);
        }
        // Checked again because the action that just ran may have changed the back.
        if (!Back) return 0;
        const int result = Back->Update(dt, cursor);
        // Set by StartEpisod and used up by the first back update, also when the scene is no level
        // and nothing is called.
        if (AfterUpdatePending) {
            if (CBaseLevel* level = AsLevel(Back)) level->AfterFirstUpdate();
            AfterUpdatePending = 0;
        }
        if (result == 0 && IsEpisodeComplete()) EndEpisode();
        return 0;
    }
    case kEpisodEnterBack:
        if (!PendingAction.empty()) {
            const std::wstring action = PendingAction;
            PendingAction.clear();
            RunAction(action, ERunType::Plain, nullptr, -1);
        }
        // The back already moves under the fading cover. SwitchMode starts that fade at speed 2,
        // so FadeValue falls from 1 to 0 in half a second, and only then is the plain back mode
        // requested.
        UpdateObjects3D(Back, dt, cursor);
        if (CBaseRolik* clip = OverlayClip()) clip->Update(dt, nullptr);
        if (!UpdateFade(dt)) RequestedMode = kEpisodBack;
        UpdateMusik(dt);
        UpdateAmbientSound(dt);
        UpdateSound();
        return 0;
    case kEpisodLeaveBack:
        UpdateNoPicking(Back, dt, cursor);
        UpdateAmbientSound(dt);
        UpdateMusik(dt);
        UpdateSound();
        // The back is saved and unloaded only once the cover is fully opaque. The step is saved
        // first, while the back is still loaded.
        if (UpdateFade(dt)) return 0;
        if (Context().flow && Context().flow->KeepsProfiles() && !Player().Name.empty())
            if (CLogic* logic = Logic()) logic->SaveStep(0);
        if (Back) {
            Back->StopSounds();
            Back->CloseOnRequest(0);
            Back->UnLoad(3);
        }
        // ReturnMode says what follows: the mini-game after StartMiniGame, or kEpisodNone after
        // EndEpisode, which makes the next update answer 1. The switch can't wait for the end of
        // Render, which would draw the back that was just unloaded.
        RequestedMode = ReturnMode;
        ReturnMode = kEpisodNone;
        SwitchMode();
        return 0;
    case kEpisodClip:
        UpdateFade(dt);
        if (!Rolik) return 0;
        Rolik->Update(dt, cursor);
        if (Rolik->IsFinished()) EndClip();
        return 0;
    case kEpisodMiniGame:
        if (!MiniGame) return 0;
        // The back's ambience plays on under a mini-game that doesn't pause it; for one that does,
        // SwitchMode has stopped the manager.
        if (!MiniGame->PausesBack()) UpdateAmbientSound(dt);
        UpdateMusik(dt);
        MiniGame->Update(dt, cursor);
        if (MiniGame->IsDone()) {
            if (auto* render = CoreRender(Core())) render->SetZEnable(0);
            EndMiniGame(MiniGame->IsSolved());
        }
        else if (const auto* input = CoreInput(Core());
                 input && input->IsVKey(qrncore::VK_ESCAPE, qrncore::INPUT_PRESSED))
            if (IGameFlow* flow = Context().flow) flow->RequestState(kGameStateMainMenu);
        return 0;
    case kEpisodPauseRequest:
        // The request lasts for one answer. The next SwitchMode goes back to the interrupted mode,
        // and as that is a back or an open journal, nothing is loaded again.
        RequestedMode = ReturnMode;
        return 2;
    case kEpisodExtrasRequest:
        RequestedMode = ReturnMode;
        return 3;
    case kEpisodFadeBeforeClip:
        UpdateNoPicking(Back, dt, cursor);
        UpdateAmbientSound(dt);
        UpdateMusik(dt);
        UpdateSound();
        if (!UpdateFade(dt)) {
            // The clip was loaded and started when this mode was entered. Writing both fields
            // keeps SwitchMode from seeing a change and starting it a second time.
            RequestedMode = Mode = kEpisodClip;
            StartFadeIn(2.0f);
        }
        return 0;
    default:
        // The diary and map modes: the window steps and answers the next
        // mode; a window that closed to open the other, or a journey chosen
        // on the map, has made its own request, which stands.
        UpdateAmbientSound(dt);
        UpdateMusik(dt);
        if (Back) Back->UpdateRandomSounds(dt);
        if (IsJournalMode(Mode)) {
            const int shown = Mode;
            const int requested = RequestedMode;
            IPlayWindows* windows = Context().windows;
            const int next = windows ? windows->UpdateJournal(shown, dt, cursor, this) : static_cast<int>(kJournalNone);
            if (next != shown) {
                if (RequestedMode == requested) RequestedMode = static_cast<EEpisodMode>(next);
                // Switched at once so that this frame's Render already draws the back under the
                // closing window; an open diary or map is drawn without it.
                if (next == kEpisodDiaryClosing || next == kEpisodMapClosing) SwitchMode();
            }
        }
        if (Panel()) Panel()->Update(dt, cursor);
        return 0;
    }
}

void CBaseEpisod::Render() {
    switch (Mode) {
    case kEpisodBack:
        if (Back) Back->Render();
        break;
    case kEpisodEnterBack: {
        CBaseLevel* level = AsLevel(Back);
        if (level)
            level->RenderObjectsAndPanel();
        else if (Back)
            Back->Render();
        // An overlay clip takes the place of the cover. Without one the cover is drawn, unless the
        // level declines it; a scene that is no level can't decline.
        if (OverlayClip())
            OverlayClip()->Render();
        else if (!level || level->GetDrawEpisodeFade())
            RenderFade();
        break;
    }
    case kEpisodLeaveBack:
    case kEpisodFadeBeforeClip:
        if (Back) Back->Render();
        RenderFade();
        break;
    case kEpisodClip:
        // Rolik may already be null here, because EndClip clears it in the update before this
        // draw.
        if (Rolik)
            Rolik->Render();
        else if (OverlayClip())
            OverlayClip()->Render();
        RenderFade();
        break;
    case kEpisodMiniGame:
        if (MiniGame) MiniGame->Render();
        break;
    case kEpisodPauseRequest:
    case kEpisodExtrasRequest:
        // Draws the picture of the interrupted mode, so the screen doesn't go blank under the
        // menu. The modes handled here are those CanHandMenu lets through.
        if (ReturnMode == kEpisodBack) {
            if (Back) Back->Render();
        } else if (ReturnMode == kEpisodDiary || ReturnMode == kEpisodMap) {
            RenderJournal(Context(), ReturnMode);
        }
        break;
    case kEpisodDiaryOpening:
    case kEpisodDiaryClosing:
    case kEpisodMapOpening:
    case kEpisodMapClosing:
        RenderWithoutInterface(Back);
        RenderJournal(Context(), Mode);
        break;
    case kEpisodDiary:
    case kEpisodMap:
        RenderJournal(Context(), Mode);
        break;
    default:
        break;
    }
    SwitchMode();
}

// ---- Ends ------------------------------------------------------------------------------------

void CBaseEpisod::EndClip() {
    // An overlay clip with its back still loaded returns by setting Mode directly, so the back
    // isn't loaded and started again. Otherwise the back is entered anew, or the episode ends if
    // it can't be found.
    TargetBack = FindBack(Player().EpisodState.CurrentBack);
    if (TargetBack) {
        if (OverlayClip() && Back) {
            // Straight back to the back under the overlay clip.
            Mode = RequestedMode = kEpisodBack;
        } else {
            RequestedMode = kEpisodEnterBack;
        }
        ReturnMode = kEpisodNone;
    } else {
        RequestedMode = kEpisodNone;
    }
    // An overlay clip stays loaded, since it goes on being drawn over the scene;
    // ReleaseOverlayClip unloads it later.
    if (!OverlayClip()) Rolik->UnLoad(3);
    // Built while Rolik is still set. A clip named "X" queues "a_end_rolik_X", which runs at the
    // next update of the back.
    PendingAction = L"a_end_rolik_" + Rolik->GetName();
    // Must be cleared before the back is entered: SwitchMode plays the clip named here again if it
    // finds one.
    Player().CurrentRolik.clear();
    Rolik = nullptr;
    if (Back) {
        Back->ClearAmbientSounds();
        Back->ClearMusic();
        if (AmbientManager) AmbientManager->Restore();
        if (MusikManager) MusikManager->Restore();
        if (Back->GetScenePath() == L"Data\\Level\\Back_18.xml") Player().Back18ClipFlag = 1;
    }
}

// The depth test is the caller's: a mini-game that ends by itself switches
// it off, the developer's "win" leaves it as it is.
void CBaseEpisod::EndMiniGame(bool runSolvedAction) {
    const SEpisodState& state = Player().EpisodState;
    TargetBack = FindBack(state.CurrentBack);
    // A nonzero value makes SwitchMode start the back with 9, zero with 1.
    EnterHog = state.CurrentBackArg;
    if (TargetBack) {
        RequestedMode = kEpisodEnterBack;
        ReturnMode = kEpisodNone;
    } else {
        RequestedMode = kEpisodNone;
    }
    CBaseMiniGame* game = MiniGame;
    // The return to the back is requested before this action, so an action that asks for another
    // mode replaces it. The game is still loaded while the action runs.
    if (runSolvedAction) RunAction(L"del_mini_" + game->GetName(), ERunType::Plain, nullptr, -1);
    if (game->PausesBack() && AmbientManager) AmbientManager->Restore();
    game->UnLoad(3);
    // Mode is still the mini-game's until the next switch; the null pointer keeps SwitchMode from
    // unloading the game twice.
    MiniGame = nullptr;
}

void CBaseEpisod::EndEpisode() {
    if (AmbientManager) AmbientManager->StopAll(1);
    if (MusikManager) MusikManager->StopAll(1);
    if (SoundManager) SoundManager->StopAll(0.5f);
    RunAction(L"end_episod", ERunType::Plain, nullptr, -1);
    // Written after the "end_episod" action, so it overrides a mode that action asked for. With
    // ReturnMode none, the episode is over once the cover has closed.
    RequestedMode = kEpisodLeaveBack;
    ReturnMode = kEpisodNone;
    if (Panel()) Panel()->DropCursorItem(0);
    SwitchMode();
}
