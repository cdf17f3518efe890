// A scene for the action runner's tests: its actions come from a map it
// owns, its script hook records each call with the running-action stack of
// the moment and answers as configured, and the operations other work
// fills (modes, zoom, paths, sounds, tips, counters, object and task
// operations) record their calls as "Name(arg,arg)" texts.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "Logic/ActionKeywords.h"
#include "../Support/HarnessContext.h"

namespace testsupport {

// A step with the fields the tests set; floats and delays by hand.
inline SActionStep Step(uint32_t command, uint32_t type, std::wstring par1 = {}, std::wstring par2 = {},
                        std::wstring par3 = {}, std::wstring par4 = {}, int i1 = 0, int i2 = 0, int i3 = 0,
                        int i4 = 0) {
    // Members without a parameter here, such as time, Delay and the par_f fields, keep what
    // SActionStep gives them; a test sets them on the returned copy.
    SActionStep step;
    step.Command = command;
    step.Type = type;
    step.par1 = std::move(par1);
    step.par2 = std::move(par2);
    step.par3 = std::move(par3);
    step.par4 = std::move(par4);
    step.par_i1 = i1;
    step.par_i2 = i2;
    step.par_i3 = i3;
    step.par_i4 = i4;
    return step;
}

// A step that leaves a trace in the scene's calls: ShowTip(text).
inline SActionStep Tip(const std::wstring& text, float time = 0.0f) {
    // The text travels in par1. With the default time of 0 the step carries no wait of its own.
    SActionStep step = Step(kCommandVisible, kTypeTopText, text);
    step.time = time;
    return step;
}

// Names the action to run in par1, so a test can nest actions and then read the order of their
// traces in calls.
inline SActionStep RunE(const std::wstring& action, float time = 0.0f) {
    SActionStep step = Step(kCommandRun, kTypeActionE, action);
    step.time = time;
    return step;
}

// Takes just the first of the integer parameters, which is where the counted conditions carry
// their number, for example the 2 that is compared with an action's Ref.
inline SActionCondition Condition(uint32_t condition, uint32_t type, std::wstring par1 = {},
                                  std::wstring par2 = {}, std::wstring par3 = {}, int i1 = 0) {
    SActionCondition c;
    c.Condition = condition;
    c.Type = type;
    c.par1 = std::move(par1);
    c.par2 = std::move(par2);
    c.par3 = std::move(par3);
    c.par_i1 = i1;
    return c;
}

// Conditions that always and never hold.
inline SActionCondition Always() { return Condition(kConditionVisible, kConditionTypeBeginAction); }
// Looks for an item among the current player's counters, so it relies on no test adding a counter
// with this name.
inline SActionCondition Never() { return Condition(kConditionExist, kConditionTypePredmet, L"no such item"); }

// Ret defaults to 0 here but to 1 in CActionBack::Add, so a branch and its action carry different
// results unless a test sets them.
inline SActionIfBlock Branch(std::vector<SActionCondition> conditions, std::vector<SActionStep> steps,
                             int ret = 0) {
    SActionIfBlock block;
    block.Conditions = std::move(conditions);
    block.Steps = std::move(steps);
    block.Ret = ret;
    return block;
}

// Stands in for a real scene: the runner's code comes from CBaseBack, while the operations it
// calls out to are overridden to leave a line in calls. Tests fill Actions through Add, run
// something, then compare calls, Count and hookStacks. Most overrides replace the base operation
// entirely, so their effects on the scene do not happen; ApplyVisible is the exception.
class CActionBack : public CBaseBack {
public:
    // `core`: where the scene takes its engine services (none when null).
    explicit CActionBack(qrngame::CGameCore* core = nullptr) : CBaseBack(core) {
        // Gives the scene a name of its own, so that tests can use another one, such as
        // Back_2.xml, to mean a different scene.
        SetName(L"Back_1.xml");
        // The scene gets a pointer, so a test can put its own context in place of the shared one
        // with another SetContext.
        SetContext(&testsupport::HarnessContext());
    }

