// CLogic: the story's step machine. One step runs at a time: a level step
// initialises or rebuilds the episode and plays it, a clip step plays a
// clip, a mini-game step runs a mini-game; when the step's object is over,
// the next step runs. The story position is the player's StepName.
//
// Kept from the original design: the main game is the steps 0 to 3; a
// player of the main game (CurrentGame none or main) reaching step 4 has completed
// it, and only the bonus chapter (CurrentGame bonus) plays on. "CalculateEpisod"
// is matched exactly when a step runs but without regard to case when the
// episode's scene saves are erased.
//
// Mended here:
//  - a step the machine cannot run (a map step, a level step with another
//    state, an unknown kind) logs one warning and passes to the next step,
//    instead of staying current for ever;
//  - a level or mini-game step that cannot start (InitEpisod,
//    CalculateEpisod or StartEpisod failed, no such mini-game) deletes the
//    half-built episode and returns the player to the main menu with the
//    story at that step, instead of passing on (to the ending, and saving
//    that);
//  - a saved step the story lacks still restarts the story, but the save as
//    it was is first copied into the set-aside folder and the player told;
//  - the completion of the game is recorded once per play (RecordGameCompleted),
//    whether the end of the main game or the final clip reaches it first;
//  - the scripts' run state (a puzzle left half played) is forgotten when
//    another player's story starts, or this one from its start, so that no
//    player meets a puzzle as another left it.
#include "Common/GameFlowView.h"
#include "Common/RunState.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Factories.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GUIEditBox.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"

namespace {

constexpr int kLastMainGameStep = 3;

const wchar_t* StepKindName(int kind) {
    switch (kind) {
    case kStepMap:
        return L"Map";
    case kStepLevel:
        return L"Level";
    case kStepRolik:
        return L"Rolik";
    case kStepMiniGame:
        return L"MiniGame";
    default:
        return L"unknown";
    }
}

}  // namespace

void CLogic::SaveProfile() {
    if (IGameFlow* flow = Context().flow; flow && !flow->SaveProfile(Player()))
        QRN_LOG_ERROR(L"The profile of %s could not be saved; play goes on", Player().Name.c_str());
}

void CLogic::RequestState(EGameState state) const {
    if (IGameFlow* flow = Context().flow) flow->RequestState(state);
}

void CLogic::DeleteEpisode() {
    delete Episode;
    Episode = nullptr;
}

bool CLogic::IsStepValid() const { return StepIndex >= 0 && StepIndex < static_cast<int>(Steps.size()); }

int CLogic::StartGame() {
    StepIndex = -1;
    EpisodeName.clear();
    DeleteEpisode();
    MiniGame = nullptr;
    Clip = nullptr;
    Mode = SavedMode = kNoLogicMode;
    if (Console) Console->SetVisible(0);
    completionRecorded_ = false;
    invalidEpisodLogged_ = false;
    SUserInfo& player = Player();
    bool fromStart = false;
    if (player.StepName.empty()) {
        if (Steps.empty()) {
            QRN_LOG_ERROR(L"Empty steps logic.");
            return 0;
        }
        ResetProgress();
        StepIndex = 0;
        fromStart = true;
    } else {
        if (Steps.empty()) return 0;
        for (size_t i = 0; i < Steps.size(); ++i) {
            if (Steps[i].NameStep == player.StepName) {
                StepIndex = static_cast<int>(i);
                break;
            }
        }
        if (StepIndex < 0) {
            QRN_LOG_WARNING(L"No find steps logic Name = %s (profile %s): the story starts again at its first step.",
                            player.StepName.c_str(), player.Name.c_str());
            // The save as it was is kept before the reset (which the next
            // save writes), and the player is told where.
            if (IGameFlow* flow = Context().flow) flow->KeepBeforeStoryRestart(player);
            ResetProgress();
            StepIndex = 0;
            fromStart = true;
        }
    }
    ClaimRunState(player, fromStart);
    if (Context().panel) {
        Cover = Context().panel->GetDarkScreen();
        CoverAlpha = 0.0f;
        CoverFadeDir = 0;
    }
    Mode = kLogicStarting;
    StartFadeOut();
    return 1;
}

