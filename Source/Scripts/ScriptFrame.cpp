#include "Scripts/ScriptFrame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Interface/HintMenu.h"
#include "QRNGame/GUIMessageBox.h"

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
    if (!scene.IsTutorialHintShown() || !scene.TutorialHintWindow || scene.TutorialHintWindow->GetQueue().empty())
        return false;
    const qrngame::CGUIMessageBox* box = scene.TutorialHintWindow->GetMessageBox();
    float x = 0.0f, y = 0.0f;
    return box && box->GetMouse2D(x, y) && box->HitTest(x, y);
}
