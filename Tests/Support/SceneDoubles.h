// Test doubles of the objects a scene calls: the episode, the views of the
// game's context (the panel, a tutorial pop-up, the windows over play, the
// story controller) and the mini-game frame. Each records its calls as
// "Name(arg,arg)" texts and answers what the test configured (0, false, null
// or empty by default), so a scene can be tested before those objects exist.
// The panel and pop-up doubles come twice: over the view alone
// (CRecordingPanel, CRecordingHintPopup: no interface object is made) and
// over the interface's class (CRecordingGamePanel, CRecordingHintMenu) for
// the interface's own tests.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Common/PlayWindowsView.h"
#include "Common/StoryView.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/LogicRecords.h"
#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/Utf.h"
#include "Regions/BaseRegion.h"
#include "HarnessContext.h"
#include "Save/UserInfo.h"

namespace testsupport {

// The calls a double received, and the answers it gives.
class CCallLog {
public:
    // Entries are appended in call order and nothing in the doubles clears them. A test that wants
    // to look at one phase only has to empty the list itself before that phase, or Count and
    // Called will also see the earlier calls.
    std::vector<std::wstring> calls;
    // Answer of an operation by name; 0 when not set.
    std::map<std::wstring, int> answers;
    // Text answer of an operation by name; empty when not set.
    std::map<std::wstring, std::wstring> texts;

    // The opening bracket is compared along with the name, so an operation whose name merely
    // begins the same way is not counted. For "Update" the first seven characters must be
    // "Update(": "Update(0.050000,null)" counts, "UpdateFade(0.050000)" does not. An entry shorter
    // than that is compared as it stands and simply differs.
    int Count(const std::wstring& name) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::wstring& c) {
            return c.compare(0, name.size() + 1, name + L"(") == 0;
        }));
    }
    // The whole text has to match, brackets and arguments included. A call without arguments is
    // looked up as "Render()", and a float as it was printed, with six decimals:
    // "StartFadeIn(0.500000)" is found where "StartFadeIn(0.5)" is not.
    bool Called(const std::wstring& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

protected:
    // The caller joins the arguments with commas beforehand, and the brackets are added even when
    // there are none. Nothing is escaped, so a comma inside a name or a text looks the same as a
    // separator. Changing this format breaks Count, which relies on the bracket following the
    // name, and every text a test compares.
    void Record(const std::wstring& name, const std::wstring& args) {
        calls.push_back(name + L"(" + args + L")");
    }
    // The key is the operation's name alone, so one configured value answers all calls of that
    // operation, whatever their arguments, until the test changes it. The look-up uses find
    // because the method is const, and asking for an unset name therefore leaves the map as it
    // was.
    int Answer(const std::wstring& name) const {
        const auto it = answers.find(name);
        return it == answers.end() ? 0 : it->second;
    }
    // The counterpart of Answer for operations that return a string. It reads a separate map, so a
    // number stored in answers under the same name has no effect on the text.
    std::wstring Text(const std::wstring& name) const {
        const auto it = texts.find(name);
        return it == texts.end() ? std::wstring() : it->second;
    }
};

// Each override here adds one entry and then returns, with no episode logic behind it: a call that
// changes something never influences a later question. Enum values are logged as their integer,
// pointers as "obj" or "null", and arguments with no text form as "?". Questions are logged as
// well as commands, so a comparison of the whole call list has to include them.
class CRecordingEpisod : public CBaseEpisod, public CCallLog {
public:
    CRecordingEpisod() = default;

