// A quick look at a sound file's header: which format it is and how long it
// plays, without decoding it. Sound lists are checked with it at load (so a
// broken file is caught then), and the headless mixer takes its durations
// from it.
#pragma once

#include <string>
#include <string_view>

namespace qrnsound {

enum class SoundFileFormat { Unknown, Wav, OggVorbis };

struct SoundFileInfo {
    SoundFileFormat format = SoundFileFormat::Unknown;
    int sampleRate = 0;
    int channels = 0;
    double durationSeconds = 0.0;
    // A header value that cannot be true, though the file still plays (a data
    // size beyond the file's end, a count of channels no device has); empty
    // when none.
    std::wstring doubt;
};

// True when the bytes hold a PCM WAV file or an Ogg Vorbis stream whose
// header is whole; `problem` says what is wrong otherwise.
bool ProbeSoundFile(std::string_view bytes, SoundFileInfo& info, std::wstring& problem);

}  // namespace qrnsound
