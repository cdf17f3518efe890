/*
 * Works out format, rate, channels and play time from the raw bytes of a sound file without
 * decoding samples. ProbeSoundFile picks a parser by the first four bytes: the WAV one walks the
 * chunks from the front, the Ogg one reads the first page and then searches back from the end for
 * the last position. The parsers fill the result only once their checks have passed, so after a
 * failure it holds its defaults and the problem text says why.
 */
#include "QRNSound/SoundFileInfo.h"

#include <cstdint>
#include <cstring>

namespace qrnsound {

namespace {

// Builds the value from little-endian bytes whatever the machine's own order: 44 AC 00 00 (hex)
// gives 44100. There is no bounds check, so the caller must know that four bytes exist at the
// offset.
uint32_t ReadU32(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t ReadU16(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return uint16_t(p[0] | (p[1] << 8));
}

uint64_t ReadU64(std::string_view bytes, size_t at) {
    return uint64_t(ReadU32(bytes, at)) | (uint64_t(ReadU32(bytes, at + 4)) << 32);
}

// More than any sound device plays (7.1 is 8).
constexpr uint16_t kMaxChannels = 8;

bool ProbeWav(std::string_view bytes, SoundFileInfo& info, std::wstring& problem) {
    if (bytes.size() < 12 || bytes.substr(8, 4) != "WAVE") {
        problem = L"not a WAVE file";
        return false;
    }
    uint16_t format = 0;
    uint32_t rate = 0;
    uint16_t channels = 0;
    uint16_t blockAlign = 0;
    bool haveFormat = false;
    size_t at = 12;
    // Each turn needs a whole 8-byte chunk header. Chunks with other ids are stepped over by their
    // size.
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        uint64_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            // Only the first 16 bytes are used, so longer format chunks pass. A short one ends the
            // walk and is reported as a missing format chunk if none came before.
            if (size < 16 || body + 16 > bytes.size()) break;
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            rate = ReadU32(bytes, body + 4);
            blockAlign = ReadU16(bytes, body + 12);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                problem = L"data before the format chunk";
                return false;
            }
            // 1 integer PCM, 3 float PCM, 0xFFFE extensible: what the mixer takes.
            if (format != 1 && format != 3 && format != 0xFFFE) {
                problem = L"compressed WAVE data is not supported";
                return false;
            }
            if (rate == 0 || channels == 0 || blockAlign == 0) {
                problem = L"invalid WAVE format chunk";
                return false;
            }
            // A truncated file plays what it has.
            uint64_t available = bytes.size() - body;
            uint64_t dataSize = size < available ? size : available;
            if (size > available)
                info.doubt = L"its data chunk claims " + std::to_wstring(size) + L" bytes; the file holds " +
                             std::to_wstring(available);
            if (channels > kMaxChannels)
                info.doubt += (info.doubt.empty() ? L"" : L"; ") + std::to_wstring(channels) + L" channels";
            info.format = SoundFileFormat::Wav;
            info.sampleRate = int(rate);
            info.channels = channels;
            // The inner division is in integers and drops an incomplete last block: 176401 bytes
            // in blocks of 4 at 44100 Hz are 44100 blocks, exactly 1 second.
            info.durationSeconds = double(dataSize / blockAlign) / double(rate);
            return true;
        }
        // For a body at 20 with size 5, the next header is at 26.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    problem = haveFormat ? L"no data chunk" : L"no format chunk";
    return false;
}

bool ProbeOgg(std::string_view bytes, SoundFileInfo& info, std::wstring& problem) {
    // First page: 27-byte header, segment table, then the identification
    // packet "\x01vorbis", version, channels, rate.
    if (bytes.size() < 28) {
        problem = L"truncated Ogg page";
        return false;
    }
    // Byte 26 counts the entries of the segment table, one byte each, so with one segment the
    // packet starts at 28. The 16 bytes needed there are 7 of signature, 4 of version, 1 of
    // channels and 4 of rate.
    size_t segments = static_cast<unsigned char>(bytes[26]);
    size_t packet = 27 + segments;
    if (packet + 16 > bytes.size() || bytes.substr(packet, 7) != std::string_view("\x01vorbis", 7)) {
        problem = L"not an Ogg Vorbis stream";
        return false;
    }
    int channels = static_cast<unsigned char>(bytes[packet + 11]);
    uint32_t rate = ReadU32(bytes, packet + 12);
    if (channels == 0 || rate == 0) {
        problem = L"invalid Vorbis identification header";
        return false;
    }
    // The length is the granule position (samples) of the last page.
    uint64_t samples = 0;
    bool found = false;
    // Starts at the last offset where a 27-byte page header still fits, which also keeps the
    // position read inside the data. The exit test is at the bottom because the unsigned offset
    // can't go below zero.
    for (size_t at = bytes.size() >= 27 ? bytes.size() - 27 : 0;; --at) {
        if (bytes.compare(at, 4, "OggS") == 0) {
            uint64_t granule = ReadU64(bytes, at + 6);
            // All ones means that no packet ends on that page, so the search goes on to an earlier
            // one.
            if (granule != ~uint64_t(0)) {
                samples = granule;
                found = true;
                break;
            }
        }
        if (at == 0) break;
    }
    if (!found) {
        problem = L"no Ogg page with a position";
        return false;
    }
    info.format = SoundFileFormat::OggVorbis;
    info.sampleRate = int(rate);
    info.channels = channels;
    info.durationSeconds = double(samples) / double(rate);
    return true;
}

}  // namespace

bool ProbeSoundFile(std::string_view bytes, SoundFileInfo& info, std::wstring& problem) {
    // Clears what an earlier call left, so the same objects can be used for file after file.
    info = SoundFileInfo{};
    problem.clear();
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") return ProbeWav(bytes, info, problem);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ProbeOgg(bytes, info, problem);
    problem = bytes.empty() ? L"empty file" : L"neither WAV nor Ogg Vorbis";
    return false;
}

}  // namespace qrnsound
