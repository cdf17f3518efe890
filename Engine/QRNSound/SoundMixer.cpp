/*
 * Keeps the state of every listed sound and plays it by name, with or without an audio device.
 * AddSound fills the table, Play and Stop change a sound's state, and Update, called with the
 * elapsed time, moves the fades and notices sounds that have ended. With a device the mixer
 * channel tells when a sound is over; without one, the position is counted against the duration
 * from the file header, so states and events go on in the same way. Changes of state are recorded
 * in a ring of events. Started sounds are also held in active_, which StopNow shortens.
 */
#include "QRNSound/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/Utf.h"
#include "QRNSound/MixerDevice.h"
#include "QRNCore/ResourceFile.h"
#include "QRNSound/SoundLog.h"

namespace qrnsound {

namespace {

// Decoded music is large (about 10 MB a minute), so a music clip is freed
// when it stops and decoded again at its next start; other clips are kept.
constexpr int kMusicGroup = 1;

float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

// NaN becomes 0 as well, which callers take as no fade.
float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }

}  // namespace

// One listed sound with its playing state. While active it is in active_ exactly once, and its
// voice is a channel number only if a device is open. Those are raw pointers, so a sound must be
// stopped before its entry is erased.
struct CSoundMixer::Sound {
    std::wstring name;
    const std::wstring* eventName = nullptr;  // the same, as the mixer's events keep it
    std::wstring file;
    int group = 0;
    float defaultVolume = 1.0f;
    bool listLoop = false;
    double duration = 0.0;
    float soundVolume = 1.0f;

    int clip = 0;              // decoded clip on the device, 0 when none
    bool clipFailed = false;   // decoding failed once: logged, not retried

    bool active = false;
    bool looping = false;
    bool pausedSelf = false;
    bool pausedByAll = false;
    bool stopping = false;     // fading out, stops when the fade reaches 0
    double position = 0.0;     // seconds played (kept without a device)
    float fade = 1.0f;         // fade level 0..1
    float fadeTarget = 1.0f;
    float fadeRate = 0.0f;     // level per second; 0 when not fading
    int voice = -1;

    bool Paused() const { return pausedSelf || pausedByAll; }
};

CSoundMixer::CSoundMixer(Output output)
    : output_(output), groupVolumes_(kDefaultGroupCount, 1.0f) {}

CSoundMixer::~CSoundMixer() { Release(); }

bool CSoundMixer::DeviceOpen() const { return device_ && device_->IsOpen(); }

bool CSoundMixer::Init(int groupCount) {
    if (groupCount < 1) {
        QRN_SOUND_LOG_ERROR(L"Sound init: %d volume groups asked for; at least 1 is needed.", groupCount);
        return false;
    }
    // Volumes already set are kept, and added groups start at full volume.
    groupVolumes_.resize(size_t(groupCount), 1.0f);
    if (output_ == Output::Headless) {
        QRN_SOUND_LOG_INFO(L"Sound init: headless output, %d volume groups.", groupCount);
        return true;
    }
    if (DeviceOpen()) return true;
    // Sounds started before there was a device have no voice to carry on.
    for (auto& [key, sound] : sounds_)
        if (sound->active) StopNow(*sound, SoundEventKind::Stop);
    device_ = std::make_unique<CMixerDevice>();
    std::wstring problem;
    if (!device_->Open(problem)) {
        // Dropping the failed device makes DeviceOpen false, so sounds then run on counted time.
        device_.reset();
        QRN_SOUND_LOG_WARNING(L"Sound init: no audio device (%s); the game goes on without sound.",
                              problem.c_str());
        return false;
    }
    // The device keeps this pointer until it is closed, so stream_ must live that long; Release
    // closes it.
    device_->HookStream(&stream_);
    QRN_SOUND_LOG_INFO(L"Sound init: audio device open (driver %s), %d volume groups.",
                       device_->DriverName().c_str(), groupCount);
    return true;
}

