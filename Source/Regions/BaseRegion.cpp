// CBaseRegion: construction, attaching to the level, starting (on every
// entry of the level, and again each time it opens), and its actions, which
// it runs from its own table only.
#include "Regions/BaseRegion.h"

#include "Common/CoreServices.h"
#include "Common/GameRandom.h"
#include "Logic/ActionKeywords.h"
#include "Logic/ActionQueue.h"
#include "Levels/BaseLevel.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/ParticleSystem.h"
#include "Save/UserInfo.h"

namespace {

// The z that StartBack gives the frame and the view matrix. It has to agree with kOpenDepth in
// BaseRegionFrame.cpp, where the opening animation ends, and with the 50 in RunConsoleCommand.
constexpr float kRegionDepth = 50.0f;

bool IsCloseRegionStep(const SActionStep& step) { return step.Command == kCommandClose && step.Type == kTypeRegion; }

}  // namespace

CBaseRegion::CBaseRegion(qrngame::CGameCore* core) : CBaseBack(core) {}

// Inside a destructor a virtual call no longer reaches a derived script class, so such a class has
// to release its own parts in its own destructor.
CBaseRegion::~CBaseRegion() { CBaseRegion::Release(0); }

int CBaseRegion::Release(int flags) {
    FrameForm = nullptr;  // shared, never owned
    CloseButton = nullptr;
    return CBaseBack::Release(flags);
}

// The base attaches first, and the frame comes from the story, so the story has to have loaded it
// by then. CloseButton is cleared before the checks: a failed attach leaves no button of an
// earlier frame behind.
bool CBaseRegion::InitBack(CBaseEpisod* episode, CBaseBack* parent) {
    if (!CBaseBack::InitBack(episode, parent)) return false;
    FrameForm = Story() ? Story()->RegionForm() : nullptr;
    CloseButton = nullptr;
    if (!parent) {
        QRN_LOG_ERROR(L"Null parent back for region");
        return false;
    }
    if (!FrameForm) {
        static bool reported = false;
        if (!reported) QRN_LOG_ERROR(L"Region %s: the region frame Data\\Regions\\FormRegion.xml is not loaded",
                                     GetName().c_str());
        reported = true;
        return false;
    }
    CloseButton = FrameForm->GetChild(L"B_Close");
    if (!CloseButton) {
        // The flag is shared by all regions, so the warning appears once per run. The region still
        // attaches, since Update tests CloseButton before using it.
        static bool reported = false;
        if (!reported) QRN_LOG_WARNING(L"The region frame Data\\Regions\\FormRegion.xml has no B_Close button");
        reported = true;
    }
    OpenerName.clear();
    ShowFrame = 1;
    DrawnByParent = 0;
    StartPointSet = 0;
    return true;
}

bool CBaseRegion::InitBackFromSave(CBaseEpisod* episode, CBaseBack* parent) {
    if (!CBaseBack::InitBackFromSave(episode, parent)) return false;
    FrameForm = Story() ? Story()->RegionForm() : nullptr;
    if (!parent) {
        QRN_LOG_ERROR(L"Null parent back for region");
        return false;
    }
    return true;
}

// Prepares an opening: the region is left invisible at half size, and Update then animates it.
int CBaseRegion::StartBack(int flags) {
    ParticleLayerA = nullptr;
    ParticleLayerB = nullptr;
    if (Panel()) {
        ParticleLayerB = Panel()->GetRegionParticles();
        TakeLentLayer(ParticleLayerB);
        ParticleLayerA = Panel()->GetRegionParticles2();
        TakeLentLayer(ParticleLayerA);
    }
    Alpha = 0.0f;
    // State 2 stands unless a start point was set beforehand. In that state the first Update takes
    // the point from the mouse.
    AnimState = 2;
    AnimTime = 0.0f;
    StartScale = 0.5f;
    EndScale = 1.0f;
    TutorialHintWindow = Context().panelHints;
    if (TutorialHintWindow) TutorialHintWindow->Hide(1, 0.0f);

    // A failed start is reported, but the region is prepared for opening.
    const int result = CBaseBack::StartBack(flags);
    ViewMatrix.m[0][0] = StartScale;
    ViewMatrix.m[2][2] = StartScale;
    ViewMatrix.m[3][2] = kRegionDepth;
    ResultCode = 0;
    if (StartPointSet == 1) {
        AnimState = 1;
        ViewMatrix.m[3][0] = StartPoint.x;
        ViewMatrix.m[3][2] = StartPoint.z;
    }
    if (FrameForm) {
        FrameForm->SetPositionZ3D(kRegionDepth);
        FrameForm->SetScale({StartScale, StartScale, 1.0f});
    }
    SetAlphaAll(0.0f);
    ApplyViewMatrixToObjects();
    if (CloseButton) CloseButton->ClearState();

    // Only a region already recorded as ended is counted again. Update answers 3 when that record
    // stands and CountTasksLeft is 0.
    if ((flags & 1) && ParentBack) {
        SEpisodState& state = Player().EpisodState;
        if (state.IsRegionEndDone(ParentBack->GetName(), GetName()))
            state.SetRegionEnd(ParentBack->GetName(), GetName(), CountTasksLeft());
    }
    // Runs once per start, before the first Update of this opening. An override can still read
    // StartPointSet, which is cleared just after.
    AfterFirstUpdate();
    // A start point serves one opening; the next needs a new SetStartPoint or falls back to the
    // mouse.
    StartPointSet = 0;
    qrngame::CGameSoundSystem* sound = CoreSound(GetCore());
    if (flags == 1 && sound) sound->Play(L"Otkrytie_okna", 0.0f, 1);
    return result;
}

