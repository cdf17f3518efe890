// CBaseBack: the interface-mode queue. The front mode holds the scene until
// its own update or an outside call finishes it; closing a mode runs its
// action, and the next one starts. Closing may run actions that queue,
// reorder or empty the queue, so FinishMode removes the closed entry only
// when it is still in front, and a camera move or a pause leaves its list
// before its action runs.
#include <algorithm>

#include "Common/CoreServices.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNGame/MouseCursor.h"
#include "Save/UserInfo.h"

namespace {

// An empty queue reads as 0, so callers can compare the result with a mode without testing for
// emptiness first.
int FrontMode(const CBaseBack& back) { return back.ModeQueue.empty() ? 0 : back.ModeQueue.front(); }

// Each raise in StartMode is paired with one LowerCounters in CloseMode. The raise must come
// before any early FinishMode, because the close lowers the counters without checking whether the
// start got far.
void RaiseCounters(CBaseBack& back) {
    ++back.ModeCount;
    ++back.PickBlockCount;
}

void LowerCounters(CBaseBack& back) {
    --back.ModeCount;
    --back.PickBlockCount;
}

}  // namespace

// Starts the mode at once only when nothing else is queued; otherwise it waits until FinishMode
// reaches it, and finishNow is not used.
void CBaseBack::QueueMode(int mode, int finishNow) {
    const bool wasEmpty = ModeQueue.empty();
    ModeQueue.push_back(mode);
    if (wasEmpty) StartMode(finishNow);
}

// Starts the front mode. One that has nothing to wait for calls FinishMode, which calls back here
// for the next, so a single call can run through several. With a pause and a camera move queued
// and finishNow 1, the pause raises the counters to 1, closes to 0 and is erased, then the move
// does the same.
void CBaseBack::StartMode(int finishNow) {
    TipRequest = 0;
    if (ModeQueue.empty()) return;
    switch (ModeQueue.front()) {
    case kBackModeMiniGame:
        RaiseCounters(*this);
        if (!MiniGame) {
            FinishMode(0);
            return;
        }
        MiniGame->Begin();
        if (qrncore::CInputSystem* input = CoreInput(GetCore())) {
            // Clears the click that is still in the input state, so the game's first update
            // doesn't take it as its own.
            input->ClearStateButton(0, qrncore::INPUT_PRESSED);
            input->ClearStateButton(0, qrncore::INPUT_RELEASED);
        }
        if (MiniGame->PausesBack()) StopAmbientSounds();
        if (finishNow) FinishMode(finishNow);
        return;
    case kBackModeCameraMove: {
        RaiseCounters(*this);
        if (finishNow || CameraMoves.empty()) {
            FinishMode(finishNow);
            return;
        }
        // This reference points into CameraMoves, and the close erases that element, so it must
        // not be used after FinishMode below.
        const SCameraMove& move = CameraMoves.front();
        bool started = true;
        if (move.Kind == L"start") {
            const int shown = move.NoFrame == 0 ? 1 : 0;
            started = move.Object.empty()
                          ? ZoomToPoint(move.Point, move.ScaleX, move.ScaleY, move.Speed, shown)
                          : ZoomToObject(move.Object, move.ScaleX, move.ScaleY, move.Speed, shown);
        } else if (move.Kind == L"end") {
            started = ZoomOut();
        }
        // A zoom that didn't start would give nothing to wait for and hold the queue, so the mode
        // closes now; its action still runs.
        if (!started) FinishMode(0);
        return;
    }
    case kBackModePause:
        RaiseCounters(*this);
        if (finishNow || Pauses.empty()) FinishMode(finishNow);
        return;
    case kBackModeItemMenu:
        RaiseCounters(*this);
        if (finishNow) {
            FinishMode(finishNow);
            return;
        }
        // The tests run left to right, so the menu is asked for only with a panel and a name. If
        // it can't be shown the mode closes, and the close still runs the item's actions.
        if (!Panel() || PendingMenuItems.empty() || !Panel()->ShowItemMenu(PendingMenuItems.front()))
            FinishMode(0);
        return;
    case kBackModePathGroup:
        RaiseCounters(*this);
        StartPathGroupMode();
        return;
    case kBackModeMagnifier:
        // Raises ModeCount alone: the scene can't close under the magnifier, but picking is not
        // blocked by it.
        ++ModeCount;
        if (finishNow) FinishMode(finishNow);
        return;
    case kBackModeBlackoutIn:
        RaiseCounters(*this);
        FadeInBlackout();
        return;
    case kBackModeBlackoutOut:
        RaiseCounters(*this);
        FadeOutBlackout();
        return;
    // A hint raises no counter and ignores finishNow, so a chain of finishing modes stops here
    // with the hint in front.
    case kBackModeTutorialHint:
        return;
    default:
        // Region modes are started by the level.
        if (finishNow) FinishMode(finishNow);
        return;
    }
}

