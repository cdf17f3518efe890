/*
 * Plays one video by moving its time forward and making the reader catch up. Advance splits a
 * frame's time at the lap end, and for each part decodes pictures first, then sound, up to the
 * same time. The reader only runs forward, so going back means a rewind and decoding again from
 * the start. The length is unknown until decoding first hits the end, and the code handles both
 * cases.
 */
#include "QRNVideoPlayer/VideoClip.h"

#include <algorithm>
#include <cmath>

#include "QRNVideoPlayer/VideoLog.h"
#include "QRNVideoPlayer/VideoPlayer.h"

namespace qrnvideo {

namespace {

// Frame times are multiples of 1 / frame rate; this keeps 0.3 s at 10 fps
// on frame 3 despite rounding.
constexpr double kFrameEpsilon = 1e-6;

}  // namespace

CVideoClip::CVideoClip(CVideoPlayer* player) : player_(player) {
    if (player_) player_->AddClip(this);
}

CVideoClip::~CVideoClip() {
    if (player_) player_->RemoveClip(this);
}

bool CVideoClip::Open(std::string bytes, const std::wstring& fileName) {
    Close();
    fileName_ = fileName;
    std::wstring problem;
    if (!reader_.Open(std::move(bytes), problem)) {
        QRN_VIDEO_LOG_ERROR(L"Video %s cannot be played: %s.", fileName.c_str(), problem.c_str());
        return false;
    }
    if (!problem.empty()) QRN_VIDEO_LOG_WARNING(L"Video %s: %s.", fileName.c_str(), problem.c_str());
    frameRate_ = reader_.FrameRate();
    QRN_VIDEO_LOG_INFO(L"Video %s opened: %i x %i, %.3f frames a second, %s.", fileName.c_str(),
                       reader_.Width(), reader_.Height(), frameRate_,
                       reader_.HasAudio() ? L"with sound" : L"no sound");
    DecodeUpTo(0.0);
    return true;
}

// Puts back all playback state, but volume_ and the file name stay. The serial goes up rather than
// back to 0, so a picture remembered from the old file never matches.
void CVideoClip::Close() {
    reader_.Close();
    playing_ = paused_ = finished_ = loop_ = false;
    time_ = 0.0;
    decoded_ = shown_ = -1;
    picturesInLap_ = 0;
    lengthKnown_ = false;
    length_ = 0.0;
    soundRead_ = 0;
    badPacketsReported_ = false;
    ++serial_;
}

// Decodes forward to the frame due at `time`; it never goes back. At 25 frames a second, 0.1 s
// gives frame 2, so a clip at its start (decoded_ -1) reads three frames.
void CVideoClip::DecodeUpTo(double time) {
    const int target = int(std::floor(time * frameRate_ + kFrameEpsilon));
    bool changed = false;
    while (decoded_ < target) {
        bool fresh = false;
        if (!reader_.NextFrame(fresh)) {
            if (!lengthKnown_) {
                lengthKnown_ = true;
                // decoded_ counts from 0: if frame 49 was the last at 25 frames a second, the lap
                // is 50 / 25 = 2 s.
                length_ = double(decoded_ + 1) / frameRate_;
            }
            break;
        }
        ++decoded_;
        // A frame without a new picture still takes up its time, but leaves the serial alone.
        if (fresh) {
            ++picturesInLap_;
            changed = true;
        }
    }
    if (changed) ++serial_;
    shown_ = reader_.HasPicture() ? decoded_ : -1;
    ReportBadPackets();
}

void CVideoClip::ReportBadPackets() {
    // Logged once per opened file; rewinding does not clear the flag, so a looping clip does not
    // repeat it each lap.
    if (badPacketsReported_ || reader_.BadPackets() == 0) return;
    badPacketsReported_ = true;
    QRN_VIDEO_LOG_WARNING(L"Video %s: a damaged frame was skipped; the last good picture stays.",
                          fileName_.c_str());
}

// Reads the sound up to the clip's time: into `out` (padded with silence
// where the track has ended), or decoded and dropped to stay in step.
void CVideoClip::CatchUpSound(std::vector<float>* out) {
    if (!reader_.HasAudio()) return;
    // The goal comes from the absolute time, so rounding does not add up: at 44100, steps of 16 ms
    // read 706 frames, then 705.
    const int64_t due = std::llround(time_ * reader_.AudioRate());
    int64_t want = due - soundRead_;
    if (want <= 0) return;
    soundRead_ = due;
    float scratch[2 * 1024];
    while (want > 0) {
        const int chunk = int(std::min<int64_t>(want, 1024));
        const int got = reader_.ReadAudio(scratch, chunk);
        std::fill(scratch + 2 * got, scratch + 2 * chunk, 0.0f);
        if (out) out->insert(out->end(), scratch, scratch + 2 * chunk);
        want -= chunk;
        if (got < chunk && !out) break;  // the track has ended
    }
}

bool CVideoClip::Restart(double offset) {
    const int target = int(std::floor(offset * frameRate_ + kFrameEpsilon));
    const int64_t sound = reader_.HasAudio() ? std::llround(offset * reader_.AudioRate()) : 0;
    // Rewinds only when picture or sound is already past the offset. With frame 10 decoded at 25
    // frames a second, offset 1.0 (frame 25) reads on, while 0.2 (frame 5) rewinds.
    if (decoded_ > target || soundRead_ > sound) {
        if (!reader_.Rewind()) {
            QRN_VIDEO_LOG_ERROR(L"Video %s cannot be read again from its start.", fileName_.c_str());
            return false;
        }
        decoded_ = -1;
        picturesInLap_ = 0;
        soundRead_ = 0;
    }
    time_ = offset;
    DecodeUpTo(time_);
    CatchUpSound(nullptr);
    return true;
}

void CVideoClip::Play(float offset, bool loop) {
    if (!IsOpen()) return;
    loop_ = loop;
    double at = offset > 0.0f ? double(offset) : 0.0;
    // Past a known end, a looped clip wraps (5 s into a 2 s clip starts at 1 s) and a single play
    // goes to its last picture.
    if (lengthKnown_ && length_ > 0.0 && at > length_) at = loop ? std::fmod(at, length_) : length_;
    playing_ = true;
    paused_ = false;
    finished_ = false;
    if (!Restart(at)) finished_ = true;
}

void CVideoClip::Stop(int mode) {
    if (!IsOpen()) return;
    playing_ = paused_ = finished_ = false;
    if (mode == 0) Restart(0.0);
}

void CVideoClip::Pause() {
    if (playing_ && !finished_) paused_ = true;
}

void CVideoClip::UnPause() { paused_ = false; }

EVideoState CVideoClip::GetState() const {
    // Tested first, because playing_ stays true when a clip runs to its end.
    if (finished_) return EVideoState::Finished;
    if (!playing_) return EVideoState::Stopped;
    return paused_ ? EVideoState::Paused : EVideoState::Playing;
}

void CVideoClip::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

bool CVideoClip::IsAudible() const { return volume_ > 0.0f && reader_.HasAudio(); }

bool CVideoClip::Advance(double dt, float* mix, int frames, float gain) {
    // Written as !(dt > 0.0) so that a NaN is turned away as well.
    if (!IsOpen() || !playing_ || paused_ || finished_ || !(dt > 0.0)) return false;
    const bool audible = mix && frames > 0 && gain > 0.0f && IsAudible();
    sound_.clear();
    double remaining = dt;
    while (remaining > 0.0) {
        double step = remaining;
        if (lengthKnown_) {
            // Whole laps a long step passes over are skipped, not played.
            if (loop_ && length_ > 0.0 && remaining > length_ && time_ == 0.0)
                remaining = std::fmod(remaining, length_);
            // time_ can lie past the end when Play was given an offset before the length was
            // known; the step is then 0 and the excess is handed back below.
            step = std::min(remaining, std::max(0.0, length_ - time_));
        }
        time_ += step;
        remaining -= step;
        DecodeUpTo(time_);
        if (lengthKnown_ && time_ >= length_) {
            // Time beyond the end goes to the next lap. If a 2 s clip at 1.8 s takes a 0.5 s step
            // and only now finds its end, 0.3 s is left to play. Sound is read after this, so it
            // stops at the lap's end.
            remaining += time_ - length_;
            time_ = length_;
        }
        CatchUpSound(audible ? &sound_ : nullptr);
        if (!lengthKnown_ || time_ < length_) continue;
        // The end of a lap.
        if (!loop_ || picturesInLap_ == 0 || length_ <= 0.0 || !Restart(0.0)) {
            finished_ = true;
            break;
        }
    }
    if (!audible || sound_.empty()) return false;
    const size_t have = sound_.size() / 2;
    const float level = gain * volume_;
    for (int i = 0; i < frames; ++i) {
        // Picks the nearest earlier source frame: 3 frames spread over 6 give 0, 0, 1, 1, 2, 2.
        // Samples are added, so clips can share one mix buffer.
        const size_t j = std::min(have - 1, size_t(i) * have / size_t(frames));
        mix[2 * i] += sound_[2 * j] * level;
        mix[2 * i + 1] += sound_[2 * j + 1] * level;
    }
    return true;
}

}  // namespace qrnvideo