    // The result is null whatever the test put in answers, since an integer answer cannot stand
    // for a scene. A test that needs a scene found has to override this in a subclass.
    CBaseBack* FindBack(const std::wstring& name) override {
        Record(L"FindBack", std::wstring() + name);
        return nullptr;
    }
    bool IsActionRunning(const std::wstring& name) override {
        Record(L"IsActionRunning", std::wstring() + name);
        return Answer(L"IsActionRunning") != 0;
    }
    // The pattern step is logged only as present or absent. A call for back "hall", region "door",
    // action "open" with a type of value 0, no pattern and mask 0 reads
    // "RunActionInBack(hall,door,open,0,null,0)".
    int RunActionInBack(const std::wstring& back, const std::wstring& region, const std::wstring& action,
                        ERunType type, const SActionStep* pattern, int mask) override {
        Record(L"RunActionInBack", std::wstring() + back + L"," + region + L"," + action + L"," +
                                       std::to_wstring(static_cast<int>(type)) + L"," +
                                       std::wstring(pattern ? L"obj" : L"null") + L"," + std::to_wstring(mask));
        return static_cast<int>(Answer(L"RunActionInBack"));
    }
    // This has its own name in the log and in answers, apart from RunActionInBack,
    // RunActionInCurrentBack and RunActionE. Setting an answer for one of them leaves the others
    // at 0, and Count tells them apart by the bracket after the name.
    int RunAction(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) override {
        Record(L"RunAction", std::wstring() + action + L"," + std::to_wstring(static_cast<int>(type)) + L"," +
                                 std::wstring(pattern ? L"obj" : L"null") + L"," + std::to_wstring(mask));
        return static_cast<int>(Answer(L"RunAction"));
    }
    // Only par1 of the step reaches the log, so two steps that differ in other fields leave the
    // same text. The step is taken by non-const reference but is not modified here.
    int ExecuteActionStep(SActionStep& step, ERunType type, int randomise) override {
        Record(L"ExecuteActionStep", std::wstring() + step.par1 + L"," + std::to_wstring(static_cast<int>(type)) +
                                         L"," + std::to_wstring(randomise));
        return static_cast<int>(Answer(L"ExecuteActionStep"));
    }
    // The value of result is logged as it was on entry and is never written, so the caller keeps
    // the number it passed in even when the answer is true. The block itself shows up as "?",
    // which leaves the action's name and the branch name to tell calls apart.
    bool RunIfBlock(SActionIfBlock& /*block*/, SActionInfo& action, const std::wstring& branchName,
                    int& result, ERunType type, const SActionStep* pattern, int mask) override {
        Record(L"RunIfBlock", std::wstring(L"?") + L"," + action.Name + L"," + branchName + L"," +
                                  std::to_wstring(result) + L"," + std::to_wstring(static_cast<int>(type)) + L"," +
                                  std::wstring(pattern ? L"obj" : L"null") + L"," + std::to_wstring(mask));
        return Answer(L"RunIfBlock") != 0;
    }
    // Without a configured answer a condition counts as not met. The condition's content is not
    // logged, and one answer serves all conditions, so a test cannot make one pass and another
    // fail within a single run of checks unless it overrides this method.
    bool CheckCondition(const SActionCondition& /*condition*/, SActionInfo& action) override {
        Record(L"CheckCondition", std::wstring(L"?") + L"," + action.Name);
        return Answer(L"CheckCondition") != 0;
    }
    // It is logged and answered apart from RunIfBlock, which lets a test see which of the two
    // routes the caller took. As there, result goes into the log but is not changed.
    bool RunCountedIfBlock(SActionIfBlock& /*block*/, SActionInfo& action, const std::wstring& branchName,
                           int& result, ERunType type, const SActionStep* pattern, int mask) override {
        Record(L"RunCountedIfBlock", std::wstring(L"?") + L"," + action.Name + L"," + branchName + L"," +
                                         std::to_wstring(result) + L"," + std::to_wstring(static_cast<int>(type)) +
                                         L"," + std::wstring(pattern ? L"obj" : L"null") + L"," +
                                         std::to_wstring(mask));
        return Answer(L"RunCountedIfBlock") != 0;
    }
    // The answer comes from the key "IndexCondition" with its "Check" prefix, not from the one for
    // CheckCondition, so a test that exercises both kinds of condition sets both.
    bool CheckIndexCondition(const SActionCondition& /*condition*/, SActionInfo& action) override {
        Record(L"CheckIndexCondition", std::wstring(L"?") + L"," + action.Name);
        return Answer(L"CheckIndexCondition") != 0;
    }
    int OnScriptEvent(const std::wstring& action, ERunType type) override {
        Record(L"OnScriptEvent", std::wstring() + action + L"," + std::to_wstring(static_cast<int>(type)));
        return static_cast<int>(Answer(L"OnScriptEvent"));
    }
    // The name holds only for the default: a nonzero entry in answers makes this return true like
    // any other yes-or-no operation.
    bool AlwaysFalse(int value) override {
        Record(L"AlwaysFalse", std::wstring() + std::to_wstring(value));
        return Answer(L"AlwaysFalse") != 0;
    }
    // std::to_wstring prints a float with six decimals, so a speed of 0.5 is logged as
    // "StartFadeIn(0.500000)". Differences beyond the sixth decimal are lost in the text.
    void StartFadeIn(float speed) override {
        Record(L"StartFadeIn", std::wstring() + std::to_wstring(speed));
    }
    void StartFadeOut(float speed) override {
        Record(L"StartFadeOut", std::wstring() + std::to_wstring(speed));
    }
    // No fade progresses here. The time step is logged but not added up, and StartFadeIn and
    // StartFadeOut have no influence on the result, so the test decides when the answer changes.
    bool UpdateFade(float dt) override {
        Record(L"UpdateFade", std::wstring() + std::to_wstring(dt));
        return Answer(L"UpdateFade") != 0;
    }
    void RenderFade() override { Record(L"RenderFade", L""); }
    int SwitchMode() override {
        Record(L"SwitchMode", L"");
        return static_cast<int>(Answer(L"SwitchMode"));
    }
    bool AllBacksComplete() override {
        Record(L"AllBacksComplete", L"");
        return Answer(L"AllBacksComplete") != 0;
    }
    bool IsEpisodeComplete() override {
        Record(L"IsEpisodeComplete", L"");
        return Answer(L"IsEpisodeComplete") != 0;
    }
    bool StartMiniGame(const std::wstring& name) override {
        Record(L"StartMiniGame", std::wstring() + name);
        return Answer(L"StartMiniGame") != 0;
    }
    void UpdateDelayedSteps(float dt) override {
        Record(L"UpdateDelayedSteps", std::wstring() + std::to_wstring(dt));
    }
    void FlushDelayedSteps() override { Record(L"FlushDelayedSteps", L""); }
    // Nothing connects this to SwitchMode or GetMode. A test that wants the mode to change after a
    // switch has to update the answers between the calls.
    bool IsBackMode() override {
        Record(L"IsBackMode", L"");
        return Answer(L"IsBackMode") != 0;
    }
    // The value stands between the name and the scene: setting "lamp" to 1 in "hall" is logged as
    // "SetNamedValueInBack(lamp,1.000000,hall)". RemoveNamedValueInBack does not undo it, because
    // no value is stored.
    void SetNamedValueInBack(const std::wstring& name, float value, const std::wstring& back) override {
        Record(L"SetNamedValueInBack", std::wstring() + name + L"," + std::to_wstring(value) + L"," + back);
    }
    void AddGlobalAmbient(const std::wstring& name) override {
        Record(L"AddGlobalAmbient", std::wstring() + name);
    }
    void UpdateGlobalAmbient(float dt) override {
        Record(L"UpdateGlobalAmbient", std::wstring() + std::to_wstring(dt));
    }
    // The default is false, so a caller that goes on only after a successful start needs a nonzero
    // answer here, and likewise for CalculateEpisod and StartEpisod, which have keys of their own.
    bool InitEpisod() override {
        Record(L"InitEpisod", L"");
        return Answer(L"InitEpisod") != 0;
    }
    bool CalculateEpisod() override {
        Record(L"CalculateEpisod", L"");
        return Answer(L"CalculateEpisod") != 0;
    }
    bool StartEpisod() override {
        Record(L"StartEpisod", L"");
        return Answer(L"StartEpisod") != 0;
    }
    // The cursor is reduced to "obj" or "null", which shows that one was passed but not which. A
    // 0.05 s turn without a cursor reads "Update(0.050000,null)".
    int Update(float dt, qrngame::CMouseCursor* cursor) override {
        Record(L"Update",
               std::wstring() + std::to_wstring(dt) + L"," + std::wstring(cursor ? L"obj" : L"null"));
        return static_cast<int>(Answer(L"Update"));
    }
    void Render() override { Record(L"Render", L""); }
    int GetMode() override {
        Record(L"GetMode", L"");
        return static_cast<int>(Answer(L"GetMode"));
    }
    int RunActionInCurrentBack(const std::wstring& action, ERunType type, const SActionStep* pattern,
                               int mask) override {
        Record(L"RunActionInCurrentBack", std::wstring() + action + L"," + std::to_wstring(static_cast<int>(type)) +
                                              L"," + std::wstring(pattern ? L"obj" : L"null") + L"," +
                                              std::to_wstring(mask));
        return static_cast<int>(Answer(L"RunActionInCurrentBack"));
    }
    int RunBackActionInBack(const std::wstring& back, const std::wstring& region, const std::wstring& action,
                            ERunType type, const SActionStep* pattern, int mask) override {
        Record(L"RunBackActionInBack", std::wstring() + back + L"," + region + L"," + action + L"," +
                                           std::to_wstring(static_cast<int>(type)) + L"," +
                                           std::wstring(pattern ? L"obj" : L"null") + L"," + std::to_wstring(mask));
        return static_cast<int>(Answer(L"RunBackActionInBack"));
    }
    int RunActionE(const std::wstring& action, ERunType type, const SActionStep* pattern, int mask) override {
        Record(L"RunActionE", std::wstring() + action + L"," + std::to_wstring(static_cast<int>(type)) + L"," +
                                  std::wstring(pattern ? L"obj" : L"null") + L"," + std::to_wstring(mask));
        return static_cast<int>(Answer(L"RunActionE"));
    }
    bool HasAction(const std::wstring& name) override {
        Record(L"HasAction", std::wstring() + name);
        return Answer(L"HasAction") != 0;
    }
    // The change is logged only; IsObjectUpdatedInBack goes on giving its configured answer
    // afterwards.
    void ApplyUpdateInBack(const std::wstring& back, const std::wstring& region, const std::wstring& object,
                           int value) override {
        Record(L"ApplyUpdateInBack",
               std::wstring() + back + L"," + region + L"," + object + L"," + std::to_wstring(value));
    }
    void ApplyRender2DInBack(const std::wstring& back, const std::wstring& region, const std::wstring& object,
                             int value) override {
        Record(L"ApplyRender2DInBack",
               std::wstring() + back + L"," + region + L"," + object + L"," + std::to_wstring(value));
    }
    void ApplyTopRenderInBack(const std::wstring& back, const std::wstring& region,
                              const std::wstring& object, int value) override {
        Record(L"ApplyTopRenderInBack",
               std::wstring() + back + L"," + region + L"," + object + L"," + std::to_wstring(value));
    }
    // Empty strings keep their place between the commas. Showing object "key" in region "box" of
    // scene "hall" with visible 1, no transition and reload 0 gives
    // "ApplyVisibleInBack(hall,box,key,1,,0)", and a test has to write both commas to match it.
    void ApplyVisibleInBack(const std::wstring& back, const std::wstring& region, const std::wstring& object,
                            int visible, const std::wstring& transition, int reload) override {
        Record(L"ApplyVisibleInBack", std::wstring() + back + L"," + region + L"," + object + L"," +
                                          std::to_wstring(visible) + L"," + transition + L"," +
                                          std::to_wstring(reload));
    }
    void ApplyOpenInBack(const std::wstring& back, const std::wstring& region, const std::wstring& hitMesh,
                         int value) override {
        Record(L"ApplyOpenInBack",
               std::wstring() + back + L"," + region + L"," + hitMesh + L"," + std::to_wstring(value));
    }
    // The pattern and its first and last numbers are logged as given and not expanded into object
    // names. A call with first 1 and last 5 therefore leaves a single entry ending in ",1,5)", not
    // five.
    void ApplyVisibleMaskInBack(const std::wstring& back, const std::wstring& region,
                                const std::wstring& pattern, int value, const std::wstring& transition,
                                int reload, int first, int last) override {
        Record(L"ApplyVisibleMaskInBack", std::wstring() + back + L"," + region + L"," + pattern + L"," +
                                              std::to_wstring(value) + L"," + transition + L"," +
                                              std::to_wstring(reload) + L"," + std::to_wstring(first) + L"," +
                                              std::to_wstring(last));
    }
    // There is no transition or reload here, so the bounds follow the value directly: value 1 over
    // 2 to 4 ends in ",1,2,4)", where ApplyVisibleMaskInBack would have two more fields in
    // between.
    void ApplyVisibleMaskTriInBack(const std::wstring& back, const std::wstring& region,
                                   const std::wstring& pattern, int value, int first, int last) override {
        Record(L"ApplyVisibleMaskTriInBack", std::wstring() + back + L"," + region + L"," + pattern + L"," +
                                                 std::to_wstring(value) + L"," + std::to_wstring(first) +
                                                 L"," + std::to_wstring(last));
    }
    // Tasks are named by kind and name together, in that order, throughout the task operations. No
    // list of tasks is kept, so showing one that was never opened is logged like any other call.
    void ShowSimpleTask(const std::wstring& kind, const std::wstring& name, int visible,
                        const std::wstring& transition, int reload) override {
        Record(L"ShowSimpleTask", std::wstring() + kind + L"," + name + L"," + std::to_wstring(visible) +
                                      L"," + transition + L"," + std::to_wstring(reload));
    }
    void ShowComplexTask(const std::wstring& kind, const std::wstring& name, int visible,
                         const std::wstring& transition, int reload) override {
        Record(L"ShowComplexTask", std::wstring() + kind + L"," + name + L"," + std::to_wstring(visible) +
                                       L"," + transition + L"," + std::to_wstring(reload));
    }
    void SetSimpleTaskTextTips(const std::wstring& kind, const std::wstring& name,
                               const std::wstring& text) override {
        Record(L"SetSimpleTaskTextTips", std::wstring() + kind + L"," + name + L"," + text);
    }
    void SetComplexTaskTextTips(const std::wstring& kind, const std::wstring& name,
                                const std::wstring& text) override {
        Record(L"SetComplexTaskTextTips", std::wstring() + kind + L"," + name + L"," + text);
    }
    // The piece number comes before the text. With the text last, commas inside it only lengthen
    // the end of the entry, and the kind, name and piece can still be read from its start.
    void SetComplexPieceTextTips(const std::wstring& kind, const std::wstring& name, int piece,
                                 const std::wstring& text) override {
        Record(L"SetComplexPieceTextTips",
               std::wstring() + kind + L"," + name + L"," + std::to_wstring(piece) + L"," + text);
    }
    // Opening a task does not make IsSimpleTaskOpen or IsSimpleTaskVisible return true. A test
    // that follows a task through its life sets those answers itself at each stage.
    void OpenSimpleTask(const std::wstring& kind, const std::wstring& name, const std::wstring& tip,
                        const std::wstring& transition, int mark) override {
        Record(L"OpenSimpleTask", std::wstring() + kind + L"," + name + L"," + tip + L"," + transition +
                                      L"," + std::to_wstring(mark));
    }
    void OpenComplexTask(const std::wstring& kind, const std::wstring& name, const std::wstring& tip,
                         const std::wstring& transition, int mark) override {
        Record(L"OpenComplexTask", std::wstring() + kind + L"," + name + L"," + tip + L"," + transition +
                                       L"," + std::to_wstring(mark));
    }
    void DeleteSimpleTask(const std::wstring& kind, const std::wstring& name) override {
        Record(L"DeleteSimpleTask", std::wstring() + kind + L"," + name);
    }
    void DeleteComplexTask(const std::wstring& kind, const std::wstring& name) override {
        Record(L"DeleteComplexTask", std::wstring() + kind + L"," + name);
    }
    void OnBackEvent(const std::wstring& back) override { Record(L"OnBackEvent", std::wstring() + back); }
    // One answer holds for all objects in all scenes. The arguments are in the log, so a test can
    // still check which object was asked about.
    bool IsObjectUpdatedInBack(const std::wstring& back, const std::wstring& region,
                               const std::wstring& object) override {
        Record(L"IsObjectUpdatedInBack", std::wstring() + back + L"," + region + L"," + object);
        return Answer(L"IsObjectUpdatedInBack") != 0;
    }
    bool IsObjectVisibleInBack(const std::wstring& back, const std::wstring& region,
                               const std::wstring& object) override {
        Record(L"IsObjectVisibleInBack", std::wstring() + back + L"," + region + L"," + object);
        return Answer(L"IsObjectVisibleInBack") != 0;
    }
    // The answer is independent of ApplyOpenInBack and also of IsObjectOpenAny, which reads its
    // own key.
    bool IsObjectOpenInBack(const std::wstring& back, const std::wstring& region,
                            const std::wstring& object) override {
        Record(L"IsObjectOpenInBack", std::wstring() + back + L"," + region + L"," + object);
        return Answer(L"IsObjectOpenInBack") != 0;
    }
    bool IsComplexTaskVisible(const std::wstring& kind, const std::wstring& name) override {
        Record(L"IsComplexTaskVisible", std::wstring() + kind + L"," + name);
        return Answer(L"IsComplexTaskVisible") != 0;
    }
    bool IsSimpleTaskVisible(const std::wstring& kind, const std::wstring& name) override {
        Record(L"IsSimpleTaskVisible", std::wstring() + kind + L"," + name);
        return Answer(L"IsSimpleTaskVisible") != 0;
    }
    bool IsComplexTaskOpen(const std::wstring& kind, const std::wstring& name) override {
        Record(L"IsComplexTaskOpen", std::wstring() + kind + L"," + name);
        return Answer(L"IsComplexTaskOpen") != 0;
    }
    bool IsSimpleTaskOpen(const std::wstring& kind, const std::wstring& name) override {
        Record(L"IsSimpleTaskOpen", std::wstring() + kind + L"," + name);
        return Answer(L"IsSimpleTaskOpen") != 0;
    }
    // DeleteComplexTask and DeleteComplexTask's quiet relatives do not feed this question; it
    // reports a deletion only once the test has set a nonzero answer.
    bool IsComplexTaskDeleted(const std::wstring& kind, const std::wstring& name) override {
        Record(L"IsComplexTaskDeleted", std::wstring() + kind + L"," + name);
        return Answer(L"IsComplexTaskDeleted") != 0;
    }
    bool IsSimpleTaskDeleted(const std::wstring& kind, const std::wstring& name) override {
        Record(L"IsSimpleTaskDeleted", std::wstring() + kind + L"," + name);
        return Answer(L"IsSimpleTaskDeleted") != 0;
    }
    // The result is yes or no and not a number of pieces: an answer of 3 comes back as true. The
    // count is an argument of the question and appears last in the entry.
    bool CountRestPieces(const std::wstring& kind, const std::wstring& name, int count) override {
        Record(L"CountRestPieces", std::wstring() + kind + L"," + name + L"," + std::to_wstring(count));
        return Answer(L"CountRestPieces") != 0;
    }
    void MarkVisitedInBack(const std::wstring& back, const std::wstring& region) override {
        Record(L"MarkVisitedInBack", std::wstring() + back + L"," + region);
    }
    void DecEndInBack(const std::wstring& back, const std::wstring& region) override {
        Record(L"DecEndInBack", std::wstring() + back + L"," + region);
    }
    // Only the presence of the object is logged. The pointer is neither kept nor read, so the log
    // stays valid after the object is gone.
    bool DeleteSimpleTaskQuiet(const std::wstring& kind, const std::wstring& name,
                               qrngame::CBaseObject* object) override {
        Record(L"DeleteSimpleTaskQuiet",
               std::wstring() + kind + L"," + name + L"," + std::wstring(object ? L"obj" : L"null"));
        return Answer(L"DeleteSimpleTaskQuiet") != 0;
    }
    // The default of false tells the caller that nothing was collected. A test of what follows a
    // successful find sets a nonzero answer first.
    bool CollectComplexPiece(const std::wstring& kind, const std::wstring& name, int piece,
                             qrngame::CBaseObject* object) override {
        Record(L"CollectComplexPiece", std::wstring() + kind + L"," + name + L"," + std::to_wstring(piece) +
                                           L"," + std::wstring(object ? L"obj" : L"null"));
        return Answer(L"CollectComplexPiece") != 0;
    }
    bool OnFoundObject(const std::wstring& kind, const std::wstring& name, int piece) override {
        Record(L"OnFoundObject", std::wstring() + kind + L"," + name + L"," + std::to_wstring(piece));
        return Answer(L"OnFoundObject") != 0;
    }
    // Nothing is put into an inventory, neither here nor in the panel's double, whose AddItem is
    // logged in a list of its own. To check that an item travelled on to the panel, a test looks
    // at both logs.
    bool AddPredmet(const std::wstring& item, const std::wstring& source) override {
        Record(L"AddPredmet", std::wstring() + item + L"," + source);
        return Answer(L"AddPredmet") != 0;
    }
    void ResetPredmetCounter(const std::wstring& item) override {
        Record(L"ResetPredmetCounter", std::wstring() + item);
    }
    void RemoveNamedValueInBack(const std::wstring& name, const std::wstring& back) override {
        Record(L"RemoveNamedValueInBack", std::wstring() + name + L"," + back);
    }
    void RequestAfterFirstUpdate() override { Record(L"RequestAfterFirstUpdate", L""); }
    bool OnHintButton() override {
        Record(L"OnHintButton", L"");
        return Answer(L"OnHintButton") != 0;
    }
    int ShowHint() override {
        Record(L"ShowHint", L"");
        return static_cast<int>(Answer(L"ShowHint"));
    }
    // Only the request's Name is logged. Its other fields are not visible to a test that reads the
    // log, and no clip is started.
    void PlayRolik(SRolikRequest request) override { Record(L"PlayRolik", std::wstring() + request.Name); }
    bool RequestPauseMenu() override {
        Record(L"RequestPauseMenu", L"");
        return Answer(L"RequestPauseMenu") != 0;
    }
    bool RequestExtrasMenu() override {
        Record(L"RequestExtrasMenu", L"");
        return Answer(L"RequestExtrasMenu") != 0;
    }
    // By default this refuses: code that asks before closing gets false until the test sets a
    // nonzero answer.
    bool CanClose() override {
        Record(L"CanClose", L"");
        return Answer(L"CanClose") != 0;
    }
    bool RestoreMode() override {
        Record(L"RestoreMode", L"");
        return Answer(L"RestoreMode") != 0;
    }
    void UpdatePaused(float dt) override { Record(L"UpdatePaused", std::wstring() + std::to_wstring(dt)); }
    // The position is shown as "?", so carrying "key" is logged as "RenderCarriedItem(key,?)"
    // wherever it is drawn.
    bool RenderCarriedItem(const std::wstring& item, const qrnmath::Vec3f& /*position*/) override {
        Record(L"RenderCarriedItem", std::wstring() + item + L"," + std::wstring(L"?"));
        return Answer(L"RenderCarriedItem") != 0;
    }
    void OnInventoryItem(const std::wstring& item) override {
        Record(L"OnInventoryItem", std::wstring() + item);
    }
    void StopAll() override { Record(L"StopAll", L""); }
    // The words of the command are left out, so all commands give the same entry,
    // "RunDebugCommand(?)". Count tells how many arrived but not which.
    int RunDebugCommand(const std::vector<std::wstring>& /*words*/) override {
        Record(L"RunDebugCommand", std::wstring(L"?"));
        return static_cast<int>(Answer(L"RunDebugCommand"));
    }
    void PrepareSave() override { Record(L"PrepareSave", L""); }
    // The other string is logged with the content it has on entry and is not filled in. Even with
    // a nonzero answer the caller goes on with its own value, which for a fresh string means an
    // entry such as "FindPanelPair(key,)" and an empty partner.
    bool FindPanelPair(const std::wstring& item, std::wstring& other) override {
        Record(L"FindPanelPair", std::wstring() + item + L"," + other);
        return Answer(L"FindPanelPair") != 0;
    }
    bool HasPanelActionPrefixed(const std::wstring& item) override {
        Record(L"HasPanelActionPrefixed", std::wstring() + item);
        return Answer(L"HasPanelActionPrefixed") != 0;
    }
    bool IsReplacedPredmet(const std::wstring& item) override {
        Record(L"IsReplacedPredmet", std::wstring() + item);
        return Answer(L"IsReplacedPredmet") != 0;
    }
    void FadeOutAllSounds() override { Record(L"FadeOutAllSounds", L""); }
    void PauseSounds() override { Record(L"PauseSounds", L""); }
    void ResumeSounds() override { Record(L"ResumeSounds", L""); }
    void UpdateAmbientSound(float dt) override {
        Record(L"UpdateAmbientSound", std::wstring() + std::to_wstring(dt));
    }
    void UpdateMusik(float dt) override { Record(L"UpdateMusik", std::wstring() + std::to_wstring(dt)); }
    void UpdateSound() override { Record(L"UpdateSound", L""); }
    // Volume and start are floats and loop is an integer, and the text shows the difference:
    // volume 1, start 0, loop 0 gives "PlaySound(click,1.000000,0.000000,0)".
    void PlaySound(const std::wstring& name, float volume, float start, int loop) override {
        Record(L"PlaySound", std::wstring() + name + L"," + std::to_wstring(volume) + L"," +
                                 std::to_wstring(start) + L"," + std::to_wstring(loop));
    }
    // The fourth argument is the only integer among the numbers, so it prints without decimals. A
    // call with "wind", 1, 0, 1, 0, 0 is logged as
    // "PlayAmbientSound(wind,1.000000,0.000000,1,0.000000,0.000000)".
    void PlayAmbientSound(const std::wstring& name, float volume, float a, int b, float c, float d) override {
        Record(L"PlayAmbientSound", std::wstring() + name + L"," + std::to_wstring(volume) + L"," +
                                        std::to_wstring(a) + L"," + std::to_wstring(b) + L"," +
                                        std::to_wstring(c) + L"," + std::to_wstring(d));
    }
    void PlayMusik(const std::wstring& name, float volume, float a, int b, float c, float d) override {
        Record(L"PlayMusik", std::wstring() + name + L"," + std::to_wstring(volume) + L"," +
                                 std::to_wstring(a) + L"," + std::to_wstring(b) + L"," + std::to_wstring(c) +
                                 L"," + std::to_wstring(d));
    }
    void RestoreAmbientManager() override { Record(L"RestoreAmbientManager", L""); }
    void RestoreMusikManager() override { Record(L"RestoreMusikManager", L""); }
    void StopAmbientSound(const std::wstring& name, float fade) override {
        Record(L"StopAmbientSound", std::wstring() + name + L"," + std::to_wstring(fade));
    }
    void StopMusik(const std::wstring& name, float fade) override {
        Record(L"StopMusik", std::wstring() + name + L"," + std::to_wstring(fade));
    }
    void PauseSoundManager() override { Record(L"PauseSoundManager", L""); }
    void ResumeSoundManager() override { Record(L"ResumeSoundManager", L""); }
    void StopAllSoundsNow() override { Record(L"StopAllSoundsNow", L""); }
    void AmbientManagerActionA() override { Record(L"AmbientManagerActionA", L""); }
    void AmbientManagerActionB() override { Record(L"AmbientManagerActionB", L""); }
    void StopAmbientNow() override { Record(L"StopAmbientNow", L""); }
    void StopMusikNow() override { Record(L"StopMusikNow", L""); }
    void FadeOutAmbient() override { Record(L"FadeOutAmbient", L""); }
    void FadeOutMusik() override { Record(L"FadeOutMusik", L""); }
    void UnloadCurrent() override { Record(L"UnloadCurrent", L""); }
    // The list is received by value and dropped on return. GetHogItems will not give it back, so a
    // test cannot use this pair to store and reread items.
    void UpdateHogItems(const std::wstring& hog, std::vector<SHogItem> /*items*/) override {
        Record(L"UpdateHogItems", std::wstring() + hog + L"," + std::wstring(L"?"));
    }
    // The caller's list is left exactly as it was passed, so an empty one stays empty. The "?" for
    // the list comes first here, following the parameter order: "GetHogItems(?,attic)" against
    // "UpdateHogItems(attic,?)".
    void GetHogItems(std::vector<SHogItem>& /*items*/, const std::wstring& hog) override {
        Record(L"GetHogItems", std::wstring(L"?") + L"," + hog);
    }
    bool IsLeaving() override {
        Record(L"IsLeaving", L"");
        return Answer(L"IsLeaving") != 0;
    }
    bool IsObjectOpenAny(const std::wstring& name) override {
        Record(L"IsObjectOpenAny", std::wstring() + name);
        return Answer(L"IsObjectOpenAny") != 0;
    }
    CBaseBack* GetTargetBack() override {
        Record(L"GetTargetBack", L"");
        return nullptr;
    }
    // Null stands for no current scene, and the call is logged. CSceneListEpisod replaces this
    // method and GetBacks with versions that return what the test stored and log nothing, so Count
    // stays at 0 for both there.
    CBaseBack* GetCurrentBack() override {
        Record(L"GetCurrentBack", L"");
        return nullptr;
    }
    void OpenDnevnik() override { Record(L"OpenDnevnik", L""); }
    void OpenMap() override { Record(L"OpenMap", L""); }
    void CloseMap() override { Record(L"CloseMap", L""); }
    // The list is not touched, not even cleared; a caller that passes an empty one sees an episode
    // without scenes.
    void GetBacks(std::vector<CBaseBack*>& /*backs*/) override { Record(L"GetBacks", std::wstring(L"?")); }
    void AddMusic(const std::wstring& name) override { Record(L"AddMusic", std::wstring() + name); }
    void PlayMusic(const std::wstring& name, int flag) override {
        Record(L"PlayMusic", std::wstring() + name + L"," + std::to_wstring(flag));
    }
    void UpdateMusic(float dt) override { Record(L"UpdateMusic", std::wstring() + std::to_wstring(dt)); }
    // The bool is printed as a number: a fade of 0.5 that forgets the track reads
    // "StopMusic(0.500000,1)", and one that keeps it ends in ",0)".
    void StopMusic(float fade, bool forgetTrack) override {
        Record(L"StopMusic", std::wstring() + std::to_wstring(fade) + L"," + std::to_wstring(forgetTrack));
    }
    void SetMusicVolume(float level, float duration) override {
        Record(L"SetMusicVolume", std::wstring() + std::to_wstring(level) + L"," + std::to_wstring(duration));
    }
    bool IsItemMenuMode() override {
        Record(L"IsItemMenuMode", L"");
        return Answer(L"IsItemMenuMode") != 0;
    }
};

