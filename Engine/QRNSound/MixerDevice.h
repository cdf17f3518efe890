// The audio output on SDL2_mixer: opens the device, decodes sound files into
// clips and plays them on mixer channels. It knows nothing of names, groups
// or fades; CSoundMixer drives it. SDL stays behind this header.
//
// Only one device may be open in the process (the mixer is global state);
// a second Open fails and that owner goes on silent.
#pragma once

#include <string>
#include <vector>

namespace qrnsound {

class CStreamVoice;

class CMixerDevice {
public:
    CMixerDevice() = default;
    ~CMixerDevice();
    CMixerDevice(const CMixerDevice&) = delete;
    CMixerDevice& operator=(const CMixerDevice&) = delete;

    // False when there is no usable audio device; `problem` says why.
    bool Open(std::wstring& problem);
    void Close();
    bool IsOpen() const { return open_; }
    // The driver in use (for the log).
    std::wstring DriverName() const;

    // Decodes a WAV or Ogg Vorbis file held in memory. Returns a clip id
    // above 0, or 0 with `problem` set.
    int LoadClip(const std::string& bytes, std::wstring& problem);
    void FreeClip(int clip);

    // Starts a clip on a free channel at the volume (0 to 1). Returns the
    // voice, or -1 when it could not start.
    int Start(int clip, bool loop, float volume);
    void SetVolume(int voice, float volume);
    void Pause(int voice);
    void Resume(int voice);
    // Stops the voice and gives its channel back.
    void Halt(int voice);
    // False once a voice played to its end (a paused voice is playing).
    bool IsPlaying(int voice) const;

    // The streamed voice plays through the mixer's music hook until Close;
    // its rate becomes the device's.
    void HookStream(CStreamVoice* voice);

private:
    bool ValidVoice(int voice) const;

    bool open_ = false;
    bool hooked_ = false;
    std::vector<void*> clips_;        // Mix_Chunk*, index = clip id - 1
    std::vector<bool> channelOwned_;  // channels handed out and not halted
};

}  // namespace qrnsound
