// The game's sound system: sounds addressed by the names of the sound lists,
// played once or looped, faded, paused, and heard at their list volume times
// their own volume times their group's volume. Groups: 0 sound, 1 music,
// 2 effects and ambience, 3 other.
//
// Two outputs behind one class, chosen at construction: the audio device
// (SDL2_mixer; with no device the game goes on silent and IsNoSound is true)
// and headless (no output; tests and the headless game core). Both run the
// same state machine, driven by Update(dt) from the frame loop: fades advance
// and, headless, sounds played once end when their length has passed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QRNSound/SoundMixer.h"

namespace qrngame {

enum class SoundOutput { Device, Headless };

using SoundEvent = qrnsound::SoundEvent;
using SoundEventKind = qrnsound::SoundEventKind;

// GetState answers: 0 playing, 1 paused (both active), 2 stopped, -1 no
// sound of that name.
constexpr int SOUND_STATE_PLAYING = qrnsound::kSoundPlaying;
constexpr int SOUND_STATE_PAUSED = qrnsound::kSoundPaused;
constexpr int SOUND_STATE_STOPPED = qrnsound::kSoundStopped;
constexpr int SOUND_STATE_UNKNOWN = qrnsound::kSoundUnknown;

constexpr int SOUND_GROUP_SOUND = 0;
constexpr int SOUND_GROUP_MUSIC = 1;
constexpr int SOUND_GROUP_EFFECTS = 2;
constexpr int SOUND_GROUP_OTHER = 3;

class CGameSoundSystem {
public:
    // Called once for every sound a list loaded.
    using SoundLoadedCallback = std::function<void()>;

    explicit CGameSoundSystem(SoundOutput output = SoundOutput::Device);
    virtual ~CGameSoundSystem();
    CGameSoundSystem(const CGameSoundSystem&) = delete;
    CGameSoundSystem& operator=(const CGameSoundSystem&) = delete;

    // `groupCount` volume groups (the game asks for 4), all at 1.0; opens the
    // audio device. 0 when there is no device: logged, and the system keeps
    // working silently (IsNoSound is then true).
    int Init(int groupCount);
    bool IsNoSound() const;
    // Stops every sound, forgets the lists and closes the device.
    void Release();

    // Reads a sound list by its data path and adds its sounds (a name listed
    // again replaces the earlier sound). Nonzero when the list was read; a
    // missing or broken sound file is logged and skipped. `onLoaded` runs
    // once per sound added.
    int LoadSounds(const std::wstring& file, SoundLoadedCallback onLoaded = {});

    // Plays once (looped when its list says Loop="1"). `fadeIn` seconds of
    // rise from silence. `restart` nonzero: an active sound starts again
    // from the beginning; 0: an active sound keeps playing as it is (a
    // fade-out in progress is called off).
    void Play(const std::wstring& name, float fadeIn, int restart);
    // The same, looped.
    void PlayLoop(const std::wstring& name, float fadeIn, int restart);
    // Stops after fading out over `fadeSeconds` (at once when 0). The sound
    // stays active (state 0) until the fade has ended.
    void Stop(const std::wstring& name, float fadeSeconds);
    void Pause(const std::wstring& name);
    void UnPause(const std::wstring& name);
    // Pauses everything, including sounds started before UnPauseAll; a sound
    // paused on its own stays paused after UnPauseAll.
    void PauseAll();
    void UnPauseAll();
    int GetState(const std::wstring& name) const;

    // 0 to 1; kept across plays.
    void SetSoundVolume(const std::wstring& name, float volume);
    void SetGroupVolume(int group, float volume);
    float GetGroupVolume(int group) const;

    // Once per frame with the frame time.
    void Update(float dt);

    // For tests and diagnostics.
    bool HasSound(const std::wstring& name) const;
    std::size_t GetSoundCount() const;
    // The volume heard now: list volume x sound volume x group x fade.
    float GetVolume(const std::wstring& name) const;
    std::vector<SoundEvent> GetEvents() const;
    void ClearEvents();
    // The state machine itself, for engine parts that mix with it.
    qrnsound::CSoundMixer& GetMixer() { return mixer_; }

private:
    qrnsound::CSoundMixer mixer_;
};

}  // namespace qrngame