// Holds the overrides that are the same over IPanelView and over CGamePanel; what should differ
// between the two belongs in the derived classes. Base's constructors are inherited so that
// CRecordingGamePanel can hand its core through. CCallLog does not depend on Base, which is why
// Record, Answer and Text can be called without this->.
template <class Base>
class CRecordingPanelOf : public Base, public CCallLog {
public:
    using Base::Base;

    // Base's own version is not called, here or in the other overrides of this template. Over
    // CGamePanel this means the panel does not learn of the episode through this call; it is only
    // logged.
    void SetEpisode(CBaseEpisod* episode) override {
        Record(L"SetEpisode", std::wstring(episode ? L"obj" : L"null"));
    }
    void ClearInventory() override { Record(L"ClearInventory", L""); }
    void ResetPanel() override { Record(L"ResetPanel", L""); }
    void UpdateInScene(float dt, qrngame::CMouseCursor* cursor) override {
        Record(L"UpdateInScene",
               std::wstring() + std::to_wstring(dt) + L"," + std::wstring(cursor ? L"obj" : L"null"));
    }
    void SetPanelMode(const std::wstring& kind, const std::wstring& textKey) override {
        Record(L"SetPanelMode", std::wstring() + kind + L"," + textKey);
    }
    // The screens, the overlay and the particle systems below are all null, and answers cannot
    // change that. Code under test that uses them has to cope with null, or the test needs a
    // subclass that returns a real object.
    qrngame::CStaticObject3D* GetDarkScreen() override {
        Record(L"GetDarkScreen", L"");
        return nullptr;
    }
    qrngame::CStaticObject3D* GetDarkScreen2() override {
        Record(L"GetDarkScreen2", L"");
        return nullptr;
    }
    qrngame::CStaticObject3D* GetDarkScreen3() override {
        Record(L"GetDarkScreen3", L"");
        return nullptr;
    }
    qrngame::CStaticObject3D* GetDarkScreen4() override {
        Record(L"GetDarkScreen4", L"");
        return nullptr;
    }
    qrngame::CStaticObject3D* GetHoleOverlay() override {
        Record(L"GetHoleOverlay", L"");
        return nullptr;
    }
    qrngame::CParticleSystem* GetSceneParticles() override {
        Record(L"GetSceneParticles", L"");
        return nullptr;
    }
    qrngame::CParticleSystem* GetSceneParticles2() override {
        Record(L"GetSceneParticles2", L"");
        return nullptr;
    }
    qrngame::CParticleSystem* GetRegionParticles() override {
        Record(L"GetRegionParticles", L"");
        return nullptr;
    }
    qrngame::CParticleSystem* GetRegionParticles2() override {
        Record(L"GetRegionParticles2", L"");
        return nullptr;
    }
    void SetCursorKind(int kind, qrngame::CBaseObject* model, qrngame::CBaseObject* target) override {
        Record(L"SetCursorKind", std::wstring() + std::to_wstring(kind) + L"," +
                                     std::wstring(model ? L"obj" : L"null") + L"," +
                                     std::wstring(target ? L"obj" : L"null"));
    }
    // The keyword is not translated into a kind, so this never leads to a SetCursorKind entry. A
    // test has to look for the call that the scene really made.
    void SetCursorByName(const std::wstring& keyword, qrngame::CBaseObject* model,
                         qrngame::CBaseObject* target) override {
        Record(L"SetCursorByName", std::wstring() + keyword + L"," + std::wstring(model ? L"obj" : L"null") +
                                       L"," + std::wstring(target ? L"obj" : L"null"));
    }
    void UpdateCursor(float dt, qrngame::CMouseCursor* cursor) override {
        Record(L"UpdateCursor",
               std::wstring() + std::to_wstring(dt) + L"," + std::wstring(cursor ? L"obj" : L"null"));
    }
    bool IsCursorOverPanel(qrngame::CMouseCursor* cursor) override {
        Record(L"IsCursorOverPanel", std::wstring(cursor ? L"obj" : L"null"));
        return Answer(L"IsCursorOverPanel") != 0;
    }
    // The name comes from texts and not from TakeItemToCursor. After a scene takes an item this
    // still returns what the test stored, or an empty string.
    std::wstring GetCursorItemName() override {
        Record(L"GetCursorItemName", L"");
        return Text(L"GetCursorItemName");
    }
    bool IsCursorItem(const std::wstring& item) override {
        Record(L"IsCursorItem", std::wstring() + item);
        return Answer(L"IsCursorItem") != 0;
    }
    bool HasCursorItem() override {
        Record(L"HasCursorItem", L"");
        return Answer(L"HasCursorItem") != 0;
    }
    // This is not derived from HasCursorItem. With no answers set both return false, a state in
    // which the hand is neither empty nor holding anything, so a test that needs an empty hand
    // sets this one to a nonzero value.
    bool IsHandEmpty() override {
        Record(L"IsHandEmpty", L"");
        return Answer(L"IsHandEmpty") != 0;
    }
    // Taking an item is logged but not remembered, so IsCursorItem, HasCursorItem and
    // GetCursorItemName have to be set to match if the code under test asks them afterwards.
    void TakeItemToCursor(const std::wstring& item, qrngame::CBaseObject* model) override {
        Record(L"TakeItemToCursor", std::wstring() + item + L"," + std::wstring(model ? L"obj" : L"null"));
    }
    void DropCursorItem(int mode) override {
        Record(L"DropCursorItem", std::wstring() + std::to_wstring(static_cast<int>(mode)));
    }
    void RenderCursorItem() override { Record(L"RenderCursorItem", L""); }
    // Both overloads log and answer under the name "AddItem", so Count adds them up and one answer
    // serves both. Only the arguments tell them apart: "AddItem(key)" here, "AddItem(key,box)"
    // with a source.
    bool AddItem(const std::wstring& item) override {
        Record(L"AddItem", item);
        return Answer(L"AddItem") != 0;
    }
    bool AddItem(const std::wstring& item, const std::wstring& source) override {
        Record(L"AddItem", item + L"," + source);
        return Answer(L"AddItem") != 0;
    }
    void RemoveItem(const std::wstring& item) override { Record(L"RemoveItem", std::wstring() + item); }
    bool ShowItemMenu(const std::wstring& item) override {
        Record(L"ShowItemMenu", std::wstring() + item);
        return Answer(L"ShowItemMenu") != 0;
    }
    // The result is the configured integer unchanged, so a test can play through the menu's
    // outcomes by changing the answer between frames.
    int UpdateItemMenu(float dt, qrngame::CMouseCursor* cursor) override {
        Record(L"UpdateItemMenu",
               std::wstring() + std::to_wstring(dt) + L"," + std::wstring(cursor ? L"obj" : L"null"));
        return static_cast<int>(Answer(L"UpdateItemMenu"));
    }
    void RenderItemMenu() override { Record(L"RenderItemMenu", L""); }
    // The point is logged as three separate floats with six decimals, unlike the pop-up's Show,
    // which writes whole numbers parted by spaces. A point (1, 2, 0) with nothing to follow and
    // slot 0 reads "ShowHintAtPoint(1.000000,2.000000,0.000000,null,0)".
    void ShowHintAtPoint(float x, float y, float z, qrngame::CBaseObject* follow, int slot) override {
        Record(L"ShowHintAtPoint", std::wstring() + std::to_wstring(x) + L"," + std::to_wstring(y) + L"," +
                                       std::to_wstring(z) + L"," + std::wstring(follow ? L"obj" : L"null") +
                                       L"," + std::to_wstring(slot));
    }
    void ShowHintOnItem(const std::wstring& item) override {
        Record(L"ShowHintOnItem", std::wstring() + item);
    }
    bool RenderHintEffect(const qrnmath::Mat4f& /*view*/) override {
        Record(L"RenderHintEffect", std::wstring(L"?"));
        return Answer(L"RenderHintEffect") != 0;
    }
    void StopHintEffects() override { Record(L"StopHintEffects", L""); }
    void SetHogList(const std::wstring& task) override { Record(L"SetHogList", std::wstring() + task); }
    bool MarkHogObjectFound(const std::wstring& task, int piece, qrngame::CBaseObject* object) override {
        Record(L"MarkHogObjectFound", std::wstring() + task + L"," + std::to_wstring(piece) + L"," +
                                          std::wstring(object ? L"obj" : L"null"));
        return Answer(L"MarkHogObjectFound") != 0;
    }
    // The permission and the act have separate answers: allowing a piece here does not make
    // MarkHogObjectFound succeed, and a test of a full find sets both.
    bool CanMarkHogObjectFound(const std::wstring& task, int piece) override {
        Record(L"CanMarkHogObjectFound", std::wstring() + task + L"," + std::to_wstring(piece));
        return Answer(L"CanMarkHogObjectFound") != 0;
    }
    void AddCollectible() override { Record(L"AddCollectible", L""); }
    void FlashDiaryButton(int withSound) override {
        Record(L"FlashDiaryButton", std::wstring() + std::to_wstring(withSound));
    }
    void LoadDialog(const std::wstring& dialog) override { Record(L"LoadDialog", std::wstring() + dialog); }
    void StartDialog() override { Record(L"StartDialog", L""); }
};

