/*
 * Gives scripts one shared fade for showing and hiding objects, and looks up the sound system on
 * each sound call, so a core that yields none makes the call do nothing.
 */
#include "Scripts/Reveals.h"

#include "Common/CoreServices.h"
#include "Levels/BaseBack.h"
#include "QRNGame/GameSoundSystem.h"

void Reveal(CBaseBack& scene, const std::wstring& name) { scene.ApplyVisible(name, 1, L"alpha+_0.5", 1); }

void Conceal(CBaseBack& scene, const std::wstring& name) { scene.ApplyVisible(name, 0, L"alpha-_0.5", 0); }

void PlayOnce(qrngame::CGameCore* core, const std::wstring& name) {
    if (qrngame::CGameSoundSystem* sound = CoreSound(core)) sound->Play(name, 0.0f, 1);
}

void PlayOn(qrngame::CGameCore* core, const std::wstring& name) {
    if (qrngame::CGameSoundSystem* sound = CoreSound(core)) sound->Play(name, 0.0f, 0);
}

void PlayLooped(qrngame::CGameCore* core, const std::wstring& name) {
    qrngame::CGameSoundSystem* sound = CoreSound(core);
    if (!sound) return;
    // Asking for the state first lets a script call this repeatedly without starting the loop
    // over, and a paused loop is left paused.
    const int state = sound->GetState(name);
    if (state != qrngame::SOUND_STATE_PLAYING && state != qrngame::SOUND_STATE_PAUSED) sound->PlayLoop(name, 0.0f, 1);
}

void StopSound(qrngame::CGameCore* core, const std::wstring& name, float fadeSeconds) {
    if (qrngame::CGameSoundSystem* sound = CoreSound(core)) sound->Stop(name, fadeSeconds);
}
