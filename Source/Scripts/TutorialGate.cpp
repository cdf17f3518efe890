/*
 * Decides which actions may run while a tutorial hint is up, and shows, hides and places the
 * hints. Shown turns the scene's current hint into a table row, and HoldsBack judges an action
 * against that row's gate. Refuses asks the question without changing the scene, whereas Pass also
 * takes the hint down when the action is the one that ends it.
 */
#include "Scripts/TutorialGate.h"

#include <algorithm>
#include <string_view>

#include "Levels/BaseBack.h"
#include "QRNCore/Utf.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Save/UserInfo.h"

namespace {

// An empty field matches nothing, not even an empty action name, so a row can leave a name unset.
bool Names(const wchar_t* field, const std::wstring& name) { return *field && qrncore::EqualsNoCase(field, name); }

// Rows every script's table ends with. The way back out of a puzzle scene:
// the data runs "a_HintWayBack" once, in the first puzzle a player enters;
// the pop-up points at the way back's sign and leaves the puzzle playable.
const STutorialHint kEveryScript[] = {
    {.hint = L"HintWayBack", .shownBy = L"a_HintWayBack", .point = {440.0f, 0.0f, -250.0f}, .hSide = 2, .vSide = 8,
     .gate = EGate::None, .placeAt = L"S_Strelka_nazad"},
};

// The script's own rows are searched before the shared ones, so a script can override a shared row
// by repeating its name. The result points into the table itself and is null when neither has a
// match.
template <class Match>
const STutorialHint* FindRow(std::span<const STutorialHint> rows, Match match) {
    for (std::span<const STutorialHint> table : {rows, std::span<const STutorialHint>(kEveryScript)}) {
        const auto found = std::find_if(table.begin(), table.end(), match);
        if (found != table.end()) return &*found;
    }
    return nullptr;
}

}  // namespace

const STutorialHint* CTutorialGate::Find(const std::wstring& hint) const {
    return FindRow(rows_, [&](const STutorialHint& row) { return hint == row.hint; });
}

const STutorialHint* CTutorialGate::FindShownBy(const std::wstring& action) const {
    return FindRow(rows_, [&](const STutorialHint& row) { return Names(row.shownBy, action); });
}

// Also null when the hint on screen has no row, in which case nothing is held back.
const STutorialHint* CTutorialGate::Shown(CBaseBack& scene) const {
    return scene.IsTutorialHintShown() ? Find(scene.TutorialHintName) : nullptr;
}

bool CTutorialGate::HoldsBack(CBaseBack& scene, const std::wstring& action) const {
    const STutorialHint* row = Shown(scene);
    // The action that ends the hint must get through, or a row with EGate::All could never be
    // closed.
    if (!row || Names(row->hiddenBy, action)) return false;
    // An action that brings up the hint's replacement passes too.
    if (const STutorialHint* by = FindShownBy(action); by && row->hint == std::wstring_view(by->replaces)) return false;
    switch (row->gate) {
        case EGate::None:
        // ActsAll doesn't hold the action back here; RefusesAfter reports it separately.
        case EGate::ActsAll: return false;
        case EGate::All: return true;
        case EGate::Filter: return !scene.IsObjectActionName(action, row->category, row->kind, row->object, row->hitMesh);
    }
    return false;
}

bool CTutorialGate::RefusesAfter(CBaseBack& scene) const {
    const STutorialHint* row = Shown(scene);
    return row && row->gate == EGate::ActsAll;
}

bool CTutorialGate::Refuses(CBaseBack& scene, const std::wstring& action) const {
    if (HoldsBack(scene, action)) return true;
    const STutorialHint* row = Shown(scene);
    // RefusesAfter is true only when a row is shown, so it must stay first: it keeps the null row
    // from being read.
    return RefusesAfter(scene) && !Names(row->hiddenBy, action);
}

bool CTutorialGate::Pass(CBaseBack& scene, const std::wstring& action) const {
    if (HoldsBack(scene, action)) return false;
    const STutorialHint* row = Shown(scene);
    if (row && Names(row->hiddenBy, action)) {
        const std::wstring follow = row->afterOwnEnd;
        // The hint comes down before the follow-up action runs, so that action doesn't start with
        // this hint still up.
        scene.HideTutorialHint(scene.TutorialHintName);
        if (!follow.empty()) scene.RunAction(follow, ERunType::Plain, nullptr, -1);
    }
    return true;
}

void CTutorialGate::ShowRow(CBaseBack& scene, const STutorialHint& row) const {
    // Only the hint that the new row names in replaces is taken down first.
    if (const STutorialHint* up = Shown(scene); up && up->hint == std::wstring_view(row.replaces))
        scene.HideTutorialHint(up->hint);
    scene.ShowTutorialHint(row.hint);
}

// False means only that the player has hints turned off. A hint without a row, or a scene without
// a hint window, returns true with nothing placed.
bool CTutorialGate::Place(CBaseBack& scene, const std::wstring& hint) const {
    if (scene.Player().TutorialHints == 0) return false;
    const STutorialHint* row = Find(hint);
    if (!row || !scene.TutorialHintWindow) return true;
    // Each puzzle scene has its way back somewhere else; the shared row
    // follows the sign rather than one fixed point.
    qrnmath::Vec3f point = row->point;
    // The row's fixed point remains in use when placeAt is empty or names no geometry object in
    // the scene.
    if (*row->placeAt)
        if (auto* object = dynamic_cast<qrngame::CBaseGeometryObject*>(scene.GetObjectByName(row->placeAt)))
            point = object->GetPosition3D();
    scene.TutorialHintWindow->SelectHint(hint);
    scene.TutorialHintWindow->Show(&point, 1, 1, 0, 0.0f, 2.0f, row->hSide, row->vSide);
    return true;
}
