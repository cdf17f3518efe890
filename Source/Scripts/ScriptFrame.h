// The frame every scene script stands on: CScriptLevel for a whole scene,
// CScriptRegion for a close-up region. It keeps the promises all scripts
// share in one place, so a script writes only its own rules:
//
// * One entry for the scene's hook (OnScriptEvent, final). A test run
//   (ERunType::Test, the hint search asking) answers 1 at once; a silent
//   probe (ERunType::Query) answers only what the tutorial gate would (0 held back, 1
//   through) and changes nothing: a silent run reaches the gate and no
//   further, so that asking never moves a puzzle. Every other run goes
//   through the gate (Scripts/TutorialGate.h) first, a `shownBy` action of
//   the tutorial table too: a pop-up that is up holds back the action that
//   would show another over it. What gets through shows its pop-up, if it
//   is a `shownBy` action, and reaches OnAction.
// * One exit of every per-frame hook (UpdateLevel; UpdateRegion, Update and
//   UpdateClosing of a region, all final): the script's OnFrame (OnOpenFrame
//   for a region's Update and UpdateClosing) runs, then the base hook, in
//   every frame, with or without a cursor, armed or not. While the scene's
//   tutorial pop-up is up and the pointer is over its box, a level's OnFrame
//   sees no press (CScriptPressHold), nor, later, the release of a press
//   the pop-up took (CHeldPresses), and its cursor stands at the last point
//   the script was given: a held piece stays where it was, a drag let go
//   over the box ends there, and what runs by itself (a skip, a spring)
//   runs on. No cursor at all when the script was never given a point.
// * Arming and completion: Arm() when the puzzle takes input; Complete(name)
//   disarms and then runs the completion action, once per arming.
// * The binder (Scripts/SceneBinder.h) is told of every load of the scene,
//   so missing names are warned of once per load.
//
// The other helpers: Scripts/ScriptInput.h (PickAt, IsMouse), Reveals.h
// (Reveal, Conceal, sounds by name), SpringFollower.h, ScriptMath.h
// (EaseInOut, AngleOf), TutorialGate.h (the table a script hands
// SetTutorials). Random draws go through Common/GameRandom.h: Rand01() for
// a draw scaled from 0 to 1, GameRand() % n for one of n.
//
//   class CLevel_17_MG3 : public CScriptLevel {
//   public:
//       explicit CLevel_17_MG3(qrngame::CGameCore* core) : CScriptLevel(core) {}
//   protected:
//       int OnAction(const std::wstring& name, ERunType type) override;   // "a_back_start", "a_skip"
//       void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;    // input, moves, win test
//   };
#pragma once

#include <functional>
#include <span>
#include <string>

#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"
#include "Scripts/SceneBinder.h"
#include "Scripts/ScriptInput.h"
#include "Scripts/TutorialGate.h"

// A watcher of every real run (Plain, Finishing and AtOnce) that reaches a script's
// entry, before the gate: the test harness keeps its action log with it, the
// fuzz target and the benchmark count with it. The game makes none. It
// watches while it lives; several may live at once.
using TScriptRunWatch = std::function<void(CBaseBack& scene, const std::wstring& name, ERunType type)>;
class CScriptRunWatch {
public:
    explicit CScriptRunWatch(TScriptRunWatch watch);
    ~CScriptRunWatch();
    CScriptRunWatch(const CScriptRunWatch&) = delete;
    CScriptRunWatch& operator=(const CScriptRunWatch&) = delete;

private:
    TScriptRunWatch watch_;
    friend void NoteScriptRun(CBaseBack& scene, const std::wstring& name, ERunType type);
};
void NoteScriptRun(CBaseBack& scene, const std::wstring& name, ERunType type);

// Whether the scene's tutorial pop-up is up and the pointer is over its box.
bool PopUpHoldsPointer(CBaseBack& scene);

template <class Base>
class CScriptFrame : public Base {
public:
    explicit CScriptFrame(qrngame::CGameCore* core) : Base(core), binder_(*this) {}