// The panel's view alone.
class CRecordingPanel : public CRecordingPanelOf<IPanelView> {
public:
    // Returns a fixed 0 and ignores answers. Update and Render are overridden here and not in the
    // template, so CRecordingGamePanel still runs the versions it gets from CGamePanel.
    int Update(float dt, qrngame::CMouseCursor* cursor) override {
        Record(L"Update", std::wstring() + std::to_wstring(dt) + L"," + std::wstring(cursor ? L"obj" : L"null"));
        return 0;
    }
    int Render() override {
        Record(L"Render", L"");
        return 0;
    }
    // The same value-initialised vector is returned for any item and scroll setting, so a test can
    // check that the position was asked for but not where an item lies.
    qrnmath::Vec3f GetItemPosition(const std::wstring& item, int scroll) override {
        Record(L"GetItemPosition", item + L"," + std::to_wstring(scroll));
        return {};
    }
    void MakeHintReady() override { Record(L"MakeHintReady", L""); }
    void MakeHogHintReady() override { Record(L"MakeHogHintReady", L""); }
};

// The interface's panel, its operations of play recorded.
class CRecordingGamePanel : public CRecordingPanelOf<CGamePanel> {
public:
    // The core may be left out, in which case null is passed on to CGamePanel. The constructor is
    // explicit so that a core pointer does not turn into a panel by accident.
    explicit CRecordingGamePanel(qrngame::CGameCore* core = nullptr) : CRecordingPanelOf<CGamePanel>(core) {}
    // Replaces the panel's own handling of the difficulty with a log entry. It sits here and not
    // in the template, so CRecordingPanel has no such entry.
    void ApplyDifficulty() override { Record(L"ApplyDifficulty", L""); }
};

