// Sound fixtures made on the fly: tiny WAV files for the temporary folders
// of the sound tests.
#pragma once

#include <string>

namespace soundtest {

// 16-bit mono PCM: `samples` samples at `rate`, a quiet square wave.
std::string MakeWav(int samples, int rate);

}  // namespace soundtest
