/*
 * Turns clip ids and voice numbers into SDL_mixer calls. Open starts SDL audio and the mixer,
 * LoadClip decodes bytes into a chunk, and Start puts a clip on a channel whose number is the
 * voice. A voice that has run out still owns its channel until Halt, so the caller has to poll
 * IsPlaying and then halt it. A streamed voice bypasses the channels and fills the mixer's music
 * hook. While the device is closed, calls do nothing or return their failure value.
 */
#include "QRNSound/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>

#include "QRNCore/Utf.h"
#include "QRNSound/StreamVoice.h"

namespace qrnsound {

namespace {

// Claimed by the one open device and given back by Close or by a failed Open.
std::atomic_bool g_deviceInUse{false};

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

std::wstring SdlError() { return qrncore::Utf8ToWide(SDL_GetError()); }

Mix_Chunk* Chunk(void* p) { return static_cast<Mix_Chunk*>(p); }

// Maps 0..1 to the mixer's integer scale: 0.5 becomes 64 of 128. The negated test also sends NaN
// to 0.
int MixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return int(std::lround(volume * MIX_MAX_VOLUME));
}

// Set in HookStream before the hook is installed, then read by StreamHook in the audio callback.
int g_hookChannels = 2;

void StreamHook(void* user, Uint8* stream, int bytes) {
    static_cast<CStreamVoice*>(user)->FillDevice(stream, bytes, g_hookChannels);
}

}  // namespace

CMixerDevice::~CMixerDevice() { Close(); }

bool CMixerDevice::Open(std::wstring& problem) {
    if (open_) return true;
    // The exchange tests and claims in one step, so two threads can't both get the device. Each
    // failure below undoes the steps already taken and gives the claim back.
    if (g_deviceInUse.exchange(true)) {
        problem = L"the audio device is already open in this process";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        problem = L"SDL audio: " + SdlError();
        g_deviceInUse = false;
        return false;
    }
    // Ogg support may be missing from the library build; WAV still works,
    // and Ogg files then fail one by one at decoding, with a log entry.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) < 0) {
        problem = L"mixer: " + SdlError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceInUse = false;
        return false;
    }
    int channels = Mix_AllocateChannels(kFirstChannels);
    channelOwned_.assign(size_t(channels), false);
    open_ = true;
    return true;
}

// The order matters: the hook goes first so the callback no longer reaches the voice, then the
// channels stop, and only then are the chunks they played freed. The mixer must still be open for
// all of this.
void CMixerDevice::Close() {
    if (!open_) return;
    if (hooked_) Mix_HookMusic(nullptr, nullptr);
    hooked_ = false;
    Mix_HaltChannel(-1);
    for (void* clip : clips_)
        if (clip) Mix_FreeChunk(Chunk(clip));
    clips_.clear();
    channelOwned_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    g_deviceInUse = false;
}

std::wstring CMixerDevice::DriverName() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? qrncore::Utf8ToWide(name) : std::wstring(L"none");
}

int CMixerDevice::LoadClip(const std::string& bytes, std::wstring& problem) {
    if (!open_) {
        problem = L"no audio device";
        return 0;
    }
    // The reader works on the caller's bytes in place; decoding is finished before this method
    // returns, so they need not live longer.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) {
        problem = SdlError();
        return 0;
    }
    // The 1 makes the mixer close the reader, on failure too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        problem = SdlError();
        return 0;
    }
    // Ids are the index plus one, which leaves 0 for failure. Emptied slots are filled first:
    // after clip 2 of 3 is freed, the next load returns 2 again, so an id must not be kept past
    // FreeClip.
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (!clips_[i]) {
            clips_[i] = chunk;
            return int(i) + 1;
        }
    }
    clips_.push_back(chunk);
    return int(clips_.size());
}

void CMixerDevice::FreeClip(int clip) {
    if (clip <= 0 || size_t(clip) > clips_.size() || !clips_[size_t(clip) - 1]) return;
    Mix_Chunk* chunk = Chunk(clips_[size_t(clip) - 1]);
    // A chunk must not be freed while a channel still plays it.
    for (size_t ch = 0; ch < channelOwned_.size(); ++ch)
        if (Mix_GetChunk(int(ch)) == chunk) Mix_HaltChannel(int(ch));
    Mix_FreeChunk(chunk);
    clips_[size_t(clip) - 1] = nullptr;
}

int CMixerDevice::Start(int clip, bool loop, float volume) {
    if (!open_ || clip <= 0 || size_t(clip) > clips_.size() || !clips_[size_t(clip) - 1]) return -1;
    int channel = -1;
    for (size_t i = 0; i < channelOwned_.size(); ++i) {
        if (!channelOwned_[i]) {
            channel = int(i);
            break;
        }
    }
    // With no channel free the pool doubles, 32 to 64 to 128 to 256, and at 256 the start fails.
    // The first new channel is the old count.
    if (channel < 0) {
        int count = int(channelOwned_.size());
        if (count >= kMaxChannels) return -1;
        count = Mix_AllocateChannels(count * 2 > kMaxChannels ? kMaxChannels : count * 2);
        channel = int(channelOwned_.size());
        channelOwned_.resize(size_t(count), false);
        if (channel >= count) return -1;
    }
    // The volume is set before the start so the first samples are not loud.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, Chunk(clips_[size_t(clip) - 1]), loop ? -1 : 0) < 0) return -1;
    // Marked only after the play call succeeded, so a failed start leaves the channel free.
    channelOwned_[size_t(channel)] = true;
    return channel;
}

bool CMixerDevice::ValidVoice(int voice) const {
    return open_ && voice >= 0 && size_t(voice) < channelOwned_.size() && channelOwned_[size_t(voice)];
}

void CMixerDevice::SetVolume(int voice, float volume) {
    if (ValidVoice(voice)) Mix_Volume(voice, MixVolume(volume));
}

void CMixerDevice::Pause(int voice) {
    if (ValidVoice(voice)) Mix_Pause(voice);
}

void CMixerDevice::Resume(int voice) {
    if (ValidVoice(voice)) Mix_Resume(voice);
}

void CMixerDevice::Halt(int voice) {
    if (!ValidVoice(voice)) return;
    Mix_HaltChannel(voice);
    channelOwned_[size_t(voice)] = false;
}

// Asking does not give the channel back; a finished voice stays valid until Halt.
bool CMixerDevice::IsPlaying(int voice) const { return ValidVoice(voice) && Mix_Playing(voice) != 0; }

void CMixerDevice::HookStream(CStreamVoice* voice) {
    if (!open_ || !voice) return;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device was opened for signed 16-bit samples; only the rate and the
    // channel count may differ from what was asked.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;
    g_hookChannels = channels;
    // The rate is handed over before the hook is installed, because the callback can run at once
    // from then on.
    voice->SetRate(frequency);
    Mix_HookMusic(StreamHook, voice);
    hooked_ = true;
}

}  // namespace qrnsound
