// CBaseEpisod: what the episode shows and how that changes. A request only
// writes RequestedMode (and ReturnMode where it says so); SwitchMode, run at
// the end of every Render, applies it. Also the cover fade and the answers
// the game panel asks for.
#include "Common/PlayWindowsView.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "QRNGame/StaticObject3D.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"

// ---- The cover fade ------------------------------------------------------------------

void CBaseEpisod::ApplyCoverAlpha() {
    if (Cover) Cover->GetMesh()->SetAlphaAll(FadeValue);
}

void CBaseEpisod::StartFadeIn(float speed) {
    FadeDir = -1;
    FadeSpeed = speed;
    FadeValue = 1.0f;
    ApplyCoverAlpha();
}

void CBaseEpisod::StartFadeOut(float speed) {
    FadeDir = 1;
    FadeSpeed = speed;
    FadeValue = 0.0f;
    ApplyCoverAlpha();
}

bool CBaseEpisod::UpdateFade(float dt) {
    if (FadeDir == 0) return false;
    bool running = true;
    if (FadeDir > 0) {
        FadeValue += FadeSpeed * dt;
        if (FadeValue >= 1.0f) {
            FadeValue = 1.0f;
            FadeDir = 0;
            running = false;
        }
    } else {
        FadeValue -= FadeSpeed * dt;
        if (FadeValue <= 0.0f) {
            FadeValue = 0.0f;
            FadeDir = 0;
            running = false;
        }
    }
    ApplyCoverAlpha();
    return running;
}

// Without the panel there is no cover: the fade keeps its timing and draws nothing.
void CBaseEpisod::RenderFade() {
    if (FadeDir != 0 && Cover) Cover->Render();
}

// ---- Applying a request ----------------------------------------------------------------

namespace {

void SaveProfile(IGameFlow* flow, const SUserInfo& player) {
    if (flow && !flow->SaveProfile(player))
        QRN_LOG_ERROR(L"The profile of %s could not be saved", player.Name.c_str());
}

}  // namespace

int CBaseEpisod::SwitchMode() {
    if (Mode == RequestedMode) return 0;
    if (Mode == kEpisodMiniGame && MiniGame) MiniGame->UnLoad(3);
    switch (RequestedMode) {
    case kEpisodEnterBack: {
        Back = TargetBack;
        if (!Back) {
            RequestedMode = Mode = kEpisodNone;
            return 1;
        }
        Mode = kEpisodEnterBack;
        Back->Load(1);
        if (!Back->StartBack(EnterHog ? 9 : 1)) {
            QRN_LOG_ERROR(L"Start level %s", Back->GetName().c_str());
            Back->UnLoad(3);
            Mode = kEpisodNone;
            return 1;
        }
        if (IPlayWindows* windows = Context().windows) windows->SetMapLocation(Back->GetScenePath());
        if (RequestedMode != kEpisodClip) {
            SUserInfo& player = Player();
            if (!EnterHog && !player.AfterHogPredmet.empty()) {
                Back->QueueItemMenu(player.AfterHogPredmet);
                player.SetCounter(player.AfterHogPredmet, 0);
                player.AfterHogPredmet.clear();
                player.HintTimer = 0.0f;
                player.HogHintTimer = 0.0f;
            }
            if (!player.CurrentRolik.empty()) PlayRolik({player.CurrentRolik, 0, 0});
        }
        StartFadeIn(2.0f);
        break;
    }
    case kEpisodLeaveBack:
        StartFadeOut(2.0f);
        if (Back) {
            Back->StopAmbientSounds();
            Back->StopMusic();
        }
        break;
    case kEpisodClip:
    case kEpisodFadeBeforeClip: {
        if (!Rolik) break;
        const bool fadeFirst = RequestedMode == kEpisodFadeBeforeClip;
        if (Rolik->IsLoaded()) {
            Rolik->Load(3);
        } else if (Rolik->Reload(3) <= 0) {
            QRN_LOG_ERROR(L"Load rolik %s", Rolik->GetName().c_str());
            Mode = RequestedMode;
            return 1;
        }
        // An earlier clip still fading over the scene gives way; one that
        // plays over the scene starts its fade there afresh.
        ReleaseOverlayClip(Rolik);
        SetOverlayClip(Rolik->HideOnLevel ? Rolik : nullptr);
        if (CBaseLevel* level = dynamic_cast<CBaseLevel*>(Back); level && OverlayClip())
            level->OverlayClipAlpha = 1.0f;
        const bool keepMusic = !fadeFirst && Rolik->KeepMusic;
        if (fadeFirst)
            StartFadeOut(1.0f);
        else
            StartFadeIn(2.0f);
        if (Back) {
            if (fadeFirst) {
                Back->StopAmbientSounds();
                Back->StopMusic();
            } else {
                Back->HaltAmbientSounds();
                if (!keepMusic) Back->HaltMusic();
            }
        }
        if (AmbientManager) AmbientManager->StopAll(1);
        if (MusikManager && !keepMusic) MusikManager->StopAll(1);
        if (SoundManager) SoundManager->StopAll(0.5f);
        Player().CurrentRolik = Rolik->GetName();
        SaveProfile(Context().flow, Player());
        if (Rolik->Start() < 0) QRN_LOG_ERROR(L"Start rolik %s", Rolik->GetName().c_str());
        break;
    }
    case kEpisodMiniGame:
        if (!MiniGame) break;
        MiniGame->Load(3);
        if (MiniGame->Begin() < 0) {
            QRN_LOG_ERROR(L"Start minigame %s", MiniGame->GetName().c_str());
        } else if (MiniGame->PausesBack()) {
            if (AmbientManager) AmbientManager->StopAll(1);
            if (SoundManager) SoundManager->StopAll(0.5f);
        }
        break;
    case kEpisodDiaryOpening:
    case kEpisodMapOpening:
        if (IPlayWindows* windows = Context().windows) windows->OpenJournal(RequestedMode, this);
        break;
    default:
        break;
    }
    Mode = RequestedMode;
    return 1;
}

