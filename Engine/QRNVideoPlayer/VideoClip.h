// One video's playback: its file reader, its time, its play state and the
// picture it shows. The video player advances every clip it holds once per
// frame (nothing else moves a clip's time), so the picture and the sound
// track follow the game's frame time, not the wall clock.
//
// Time and pictures: frame n (from 0) is shown from n / frame rate on. Frames
// passed over in one long step are decoded (a Theora frame needs its
// predecessors) but only the last is converted, and only when someone asks
// for the picture. At its end a clip holds its last picture; a looping clip
// goes on from its start without a gap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QRNVideoPlayer/VideoReader.h"

namespace qrnvideo {

class CVideoPlayer;

enum class EVideoState { Stopped, Playing, Paused, Finished };

class CVideoClip {
public:
    // The clip joins the player's list (may be null: then nothing advances it).
    explicit CVideoClip(CVideoPlayer* player);
    ~CVideoClip();
    CVideoClip(const CVideoClip&) = delete;
    CVideoClip& operator=(const CVideoClip&) = delete;

    // Reads the file's headers and decodes its first picture. False, logged
    // in the video log with `fileName` and the reason, when the file is not
    // a video this player can show.
    bool Open(std::string bytes, const std::wstring& fileName);
    void Close();
    bool IsOpen() const { return reader_.IsOpen(); }
    const std::wstring& GetFileName() const { return fileName_; }

    int GetWidth() const { return reader_.Width(); }
    int GetHeight() const { return reader_.Height(); }
    double GetFrameRate() const { return frameRate_; }
    bool HasSound() const { return reader_.HasAudio(); }

    // Plays from `offset` seconds, once or looped; a clip already playing
    // starts again there.
    void Play(float offset, bool loop);
    // 0: stops and shows the first picture. Any other value stops and keeps
    // the picture shown.
    void Stop(int mode);
    // Holds time and sound until UnPause (only a playing clip pauses).
    void Pause();
    void UnPause();
    EVideoState GetState() const;
    bool IsLooping() const { return loop_; }

    // The clip's own sound level, 0 to 1 (0 for a new clip: its track is
    // heard only when a caller asks for it).
    void SetVolume(float volume);
    float GetVolume() const { return volume_; }
    bool IsAudible() const;

    // Seconds into the current lap.
    double GetTime() const { return time_; }
    // Frame number shown (from 0 within the lap), -1 before any picture.
    int GetFrameShown() const { return shown_; }
    // Changes whenever the picture shown changes.
    uint64_t GetPictureSerial() const { return serial_; }
    // The picture shown as ARGB words (GetWidth x GetHeight, `pitch` words
    // per row). False without a picture.
    bool ConvertPicture(uint32_t* out, int pitch) { return reader_.ConvertPicture(out, pitch); }

    // Player side: advances by dt while playing and not paused. When `mix`
    // is given and the clip is audible, adds `frames` stereo frames of its
    // sound for that time, at `gain` x its volume, resampled to the player's
    // rate; true when it did.
    bool Advance(double dt, float* mix, int frames, float gain);
    // The player is going away.
    void DetachPlayer() { player_ = nullptr; }

private:
    void DecodeUpTo(double time);
    bool Restart(double offset);
    void CatchUpSound(std::vector<float>* out);
    void ReportBadPackets();

    CVideoPlayer* player_;
    CVideoReader reader_;
    std::wstring fileName_;
    double frameRate_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool loop_ = false;
    float volume_ = 0.0f;
    double time_ = 0.0;
    int decoded_ = -1;             // frames decoded in this lap, minus one
    int shown_ = -1;
    int picturesInLap_ = 0;        // good pictures decoded in this lap
    bool lengthKnown_ = false;
    double length_ = 0.0;          // seconds of one lap, once the end has been reached
    int64_t soundRead_ = 0;        // sound frames read in this lap
    uint64_t serial_ = 0;
    bool badPacketsReported_ = false;
    std::vector<float> sound_;     // this step's sound at the clip's own rate
};

}  // namespace qrnvideo
