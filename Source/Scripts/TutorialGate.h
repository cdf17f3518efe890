// The tutorial pop-ups of a script and the gate they hold while shown, as a
// table: one row a hint.
//
// While the scene's front mode is the tutorial pop-up (mode 12) and its
// current hint is a row of the table, the gate decides which actions get
// through to the script:
//   EGate::Filter  only the own actions of the row's object pass:
//                  IsObjectActionName(name, category, kind, object, hitMesh);
//   EGate::All     nothing passes;
//   EGate::ActsAll every action acts, and is then answered 0 all the same
//                  (the click's further handling ends), also the one that
//                  showed the pop-up; tested after the action ran;
//   EGate::None    everything passes.
// The row's hiding action (`hiddenBy`, compared without regard to case)
// always passes: it hides the pop-up and then runs `afterOwnEnd`. However
// the pop-up goes, `afterHidden` runs once it has gone. Hints of other
// scripts, and every action while no pop-up of the table is up, pass. An
// action that shows a pop-up (`shownBy`) meets the gate of the one up like
// any other, unless its row names the one up as the pop-up it `replaces`:
// that one goes first, and the new one shows.
//
// A row's `shownBy` action shows its pop-up (ShowTutorialHint); showing
// selects the hint in the scene's pop-up window and places it at `point`
// (or, when `placeAt` names a scene object, at that object's place) with
// the sides `hSide`, `vSide`, unless the player turned the tutorial off.
// The script frame (Scripts/ScriptFrame.h) runs all of this; a script only
// hands it its table with SetTutorials. Every table ends with the rows all
// scripts share (TutorialGate.cpp): "HintWayBack", shown by "a_HintWayBack",
// points at a puzzle scene's way back ("S_Strelka_nazad").
#pragma once

#include <span>
#include <string>

#include "QRNMath/Vec3.h"

class CBaseBack;

enum class EGate { None, Filter, All, ActsAll };

struct STutorialHint {
    const wchar_t* hint = L"";      // the pop-up's name in the hint window
    const wchar_t* shownBy = L"";   // the action that shows it; "" for none
    qrnmath::Vec3f point{};         // where it points
    int hSide = 2, vSide = 8;       // which side of the box faces the point
    EGate gate = EGate::Filter;
    // IsObjectActionName's arguments for EGate::Filter.
    const wchar_t* category = L"simple";
    const wchar_t* kind = L"";
    const wchar_t* object = L"";
    const wchar_t* hitMesh = L"";
    const wchar_t* hiddenBy = L"";     // the own action that ends it; "" for none
    const wchar_t* afterOwnEnd = L"";  // run when `hiddenBy` ended it
    const wchar_t* afterHidden = L"";  // run once it has gone, however
    const wchar_t* replaces = L"";     // a pop-up of the table this row's `shownBy` hides first
    const wchar_t* placeAt = L"";      // a scene object whose place wins over `point`
};

class CTutorialGate {
public:
    CTutorialGate() = default;
    explicit CTutorialGate(std::span<const STutorialHint> rows) : rows_(rows) {}

    const STutorialHint* Find(const std::wstring& hint) const;
    const STutorialHint* FindShownBy(const std::wstring& action) const;
    // The row of the pop-up the scene shows now; null when none of ours is up.
    const STutorialHint* Shown(CBaseBack& scene) const;

    // Whether the gate answers the action 0 (held back, or let act and
    // refused). Changes nothing.
    bool Refuses(CBaseBack& scene, const std::wstring& action) const;
    // A real run through the gate: false when the action must not act. The
    // row's hiding action hides the pop-up and runs its follow-up.
    bool Pass(CBaseBack& scene, const std::wstring& action) const;
    // After an action acted: whether the pop-up up now (EGate::ActsAll)
    // answers it 0 all the same.
    bool RefusesAfter(CBaseBack& scene) const;
    // The pop-up of a `shownBy` row that went through: the one it replaces
    // goes first, then it is shown (ShowTutorialHint of the scene).
    void ShowRow(CBaseBack& scene, const STutorialHint& row) const;

    // Selects and places the pop-up of a row in the scene's window. False
    // when the tutorial is off (nothing shown, the base must not run).
    bool Place(CBaseBack& scene, const std::wstring& hint) const;

private:
    // Whether the row up holds the action back before it acts.
    bool HoldsBack(CBaseBack& scene, const std::wstring& action) const;

    std::span<const STutorialHint> rows_;
};