// Shared by the two aliases below. Unlike the panel's template it does not inherit Base's
// constructors, so a pop-up double is made without arguments and Base has to be default
// constructible.
template <class Base>
class CRecordingHintPopupOf : public Base, public CCallLog {
public:
    // The result can be configured here, in contrast to CRecordingPanel's Update, which returns a
    // fixed 0.
    int Update(float dt, qrngame::CMouseCursor* cursor) override {
        Record(L"Update",
               std::wstring() + std::to_wstring(dt) + L"," + std::wstring(cursor ? L"obj" : L"null"));
        return static_cast<int>(Answer(L"Update"));
    }
    bool GetCheck() override {
        Record(L"GetCheck", L"");
        return Answer(L"GetCheck") != 0;
    }
    // Hiding does not change IsShown. A test that expects the pop-up to be gone afterwards sets
    // that answer to 0 itself.
    void Hide(int now, float delay) override {
        Record(L"Hide", std::wstring() + std::to_wstring(now) + L"," + std::to_wstring(delay));
    }
    void Render() override { Record(L"Render", L""); }
    SRectF GetRect() override {
        Record(L"GetRect", L"");
        return {};
    }
    std::wstring GetCurrentHintName() override {
        Record(L"GetCurrentHintName", L"");
        return Text(L"GetCurrentHintName");
    }
    // The selected name is logged but does not become the result of GetCurrentHintName, which
    // reads texts. The default of 0 is returned even for a name the test considers known.
    int SelectHint(const std::wstring& name) override {
        Record(L"SelectHint", name);
        return Answer(L"SelectHint");
    }
    int Show(const qrnmath::Vec3f* point, int clearQueue, int withArrow, int autoPlace, float distance,
             float fadeSpeed, int horizontalSide, int verticalSide) override {
        // The point forms one argument: its coordinates are cut to whole numbers towards zero and
        // parted by spaces, so (12.9, -3.5, 0) becomes "12 -3 0" and a missing point "null". With
        // 1, 1, 0 for the next three, distance 0, speed 1 and sides 0, 0 the entry is "Show(12 -3
        // 0,1,1,0,0.000000,1.000000,0,0)". The brackets round the choice are needed, since + binds
        // tighter than ?: and would otherwise be applied first.
        Record(L"Show", (point ? std::to_wstring(static_cast<int>(point->x)) + L" " +
                                     std::to_wstring(static_cast<int>(point->y)) + L" " +
                                     std::to_wstring(static_cast<int>(point->z))
                               : std::wstring(L"null")) +
                            L"," + std::to_wstring(clearQueue) + L"," + std::to_wstring(withArrow) + L"," +
                            std::to_wstring(autoPlace) + L"," + std::to_wstring(distance) + L"," +
                            std::to_wstring(fadeSpeed) + L"," + std::to_wstring(horizontalSide) + L"," +
                            std::to_wstring(verticalSide));
        return Answer(L"Show");
    }
    // A const method cannot call Record, which appends to the list, so this question leaves no
    // entry. The answer is not linked to Show or Hide.
    int IsShown() const override { return Answer(L"IsShown"); }
};