// ---- Requests ----------------------------------------------------------------------------

void CBaseEpisod::PlayRolik(SRolikRequest request) {
    const CLogic* logic = Logic();
    CBaseRolik* clip = logic ? logic->FindRolik(request.Name) : nullptr;
    if (!clip) return;
    Rolik = clip;
    Rolik->KeepMusic = request.KeepMusic;
    RequestedMode = request.FadeFirst ? kEpisodFadeBeforeClip : kEpisodClip;
    SwitchMode();
}

bool CBaseEpisod::StartMiniGame(const std::wstring& name) {
    const CLogic* logic = Logic();
    MiniGame = logic ? logic->FindMiniGameByName(name) : nullptr;
    if (!MiniGame) return false;
    RequestedMode = kEpisodLeaveBack;
    ReturnMode = kEpisodMiniGame;
    return true;
}

// Without the diary or the map window these leave the episode where it is:
// the opening mode could never end. The sounds paused here resume when the
// window has closed (or go on paused into the other window).
void CBaseEpisod::OpenDnevnik() {
    if (!Context().windows || !Context().windows->CanOpenJournal(kEpisodDiaryOpening)) return;
    PauseSounds();
    RequestedMode = kEpisodDiaryOpening;
}

void CBaseEpisod::OpenMap() {
    if (!Context().windows || !Context().windows->CanOpenJournal(kEpisodMapOpening)) return;
    PauseSounds();
    RequestedMode = kEpisodMapOpening;
}

// Only a map being opened or shown closes: in any other mode a close would
// end at once and resume sounds that were never paused.
void CBaseEpisod::CloseMap() {
    IPlayWindows* windows = Context().windows;
    if (!windows || !windows->CanOpenJournal(kEpisodMapOpening) || (Mode != kEpisodMapOpening && Mode != kEpisodMap))
        return;
    windows->CloseMap();
    RequestedMode = kEpisodMapClosing;
    SwitchMode();
}

namespace {

// The modes whose Render draws under a menu request (back, diary, map).
bool CanHandMenu(int mode) { return mode == kEpisodBack || mode == kEpisodDiary || mode == kEpisodMap; }

}  // namespace

bool CBaseEpisod::RequestPauseMenu() {
    if (!CanHandMenu(Mode)) return true;
    ReturnMode = Mode;
    RequestedMode = kEpisodPauseRequest;
    return true;
}

bool CBaseEpisod::RequestExtrasMenu() {
    if (!CanHandMenu(Mode)) return true;
    ReturnMode = Mode;
    RequestedMode = kEpisodExtrasRequest;
    return true;
}

bool CBaseEpisod::RestoreMode() {
    RequestedMode = ReturnMode;
    return true;
}

// ---- What the panel asks ---------------------------------------------------------------

bool CBaseEpisod::OnHintButton() {
    return Mode == kEpisodBack && Back && Back->IsIdle() &&
           RunAction(L"a_gp_click_hint", ERunType::Plain, nullptr, -1) != 0;
}

int CBaseEpisod::ShowHint() {
    auto* level = dynamic_cast<CBaseLevel*>(Back);
    return Mode == kEpisodBack && level ? level->ShowHint(0) : 0;
}

bool CBaseEpisod::CanClose() { return Mode == kEpisodBack && Back && Back->CanClose(); }

bool CBaseEpisod::RenderCarriedItem(const std::wstring& item, const qrnmath::Vec3f& position) {
    const bool shown = Mode == kEpisodBack || Mode == kEpisodEnterBack || Mode == kEpisodLeaveBack;
    return shown && Back && Back->RenderCarriedItem(item, position);
}

bool CBaseEpisod::IsItemMenuMode() { return Back && Back->IsItemMenuMode(); }

void CBaseEpisod::UpdatePaused(float dt) {
    if (Mode != kEpisodBack) return;
    UpdateMusik(dt);
    UpdateAmbientSound(dt);
    if (Back) Back->UpdatePaused(dt);
}