void CBaseBack::FinishMode(int finishNow) {
    if (ModeQueue.empty()) return;
    const int closing = ModeQueue.front();
    // The closing mode is still in the queue while its action runs. A mode queued by that action
    // therefore waits behind it, instead of starting in the middle of the close.
    CloseMode(finishNow);
    // The close may have run actions that emptied or refilled the queue; a
    // queue changed under us was started by whoever changed it.
    if (ModeQueue.empty() || ModeQueue.front() != closing) return;
    ModeQueue.erase(ModeQueue.begin());
    StartMode(finishNow);
}

// Lowers what StartMode raised, drops the mode's own data and runs its action. The entry in
// ModeQueue is left for FinishMode to erase.
void CBaseBack::CloseMode(int finishNow) {
    if (ModeQueue.empty()) return;
    switch (ModeQueue.front()) {
    case kBackModeMiniGame:
        LowerCounters(*this);
        // A finishNow of 1 closes the game without its close action; 0 and 2 run it.
        // UpdateMiniGameMode clears MiniGame before finishing, so an action it has already run
        // isn't followed by this one.
        if ((finishNow == 0 || finishNow == 2) && MiniGame)
            RunAction(L"close_mini_" + MiniGame->GetName(), ERunType::Plain, nullptr, -1);
        return;
    case kBackModeCameraMove: {
        LowerCounters(*this);
        if (CameraMoves.empty()) return;
        // Copied, because the erase below destroys the string it came from.
        const std::wstring action = CameraMoves.front().Action;
        CameraMoves.erase(CameraMoves.begin());
        if (!action.empty()) RunAction(action, finishNow ? ERunType::Finishing : ERunType::Plain, nullptr, -1);
        return;
    }
    case kBackModePause: {
        LowerCounters(*this);
        if (Pauses.empty()) return;
        // A pause cut short still runs its action, as a camera move does:
        // finishing the pending modes would otherwise drop the step the
        // pause was waiting to run (a door that never opens), so the
        // action runs, in the finishing run type.
        const std::wstring action = Pauses.front().Action;
        Pauses.erase(Pauses.begin());
        if (!action.empty()) RunAction(action, finishNow ? ERunType::Finishing : ERunType::Plain, nullptr, -1);
        return;
    }
    case kBackModeItemMenu: {
        LowerCounters(*this);
        if (PendingMenuItems.empty()) return;
        const std::wstring name = PendingMenuItems.front();
        // The name leaves the list before the actions run, so they may queue the same item again
        // without being refused as a duplicate.
        PendingMenuItems.erase(PendingMenuItems.begin());
        if (Episod) {
            Episod->RunAction(L"a_close_pmenu_" + name, ERunType::Plain, nullptr, -1);
            Episod->RunAction(L"a_add_predmet_" + name, ERunType::Plain, nullptr, -1);
        }
        return;
    }
    case kBackModePathGroup:
        LowerCounters(*this);
        if (finishNow) FinishPathObjects(0);
        return;
    case kBackModeMagnifier:
        --ModeCount;
        return;
    case kBackModeBlackoutIn:
    case kBackModeBlackoutOut:
        LowerCounters(*this);
        return;
    case kBackModeTutorialHint:
        TutorialHintName.clear();
        return;
    default:
        return;
    }
}

// Order matters: the modes go first, then the paths, then the delayed steps. Steps run by the
// flush can queue new modes, so a second FinishMode closes what is in front by then.
void CBaseBack::FinishPendingModes() {
    FinishMode(1);
    FinishPathObjects(1);
    FlushDelayedSteps();
    FinishMode(1);
}

void CBaseBack::CloseOnRequest(int /*flags*/) { FinishPendingModes(); }

// Goes by ModeCount, so the magnifier holds the scene open while a tutorial hint, which raises no
// counter, does not.
bool CBaseBack::CanClose() {
    if (FrontMode(*this) == kBackModeMiniGame && MiniGame && MiniGame->IsBusy()) return false;
    return ModeCount == 0;
}

bool CBaseBack::QueueItemMenu(const std::wstring& name) {
    if (std::find(PendingMenuItems.begin(), PendingMenuItems.end(), name) != PendingMenuItems.end()) return false;
    // The name must be in the list before the mode is queued, since an empty queue starts the mode
    // at once and StartMode reads the front name.
    PendingMenuItems.push_back(name);
    QueueMode(kBackModeItemMenu, 0);
    return true;
}

void CBaseBack::UpdateMiniGameMode(float dt, qrngame::CMouseCursor* cursor) {
    if (FrontMode(*this) != kBackModeMiniGame) return;
    if (!MiniGame) {
        FinishMode(0);
        return;
    }
    // The scene's menus must not see an Esc the puzzle took.
    qrncore::CInputSystem* input = CoreInput(GetCore());
    if (input && input->IsVKey(qrncore::VK_ESCAPE, qrncore::INPUT_PRESSED))
        input->ClearStateVKey(qrncore::VK_ESCAPE, qrncore::INPUT_PRESSED);
    MiniGame->Update(dt, cursor);
    if (!MiniGame->IsDone()) return;
    // Held in a local, so the steps after the action work on the same game even if the action
    // clears the field.
    CBaseMiniGame* game = MiniGame;
    if (game->IsSolved())
        RunEndMiniAction(game->GetName());
    else
        RunAction(L"close_mini_" + game->GetName(), ERunType::Plain, nullptr, -1);
    if (game->PausesBack()) ClearAmbientSounds();
    game->UnLoad(3);
    // Cleared before FinishMode, or CloseMode would run the close action too, a second time or
    // after a solved game's end action.
    MiniGame = nullptr;
    FinishMode(0);
}