// A tutorial pop-up's view alone, and the interface's pop-up.
using CRecordingHintPopup = CRecordingHintPopupOf<IHintPopup>;
using CRecordingHintMenu = CRecordingHintPopupOf<CHintMenu>;

// The windows over play: the route the test sets is every search's answer.
class CRecordingPlayWindows : public IPlayWindows, public CCallLog {
public:
    // Both FindRoute and LastRoute return a copy of this, so a change made by the test takes
    // effect from the next call, and a result already handed out stays as it was.
    SRouteResult route;

    SRouteResult FindRoute(CBaseEpisod* episode) override {
        Record(L"FindRoute", std::wstring(episode ? L"obj" : L"null"));
        return route;
    }
    // Gives the test's route even if FindRoute was never called. Being const it logs nothing, so
    // only searches can be counted.
    SRouteResult LastRoute() const override { return route; }
    void StartMapHint() override { Record(L"StartMapHint", L""); }
    void SetMapLocation(const std::wstring& scenePath) override { Record(L"SetMapLocation", scenePath); }
    // Defaults to false, so a scene that asks first will not go on to OpenJournal until the test
    // allows it. The same answer holds for all modes.
    bool CanOpenJournal(int mode) override {
        Record(L"CanOpenJournal", std::to_wstring(mode));
        return Answer(L"CanOpenJournal") != 0;
    }
    void OpenJournal(int mode, CBaseEpisod* /*episode*/) override { Record(L"OpenJournal", std::to_wstring(mode)); }
    // Returns the mode it was given, so the journal never changes or closes its mode by itself
    // here, and answers has no effect. The time step, cursor and episode are left out of the
    // entry: mode 2 gives "UpdateJournal(2)".
    int UpdateJournal(int mode, float /*dt*/, qrngame::CMouseCursor* /*cursor*/, CBaseEpisod* /*episode*/) override {
        Record(L"UpdateJournal", std::to_wstring(mode));
        return mode;
    }
    void RenderJournal(int mode) override { Record(L"RenderJournal", std::to_wstring(mode)); }
    void CloseMap() override { Record(L"CloseMap", L""); }
    // The point is not part of the entry. With an object and entry 3 the text is
    // "ShowEncyclopediaEntry(obj,3)".
    void ShowEncyclopediaEntry(const qrnmath::Vec3f& /*point*/, qrngame::CBaseObject* object, int entry) override {
        Record(L"ShowEncyclopediaEntry", std::wstring(object ? L"obj" : L"null") + L"," + std::to_wstring(entry));
    }
    void OpenDifficultyChoice() override { Record(L"OpenDifficultyChoice", L""); }
};

