#include "Scripts/ScriptFrame.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<CScriptRunWatch*>& Watches() {
    static std::vector<CScriptRunWatch*> watches;
    return watches;
}

}  // namespace

CScriptRunWatch::CScriptRunWatch(TScriptRunWatch watch) : watch_(std::move(watch)) { Watches().push_back(this); }

CScriptRunWatch::~CScriptRunWatch() {
    std::vector<CScriptRunWatch*>& watches = Watches();
    watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
}

void NoteScriptRun(CBaseBack& scene, const std::wstring& name, ERunType type) {
    // A copy: a watcher may end another's life while it runs.
    const std::vector<CScriptRunWatch*> watches = Watches();
    for (CScriptRunWatch* watch : watches)
        if (watch->watch_) watch->watch_(scene, name, type);
}

bool PopUpHoldsPointer(CBaseBack& scene) {
    return scene.IsTutorialHintShown() && scene.TutorialHintWindow && scene.TutorialHintWindow->HoldsPointer();
}

int CScriptLevel::UpdateLevel(float dt, qrngame::CMouseCursor* cursor) {
    // The scene's pop-up owns the pointer over its box: its OK must not also
    // press the piece under it (the box takes the click later in this frame,
    // in UpdateTutorialHint), nor a press it took act when let go elsewhere.
    const bool popUpHolds = PopUpHoldsPointer(*this);
    const CScriptPressHold hold(popUpHolds, heldPresses_.Frame(GetCore(), popUpHolds));
    const CGivenCursor given(lastGiven_, cursor, popUpHolds);
    OnFrame(dt, given.Cursor());
    return CBaseLevel::UpdateLevel(dt, cursor);
}