void CBaseBack::RenderMiniGame() {
    if (FrontMode(*this) == kBackModeMiniGame && MiniGame) MiniGame->Render();
}

int CBaseBack::RunEndMiniAction(const std::wstring& name) {
    return RunAction(L"end_mini_" + name, ERunType::Plain, nullptr, -1);
}

void CBaseBack::UpdatePauseMode(float dt) {
    if (FrontMode(*this) != kBackModePause) return;
    if (Pauses.empty()) {
        FinishMode(0);
        return;
    }
    // Only the pause in front counts down; those behind it keep their full time. With 0.05 left
    // and dt 0.1 the time falls to -0.05 and the pause ends in this update, the excess not passed
    // on.
    Pauses.front().Time -= dt;
    if (Pauses.front().Time > 0.0f) return;
    const std::wstring action = Pauses.front().Action;
    // Taken out first: an action that finishes the pending modes must not
    // run it a second time through the close.
    Pauses.front().Action.clear();
    if (!action.empty()) RunAction(action, ERunType::Plain, nullptr, -1);
    FinishMode(0);
}

void CBaseBack::UpdateItemMenuMode(float dt, qrngame::CMouseCursor* cursor) {
    if (FrontMode(*this) != kBackModeItemMenu) return;
    if (!Panel()) {
        FinishMode(0);
        return;
    }
    const int result = Panel()->UpdateItemMenu(dt, cursor);
    // On -1 the item is added and the menu stays up; -2 closes the mode, which drops the name and
    // runs the item's closing actions. Other results leave the menu open.
    if (result == -1) {
        if (Episod && !PendingMenuItems.empty()) Episod->AddPredmet(PendingMenuItems.front(), L"p_menu");
    } else if (result == -2) {
        FinishMode(0);
    }
}

void CBaseBack::RenderItemMenuMode() {
    if (FrontMode(*this) == kBackModeItemMenu && Panel()) Panel()->RenderItemMenu();
}

int CBaseBack::ShowTutorialHint(const std::wstring& name) {
    TutorialHintName = name;
    QueueMode(kBackModeTutorialHint, 0);
    return 1;
}

// Waits for the window to answer with bit 0x80, then closes the hint. With no window the hint
// closes on its first update, so it can't hold the queue.
void CBaseBack::UpdateTutorialHint(float dt, qrngame::CMouseCursor* cursor) {
    if (FrontMode(*this) != kBackModeTutorialHint) return;
    if (TutorialHintWindow) {
        if ((TutorialHintWindow->Update(dt, cursor) & 0x80) == 0) return;
        // A ticked box in the window turns tutorial hints off for this player.
        if (TutorialHintWindow->GetCheck()) Player().TutorialHints = 0;
    }
    HideTutorialHint(TutorialHintName);
}

void CBaseBack::HideTutorialHint(const std::wstring& /*name*/) {
    // The name is not compared: whichever hint is in front gets closed, and with another mode in
    // front the call does nothing.
    if (FrontMode(*this) != kBackModeTutorialHint) return;
    if (TutorialHintWindow && TutorialHintWindow->GetCheck()) Player().TutorialHints = 0;
    FinishMode(0);
    if (TutorialHintWindow) TutorialHintWindow->Hide(1, 0.0f);
}

// Hides the window first, even when no hint is in front and HideTutorialHint would return early.
void CBaseBack::CancelTutorialHint() {
    if (TutorialHintWindow) TutorialHintWindow->Hide(1, 0.0f);
    HideTutorialHint(TutorialHintName);
}

void CBaseBack::RenderTutorialHint() {
    if (FrontMode(*this) == kBackModeTutorialHint && TutorialHintWindow) TutorialHintWindow->Render();
}

bool CBaseBack::IsCursorOverInterface(qrngame::CMouseCursor* cursor) {
    if (!cursor) return false;
    if (Panel() && Panel()->IsCursorOverPanel(cursor)) return true;
    // The window's rectangle counts only while its hint is in front; the panel counts in any mode.
    if (FrontMode(*this) != kBackModeTutorialHint || !TutorialHintWindow) return false;
    const SRectF rect = TutorialHintWindow->GetRect();
    const qrnmath::Vec2f point = cursor->GetPosition();
    // The edges belong to the window: with x1 10 and x2 20, an x of 20 is still over it.
    return point.x >= rect.x1 && point.x <= rect.x2 && point.y >= rect.y1 && point.y <= rect.y2;
}
