// CBaseEpisod: the condition tests of episode actions and the queries they
// use. They join here; until then no condition holds.
#include "Logic/BaseEpisod.h"

bool CBaseEpisod::CheckCondition(const SActionCondition&, SActionInfo&) { return false; }
bool CBaseEpisod::CheckIndexCondition(const SActionCondition&, SActionInfo&) { return false; }
bool CBaseEpisod::IsObjectUpdatedInBack(const std::wstring&, const std::wstring&, const std::wstring&) {
    return false;
}
bool CBaseEpisod::IsObjectVisibleInBack(const std::wstring&, const std::wstring&, const std::wstring&) {
    return false;
}
bool CBaseEpisod::IsObjectOpenInBack(const std::wstring&, const std::wstring&, const std::wstring&) { return false; }
bool CBaseEpisod::IsComplexTaskVisible(const std::wstring&, const std::wstring&) { return false; }
bool CBaseEpisod::IsSimpleTaskVisible(const std::wstring&, const std::wstring&) { return false; }
bool CBaseEpisod::IsComplexTaskOpen(const std::wstring&, const std::wstring&) { return false; }
bool CBaseEpisod::IsSimpleTaskOpen(const std::wstring&, const std::wstring&) { return false; }
bool CBaseEpisod::IsComplexTaskDeleted(const std::wstring&, const std::wstring&) { return false; }
bool CBaseEpisod::IsSimpleTaskDeleted(const std::wstring&, const std::wstring&) { return false; }
bool CBaseEpisod::CountRestPieces(const std::wstring&, const std::wstring&, int) { return false; }
