/*
 * Decides where a hint points according to which scene records are visible. Two helpers work on
 * any scene and a table of rows, and two levels override the hint call with rules of their own.
 */
#include "Scripts/Plain/HintRedirect.h"


// A name the scene does not have counts as not visible.
bool IsRecordVisible(CBaseBack& scene, const std::wstring& name) {
    const int index = scene.GetObjectIndex(name);
    return index >= 0 && index < static_cast<int>(scene.Objects.size()) && scene.Objects[index].Visible != 0;
}

int RedirectedHint(CBaseBack& scene, int index, std::span<const SHintRedirect> rows) {
    if (index < 0 || index >= static_cast<int>(scene.Objects.size())) return index;
    const std::wstring& name = scene.Objects[index].NameModel;
    for (const SHintRedirect& row : rows) {
        if (name != row.record || !IsRecordVisible(scene, row.whileShown)) continue;
        const int target = scene.GetObjectIndex(row.target);
        // The first row that matches and is shown decides; if its target is missing, the original
        // index is kept and later rows are not tried.
        return target >= 0 ? target : index;
    }
    return index;
}

void CLevel_21_1::ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) {
    Run(L"a_hint_b21");
    CScriptLevel::ShowHintAtObject(index, follow, slot);
}

void CLevel_7::ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) {
    // An index out of range gives an empty name, which matches neither portal below.
    const std::wstring name =
        index >= 0 && index < static_cast<int>(Objects.size()) ? Objects[index].NameModel : std::wstring();
    const bool lit = IsRecordVisible(*this, L"S_Fon11");
    if ((name == L"PO_B7Back6" && lit) || (name == L"PO_B7Back11" && !lit)) {
        OpenMapWithHint();
        return;
    }
    CScriptLevel::ShowHintAtObject(index, follow, slot);
}