void CLogic::ClaimRunState(const SUserInfo& player, bool fromStart) {
    const SRunOwner owner{player.Name, player.CurrentGame};
    if (fromStart || !runOwner_ || *runOwner_ != owner) ForgetRunStates();
    runOwner_ = owner;
}

void CLogic::RecordGameCompleted() {
    if (completionRecorded_) return;
    completionRecorded_ = true;
    Player().Clear();
    Player().GameCompleted = 1;
    Player().BonusUnlockCount += 1;
}

void CLogic::RunStep() {
    if (StepIndex < 0) return;
    SUserInfo& player = Player();
    if (StepIndex >= static_cast<int>(Steps.size())) {
        player.Clear();
        RequestState(kGameStateMainMenu);
        return;
    }
    const SLogicStep step = Steps[static_cast<size_t>(StepIndex)];
    player.StepName = step.NameStep;
    if (StepIndex > kLastMainGameStep && (player.CurrentGame == kCurrentGameNone || player.CurrentGame == kCurrentGameMain)) {
        ResetProgress();
        RequestState(kGameStateMainMenu);
        player.Clear();
        RecordGameCompleted();
        return;
    }
    // What the player had when the step began, for a step that cannot start.
    const SUserInfo before = player;
    switch (step.Kind) {
    case kStepLevel:
        if (step.NameState == L"InitEpisod") {
            DeleteEpisode();
            MakeEpisode();
            if (!Episode) {
                QRN_LOG_ERROR(L"New memory episod Name = %s", step.Value.c_str());
                StopAtStep(step, before, L"no episode could be made");
            } else if (!InitEpisod(step.Value)) {
                QRN_LOG_ERROR(L"Init episod Name = %s", step.Value.c_str());
                StopAtStep(step, before, L"the episode could not be set up");
            } else {
                NextStep();
            }
            return;
        }
        if (step.NameState == L"CalculateEpisod") {
            if (!Episode) {
                MakeEpisode();
                if (!Episode) {
                    QRN_LOG_ERROR(L"New memory episod Name = %s", step.Value.c_str());
                    StopAtStep(step, before, L"no episode could be made");
                    return;
                }
                if (!CalculateEpisod(step.Value)) {
                    QRN_LOG_ERROR(L"Calculate episod %s: the episode could not be rebuilt from the save",
                                  step.Value.c_str());
                    StopAtStep(step, before, L"the episode could not be rebuilt");
                    return;
                }
            }
            if (!StartEpisod()) {
                QRN_LOG_ERROR(L"Start episod %s: no back was requested", step.Value.c_str());
                StopAtStep(step, before, L"the episode could not start");
            }
            return;
        }
        break;
    case kStepRolik:
        RunRolikStep(step.Value);
        return;
    case kStepMiniGame:
        SaveProfile();
        if (!StartMiniGameStep(step.Value)) {
            QRN_LOG_ERROR(L"Start mini game %s", step.Value.c_str());
            StopAtStep(step, before, L"the mini-game could not start");
        }
        return;
    default:
        break;
    }
    QRN_LOG_WARNING(L"Step %s (%s, %s) does nothing here and is passed", step.NameStep.c_str(),
                    StepKindName(step.Kind), step.NameState.c_str());
    NextStep();
}

void CLogic::StopAtStep(const SLogicStep& step, const SUserInfo& before, const wchar_t* why) {
    QRN_LOG_ERROR(L"Step %s (%s) cannot start: %s; back to the main menu, the story stays at this step",
                  step.NameStep.c_str(), step.Value.c_str(), why);
    DeleteEpisode();
    EpisodeName = before.EpisodeName;
    // Whatever the failed start changed of the player's record is undone, so
    // that the position saved on the way to the menu is this step's.
    Player() = before;
    SaveProfile();
    RequestState(kGameStateMainMenu);
}

void CLogic::MakeEpisode() {
    Episode = CreateEpisod();
    if (Episode) Episode->SetContext(context_.Handed());
}