// The story controller's view over what the test holds (borrowed, not owned).
class CStoryDouble : public IStoryView {
public:
    // The test keeps ownership of the regions, and they have to outlive their use through this
    // view. Null entries are allowed and skipped by the search; with two regions of the same name
    // the earlier one is found.
    std::vector<CBaseRegion*> regions;
    std::vector<CBaseMiniGame*> miniGames;
    // Unlike the lists of pointers above, the items are held by value, so they live as long as
    // this object or until the test removes them.
    TNameMap<SPredmetInfo> pushPredmets;
    qrngame::CGUIForm* regionForm = nullptr;
    qrngame::CDialogManager* dialogs = nullptr;
    CBaseRolik* overlayClip = nullptr;

    CBaseRegion* FindRegionByName(const std::wstring& name) const override { return FindIn(regions, name); }
    CBaseMiniGame* FindMiniGameByName(const std::wstring& name) const override { return FindIn(miniGames, name); }
    // The result points into pushPredmets, so the entry must stay in the map for as long as the
    // caller uses it. An unknown name gives null.
    const SPredmetInfo* FindPushPredmet(const std::wstring& name) const override {
        const auto it = pushPredmets.find(name);
        return it == pushPredmets.end() ? nullptr : &it->second;
    }
    // An unknown item and an item without a hint text both give an empty string. A caller that has
    // to tell them apart uses FindPushPredmet.
    std::wstring GetPredmetLevelHint(const std::wstring& name) const override {
        const SPredmetInfo* item = FindPushPredmet(name);
        return item ? item->TextLevelHint : std::wstring();
    }
    qrngame::CGUIForm* RegionForm() const override { return regionForm; }
    qrngame::CDialogManager* PanelDialogs() const override { return dialogs; }
    CBaseRolik* OverlayClip() const override { return overlayClip; }
    // The one operation of this view that changes its state. The former clip is replaced without
    // being deleted, as it belongs to the test, and null removes it; OverlayClip returns the new
    // value from then on.
    void SetOverlayClip(CBaseRolik* clip) override { overlayClip = clip; }

private:
    // Walks the list from the front and returns the first match, comparing names without regard to
    // case, so "Attic" finds a region called "ATTIC". The null check has to come before GetName is
    // called on the entry.
    template <class T>
    static T* FindIn(const std::vector<T*>& list, const std::wstring& name) {
        for (T* item : list)
            if (item && qrncore::EqualsNoCase(item->GetName(), name)) return item;
        // Reached for an empty list as well as for an unknown name, so callers of both name
        // searches must expect null.
        return nullptr;
    }
};

