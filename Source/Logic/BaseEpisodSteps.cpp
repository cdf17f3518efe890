// CBaseEpisod: the episode's step executor. A step run from an action waits
// in the delayed-step queue for its drawn delay (Logic/ActionQueue.h), or is
// carried out at once through the table below: steps on backs, tasks, items,
// the episode's music and sounds, clips and mini-games. A pair the table
// does not hold does nothing; Close and Sinhronize mean nothing here.
#include <array>

#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "Logic/ActionQueue.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "Save/UserInfo.h"

namespace {

using S = SActionStep;
using THandler = void (*)(CBaseEpisod&, S&, ERunType type);

// Binds one command and type pair to its handler. Handlers are plain function pointers, so the
// lambdas in the table cannot capture anything and get all they need from the episode and the
// step.
struct SEpisodStepRow {
    uint32_t Command;
    uint32_t Type;
    THandler Handler;
};

// Only requests the move: it sets the target, the modes and the player's saved position, while
// e.Back stays the old back.
void EnterBack(CBaseEpisod& e, S& s, ERunType) {
    e.TargetBack = e.FindBack(s.par1);
    e.EnterHog = 0;
    if (!e.TargetBack) {
        // A back that is not part of the episode ends it.
        e.RequestedMode = kEpisodNone;
        return;
    }
    e.ReturnMode = kEpisodEnterBack;
    // With a back on screen the episode has to leave it first; with none it can enter the target
    // directly.
    e.RequestedMode = e.Back ? kEpisodLeaveBack : kEpisodEnterBack;
    SEpisodState& state = e.Player().EpisodState;
    // The player's state names the new back from here on, although the episode has not yet left
    // the old one.
    state.CurrentBack = e.TargetBack->GetName();
    e.EnterHog = s.par2 == L"hog" ? 1 : 0;
    state.CurrentBackArg = e.EnterHog;
    if (e.Panel()) e.Panel()->DropCursorItem(0);
    // Makes the target set its named values for the global loops now, because UpdateGlobalAmbient
    // reads them from TargetBack before the move is complete. The answer is not used, so a refusal
    // does not stop the move.
    e.TargetBack->RunBackAction(L"a_global_ambient", ERunType::Plain, nullptr, -1);
}

// An empty name or "Episode" in any case lowers the episode's own End counter; any other name is
// taken as a back, with par2 passed along to DecEndInBack.
void RunEnd(CBaseEpisod& e, S& s, ERunType) {
    if (s.par1.empty() || qrncore::EqualsNoCase(s.par1, L"Episode"))
        --e.Player().EpisodState.End;
    else
        e.DecEndInBack(s.par1, s.par2);
}

void RunMiniGame(CBaseEpisod& e, S& s, ERunType) {
    // A mini-game that fails to start is only logged: the step still counts as done, and the steps
    // after it run.
    if (!e.StartMiniGame(s.par1)) QRN_LOG_ERROR(L"Find mini game %s", s.par1.c_str());
}

// "Clear", in any case, is the one word this step acts on; other values leave the cursor as it is.
void CursorPredmet(CBaseEpisod& e, S& s, ERunType) {
    if (e.Panel() && qrncore::EqualsNoCase(s.par1, L"Clear")) e.Panel()->DropCursorItem(s.par_i1);
}

void CursorSetPredmet(CBaseEpisod& e, S& s, ERunType) {
    if (!e.Panel()) return;
    // An empty name clears the cursor; otherwise the named item is put on it.
    if (s.par1.empty())
        e.Panel()->DropCursorItem(0);
    else
        e.Panel()->TakeItemToCursor(s.par1, nullptr);
}

// The order of step parameters differs from row to row, so check it against the called method when
// adding one: for kTypeObjTri the Visible step passes par2 and par3 first, for kTypeObj par3 and
// par4. Open and OpenAlwaysPick share their task methods and differ in the last argument, 0 or 1.
// Each pair should appear once, as the search stops at the first match.
constexpr auto kRows = std::to_array<SEpisodStepRow>({
    {kCommandVisible, kTypeObjTri,
     [](CBaseEpisod& e, S& s, ERunType) { e.ApplyOpenInBack(s.par2, s.par3, s.par1, s.par_i1); }},
    {kCommandVisible, kTypeObj,
     [](CBaseEpisod& e, S& s, ERunType) { e.ApplyVisibleInBack(s.par3, s.par4, s.par1, s.par_i1, s.par2, s.par_i2); }},
    {kCommandVisible, kTypeSadanieSimple,
     [](CBaseEpisod& e, S& s, ERunType) { e.ShowSimpleTask(s.par1, s.par2, s.par_i1, s.par3, s.par_i2); }},
    {kCommandVisible, kTypeSadanieComplex,
     [](CBaseEpisod& e, S& s, ERunType) { e.ShowComplexTask(s.par1, s.par2, s.par_i1, s.par3, s.par_i2); }},
    {kCommandOpen, kTypeSadanieSimple,
     [](CBaseEpisod& e, S& s, ERunType) { e.OpenSimpleTask(s.par1, s.par2, s.key_tips, s.par3, 0); }},
    {kCommandOpen, kTypeSadanieComplex,
     [](CBaseEpisod& e, S& s, ERunType) { e.OpenComplexTask(s.par1, s.par2, s.key_tips, s.par3, 0); }},
    {kCommandOpen, kTypeLevel, EnterBack},
    {kCommandOpenAlwaysPick, kTypeSadanieSimple,
     [](CBaseEpisod& e, S& s, ERunType) { e.OpenSimpleTask(s.par1, s.par2, s.key_tips, s.par3, 1); }},
    {kCommandOpenAlwaysPick, kTypeSadanieComplex,
     [](CBaseEpisod& e, S& s, ERunType) { e.OpenComplexTask(s.par1, s.par2, s.key_tips, s.par3, 1); }},
    {kCommandAdd, kTypePredmet, [](CBaseEpisod& e, S& s, ERunType) { e.AddPredmet(s.par1, s.par2); }},
    {kCommandAdd, kTypeMusic, [](CBaseEpisod& e, S& s, ERunType) { e.AddMusic(s.par1); }},
    {kCommandAdd, kTypeGlobalAmbientSound, [](CBaseEpisod& e, S& s, ERunType) { e.AddGlobalAmbient(s.par1); }},
    {kCommandDelete, kTypeSadanieSimple, [](CBaseEpisod& e, S& s, ERunType) { e.DeleteSimpleTask(s.par1, s.par2); }},
    {kCommandDelete, kTypeSadanieComplex, [](CBaseEpisod& e, S& s, ERunType) { e.DeleteComplexTask(s.par1, s.par2); }},
    {kCommandDelete, kTypePredmet,
     [](CBaseEpisod& e, S& s, ERunType) {
         if (e.Panel()) e.Panel()->RemoveItem(s.par1);
     }},
    {kCommandRun, kTypeMiniGame, RunMiniGame},
    {kCommandRun, kTypeEnd, RunEnd},
    {kCommandRun, kTypeAction,
     [](CBaseEpisod& e, S& s, ERunType type) { e.RunActionInBack(s.par2, s.par3, s.par1, type, nullptr, -1); }},
    {kCommandRun, kTypeActionE,
     [](CBaseEpisod& e, S& s, ERunType type) { e.RunBackActionInBack(s.par2, s.par3, s.par1, type, nullptr, -1); }},
    {kCommandRun, kTypeBeg,
     [](CBaseEpisod& e, S& s, ERunType) {
         // Without a back name there is nothing to mark, so the step does nothing.
         if (!s.par1.empty()) e.MarkVisitedInBack(s.par1, s.par2);
     }},
    {kCommandRun, kTypeRolik, [](CBaseEpisod& e, S& s, ERunType) { e.PlayRolik({s.par1, 0, 0}); }},
    {kCommandRun, kTypeAmbientSound,
     [](CBaseEpisod& e, S& s, ERunType) {
         e.PlayAmbientSound(s.par1, StepVolume(s), s.par_f1, s.par_i2, s.par_f2, s.par_f3);
     }},
    {kCommandRun, kTypeSound,
     [](CBaseEpisod& e, S& s, ERunType) { e.PlaySound(s.par1, StepVolume(s), s.par_f1, s.par_i2 == 1 ? 1 : 0); }},
    {kCommandRun, kTypeMusik,
     [](CBaseEpisod& e, S& s, ERunType) {
         e.PlayMusik(s.par1, StepVolume(s), s.par_f1, s.par_i2, s.par_f2, s.par_f3);
     }},
    {kCommandRun, kTypeMusic, [](CBaseEpisod& e, S& s, ERunType) { e.PlayMusic(s.par1, 1); }},
    {kCommandCursor, kTypePredmet, CursorPredmet},
    {kCommandCursor, kTypeSetType,
     [](CBaseEpisod& e, S& s, ERunType) {
         if (e.Panel()) e.Panel()->SetCursorByName(s.par1, nullptr, nullptr);
     }},
    {kCommandCursor, kTypeSetPredmet, CursorSetPredmet},
    {kCommandUpdate, kTypeObj,
     [](CBaseEpisod& e, S& s, ERunType) { e.ApplyUpdateInBack(s.par2, s.par3, s.par1, s.par_i1); }},
    {kCommandUpdate, kTypeMusic, [](CBaseEpisod& e, S& s, ERunType) { e.SetMusicVolume(s.par_f1, s.par_f2); }},
    {kCommandVisibleMask, kTypeObjTri,
     [](CBaseEpisod& e, S& s, ERunType) {
         e.ApplyVisibleMaskTriInBack(s.par2, s.par3, s.par1, s.par_i1, s.par_i2, s.par_i3);
     }},
    {kCommandVisibleMask, kTypeObj,
     [](CBaseEpisod& e, S& s, ERunType) {
         e.ApplyVisibleMaskInBack(s.par3, s.par4, s.par1, s.par_i1, s.par2, s.par_i2, s.par_i3, s.par_i4);
     }},
    {kCommandStop, kTypeAmbientSound, [](CBaseEpisod& e, S& s, ERunType) { e.StopAmbientSound(s.par1, s.par_f1); }},
    {kCommandStop, kTypeMusik, [](CBaseEpisod& e, S& s, ERunType) { e.StopMusik(s.par1, s.par_f1); }},
    {kCommandStop, kTypeMusic, [](CBaseEpisod& e, S& s, ERunType) { e.StopMusic(s.par_f1, true); }},
    {kCommandRender2D, kTypeObj,
     [](CBaseEpisod& e, S& s, ERunType) { e.ApplyRender2DInBack(s.par2, s.par3, s.par1, s.par_i1); }},
    {kCommandTopRender, kTypeObj,
     [](CBaseEpisod& e, S& s, ERunType) { e.ApplyTopRenderInBack(s.par2, s.par3, s.par1, s.par_i1); }},
    {kCommandSetTextTips, kTypeSadanieSimple,
     [](CBaseEpisod& e, S& s, ERunType) { e.SetSimpleTaskTextTips(s.par1, s.par2, s.key_tips); }},
    {kCommandSetTextTips, kTypeSadanieComplex,
     [](CBaseEpisod& e, S& s, ERunType) { e.SetComplexTaskTextTips(s.par1, s.par2, s.key_tips); }},
    {kCommandSetTextTips, kTypeSadanieComplexKusok,
     [](CBaseEpisod& e, S& s, ERunType) { e.SetComplexPieceTextTips(s.par1, s.par2, s.par_i1, s.key_tips); }},
});

// Compares both numbers in a linear search. Null tells ExecuteActionStep that the episode has no
// work for this pair.
THandler FindHandler(uint32_t command, uint32_t type) {
    for (const SEpisodStepRow& row : kRows)
        if (row.Command == command && row.Type == type) return row.Handler;
    return nullptr;
}

// The episode's own sounds: finishing runs (Finishing, AtOnce) skip them.
bool IsSoundStep(const S& s) {
    // Stopping or fading the kTypeMusic track is not in this list, so those steps are carried out
    // even in finishing runs; starting it is skipped.
    return (s.Command == kCommandRun &&
            (s.Type == kTypeAmbientSound || s.Type == kTypeSound || s.Type == kTypeMusik || s.Type == kTypeMusic)) ||
           (s.Command == kCommandStop && (s.Type == kTypeAmbientSound || s.Type == kTypeMusik));
}

}  // namespace

