// CBaseBack: the scene's sounds. Forwarders onto the scene's three sound
// managers (each may be absent; then they do nothing), the random ambience
// groups, and the tip dialog's sound.
#include <cwchar>

#include "Common/GameRandom.h"
#include "Levels/BaseBack.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"

// Each group counts up on its own until its timer passes its drawn interval. The overshoot is then
// dropped, so a group plays at most once per call, however long the frame was.
void CBaseBack::UpdateRandomSounds(float dt) {
    if (AmbientManager) AmbientManager->Update(dt);
    for (SRandomSoundGroup& group : RandomSounds) {
        group.Timer += dt;
        if (!(group.Interval < group.Timer)) continue;
        // The next wait is drawn afresh each time: with bounds 5 and 15, a draw of 0.25 gives 5 +
        // 10 * 0.25 = 7.5. This also happens when there is no sound manager, so the timing runs on
        // without one.
        group.Interval = group.MinInterval + (group.MaxInterval - group.MinInterval) * Rand01();
        group.Timer = 0.0f;
        // A group without variants keeps time and plays nothing.
        if (group.Count <= 0) continue;
        wchar_t suffix[16];
        // Variants are numbered from 1 with at least two digits: for a count of 3, a random 7
        // gives 7 % 3 + 1 = 2 and the suffix "_02". The check above also keeps the modulo from
        // dividing by zero.
        std::swprintf(suffix, 16, L"_%.2d", GameRand() % group.Count + 1);
        if (SoundManager) SoundManager->Play(group.Name + suffix, group.Volume, 0.0f, 1);
    }
}

void CBaseBack::UpdateMusic(float dt) {
    if (MusicManager) MusicManager->Update(dt);
}

void CBaseBack::UpdateSounds() {
    if (SoundManager) SoundManager->Update();
}

void CBaseBack::PlaySound(const std::wstring& name, float volume, float start, int loop) {
    if (SoundManager) SoundManager->Play(name, volume, start, loop);
}

void CBaseBack::PlayAmbientSound(const std::wstring& name, float volume, float a, int b, float c, float d) {
    if (AmbientManager) AmbientManager->Play(name, volume, a, b, c, d);
}

void CBaseBack::PlayMusic(const std::wstring& name, float volume, float a, int b, float c, float d) {
    if (MusicManager) MusicManager->Play(name, volume, a, b, c, d);
}

// Goes through the manager's Restore, whereas the Halt and Stop members below go through StopAll.
void CBaseBack::ClearAmbientSounds() {
    if (AmbientManager) AmbientManager->Restore();
}

void CBaseBack::ClearMusic() {
    if (MusicManager) MusicManager->Restore();
}

void CBaseBack::StopAmbientSound(const std::wstring& name, float fade) {
    if (AmbientManager) AmbientManager->Stop(name, fade);
}

void CBaseBack::StopMusicTrack(const std::wstring& name, float fade) {
    if (MusicManager) MusicManager->Stop(name, fade);
}

void CBaseBack::PauseSounds() {
    if (SoundManager) SoundManager->Pause();
}

void CBaseBack::ResumeSounds() {
    if (SoundManager) SoundManager->UnPause();
}

void CBaseBack::StopSounds() {
    if (SoundManager) SoundManager->StopAll(0.0f);
}

void CBaseBack::AmbientSoundsActionA() {
    if (AmbientManager) AmbientManager->ActionA();
}

void CBaseBack::AmbientSoundsActionB() {
    if (AmbientManager) AmbientManager->ActionB();
}

// Halt and Stop differ only in the flag given to StopAll: 0 here, 1 in StopAmbientSounds. The
// music pair follows the same rule.
void CBaseBack::HaltAmbientSounds() {
    if (AmbientManager) AmbientManager->StopAll(0);
}

void CBaseBack::HaltMusic() {
    if (MusicManager) MusicManager->StopAll(0);
}

void CBaseBack::StopAmbientSounds() {
    if (AmbientManager) AmbientManager->StopAll(1);
}

void CBaseBack::StopMusic() {
    if (MusicManager) MusicManager->StopAll(1);
}

void CBaseBack::PlayTipSound() {
    if (SoundManager) SoundManager->Play(L"I_Info", 1.0f, 0.0f, 0);
}

// A tip with its own text: its sound, then the text in its dialog.
void CBaseBack::ShowTipDialog(const std::wstring& text) {
    // The sound comes before the dialog manager is looked up, so it is heard even without one.
    // ShowTipText therefore checks for the manager and for an empty text before it calls this.
    PlayTipSound();
    if (qrngame::CDialogManager* dialogs = PanelDialogs()) dialogs->StartDialog(L"tips2_gp", text.c_str());
}
