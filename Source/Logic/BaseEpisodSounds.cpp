// CBaseEpisod: music, the episode's sound managers, the global ambient loops
// and the scenes' named values.
//
// Music: one track of MusicList plays at a time; its level fades over a
// duration, and a track that fell silent starts again after 60 seconds.
// The track's index, level and restart timer are the player's, so a
// continued game plays the same track.
//
// Global loops follow a named value each back sets for them (its action
// "a_global_ambient"), so one loop crosses backs and changes its volume
// from back to back: up over one second, down over half a second.
#include <algorithm>
#include <cmath>

#include "Common/CoreServices.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "QRNGame/GManagerAmbientSound.h"
#include "QRNGame/GManagerSound.h"
#include "QRNGame/GameSoundSystem.h"
#include "Roliki/BaseRolik.h"
#include "Save/UserInfo.h"

namespace {


constexpr float kMusicRestartSeconds = 60.0f;
// Serves two tests in UpdateGlobalAmbient: a loop at or below this volume counts as silent, and a
// target that moves by no more than this does not begin a new fade.
constexpr float kAudible = 0.01f;
constexpr float kLoopSilenceFade = 0.1f;
constexpr float kLoopStopFade = 1.0f;

// A paused sound counts as playing, so a pause neither runs down the music's restart timer nor
// starts a loop a second time. Without a sound engine the answer is false.
bool IsPlaying(const qrngame::CGameSoundSystem* sound, const std::wstring& name) {
    if (!sound) return false;
    const int state = sound->GetState(name);
    return state == qrngame::SOUND_STATE_PLAYING || state == qrngame::SOUND_STATE_PAUSED;
}

}  // namespace

// ---- Named values of the backs ---------------------------------------------------

void CBaseEpisod::SetNamedValueInBack(const std::wstring& name, float value, const std::wstring& back) {
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->SetNamedValue(name, value);
}

void CBaseEpisod::RemoveNamedValueInBack(const std::wstring& name, const std::wstring& back) {
    if (CBaseBack* scene = FindBackOrWarn(back)) scene->RemoveNamedValue(name);
}

// ---- The sound managers ------------------------------------------------------

void CBaseEpisod::FadeOutAllSounds() {
    if (Back) {
        Back->StopAmbientSounds();
        Back->StopMusic();
        Back->StopSounds();
    }
    if (AmbientManager) AmbientManager->StopAll(1);
    if (MusikManager) MusikManager->StopAll(1);
    if (SoundManager) SoundManager->StopAll(0.5f);
    // The track index is kept, so UpdateMusic can start the same track again once its restart
    // timer runs out.
    StopMusic(1.0f, false);
    StopGlobalAmbients();
}

// Pauses the current back and SoundManager alone; the ambient and musik managers, the music track
// and the global loops are not touched here.
void CBaseEpisod::PauseSounds() {
    if (Back) {
        Back->PauseSounds();
        Back->PauseVideoObjects();
    }
    if (SoundManager) SoundManager->Pause();
}

void CBaseEpisod::ResumeSounds() {
    if (Back) {
        Back->ResumeSounds();
        Back->ResumeVideoObjects();
    }
    if (SoundManager) SoundManager->UnPause();
}

