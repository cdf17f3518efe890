// The video player: the one service that moves every video. The frame loop
// calls Update(dt) once per frame; each clip that plays and is not paused
// advances by dt there and nowhere else (a video object's own Update moves
// nothing), so clips run at the game's speed whoever else updates them.
//
// Sound: the clips' tracks are mixed into the sound output's one streamed
// voice, each at its own volume x the default channel's volume. Channels
// 0 to 3 mirror the sound groups (0 sound, 1 music, 2 effects, 3 other);
// the options window sets them with the groups.
//
// Frozen (the program lost the focus) stops every clip's time and sound;
// UnFrozen lets them go on, but never resumes a clip the game paused.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace qrnsound {
class CSoundMixer;
class CStreamVoice;
}  // namespace qrnsound

namespace qrnvideo {

class CVideoClip;

constexpr int kVideoChannelCount = 4;

class CVideoPlayer {
public:
    CVideoPlayer() = default;
    ~CVideoPlayer();
    CVideoPlayer(const CVideoPlayer&) = delete;
    CVideoPlayer& operator=(const CVideoPlayer&) = delete;

    // The sound output whose streamed voice carries the tracks (null: the
    // videos play silent).
    void Init(qrnsound::CSoundMixer* sound);
    void SetDefaultVolumeIndex(int channel);
    int GetDefaultVolumeIndex() const { return defaultChannel_; }
    // Channel 0 to 3, volume clamped to 0..1; other channels are ignored.
    void SetVolume(int channel, float volume);
    float GetVolume(int channel) const;

    // Advances every playing, unpaused clip by dt seconds.
    void Update(float dt);
    void Frozen();
    void UnFrozen();
    bool IsFrozen() const { return frozen_; }

    // Clips join on construction and leave on destruction.
    void AddClip(CVideoClip* clip);
    void RemoveClip(CVideoClip* clip);
    std::size_t GetClipCount() const { return clips_.size(); }

private:
    qrnsound::CStreamVoice* Voice() const;

    qrnsound::CSoundMixer* sound_ = nullptr;
    std::array<float, kVideoChannelCount> volumes_{1.0f, 1.0f, 1.0f, 1.0f};
    int defaultChannel_ = 0;
    bool frozen_ = false;
    double pendingFrames_ = 0.0;  // the fraction of a sound frame not yet due
    std::vector<CVideoClip*> clips_;
    std::vector<float> mix_;
};

}  // namespace qrnvideo