bool CSoundMixer::IsNoSound() const {
    if (output_ == Output::Headless) return headlessNoDevice_;
    return !DeviceOpen();
}

void CSoundMixer::Release() {
    // Sounds are stopped while the device is still open, so their voices are halted and their Stop
    // events recorded. The loop runs over sounds_ because StopNow takes entries out of active_.
    for (auto& [key, sound] : sounds_)
        if (sound->active) StopNow(*sound, SoundEventKind::Stop);
    sounds_.clear();
    reportedUnknown_.clear();
    allPaused_ = false;
    if (device_) {
        device_->Close();
        device_.reset();
        QRN_SOUND_LOG_INFO(L"Sound release: audio device closed.");
    }
}

void CSoundMixer::AddSound(const SoundListEntry& entry, const SoundFileInfo& info) {
    std::wstring key = qrncore::ToUpperLatin(entry.name);
    auto it = sounds_.find(key);
    if (it != sounds_.end()) {
        QRN_SOUND_LOG_WARNING(L"Sound %s is listed again (file %s); the later entry is used.",
                              entry.name.c_str(), entry.file.c_str());
        // Stopped first, so active_ keeps no pointer to the erased entry. For music this also
        // frees the clip and sets it to 0, so the next line does not free it twice.
        if (it->second->active) StopNow(*it->second, SoundEventKind::Stop);
        if (it->second->clip && device_) device_->FreeClip(it->second->clip);
        sounds_.erase(it);
    }
    auto sound = std::make_unique<Sound>();
    sound->name = entry.name;
    // The name is held apart from the sound, so events recorded before an entry is replaced or
    // released can still be read.
    sound->eventName = &*eventNames_.insert(entry.name).first;
    sound->file = entry.file;
    sound->group = entry.group;
    if (entry.group < 0 || entry.group >= GroupCount()) {
        QRN_SOUND_LOG_WARNING(L"Sound %s: group %d does not exist; group 0 is used.", entry.name.c_str(),
                              entry.group);
        sound->group = 0;
    }
    sound->defaultVolume = Clamp01(entry.volume);
    sound->listLoop = entry.loop;
    sound->duration = info.durationSeconds;
    reportedUnknown_.erase(key);
    sounds_.emplace(std::move(key), std::move(sound));
}

bool CSoundMixer::HasSound(const std::wstring& name) const { return Find(name) != nullptr; }

namespace {

// The key a name is kept under, made in room kept by the thread: callers
// ask for their sounds every frame, and a frame should allocate nothing.
const std::wstring& KeyOf(const std::wstring& name) {
    // The returned reference holds only until this thread's next call; a key that must last has to
    // be copied.
    thread_local std::wstring key;
    key.assign(name);
    for (wchar_t& c : key) c = qrncore::ToUpperLatin(c);
    return key;
}

}  // namespace

CSoundMixer::Sound* CSoundMixer::Find(const std::wstring& name) {
    auto it = sounds_.find(KeyOf(name));
    return it == sounds_.end() ? nullptr : it->second.get();
}

const CSoundMixer::Sound* CSoundMixer::Find(const std::wstring& name) const {
    auto it = sounds_.find(KeyOf(name));
    return it == sounds_.end() ? nullptr : it->second.get();
}

// Unknown names are reported once each: callers ask every frame.
CSoundMixer::Sound* CSoundMixer::FindOrReport(const std::wstring& name) {
    Sound* sound = Find(name);
    if (!sound && reportedUnknown_.insert(qrncore::ToUpperLatin(name)).second)
        QRN_SOUND_LOG_WARNING(L"Sound %s is not in any loaded sound list.", name.c_str());
    return sound;
}

// A ring that overwrites its oldest entry when full. With room for 4, the fifth record goes into
// slot 0 and the oldest becomes slot 1. The storage is made at the first record and then reused.
void CSoundMixer::Record(SoundEventKind kind, const Sound& sound, float seconds) {
    if (events_.empty()) events_.resize(kMaxEvents);
    const SEventRecord record{kind, sound.eventName, clock_, seconds};
    if (eventCount_ < kMaxEvents) {
        events_[(oldestEvent_ + eventCount_++) % kMaxEvents] = record;
        return;
    }
    events_[oldestEvent_] = record;
    oldestEvent_ = (oldestEvent_ + 1) % kMaxEvents;
}

