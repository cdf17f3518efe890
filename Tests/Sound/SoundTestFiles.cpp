/*
 * Builds a WAV file in memory, a 44-byte header and then the samples, with every number written
 * low byte first whatever the machine's own byte order.
 */
#include "SoundTestFiles.h"

#include <cstdint>

namespace soundtest {

namespace {

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

void PutU16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

}  // namespace

std::string MakeWav(int samples, int rate) {
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36, plus two bytes a sample.
    PutU32(out, uint32_t(36 + samples * 2));
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, uint32_t(rate));
    PutU32(out, uint32_t(rate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, uint32_t(samples * 2));
    for (int i = 0; i < samples; ++i) PutU16(out, uint16_t((i / 10) % 2 ? 2000 : -2000));
    return out;
}

}  // namespace soundtest