    // The runner gets pointers into this map from FindAction, so what it changes in an action can
    // be read back here.
    SActionMap Actions;
    // One text for each recorded call, oldest first. Nothing in this class empties it, so a test
    // that checks in stages clears it itself.
    std::vector<std::wstring> calls;
    // What the script hook answers, and the stack it saw at each call.
    int scriptAnswer = 1;
    // Entry i belongs to the i-th OnScriptEvent call, not to calls[i], because calls also holds
    // the other operations.
    std::vector<std::vector<std::wstring>> hookStacks;

    // Returns the stored action itself, so a test can go on to set members that have no parameter
    // here.
    SActionInfo& Add(const std::wstring& name, std::vector<SActionStep> steps,
                     std::vector<SActionIfBlock> branches = {}, int ref = 1, int ret = 1) {
        // Finds or creates the entry: adding a name twice overwrites the five members below in the
        // same action and leaves its other members as they were.
        SActionInfo& action = Actions[name];
        action.Name = name;
        action.Steps = std::move(steps);
        action.IfBlocks = std::move(branches);
        action.Ref = ref;
        action.Ret = ret;
        return action;
    }
    // Compares the whole recorded text, arguments and brackets included: after ShowTip(a) and
    // ShowTip(b), asking for ShowTip(a) gives 1 and asking for ShowTip gives 0.
    int Count(const std::wstring& call) const {
        int n = 0;
        for (const std::wstring& c : calls) n += c == call;
        return n;
    }

    // An unknown name sets the pointer to null as well as answering false, so the caller is not
    // left with an old one.
    bool FindAction(const std::wstring& name, SActionInfo*& action) override {
        const auto it = Actions.find(name);
        action = it == Actions.end() ? nullptr : &it->second;
        return action != nullptr;
    }
    int OnScriptEvent(const std::wstring& name, ERunType type) override {
        Rec(L"OnScriptEvent", name, type);
        // Stores a copy of the stack, so actions that start or end later do not change what was
        // seen at this call.
        hookStacks.push_back(RunningActions);
        return scriptAnswer;
    }