// Call it before StartBack. In state 2 Update replaces the point with the mouse position, and the
// flag would then wait for the next start. The animation uses x and z only.
void CBaseRegion::SetStartPoint(float x, float y, float z) {
    StartPoint = {x, y, z};
    StartPointSet = 1;
}

int CBaseRegion::CountTasksLeft() { return CountMouseTasks(0) + CountPushTasks() + CountFindTasks(); }

// While this holds, Update runs only the mini-game and the debug keys, and Render draws only the
// mini-game.
bool CBaseRegion::IsModalBusy() {
    return !ModeQueue.empty() && ModeQueue.front() == kBackModeMiniGame && MiniGame && MiniGame->IsBusy();
}

// ---- Actions -----------------------------------------------------------------

int CBaseRegion::RunAction(const std::wstring& name, ERunType type, const SActionStep* pattern, int mask) {
    return RunBackAction(name, type, pattern, mask);
}

// The table is looked up by level and region name together, so regions of one name under two
// levels keep separate actions. An unattached region has none.
bool CBaseRegion::FindAction(const std::wstring& name, SActionInfo*& action) {
    action = nullptr;
    if (!ParentBack) return false;
    SActionMap* actions =
        OwnActions([&] { return Player().EpisodState.Actions.RegionActions(ParentBack->GetName(), GetName()); });
    return SActionTable::FindIn(actions, name, action) && action;
}

int CBaseRegion::ExecuteActionStep(SActionStep& step, ERunType mode, int randomize) {
    if (mode != ERunType::Plain) return CBaseBack::ExecuteActionStep(step, mode, randomize);
    // The delay is drawn once, here; the scene class takes it as drawn.
    const float delay = randomize ? step.time + step.TimeRange * Rand01() : step.Delay;
    // With time 2, TimeRange 1 and a draw of 0.5 the step waits 2.5 s. Returning here also puts
    // off a close request until the step really runs.
    if (delay > 0.0f) {
        QueueDelayedStep(DelayedSteps, step, delay);
        return 1;
    }
    // The first request wins, because ResultCode stays set until the next StartBack. Code 0 stands
    // for 1, 2 and 3 pass as they are, and 7 becomes 1.
    if (IsCloseRegionStep(step) && ResultCode == 0) {
        int code = step.par_i1 == 0 ? 1 : step.par_i1;
        if (code < 1 || code > 3) {
            // Any other code would hold the region open for good.
            QRN_LOG_WARNING(L"Region %s: close code %d is taken as a close request (1)", GetName().c_str(), code);
            code = 1;
        }
        ResultCode = code;
    }
    // The step is the caller's own object, so its Delay is only lent to the base class and put
    // back; a later run finds its data unchanged.
    const float kept = step.Delay;
    step.Delay = delay;
    const int result = CBaseBack::ExecuteActionStep(step, ERunType::Plain, 0);
    step.Delay = kept;
    return result;
}

// ---- Other overrides ------------------------------------------------------------

bool CBaseRegion::CanClose() { return AnimState == 0 && CBaseBack::CanClose(); }

// Keeps sound going during a pause without moving the animation or the delayed steps.
void CBaseRegion::UpdatePaused(float dt) {
    UpdateRandomSounds(dt);
    UpdateMusic(dt);
}

int CBaseRegion::RunDebugKey(const std::wstring& command) {
    return WinMiniGameKey(*this, command) ? 1 : CBaseBack::RunDebugKey(command);
}

int CBaseRegion::RunConsoleCommand(const std::wstring& command) {
    if (qrncore::EqualsNoCase(command, L"win")) return RunDebugKey(command);
    if (qrncore::EqualsNoCase(command, L"form")) {
        // A failed reload returns before Form is touched.
        if (!ReloadForm()) return 0;
        // The reloaded form is placed in front of the level (depth 50).
        Form->SetPositionZ3D(50.0f);
        Form->SetPositionX3D(0.0f);
        return 1;
    }
    return CBaseBack::RunConsoleCommand(command);
}