// Answers 1 in every case, so a step never refuses an action. The order of the tests matters: test
// runs leave first, then the delay is settled, then sounds are filtered, and only then does the
// handler run.
int CBaseEpisod::ExecuteActionStep(SActionStep& step, ERunType type, int randomise) {
    // Leaves before the delay is drawn, so a test changes neither the step nor the queue.
    if (type == ERunType::Test) return 1;
    // The drawn delay is written into the step itself, which is why the runner hands over copies
    // of an action's steps. The delayed queue passes 0, so no second delay is drawn for a step
    // that has already waited.
    if (randomise) step.Delay = DrawStepDelay(step);
    // Only Plain and Finishing runs wait: with a delay of 1.5 a Plain step goes into the queue,
    // while an AtOnce or Query step goes on below without waiting.
    if ((type == ERunType::Plain || type == ERunType::Finishing) && step.Delay > 0.0f) {
        QueueDelayedStep(DelayedSteps, step, step.Delay);
        return 1;
    }
    // Comes after the queueing, so a Finishing sound step with a delay above 0 is queued and not
    // dropped here.
    if ((type == ERunType::Finishing || type == ERunType::AtOnce) && IsSoundStep(step)) return 1;
    if (const THandler handler = FindHandler(step.Command, step.Type)) handler(*this, step, type);
    return 1;
}
