// CBaseEpisod: the life cycle. A fresh episode initialises from the state
// its template was copied into, a resumed one rebuilds itself from the
// player's saved state; either then starts. StopAll and UnloadCurrent give
// back what the running mode holds, PrepareSave settles the state before
// the profile is written.
#include "Common/CoreServices.h"
#include "Levels/BaseLevel.h"
#include "Logic/ActionQueue.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "QRNGame/GameSoundSystem.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"

namespace {

// Brings an episode up and takes it down again. InitEpisod or CalculateEpisod resets the mode
// fields, creates the sound managers and fills Backs from the saved progress; both can refuse, and
// StartEpisod comes after them. A resumed back is only requested at first, and the SwitchMode at
// the end of StartEpisod loads it. On the way down, UnloadCurrent stops the managers but keeps
// them, while StopAll deletes them.
void DepthTestOff(qrngame::CGameCore* core) {
    if (auto* render = CoreRender(core)) render->SetZEnable(0);
}

}  // namespace

// Walks the names in the saved progress and takes the levels whose name matches, whatever the
// case. Without the logic the list stays empty and that counts as success.
bool CBaseEpisod::CollectBacks(bool fromSave) {
    Backs.clear();
    const CLogic* logic = Logic();
    if (!logic) return true;
    for (const auto& [name, progress] : Player().EpisodState.Progress) {
        for (const auto& owned : logic->Levels) {
            CBaseLevel* level = owned.get();
            if (!level || !qrncore::EqualsNoCase(level->GetName(), name)) continue;
            // A plain pointer: the level stays owned by the logic's list. It is added before it is
            // initialised, so a failure empties the whole list rather than leave a half-prepared
            // one.
            Backs.push_back(level);
            const bool ready = fromSave ? level->InitBackFromSave(this, nullptr) : level->InitBack(this, nullptr);
            if (!ready) {
                Backs.clear();
                return false;
            }
        }
    }
    return true;
}

bool CBaseEpisod::InitEpisod() {
    Name = Player().EpisodState.Name;
    StopMusic(1.0f, false);
    MusicList.clear();
    // Both levels are equal and the elapsed time has reached the duration, so no music fade is
    // left over from before.
    MusicFrom = MusicTo = MusicDuration = MusicElapsed = 1.0f;
    Backs.clear();
    ResetDelayedStepQueue(DelayedSteps);
    Mode = RequestedMode = ReturnMode = kEpisodNone;
    Back = TargetBack = nullptr;
    EnterHog = 0;
    CreateManagers();
    if (Panel()) Panel()->ClearInventory();
    if (!CollectBacks(false)) return false;
    // With every back complete there is nothing to play, and the episode refuses to start unless
    // End is 1 or more. The managers exist by then, even though the answer is false.
    if (Player().EpisodState.End < 1 && AllBacksComplete()) return false;
    if (Panel()) Cover = Panel()->GetDarkScreen();
    RunAction(L"a_init", ERunType::Plain, nullptr, -1);
    return true;
}

// Unlike InitEpisod, this leaves the inventory and MusicList as they are and doesn't run "a_init".
bool CBaseEpisod::CalculateEpisod() {
    SEpisodState& state = Player().EpisodState;
    Name = state.Name;
    if (Panel()) {
        Panel()->SetEpisode(this);
        panelAttached_ = true;
    }
    ResetDelayedStepQueue(DelayedSteps);
    CreateManagers();
    Backs.clear();
    Mode = RequestedMode = ReturnMode = kEpisodNone;
    Back = TargetBack = nullptr;
    EnterHog = 0;
    if (!CollectBacks(true)) return false;
    if (state.End < 1 && AllBacksComplete()) return false;
    if (Panel()) Cover = Panel()->GetDarkScreen();
    // No back was saved, so no mode is requested; it is then up to "a_episod_start" to ask for
    // one.
    if (state.CurrentBack.empty()) return true;
    TargetBack = FindBack(state.CurrentBack);
    EnterHog = state.CurrentBackArg;
    if (TargetBack) {
        RequestedMode = kEpisodEnterBack;
        ReturnMode = kEpisodEnterBack;
        if (Panel()) Panel()->DropCursorItem(0);
        TargetBack->RunBackAction(L"a_global_ambient", ERunType::Plain, nullptr, -1);
    } else {
        // The back was taken out of the episode since the save: the episode
        // ends at its next update and the story goes on.
        QRN_LOG_WARNING(L"Episode %s: the saved current back %s is not part of it", Name.c_str(),
                        state.CurrentBack.c_str());
        RequestedMode = kEpisodNone;
    }
    return true;
}

