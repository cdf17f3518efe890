// CBaseBack: developer aids, only while the configuration's debug switch is
// on. F1 held with End, H or numeric-keypad 0 pressed gives "find", "hide"
// or "win"; the same words come from the story logic's console. The level
// handles "win" and "add".
#include "Common/CoreServices.h"
#include "Common/GameFlowView.h"
#include "Levels/BaseBack.h"
#include "Levels/DebugHide.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/KeyCodes.h"
#include "QRNCore/Utf.h"

void CBaseBack::UpdateDebugKeys() {
    if (!Context().flow || !Context().flow->IsDebug()) return;
    std::wstring command;
    if (PollDebugKeys(command)) RunDebugKey(command);
}

int CBaseBack::PollDebugKeys(std::wstring& command) {
    command.clear();
    qrncore::CInputSystem* input = CoreInput(GetCore());
    if (!input || !input->IsVKey(qrncore::VK_F1, qrncore::INPUT_HELD)) return 0;
    // One command a frame, in this order.
    if (input->IsVKey(qrncore::VK_END, qrncore::INPUT_PRESSED))
        command = L"find";
    else if (input->IsVKey('H', qrncore::INPUT_PRESSED))
        command = L"hide";
    else if (input->IsVKey(qrncore::VK_NUMPAD0, qrncore::INPUT_PRESSED))
        command = L"win";
    else
        return 0;
    return 1;
}

int CBaseBack::RunDebugKey(const std::wstring& command) {
    if (qrncore::EqualsNoCase(command, L"hide")) {
        g_debugHideMode = g_debugHideMode == 0 ? 1 : 0;
        return 1;
    }
    if (qrncore::EqualsNoCase(command, L"find")) {
        // The next picking pass clicks every pickable list item.
        DebugFindRequest = 1;
        return 1;
    }
    return 0;
}

void CBaseBack::ResetPushGroups() {
    auto give = [&](const std::wstring& name) {
        if (Episod) Episod->AddPredmet(name, std::wstring());
        if (Panel()) Panel()->AddItem(name);
    };
    if (const auto simple = SimpleInfo.find(L"push"); simple != SimpleInfo.end())
        for (const SSimpleObjectInfo& entry : simple->second) give(entry.Name);
    if (const auto complex = ComplexInfo.find(L"push"); complex != ComplexInfo.end())
        for (const SComplexObjectInfo& entry : complex->second) give(entry.Name);
}