// Copies the ring out from oldest to newest, with the names as strings of their own.
std::vector<SoundEvent> CSoundMixer::Events() const {
    std::vector<SoundEvent> events;
    events.reserve(eventCount_);
    for (std::size_t i = 0; i < eventCount_; ++i) {
        const SEventRecord& record = events_[(oldestEvent_ + i) % kMaxEvents];
        events.push_back(SoundEvent{record.kind, *record.name, record.time, record.seconds});
    }
    return events;
}

void CSoundMixer::ClearEvents() {
    oldestEvent_ = 0;
    eventCount_ = 0;
}

// The product of four levels: 0.5 default, 0.8 sound, 0.5 group and 0.5 fade give 0.1. Pausing
// does not lower it; only an inactive sound counts as 0.
float CSoundMixer::HeardVolume(const Sound& sound) const {
    if (!sound.active) return 0.0f;
    return sound.defaultVolume * sound.soundVolume * GetGroupVolume(sound.group) * sound.fade;
}

void CSoundMixer::ApplyVolume(Sound& sound) {
    if (sound.active && DeviceOpen()) device_->SetVolume(sound.voice, HeardVolume(sound));
}

// Does the device part first, so a failure returns before any playing state is changed or event
// recorded. Without a device that part is skipped and the start succeeds.
bool CSoundMixer::Start(Sound& sound, bool loop, float fadeIn) {
    if (DeviceOpen()) {
        if (sound.clipFailed) return false;
        if (!sound.clip) {
            std::string bytes;
            // Stands for a failed read; a failed decode replaces it with the device's own text.
            std::wstring problem = L"cannot be read";
            if (qrncore::ReadResourceFile(sound.file, bytes)) sound.clip = device_->LoadClip(bytes, problem);
            if (!sound.clip) {
                sound.clipFailed = true;
                QRN_SOUND_LOG_ERROR(L"Sound %s: file %s cannot be decoded (%s); it stays silent.",
                                    sound.name.c_str(), sound.file.c_str(), problem.c_str());
                return false;
            }
        }
        // Begins silent; ApplyVolume at the end sets the real level once fade and pause are
        // settled.
        sound.voice = device_->Start(sound.clip, loop, 0.0f);
        if (sound.voice < 0) {
            QRN_SOUND_LOG_WARNING(L"Sound %s: no free mixer channel; not played.", sound.name.c_str());
            return false;
        }
    }
    if (!sound.active) active_.push_back(&sound);
    sound.active = true;
    sound.looping = loop;
    sound.position = 0.0;
    sound.pausedSelf = false;
    sound.pausedByAll = false;
    sound.stopping = false;
    sound.fadeTarget = 1.0f;
    // A fade-in of 2 seconds starts at level 0 with a rate of 0.5 per second; without one the
    // sound is at full level at once.
    sound.fade = fadeIn > 0.0f ? 0.0f : 1.0f;
    sound.fadeRate = fadeIn > 0.0f ? 1.0f / fadeIn : 0.0f;
    Record(SoundEventKind::Start, sound, fadeIn);
    // A sound started while everything is paused begins paused. Both pause flags were cleared
    // above, so SetPaused sees a change, pauses the voice and records Pause after Start.
    if (allPaused_) SetPaused(sound, false, true);
    ApplyVolume(sound);
    return true;
}