// Stands on the real CBaseMiniGame, so whatever is not overridden here is still the frame's own
// behaviour, while the overridden steps are logged and answered from the test's settings. The
// steps do not affect one another: no order of calls is enforced.
class CRecordingMiniGame : public CBaseMiniGame, public CCallLog {
public:
    explicit CRecordingMiniGame(qrngame::CGameCore* core = nullptr) : CBaseMiniGame(core) {}
    using CBaseMiniGame::Load;
    // The flags are logged as a decimal number: flags of 5 give "Init(5)". The result is 0 unless
    // set, and what a caller makes of 0 is up to the caller.
    long Init(unsigned long flags) override {
        Record(L"Init", std::wstring() + std::to_wstring(flags));
        return static_cast<long>(Answer(L"Init"));
    }
    int Begin() override {
        Record(L"Begin", L"");
        return static_cast<int>(Answer(L"Begin"));
    }
    bool IsBusy() override {
        Record(L"IsBusy", L"");
        return Answer(L"IsBusy") != 0;
    }
    // Solved, done and busy are three separate answers, all false at first. A test that plays a
    // win sets them in the order it wants the scene to see.
    bool IsSolved() override {
        Record(L"IsSolved", L"");
        return Answer(L"IsSolved") != 0;
    }
    bool PausesBack() override {
        Record(L"PausesBack", L"");
        return Answer(L"PausesBack") != 0;
    }
    bool IsDone() override {
        Record(L"IsDone", L"");
        return Answer(L"IsDone") != 0;
    }
    // Logs the call and nothing more; IsDone keeps its answer, so a test that checks the end of a
    // game changes that answer itself.
    void Finish() override { Record(L"Finish", L""); }
    int UpdateWindow(float dt, qrngame::CMouseCursor* cursor) override {
        Record(L"UpdateWindow",
               std::wstring() + std::to_wstring(dt) + L"," + std::wstring(cursor ? L"obj" : L"null"));
        return static_cast<int>(Answer(L"UpdateWindow"));
    }
    int RenderWindow() override {
        Record(L"RenderWindow", L"");
        return static_cast<int>(Answer(L"RenderWindow"));
    }
    // The base's version of this overload is not run, so its flags are stored by hand below. The
    // using declaration at the top of the class keeps the base's other Load overloads callable,
    // which this one would otherwise hide.
    int Load(unsigned long flags) override {
        Record(L"Load", std::wstring() + std::to_wstring(flags));
        loadFlags_ = flags;  // kept, as the frame keeps them
        return static_cast<int>(Answer(L"Load"));
    }
};

}  // namespace testsupport
