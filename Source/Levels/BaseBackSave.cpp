// CBaseBack: the saved state of the scene's objects in the current player's profile. Until the scene's work
// on this fills them, these operations do nothing and answer their neutral value (0, false, null), so that
// every slot exists for levels, regions and scripts to override.
#include "Levels/BaseBack.h"

void CBaseBack::RestoreObjectStates() {}

SBaseSaveInfo* CBaseBack::GetSaveInfo() { return nullptr; }

bool CBaseBack::HasSavedBack() { return false; }

bool CBaseBack::HasSavedObject(const std::wstring& /*name*/) { return false; }

bool CBaseBack::HasSavedObjectAt(int /*index*/) { return false; }

bool CBaseBack::StoreSavedObject(const SSaveInfoEntry& /*entry*/) { return false; }

bool CBaseBack::SetSavedVisible(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedVisibleAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedState(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedStateAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SaveCurrentPosition(const std::wstring& /*name*/) { return false; }

bool CBaseBack::SetSavedPosition(const std::wstring& /*name*/, const qrnmath::Vec3f& /*position*/) {
    return false;
}

bool CBaseBack::SaveCurrentPositionAt(int /*index*/) { return false; }

bool CBaseBack::SetSavedPositionAt(int /*index*/, const qrnmath::Vec3f& /*position*/) { return false; }

bool CBaseBack::SetSavedOpen(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedOpenAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedUpdate(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedUpdateAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedRender2D(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedRender2DAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedTopRender(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedTopRenderAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedMark(const std::wstring& /*name*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedMarkAt(int /*index*/, int /*value*/) { return false; }

bool CBaseBack::SetSavedInt(const std::wstring& /*name*/, int32_t /*value*/) { return false; }

bool CBaseBack::SetSavedIntAt(int /*index*/, int32_t /*value*/) { return false; }

bool CBaseBack::SetSavedFloat(const std::wstring& /*name*/, float /*value*/) { return false; }

bool CBaseBack::SetSavedFloatAt(int /*index*/, float /*value*/) { return false; }

bool CBaseBack::HasSavedEntry(SSaveInfoEntry& /*entry*/) { return false; }

bool CBaseBack::GetSavedVisible(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedVisibleAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedState(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedStateAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedPosition(const std::wstring& /*name*/, qrnmath::Vec3f& /*position*/) { return false; }

bool CBaseBack::GetSavedPositionAt(int /*index*/, qrnmath::Vec3f& /*position*/) { return false; }

bool CBaseBack::GetSavedOpen(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedOpenAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedUpdate(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedUpdateAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedRender2D(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedRender2DAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedTopRender(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedTopRenderAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedMark(const std::wstring& /*name*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedMarkAt(int /*index*/, int& /*value*/) { return false; }

bool CBaseBack::GetSavedInt(const std::wstring& /*name*/, int32_t& /*value*/) { return false; }

bool CBaseBack::GetSavedIntAt(int /*index*/, int32_t& /*value*/) { return false; }

bool CBaseBack::GetSavedFloat(const std::wstring& /*name*/, float& /*value*/) { return false; }

bool CBaseBack::GetSavedFloatAt(int /*index*/, float& /*value*/) { return false; }

bool CBaseBack::RemoveSavedObject(const std::wstring& /*name*/) { return false; }

bool CBaseBack::RemoveSavedObjectAt(int /*index*/) { return false; }

void CBaseBack::ClearSavedBack() {}

void CBaseBack::ClearSavedVisible(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedVisibleAt(int /*index*/) {}

void CBaseBack::ClearSavedState(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedStateAt(int /*index*/) {}

void CBaseBack::ClearSavedPosition(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedPositionAt(int /*index*/) {}

void CBaseBack::ClearSavedOpen(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedOpenAt(int /*index*/) {}

void CBaseBack::ClearSavedUpdate(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedUpdateAt(int /*index*/) {}

void CBaseBack::ClearSavedRender2D(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedRender2DAt(int /*index*/) {}

void CBaseBack::ClearSavedTopRender(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedTopRenderAt(int /*index*/) {}

void CBaseBack::ClearSavedMark(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedMarkAt(int /*index*/) {}

void CBaseBack::ClearSavedInt(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedIntAt(int /*index*/) {}

void CBaseBack::ClearSavedFloat(const std::wstring& /*name*/) {}

void CBaseBack::ClearSavedFloatAt(int /*index*/) {}

void CBaseBack::EraseBackSave(const std::wstring& /*name*/) {}

void CBaseBack::EraseBackSave2(const std::wstring& /*name*/) {}

// The step TopRender (top pass and its saved flag) comes with the saved state.
void CBaseBack::ApplyTopRender(const std::wstring& /*name*/, int /*value*/) {}