    // From here on the overrides note the call with its arguments in declaration order and do none
    // of the real work.
    void QueueMode(int mode, int data) override { Rec(L"QueueMode", mode, data); }
    void ApplyZoomMatrix() override { Rec(L"ApplyZoomMatrix"); }
    int StartPathObject(const std::wstring& name, const std::wstring& action, int asMode) override {
        Rec(L"StartPathObject", name, action, asMode);
        // A fixed answer of 1, whatever the name, so the runner's path for that answer is the one
        // tested.
        return 1;
    }
    int StopPathObjects(const std::wstring& name, int runAction) override {
        Rec(L"StopPathObjects", name, runAction);
        return 1;
    }
    void PlaySound(const std::wstring& name, float volume, float start, int loop) override {
        Rec(L"PlaySound", name, volume, start, loop);
    }
    void PlayAmbientSound(const std::wstring& name, float volume, float a, int b, float c, float d) override {
        Rec(L"PlayAmbientSound", name, volume, a, b, c, d);
    }
    void PlayMusic(const std::wstring& name, float volume, float a, int b, float c, float d) override {
        Rec(L"PlayMusic", name, volume, a, b, c, d);
    }
    void StopAmbientSound(const std::wstring& name, float fade) override {
        Rec(L"StopAmbientSound", name, fade);
    }
    void StopMusicTrack(const std::wstring& name, float fade) override { Rec(L"StopMusicTrack", name, fade); }
    void ShowTip(const std::wstring& text) override { Rec(L"ShowTip", text); }
    void ShowTipText(const std::wstring& key, const std::wstring& group) override {
        Rec(L"ShowTipText", key, group);
    }
    void ShowLastingTip(const std::wstring& key, const std::wstring& group) override {
        Rec(L"ShowLastingTip", key, group);
    }
    // Even a call without arguments is recorded with its brackets, as DecEnd(), and has to be
    // looked up that way.
    void DecEnd() override { Rec(L"DecEnd"); }
    void DecEndByName(const std::wstring& name) override { Rec(L"DecEndByName", name); }
    void MarkVisited() override { Rec(L"MarkVisited"); }
    void MarkVisitedByName(const std::wstring& name) override { Rec(L"MarkVisitedByName", name); }
    bool QueueItemMenu(const std::wstring& name) override {
        Rec(L"QueueItemMenu", name);
        return true;
    }
    void ShowSimpleWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                              const std::wstring& transition, int reload) override {
        Rec(L"ShowSimpleWithCamera", kind, name, visible, transition, reload);
    }
    void ShowComplexWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                               const std::wstring& transition, int reload) override {
        Rec(L"ShowComplexWithCamera", kind, name, visible, transition, reload);
    }
    void ApplyVisible(const std::wstring& name, int value, const std::wstring& transition,
                      int reload) override {
        Rec(L"ApplyVisible", name, value, transition, reload);
        // Unlike its neighbours this override also runs the base operation, so a test can check
        // the scene's own state as well as the recorded call.
        CBaseBack::ApplyVisible(name, value, transition, reload);
    }
    void ApplyOpen(const std::wstring& name, int value) override { Rec(L"ApplyOpen", name, value); }
    void ApplyVisibleMask(const std::wstring& prefix, int value, const std::wstring& transition, int reload,
                          int first, int last) override {
        Rec(L"ApplyVisibleMask", prefix, value, transition, reload, first, last);
    }
    void ApplyVisibleMaskTri(const std::wstring& prefix, int value, int first, int last) override {
        Rec(L"ApplyVisibleMaskTri", prefix, value, first, last);
    }
    void ApplyUpdate(const std::wstring& name, int value) override { Rec(L"ApplyUpdate", name, value); }
    void ApplyRender2D(const std::wstring& name, int value) override { Rec(L"ApplyRender2D", name, value); }
    void ApplyTopRender(const std::wstring& name, int value) override { Rec(L"ApplyTopRender", name, value); }
    // The operations aimed at another scene record that scene's name first, which tells them apart
    // from the local ones in calls.
    void ApplyVisibleIn(const std::wstring& scene, const std::wstring& name, int value,
                        const std::wstring& transition, int reload) override {
        Rec(L"ApplyVisibleIn", scene, name, value, transition, reload);
    }
    void ApplyOpenIn(const std::wstring& scene, const std::wstring& name, int value) override {
        Rec(L"ApplyOpenIn", scene, name, value);
    }
    void ApplyVisibleMaskTriIn(const std::wstring& scene, const std::wstring& prefix, int value, int first,
                               int last) override {
        Rec(L"ApplyVisibleMaskTriIn", scene, prefix, value, first, last);
    }
    void ApplyTopRenderIn(const std::wstring& scene, const std::wstring& name, int value) override {
        Rec(L"ApplyTopRenderIn", scene, name, value);
    }
    int RunBackActionIn(const std::wstring& scene, const std::wstring& name, ERunType type,
                        const SActionStep* pattern, int mask) override {
        // The pattern is recorded as 1 or 0 for present or null, since a step has no text form
        // here; its fields cannot be checked from calls.
        Rec(L"RunBackActionIn", scene, name, type, pattern ? 1 : 0, mask);
        return 1;
    }

private:
    // One overload for each argument type the overrides pass; a new type needs its own overload
    // before Rec can take it.
    static std::wstring Text(const std::wstring& v) { return v; }
    static std::wstring Text(const wchar_t* v) { return v; }
    static std::wstring Text(int v) { return std::to_wstring(v); }
    static std::wstring Text(ERunType v) { return std::to_wstring(static_cast<int>(v)); }
    // Gives six decimals, so a volume of 0.5 is recorded as 0.500000 and expected texts have to
    // spell it that way.
    static std::wstring Text(float v) { return std::to_wstring(v); }
    // Builds the text by folding over the arguments from left to right, with a comma before each
    // one but the first: ApplyOpen with Door and 1 becomes ApplyOpen(Door,1). An empty string
    // leaves an empty field, as in ShowTipText(key,).
    template <class... A>
    void Rec(const wchar_t* name, const A&... args) {
        std::wstring text = std::wstring(name) + L"(";
        bool first = true;
        ((text += (first ? L"" : L","), text += Text(args), first = false), ...);
        calls.push_back(text + L")");
    }
};

}  // namespace testsupport