// Halts the voice before the clip is freed, and ends with the sound out of active_. A loop over
// active_ must therefore not move on after this call. The sound itself stays in the table and can
// be started again.
void CSoundMixer::StopNow(Sound& sound, SoundEventKind why) {
    if (!sound.active) return;
    if (DeviceOpen()) {
        device_->Halt(sound.voice);
        if (sound.group == kMusicGroup && sound.clip) {
            device_->FreeClip(sound.clip);
            sound.clip = 0;
        }
    }
    sound.voice = -1;
    sound.active = false;
    std::erase(active_, &sound);
    sound.pausedSelf = sound.pausedByAll = false;
    sound.stopping = false;
    sound.fadeRate = 0.0f;
    Record(why, sound);
}

// Pause and resume events mark changes of what is heard, whichever of the
// two pause reasons caused them.
void CSoundMixer::SetPaused(Sound& sound, bool self, bool byAll) {
    bool was = sound.Paused();
    sound.pausedSelf = self;
    sound.pausedByAll = byAll;
    bool now = sound.Paused();
    if (was == now) return;
    if (DeviceOpen()) {
        if (now)
            device_->Pause(sound.voice);
        else
            device_->Resume(sound.voice);
    }
    Record(now ? SoundEventKind::Pause : SoundEventKind::Resume, sound);
}

void CSoundMixer::Play(const std::wstring& name, bool loop, float fadeIn, bool restart) {
    Sound* sound = FindOrReport(name);
    if (!sound) return;
    fadeIn = NonNegative(fadeIn);
    loop = loop || sound->listLoop;
    // For a sound already playing, a call without restart matters only if it is fading out: the
    // fade is turned round and the sound goes on from where it is. Otherwise nothing changes, not
    // even the loop flag or a pause.
    if (sound->active && !restart) {
        if (sound->stopping) {
            sound->stopping = false;
            sound->fadeTarget = 1.0f;
            if (fadeIn > 0.0f) {
                // The time is for the whole range from 0 to 1, so a sound caught at level 0.4 with
                // a fade-in of 2 seconds is full again after 1.2 seconds.
                sound->fadeRate = 1.0f / fadeIn;
            } else {
                sound->fade = 1.0f;
                sound->fadeRate = 0.0f;
            }
            Record(SoundEventKind::FadeIn, *sound, fadeIn);
            ApplyVolume(*sound);
        }
        return;
    }
    if (sound->active) StopNow(*sound, SoundEventKind::Stop);
    Start(*sound, loop, fadeIn);
}

void CSoundMixer::Stop(const std::wstring& name, float fade) {
    Sound* sound = FindOrReport(name);
    if (!sound || !sound->active) return;
    fade = NonNegative(fade);
    // Update skips paused sounds, so a fade-out on one would not move until it was resumed; it
    // stops at once instead. A sound at level 0 has nothing to fade.
    if (fade <= 0.0f || sound->Paused() || sound->fade <= 0.0f) {
        StopNow(*sound, SoundEventKind::Stop);
        return;
    }
    // The fade takes `fade` seconds from the level the sound is at; a
    // fade-out already running keeps going when it would end sooner.
    float rate = sound->fade / fade;
    // Take a sound at level 0.5 that is falling at 0.5 per second. A stop over 4 seconds asks for
    // 0.125 and is ignored, while one over half a second asks for 1 and takes over.
    if (sound->stopping && sound->fadeRate >= rate) return;
    sound->stopping = true;
    sound->fadeTarget = 0.0f;
    sound->fadeRate = rate;
    Record(SoundEventKind::FadeOut, *sound, fade);
}

void CSoundMixer::Pause(const std::wstring& name) {
    Sound* sound = FindOrReport(name);
    // Sets only the sound's own reason and passes the other through, so a later UnPauseAll does
    // not wake a sound paused by name.
    if (sound && sound->active) SetPaused(*sound, true, sound->pausedByAll);
}

void CSoundMixer::UnPause(const std::wstring& name) {
    Sound* sound = FindOrReport(name);
    // While PauseAll is in force the sound stays paused, and no Resume event is recorded yet.
    if (sound && sound->active) SetPaused(*sound, false, sound->pausedByAll);
}

void CSoundMixer::PauseAll() {
    // Remembered for sounds that start later; Start reads it.
    allPaused_ = true;
    for (auto& [key, sound] : sounds_)
        if (sound->active) SetPaused(*sound, sound->pausedSelf, true);
}