void CLogic::RunRolikStep(const std::wstring& name) {
    DeleteEpisode();
    EpisodeName.clear();
    Clip = FindRolik(name);
    if (!Clip) {
        QRN_LOG_WARNING(L"Rolik %s is not in the clip list; the step is passed", name.c_str());
        NextStep();
        return;
    }
    if (Clip->IsLoaded()) {
        Clip->Load(3);
    } else if (Clip->Reload(3) <= 0) {
        QRN_LOG_ERROR(L"Load rolik %s", name.c_str());
        Mode = kLogicClip;
        return;
    }
    if (Clip->Start() < 0) QRN_LOG_ERROR(L"Start rolik %s", name.c_str());
    overlayClip_ = Clip->HideOnLevel ? Clip : nullptr;
    Mode = kLogicClip;
}

void CLogic::NextStep() {
    ++StepIndex;
    RunStep();
}

int CLogic::InitEpisod(const std::wstring& name) {
    if (!Episode) return 0;
    SUserInfo& player = Player();
    player.EpisodeName.clear();
    EpisodeName = name;
    if (!InitEpisodState(name, player)) {
        QRN_LOG_ERROR(L"No episode %s in the episode list", name.c_str());
        return 0;
    }
    player.EpisodeName = name;
    SaveProfile();
    if (!Episode->InitEpisod()) {
        QRN_LOG_ERROR(L"Init Episod %s", name.c_str());
        return 0;
    }
    return 1;
}

int CLogic::CalculateEpisod(const std::wstring& name) {
    if (!Episode) return 0;
    SUserInfo& player = Player();
    player.EpisodeName.clear();
    EpisodeName = name;
    if (!CalculateEpisodState(name, player)) {
        QRN_LOG_ERROR(L"No episode %s in the episode list", name.c_str());
        return 0;
    }
    player.EpisodeName = name;
    return Episode->CalculateEpisod() ? 1 : 0;
}

int CLogic::StartEpisod() {
    if (!Episode) return 0;
    if (!Episode->StartEpisod()) {
        QRN_LOG_ERROR(L"Start Episod");
        return 0;
    }
    Mode = kLogicEpisode;
    invalidEpisodLogged_ = false;
    return 1;
}

int CLogic::StartMiniGameStep(const std::wstring& name) {
    MiniGame = FindMiniGameByName(name);
    if (!MiniGame) return 0;
    MiniGame->Load(3);
    MiniGame->Begin();
    Mode = kLogicMiniGame;
    return 1;
}

void CLogic::ResetProgress() {
    StepIndex = -1;
    EpisodeName.clear();
    SUserInfo& player = Player();
    player.EpisodeName.clear();
    player.StepName.clear();
    player.BackSaves.clear();
    player.Counters.clear();
}

void CLogic::EraseEpisodeSaves(int stepIndex) {
    if (stepIndex < 0 || stepIndex >= static_cast<int>(Steps.size())) return;
    const SLogicStep& step = Steps[static_cast<size_t>(stepIndex)];
    if (step.Kind != kStepLevel || !qrncore::EqualsNoCase(step.NameState, L"CalculateEpisod")) return;
    std::vector<std::wstring> names;
    CollectEpisodeBackNames(step.Value, names);
    for (const std::wstring& name : names) {
        for (const auto& level : Levels) {
            if (level && level->GetName() == name) {
                level->EraseBackSave(name);
                break;
            }
        }
    }
}

void CLogic::SaveStep(int prepare) {
    const bool episodeShown = Mode == kLogicEpisode || Mode == kLogicLeaving || Mode == kLogicPaused;
    if (Episode && (episodeShown || (prepare && SavedMode == kLogicEpisode))) Episode->PrepareSave();
    // Once the game is completed, continuing must neither replay the
    // closing sequence nor count it again.
    Player().StepName =
        IsStepValid() && !completionRecorded_ ? Steps[static_cast<size_t>(StepIndex)].NameStep : std::wstring();
    SaveProfile();
}
