// Sounds by name: the state machine behind the game's sound system. Each
// named sound has at most one voice; a voice plays once or loops, fades in
// and out as the caller's frame time advances (Update), can be paused on its
// own or with everything else, and is heard at
//   default volume x sound volume x group volume x fade level.
// The output is either the SDL2_mixer device or none (headless): the state
// machine is the same, and without a device a one-shot sound ends when the
// caller's time has passed its length as read from the file header.
// Everything that starts, stops, ends, fades or pauses is recorded as an
// event that tests (and the log) can read.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "QRNSound/SoundFileInfo.h"
#include "QRNSound/SoundList.h"
#include "QRNSound/StreamVoice.h"

namespace qrnsound {

class CMixerDevice;

// GetState values: playing and paused count as active.
constexpr int kSoundPlaying = 0;
constexpr int kSoundPaused = 1;
constexpr int kSoundStopped = 2;
constexpr int kSoundUnknown = -1;

constexpr int kDefaultGroupCount = 4;

enum class SoundEventKind {
    Start,    // seconds = fade-in time
    FadeIn,   // a fade-out was called off by a new start; seconds = fade-in time
    FadeOut,  // seconds = fade-out time
    Stop,     // stopped by the caller, at once or at the end of its fade-out
    End,      // a sound played once reached its end
    Pause,
    Resume,
};

struct SoundEvent {
    SoundEventKind kind = SoundEventKind::Start;
    std::wstring name;     // as written in the sound list
    double time = 0.0;     // the mixer's clock (sum of Update times)
    float seconds = 0.0f;
};

class CSoundMixer {
public:
    enum class Output { Device, Headless };

    explicit CSoundMixer(Output output);
    ~CSoundMixer();
    CSoundMixer(const CSoundMixer&) = delete;
    CSoundMixer& operator=(const CSoundMixer&) = delete;

    // Sets the number of volume groups and, for the device output, opens the
    // audio device. False when the count is below 1 or there is no device;
    // without a device everything keeps working, silent.
    bool Init(int groupCount);
    // True when sound cannot be heard: the device output found no device
    // (or was not initialised). The headless output stands for a working one,
    // unless told to stand for a missing device.
    bool IsNoSound() const;
    // Headless only: IsNoSound answers as on a machine whose audio device
    // could not be opened, so what the game tells the player then runs
    // without a window.
    void SetHeadlessNoDevice(bool noDevice) { headlessNoDevice_ = noDevice; }
    // Stops everything, forgets every sound and closes the device.
    void Release();

    // Adds a sound, or replaces one of the same name (stopping it).
    void AddSound(const SoundListEntry& entry, const SoundFileInfo& info);
    bool HasSound(const std::wstring& name) const;
    std::size_t SoundCount() const { return sounds_.size(); }
    int GroupCount() const { return int(groupVolumes_.size()); }

    // Starts the sound, looped when `loop` or its list says so, rising from
    // silence over `fadeIn` seconds. When it is already active: `restart`
    // starts it again from the beginning; otherwise it keeps playing (a
    // running fade-out is called off and the sound fades back in).
    void Play(const std::wstring& name, bool loop, float fadeIn, bool restart);
    // Stops the sound after fading out over `fade` seconds (at once when 0
    // or less, or when it is paused).
    void Stop(const std::wstring& name, float fade);
    void Pause(const std::wstring& name);
    void UnPause(const std::wstring& name);
    // Pauses every active sound, and sounds started until UnPauseAll; a
    // sound paused on its own stays paused after UnPauseAll.
    void PauseAll();
    void UnPauseAll();

    int GetState(const std::wstring& name) const;
    // The volume the sound is heard at now (0 when it is not active).
    float GetVolume(const std::wstring& name) const;

    // Volumes are clamped to 0..1.
    void SetSoundVolume(const std::wstring& name, float volume);
    void SetGroupVolume(int group, float volume);
    float GetGroupVolume(int group) const;

    // Advances fades and, without a device, play positions by dt seconds;
    // notices sounds that played to their end.
    void Update(float dt);
    double Clock() const { return clock_; }

    // The streamed voice (video sound tracks); heard through the device
    // once it is open, counted either way.
    CStreamVoice& GetStreamVoice() { return stream_; }

    // The most recent events (at most kMaxEvents), oldest first.
    std::vector<SoundEvent> Events() const;
    void ClearEvents();
    static constexpr std::size_t kMaxEvents = 4096;

private:
    struct Sound;

    Sound* Find(const std::wstring& name);
    const Sound* Find(const std::wstring& name) const;
    Sound* FindOrReport(const std::wstring& name);
    bool Start(Sound& sound, bool loop, float fadeIn);
    void StopNow(Sound& sound, SoundEventKind why);
    void SetPaused(Sound& sound, bool self, bool byAll);
    float HeardVolume(const Sound& sound) const;
    void ApplyVolume(Sound& sound);
    void Record(SoundEventKind kind, const Sound& sound, float seconds = 0.0f);
    bool DeviceOpen() const;

    Output output_;
    bool headlessNoDevice_ = false;
    CStreamVoice stream_;  // before the device: the device's hook points at it
    std::unique_ptr<CMixerDevice> device_;
    bool allPaused_ = false;
    double clock_ = 0.0;
    std::vector<float> groupVolumes_;
    std::unordered_map<std::wstring, std::unique_ptr<Sound>> sounds_;  // key: name in upper case
    // The sounds playing, in the order they started: a frame's update walks
    // these instead of every sound listed (a sound leaves by StopNow, which
    // every removal of a sound goes through first).
    std::vector<Sound*> active_;
    std::set<std::wstring> reportedUnknown_;

    // The events in a ring of kMaxEvents, made at the first: a sound played
    // every frame must not allocate. An event names its sound through the
    // sound names the mixer has known, each kept once for the mixer's life.
    struct SEventRecord {
        SoundEventKind kind = SoundEventKind::Start;
        const std::wstring* name = nullptr;
        double time = 0.0;
        float seconds = 0.0f;
    };
    std::set<std::wstring> eventNames_;
    std::vector<SEventRecord> events_;
    std::size_t oldestEvent_ = 0;
    std::size_t eventCount_ = 0;
};

}  // namespace qrnsound
