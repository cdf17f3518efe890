// Reads one video file held in memory: Ogg pages split into a Theora stream
// and an optional Vorbis stream, the Theora pictures decoded one frame at a
// time and the Vorbis sound decoded on demand. It knows nothing of time; the
// clip that owns it asks for the next frame and for so many sound frames.
//
// Only the picture region of the coded frame is ever shown: Theora frames
// are coded in whole 16 x 16 blocks, and the picture may sit inside them at
// an offset.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qrnvideo {

// Largest picture side accepted.
constexpr int kMaxPictureSide = 4096;

class CVideoReader {
public:
    CVideoReader();
    ~CVideoReader();
    CVideoReader(const CVideoReader&) = delete;
    CVideoReader& operator=(const CVideoReader&) = delete;

    // Takes the file's bytes and reads every header. False with `problem`
    // set when it is not Ogg, has no Theora stream, its headers are
    // incomplete or broken, the picture is empty or over kMaxPictureSide a
    // side, or the frame rate is 0. A broken Vorbis stream only loses the
    // sound (`problem` then names it while the result is true).
    bool Open(std::string bytes, std::wstring& problem);
    void Close();
    bool IsOpen() const;

    int Width() const;          // picture region
    int Height() const;
    double FrameRate() const;   // frames per second
    int PixelFormat() const;    // 0 4:2:0, 2 4:2:2, 3 4:4:4

    bool HasAudio() const;
    int AudioRate() const;      // 0 without sound

    // Back to before the first frame and the first sound sample.
    bool Rewind();

    // Reads the next frame's packet. False at the end of the stream (or of
    // a truncated file). A frame that repeats the last picture, or whose
    // packet is corrupt and skipped, still counts as a frame; `newPicture`
    // tells whether the picture changed.
    bool NextFrame(bool& newPicture);
    // Corrupt picture packets skipped since Open.
    int BadPackets() const;
    // Whether any picture has been decoded since the last Rewind.
    bool HasPicture() const;

    // The picture last decoded, as ARGB words, top row first, `pitch`
    // words apart. False when there is none yet.
    bool ConvertPicture(uint32_t* out, int pitch);

    // Up to `frames` stereo frames (interleaved, -1 to 1) at AudioRate().
    // Fewer at the end of the sound; 0 without sound.
    int ReadAudio(float* stereo, int frames);

private:
    struct SState;
    bool ParseHeaders(std::wstring& problem);

    std::string bytes_;
    std::unique_ptr<SState> state_;
};

}  // namespace qrnvideo