void CSoundMixer::UnPauseAll() {
    allPaused_ = false;
    for (auto& [key, sound] : sounds_)
        if (sound->active) SetPaused(*sound, sound->pausedSelf, false);
}

// An unknown name gives its own state and is not logged. A sound that is fading out still counts
// as playing.
int CSoundMixer::GetState(const std::wstring& name) const {
    const Sound* sound = Find(name);
    if (!sound) return kSoundUnknown;
    if (!sound->active) return kSoundStopped;
    return sound->Paused() ? kSoundPaused : kSoundPlaying;
}

float CSoundMixer::GetVolume(const std::wstring& name) const {
    const Sound* sound = Find(name);
    return sound ? HeardVolume(*sound) : 0.0f;
}

void CSoundMixer::SetSoundVolume(const std::wstring& name, float volume) {
    Sound* sound = FindOrReport(name);
    if (!sound) return;
    // Kept for a stopped sound too, and Start does not reset it, so it holds for later plays.
    sound->soundVolume = Clamp01(volume);
    ApplyVolume(*sound);
}

void CSoundMixer::SetGroupVolume(int group, float volume) {
    if (group < 0 || group >= GroupCount()) {
        QRN_SOUND_LOG_WARNING(L"Volume of sound group %d set, but there are %d groups.", group, GroupCount());
        return;
    }
    groupVolumes_[size_t(group)] = Clamp01(volume);
    for (auto& [key, sound] : sounds_)
        if (sound->active && sound->group == group) ApplyVolume(*sound);
}

float CSoundMixer::GetGroupVolume(int group) const {
    // A later Init with fewer groups can leave a sound with a group that is gone; it then plays as
    // if that group were at full volume.
    if (group < 0 || group >= GroupCount()) return 1.0f;
    return groupVolumes_[size_t(group)];
}

// Advances the clock, then each active sound that isn't paused: first its fade, then its end, then
// its volume. Paused sounds keep their fade level and position, though the clock that stamps
// events runs on.
void CSoundMixer::Update(float dt) {
    if (!(dt > 0.0f)) dt = 0.0f;  // also NaN
    clock_ += dt;
    // A sound that stops here leaves active_, and the next one takes its
    // place at i.
    for (size_t i = 0; i < active_.size();) {
        Sound& sound = *active_[i];
        if (sound.Paused()) {
            ++i;
            continue;
        }

        if (sound.fadeRate > 0.0f) {
            // At 0.5 per second a frame of 0.1 seconds moves the level by 0.05. The min and max
            // land exactly on the target when a step would pass it, which is why the equality test
            // below is reliable.
            float step = sound.fadeRate * dt;
            if (sound.fade < sound.fadeTarget)
                sound.fade = std::min(sound.fadeTarget, sound.fade + step);
            else
                sound.fade = std::max(sound.fadeTarget, sound.fade - step);
            if (sound.fade == sound.fadeTarget) {
                sound.fadeRate = 0.0f;
                if (sound.stopping) {
                    StopNow(sound, SoundEventKind::Stop);
                    continue;
                }
            }
        }

        bool ended = false;
        if (DeviceOpen()) {
            ended = !device_->IsPlaying(sound.voice);
        } else {
            sound.position += dt;
            if (sound.looping) {
                // Wraps the position: 2.6 in a sound of 2.5 seconds becomes 0.1. The test avoids a
                // remainder by zero, which would give NaN.
                if (sound.duration > 0.0) sound.position = std::fmod(sound.position, sound.duration);
            } else {
                // A sound with duration 0 ends at its first update.
                ended = sound.position >= sound.duration;
            }
        }
        if (ended) {
            StopNow(sound, SoundEventKind::End);
            continue;
        }
        // Sends the level after this frame's fade step to the voice; without a device it does
        // nothing.
        ApplyVolume(sound);
        ++i;
    }
}

}  // namespace qrnsound