// Answers whether a mode was applied, so it is false when neither the saved state nor the start
// action asked for one.
bool CBaseEpisod::StartEpisod() {
    GlobalAmbients.clear();
    if (Panel()) {
        Panel()->SetEpisode(this);
        panelAttached_ = true;
    }
    AfterUpdatePending = 1;
    if (AmbientManager) AmbientManager->Start();
    if (MusikManager) MusikManager->Start();
    if (SoundManager) SoundManager->Start();
    // Cleared before the start action, so a leftover action is dropped but one queued by
    // "a_episod_start" survives.
    PendingAction.clear();
    RunAction(L"a_episod_start", ERunType::Plain, nullptr, -1);
    const int track = Player().MusicTrack;
    // The saved index may not fit the list: with three tracks 0 to 2 pass, while -1 and 3 are
    // skipped.
    if (track >= 0 && track < static_cast<int>(MusicList.size())) {
        MusicFrom = MusicTo = Player().MusicLevel;
        MusicDuration = MusicElapsed = 1.0f;
        Player().MusicRestartTimer = 3.0f;
    }
    return SwitchMode() != 0;
}

// Clearing Back makes a second call harmless.
void CBaseEpisod::CloseCurrentBack() {
    if (!Back) return;
    Back->ReleaseMiniGame();
    Back->UnLoad(3);
    Back = nullptr;
}

void CBaseEpisod::UnloadCurrent() {
    switch (Mode) {
    case kEpisodBack:
    case kEpisodEnterBack:
    case kEpisodLeaveBack:
    case kEpisodPauseRequest:
    case kEpisodExtrasRequest:
        CloseCurrentBack();
        break;
    case kEpisodClip:
    case kEpisodFadeBeforeClip:
        if (Rolik) {
            Rolik->StopClip(true);
            Rolik->UnLoad(3);
            DepthTestOff(Core());
            // Both pointers are cleared so that the ReleaseOverlayClip at the end doesn't stop and
            // unload the same clip again.
            Rolik = nullptr;
            SetOverlayClip(nullptr);
        }
        // The back the clip interrupted is still loaded under it.
        CloseCurrentBack();
        break;
    case kEpisodMiniGame:
        if (MiniGame) {
            MiniGame->Finish();
            DepthTestOff(Core());
            MiniGame->UnLoad(3);
            MiniGame = nullptr;
        }
        break;
    default:
        break;
    }
    if (AmbientManager) AmbientManager->StopAll(0);
    if (MusikManager) MusikManager->StopAll(0);
    if (SoundManager) SoundManager->StopAll(0.0f);
    StopMusic(1.0f, false);
    StopGlobalAmbients();
    // Catches a clip that EndClip left over the back, which the back modes above don't release.
    ReleaseOverlayClip(nullptr);
}

// Unlike UnloadCurrent, this leaves Mode, Back, Rolik and MiniGame set, so it is meant for an
// episode that won't be stepped again without a new init.
void CBaseEpisod::StopAll() {
    StopMusic(1.0f, false);
    StopGlobalAmbients();
    const bool clipMode = Mode == kEpisodClip || Mode == kEpisodFadeBeforeClip;
    // The back stays loaded under a clip, so it is let go in the clip modes too.
    if ((Mode == kEpisodLeaveBack || IsBackMode() || clipMode) && Back) {
        Back->UnLoad(3);
        Back->HaltAmbientSounds();
        Back->HaltMusic();
        Back->StopSounds();
    }
    if (clipMode && Rolik) {
        Rolik->UnLoad(3);
        Rolik->StopClip(true);
    }
    if (Mode == kEpisodMiniGame && MiniGame) {
        MiniGame->UnLoad(3);
        MiniGame->Finish();
    }
    // The last back's clip may still be fading over it when the episode ends.
    ReleaseOverlayClip(nullptr);
    // Last, after the back has halted its sounds and music.
    DeleteManagers();
}

// SwitchMode passes the clip about to play as keep, so a clip that is already the overlay isn't
// stopped by its own start; null releases whichever is there.
void CBaseEpisod::ReleaseOverlayClip(const CBaseRolik* keep) {
    CBaseRolik* clip = OverlayClip();
    if (!clip || clip == keep) return;
    clip->StopClip(true);
    clip->UnLoad(3);
    SetOverlayClip(nullptr);
}

// The back is asked to close before the delayed steps are flushed and again afterwards, in case
// one of those steps opened something.
void CBaseEpisod::PrepareSave() {
    const bool settle = IsBackMode() && Back;
    if (settle) Back->CloseOnRequest(0);
    FlushDelayedSteps();
    if (settle) Back->CloseOnRequest(0);
}
