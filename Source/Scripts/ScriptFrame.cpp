#include "Scripts/ScriptFrame.h"

#include <utility>

namespace {

TScriptRunWatch& Watch() {
    static TScriptRunWatch watch;
    return watch;
}

}  // namespace

void SetScriptRunWatch(TScriptRunWatch watch) { Watch() = std::move(watch); }

void NoteScriptRun(CBaseBack& scene, const std::wstring& name, ERunType type) {
    if (const TScriptRunWatch& watch = Watch()) watch(scene, name, type);
}
