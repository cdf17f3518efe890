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