void CBaseEpisod::UpdateAmbientSound(float dt) {
    if (AmbientManager) AmbientManager->Update(dt);
}
void CBaseEpisod::UpdateMusik(float dt) {
    if (MusikManager) MusikManager->Update(dt);
}
void CBaseEpisod::UpdateSound() {
    if (SoundManager) SoundManager->Update();
}
void CBaseEpisod::PlaySound(const std::wstring& name, float volume, float start, int loop) {
    if (SoundManager) SoundManager->Play(name, volume, start, loop);
}
void CBaseEpisod::PlayAmbientSound(const std::wstring& name, float volume, float a, int b, float c, float d) {
    if (AmbientManager) AmbientManager->Play(name, volume, a, b, c, d);
}
void CBaseEpisod::PlayMusik(const std::wstring& name, float volume, float a, int b, float c, float d) {
    if (MusikManager) MusikManager->Play(name, volume, a, b, c, d);
}
void CBaseEpisod::RestoreAmbientManager() {
    if (AmbientManager) AmbientManager->Restore();
}
void CBaseEpisod::RestoreMusikManager() {
    if (MusikManager) MusikManager->Restore();
}
void CBaseEpisod::StopAmbientSound(const std::wstring& name, float fade) {
    if (AmbientManager) AmbientManager->Stop(name, fade);
}
void CBaseEpisod::StopMusik(const std::wstring& name, float fade) {
    if (MusikManager) MusikManager->Stop(name, fade);
}
void CBaseEpisod::PauseSoundManager() {
    if (SoundManager) SoundManager->Pause();
}
void CBaseEpisod::ResumeSoundManager() {
    if (SoundManager) SoundManager->UnPause();
}
void CBaseEpisod::StopAllSoundsNow() {
    if (SoundManager) SoundManager->StopAll(0.0f);
}
void CBaseEpisod::AmbientManagerActionA() {
    if (AmbientManager) AmbientManager->ActionA();
}
void CBaseEpisod::AmbientManagerActionB() {
    if (AmbientManager) AmbientManager->ActionB();
}
void CBaseEpisod::StopAmbientNow() {
    if (AmbientManager) AmbientManager->StopAll(0);
    StopGlobalAmbients();
}
void CBaseEpisod::FadeOutAmbient() {
    if (AmbientManager) AmbientManager->StopAll(1);
    StopGlobalAmbients();
}
void CBaseEpisod::StopMusikNow() {
    if (MusikManager) MusikManager->StopAll(0);
    StopMusic(1.0f, false);
}
void CBaseEpisod::FadeOutMusik() {
    if (MusikManager) MusikManager->StopAll(1);
    StopMusic(1.0f, false);
}

// ---- Music -----------------------------------------------------------------------

void CBaseEpisod::AddMusic(const std::wstring& name) { MusicList.push_back(name); }

// The index lives in the player's state while the list belongs to the episode, so it is checked
// against the list's size before each use as a subscript. -1 means no track.
bool CBaseEpisod::HasMusicTrack() const {
    const int32_t track = Player().MusicTrack;
    return track >= 0 && static_cast<size_t>(track) < MusicList.size();
}

float CBaseEpisod::MusicProgress() const {
    // A zero duration counts as a finished fade: the level jumps to its target and the division by
    // zero is avoided.
    if (MusicDuration == 0.0f) return 1.0f;
    return std::min(MusicElapsed / MusicDuration, 1.0f);
}

qrngame::CGameSoundSystem* CBaseEpisod::EngineSound() const { return CoreSound(Core()); }

// Stops the current track before its index is overwritten, since the index is the sole record of
// which name to stop. The flag is ignored.
void CBaseEpisod::PlayMusic(const std::wstring& name, int /*flag*/) {
    qrngame::CGameSoundSystem* sound = EngineSound();
    if (HasMusicTrack() && sound) sound->Stop(MusicList[static_cast<size_t>(Player().MusicTrack)], 0.0f);
    // A name listed twice takes the later index, and still starts once: two
    // starts would play two overlapping copies of the track.
    int32_t found = -1;
    for (size_t j = 0; j < MusicList.size(); ++j)
        if (MusicList[j] == name) found = static_cast<int32_t>(j);
    // A name missing from MusicList has still stopped the old track, but the index, timer and fade
    // stay as they were.
    if (found < 0) return;
    if (sound) {
        sound->SetSoundVolume(name, 1.0f);
        sound->Play(name, 0.0f, 1);
    }
    Player().MusicRestartTimer = kMusicRestartSeconds;
    Player().MusicTrack = found;
    // Drops any fade in progress: with all four at 1, MusicProgress gives 1 and the level stays at
    // 1 until SetMusicVolume is called.
    MusicFrom = MusicTo = MusicDuration = MusicElapsed = 1.0f;
    Player().MusicLevel = 1.0f;
}

void CBaseEpisod::UpdateMusic(float dt) {
    MusicElapsed = std::min(MusicElapsed + dt, MusicDuration);
    const float t = MusicProgress();
    // Linear blend between the two ends: from 1 to 0 over 2 seconds, after 0.5 seconds t is 0.25
    // and the level 0.75. The fade clock advances even when no track can be heard.
    const float level = (1.0f - t) * MusicFrom + t * MusicTo;
    if (!HasMusicTrack() || !EngineSound()) return;
    const std::wstring& track = MusicList[static_cast<size_t>(Player().MusicTrack)];
    if (IsPlaying(EngineSound(), track)) {
        EngineSound()->SetSoundVolume(track, level);
        return;
    }
    // Reached only while the track is neither playing nor paused, so the timer measures silence
    // and not the track's length.
    Player().MusicRestartTimer -= dt;
    if (Player().MusicRestartTimer < 0.0f) {
        Player().MusicRestartTimer = kMusicRestartSeconds;
        // The volume is set before the start, so the track comes back at the level the fade has
        // reached by now.
        EngineSound()->SetSoundVolume(track, level);
        EngineSound()->Play(track, 0.0f, 1);
    }
}

