// The two symbol locks (CRegion_7_5 "Back_7_reg_5.xml", CRegion_44_4
// "Back_44_reg_4.xml"): the buttons clicked on their hit meshes in the
// order the answer gives, then the frame that judges the fifth press.
#pragma once

#include <string>

#include "QRNCore/WideFormat.h"
#include "Scripts/Answers/LockAnswers.h"
#include "Scripts/Locks/SymbolLock.h"
#include "SolverSupport.h"

namespace solvers {

// The hit mesh of that name in the loaded scene, or null.
inline const qrngame::CTriangleObject3D* HitMeshNamed(CScriptHarness& h, const std::wstring& name) {
    const int index = h.Scene() ? h.Scene()->GetTriangleIndex(name) : -1;
    if (index < 0 || index >= static_cast<int>(h.Scene()->Objects.size())) return nullptr;
    return h.Scene()->Objects[static_cast<size_t>(index)].HitMesh;
}

inline bool SolveSymbolLock(CScriptHarness& h, const wchar_t* hitFormat) {
    const auto* lock = dynamic_cast<const CSymbolLock*>(h.Scene());
    if (!lock || !lock->IsArmed()) return false;
    for (const int button : lockanswers::kSymbolSequence)
        if (!ClickOn(h, HitMeshNamed(h, qrncore::FormatWide(hitFormat, button + 1)))) return false;
    return FramesUntil(h, [&] { return !lock->IsArmed(); }, 10);
}

inline bool SolveSymbolLock7(CScriptHarness& h) { return SolveSymbolLock(h, L"T_Knopka%d"); }
inline bool SolveSymbolLock44(CScriptHarness& h) { return SolveSymbolLock(h, L"TM_B44R4Simvol%d"); }

}  // namespace solvers
