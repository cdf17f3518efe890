#include "QRNVideoPlayer/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "QRNSound/SoundMixer.h"
#include "QRNVideoPlayer/VideoClip.h"
#include "QRNVideoPlayer/VideoLog.h"

namespace qrnvideo {

CVideoPlayer::~CVideoPlayer() {
    for (CVideoClip* clip : clips_) clip->DetachPlayer();
}

void CVideoPlayer::Init(qrnsound::CSoundMixer* sound) { sound_ = sound; }

qrnsound::CStreamVoice* CVideoPlayer::Voice() const { return sound_ ? &sound_->GetStreamVoice() : nullptr; }

void CVideoPlayer::SetDefaultVolumeIndex(int channel) {
    if (channel < 0 || channel >= kVideoChannelCount) {
        QRN_VIDEO_LOG_WARNING(L"Video channel %i does not exist; channel %i stays the default.", channel,
                              defaultChannel_);
        return;
    }
    defaultChannel_ = channel;
}

void CVideoPlayer::SetVolume(int channel, float volume) {
    if (channel < 0 || channel >= kVideoChannelCount) return;
    volumes_[size_t(channel)] = std::clamp(volume, 0.0f, 1.0f);
}

float CVideoPlayer::GetVolume(int channel) const {
    if (channel < 0 || channel >= kVideoChannelCount) return 0.0f;
    return volumes_[size_t(channel)];
}

void CVideoPlayer::Update(float dt) {
    if (frozen_ || !(dt > 0.0f)) return;
    qrnsound::CStreamVoice* voice = Voice();
    int frames = 0;
    if (voice) {
        pendingFrames_ += double(dt) * voice->Rate();
        frames = int(std::floor(pendingFrames_));
        pendingFrames_ -= frames;
    }
    // Nothing plays: no sound to mix (a scene keeps its player all along).
    if (clips_.empty()) return;
    mix_.assign(size_t(frames) * 2, 0.0f);
    const float gain = volumes_[size_t(defaultChannel_)];
    bool audible = false;
    // By index, with the size read at each step: nothing an advance does
    // should add or remove clips, but if one did, the walk would stay inside
    // the list (a clip removed is not advanced after, one added is) without
    // a copy of the list each frame.
    for (size_t i = 0; i < clips_.size(); ++i)
        audible |= clips_[i]->Advance(dt, frames > 0 ? mix_.data() : nullptr, frames, gain);
    if (audible && voice) voice->Feed(mix_.data(), frames);
}

void CVideoPlayer::Frozen() {
    frozen_ = true;
    if (qrnsound::CStreamVoice* voice = Voice()) voice->SetPaused(true);
}

void CVideoPlayer::UnFrozen() {
    frozen_ = false;
    if (qrnsound::CStreamVoice* voice = Voice()) voice->SetPaused(false);
}

void CVideoPlayer::AddClip(CVideoClip* clip) {
    if (clip && std::find(clips_.begin(), clips_.end(), clip) == clips_.end()) clips_.push_back(clip);
}

void CVideoPlayer::RemoveClip(CVideoClip* clip) { std::erase(clips_, clip); }

}  // namespace qrnvideo