// With forgetTrack the index becomes -1 and UpdateMusic leaves the music silent; without it the
// track may restart later. The episode's stop-music step forgets the track, the fade-out methods
// keep it.
void CBaseEpisod::StopMusic(float fade, bool forgetTrack) {
    if (!HasMusicTrack()) return;
    if (auto* sound = EngineSound()) sound->Stop(MusicList[static_cast<size_t>(Player().MusicTrack)], fade);
    if (forgetTrack) Player().MusicTrack = -1;
}

void CBaseEpisod::SetMusicVolume(float level, float duration) {
    const float t = MusicProgress();
    // The level reached so far becomes the new start, so a fade cut short does not jump: 1 to 0
    // over 4 seconds, interrupted after 1 second, continues from 0.75. This must come before
    // MusicTo, MusicElapsed and MusicDuration are overwritten.
    MusicFrom = (1.0f - t) * MusicFrom + t * MusicTo;
    MusicTo = level;
    MusicElapsed = 0.0f;
    MusicDuration = duration;
    // The player's state gets the target level, not the value the fade is passing through.
    Player().MusicLevel = level;
}

// ---- Global loops ----------------------------------------------------------------

void CBaseEpisod::AddGlobalAmbient(const std::wstring& name) {
    // A second entry of the same name would have two fades setting the volume of one engine sound.
    for (const SGlobalAmbientSound& loop : GlobalAmbients)
        if (loop.Name == name) return;
    SGlobalAmbientSound loop;
    loop.Name = name;
    GlobalAmbients.push_back(loop);
}

void CBaseEpisod::UpdateGlobalAmbient(float dt) {
    for (SGlobalAmbientSound& loop : GlobalAmbients) {
        float target = Back ? Back->GetNamedValue(loop.Name) : 0.0f;
        // While a move to another back is pending, a loop which that back does not want starts to
        // fade at once; one it does want keeps the current back's level for now.
        if (TargetBack && TargetBack->GetNamedValue(loop.Name) < kAudible) target = 0.0f;
        if (Rolik) target *= Rolik->VolumeAmbienBack;
        if (target < 0.0f) target = 0.0f;
        const bool playing = IsPlaying(EngineSound(), loop.Name);
        // A real change of target restarts the fade from the volume heard now, or from 0 if the
        // loop is not playing. Smaller drifts are followed without resetting Progress.
        if (std::fabs(loop.To - target) > kAudible) {
            loop.To = target;
            loop.Progress = 0.0f;
            loop.From = playing ? loop.Volume : 0.0f;
        } else {
            loop.To = target;
        }
        // Falling fades advance at double speed. From 0.8 to 0.2 with dt 0.1, Progress becomes 0.2
        // and the volume 0.8 * 0.8 + 0.2 * 0.2 = 0.68.
        loop.Progress += loop.From > loop.To ? 2.0f * dt : dt;
        if (loop.Progress > 1.0f) {
            loop.Progress = 1.0f;
            loop.From = loop.To;
        }
        loop.Volume = (1.0f - loop.Progress) * loop.From + loop.Progress * loop.To;
        if (!EngineSound()) continue;
        if (loop.Volume > kAudible) {
            EngineSound()->SetSoundVolume(loop.Name, loop.Volume);
            if (!playing) EngineSound()->PlayLoop(loop.Name, 0.0f, 1);
        } else if (playing) {
            // A silent loop is stopped instead of being held at zero volume; it is started again
            // when its volume rises above kAudible.
            EngineSound()->Stop(loop.Name, kLoopSilenceFade);
            loop.Volume = 0.0f;
        }
    }
}

void CBaseEpisod::StopGlobalAmbients() {
    if (!EngineSound()) return;
    // Only the engine's sounds are stopped: the entries keep their targets and volumes, so a later
    // UpdateGlobalAmbient can start a loop again if its back still asks for it.
    for (const SGlobalAmbientSound& loop : GlobalAmbients)
        if (IsPlaying(EngineSound(), loop.Name)) EngineSound()->Stop(loop.Name, kLoopStopFade);
}
