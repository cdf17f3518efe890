// CBaseEpisod: music, the slots of the sound managers, the global ambient
// loops and the scenes' named values. They join here; until then they do
// nothing (the managers themselves are made, started, stopped and deleted
// by the life cycle and the modes).
#include "Logic/BaseEpisod.h"

void CBaseEpisod::SetNamedValueInBack(const std::wstring&, float, const std::wstring&) {}
void CBaseEpisod::RemoveNamedValueInBack(const std::wstring&, const std::wstring&) {}
void CBaseEpisod::AddGlobalAmbient(const std::wstring&) {}
void CBaseEpisod::UpdateGlobalAmbient(float) {}
void CBaseEpisod::FadeOutAllSounds() {}
void CBaseEpisod::PauseSounds() {}
void CBaseEpisod::ResumeSounds() {}
void CBaseEpisod::UpdateAmbientSound(float) {}
void CBaseEpisod::UpdateMusik(float) {}
void CBaseEpisod::UpdateSound() {}
void CBaseEpisod::PlaySound(const std::wstring&, float, float, int) {}
void CBaseEpisod::PlayAmbientSound(const std::wstring&, float, float, int, float, float) {}
void CBaseEpisod::PlayMusik(const std::wstring&, float, float, int, float, float) {}
void CBaseEpisod::RestoreAmbientManager() {}
void CBaseEpisod::RestoreMusikManager() {}
void CBaseEpisod::StopAmbientSound(const std::wstring&, float) {}
void CBaseEpisod::StopMusik(const std::wstring&, float) {}
void CBaseEpisod::PauseSoundManager() {}
void CBaseEpisod::ResumeSoundManager() {}
void CBaseEpisod::StopAllSoundsNow() {}
void CBaseEpisod::AmbientManagerActionA() {}
void CBaseEpisod::AmbientManagerActionB() {}
void CBaseEpisod::StopAmbientNow() {}
void CBaseEpisod::StopMusikNow() {}
void CBaseEpisod::FadeOutAmbient() {}
void CBaseEpisod::FadeOutMusik() {}
void CBaseEpisod::AddMusic(const std::wstring&) {}
void CBaseEpisod::PlayMusic(const std::wstring&, int) {}
void CBaseEpisod::UpdateMusic(float) {}
void CBaseEpisod::StopMusic(float, bool) {}
void CBaseEpisod::SetMusicVolume(float, float) {}