    int OnScriptEvent(const std::wstring& name, ERunType type) final {
        if (type == ERunType::Test) return 1;
        if (type == ERunType::Query) return gate_.Refuses(*this, name) ? 0 : 1;
        NoteScriptRun(*this, name, type);
        if (!gate_.Pass(*this, name)) return 0;
        if (const STutorialHint* row = gate_.FindShownBy(name)) gate_.ShowRow(*this, *row);
        const int answer = OnAction(name, type);
        // Asked after the action: a pop-up that lets actions act still
        // refuses them, also the one that just showed it.
        return gate_.RefusesAfter(*this) ? 0 : answer;
    }

    // The table's pop-ups: selected and placed, then the base hook; nothing
    // (0) while the player has the tutorial off.
    int ShowTutorialHint(const std::wstring& name) override {
        if (!gate_.Place(*this, name)) return 0;
        return Base::ShowTutorialHint(name);
    }
    // The base hook, then the row's `afterHidden` when a pop-up went.
    void HideTutorialHint(const std::wstring& name) override {
        const STutorialHint* shown = gate_.Shown(*this);
        Base::HideTutorialHint(name);
        if (shown && *shown->afterHidden)
            this->RunAction(shown->afterHidden, ERunType::Plain, nullptr, -1);
    }

    using Base::Load;
    int Load(unsigned long flags) override {
        binder_.NewLoad();
        return Base::Load(flags);
    }

    bool IsArmed() const { return armed_; }
    const CSceneBinder& GetBinder() const { return binder_; }

protected:
    // A run of a named action the gate let through (Plain, Finishing, AtOnce): 1 to
    // go on, 0 to refuse. Names the script does not know answer 1.
    virtual int OnAction(const std::wstring& /*name*/, ERunType /*type*/) { return 1; }

    void Arm() { armed_ = true; }
    void Disarm() { armed_ = false; }
    // The completion: disarmed first, then the action runs. False (nothing
    // run) when the puzzle is not armed, so it runs once per arming.
    bool Complete(const std::wstring& action) {
        if (!armed_) return false;
        armed_ = false;
        Run(action);
        return true;
    }
    // Runs an action of the scene as scripts do (a plain run, no pattern).
    int Run(const std::wstring& action) { return this->RunAction(action, ERunType::Plain, nullptr, -1); }

    CSceneBinder& Binder() { return binder_; }
    // The script's tutorial table; it must outlive the script (a static array).
    void SetTutorials(std::span<const STutorialHint> rows) { gate_ = CTutorialGate(rows); }
    const CTutorialGate& Gate() const { return gate_; }

private:
    CSceneBinder binder_;
    CTutorialGate gate_;
    bool armed_ = false;
};

class CScriptLevel : public CScriptFrame<CBaseLevel> {
public:
    explicit CScriptLevel(qrngame::CGameCore* core) : CScriptFrame<CBaseLevel>(core) {}

    int UpdateLevel(float dt, qrngame::CMouseCursor* cursor) final;

protected:
    // The script's rules of one frame; the cursor may be null.
    virtual void OnFrame(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {}

private:
    CHeldPresses heldPresses_;
    CGivenCursor::SLastPoint lastGiven_;
};

class CScriptRegion : public CScriptFrame<CBaseRegion> {
public:
    explicit CScriptRegion(qrngame::CGameCore* core) : CScriptFrame<CBaseRegion>(core) {}

    int UpdateRegion(float dt, qrngame::CMouseCursor* cursor) final {
        OnFrame(dt, cursor);
        return CBaseRegion::UpdateRegion(dt, cursor);
    }
    int Update(float dt, qrngame::CMouseCursor* cursor) final {
        OnOpenFrame(dt, cursor);
        return CBaseRegion::Update(dt, cursor);
    }
    int UpdateClosing(float dt, qrngame::CMouseCursor* cursor) final {
        OnOpenFrame(dt, cursor);
        return CBaseRegion::UpdateClosing(dt, cursor);
    }

protected:
    // The script's rules of one frame of the open region; the cursor may be null.
    virtual void OnFrame(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {}
    // Every frame the parent drives the region (opening, open, closing),
    // before the region's own update: parts that follow the region's
    // opening alpha and world matrix.
    virtual void OnOpenFrame(float /*dt*/, qrngame::CMouseCursor* /*cursor*/) {}
};
