// The header look that decides whether a listed sound file is usable and how
// long it plays without a device.

#include <gtest/gtest.h>

#include <cstdint>

#include "QRNCore/Utf.h"
#include "QRNSound/SoundFileInfo.h"
#include "SoundTestFiles.h"

using qrnsound::SoundFileFormat;

namespace {

std::string U32(uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
    return out;
}

std::string OggPage(uint8_t type, uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';
    page += char(type);
    page += U32(uint32_t(granule)) + U32(uint32_t(granule >> 32));
    page += U32(1234) + U32(0) + U32(0);  // serial, sequence, checksum (not checked)
    page += char(packet.empty() ? 0 : 1);
    if (!packet.empty()) page += char(packet.size());
    return page + packet;
}

// The identification header, a middle page and a last page at 2 s of 44.1 kHz.
std::string MakeOgg(uint8_t channels) {
    std::string id = std::string("\x01vorbis", 7) + U32(0) + char(channels) + U32(44100) +
                     std::string(12, '\0') + "\xB8\x01";
    return OggPage(2, 0, id) + OggPage(0, 44100, "audio") + OggPage(4, 88200, "");
}

TEST(SoundFileProbe, ReadsFormatAndLengthOrSaysWhatIsWrong) {
    std::string wav = soundtest::MakeWav(600, 2000);
    std::string compressed = wav;
    compressed[20] = 2;  // ADPCM
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        SoundFileFormat format;
        double seconds;
    };
    const Case cases[] = {
        {"wav", wav, true, SoundFileFormat::Wav, 0.3},
        {"truncated wav plays what it has", wav.substr(0, 44 + 200), true, SoundFileFormat::Wav, 0.05},
        {"ogg", MakeOgg(2), true, SoundFileFormat::OggVorbis, 2.0},
        {"compressed wav", compressed, false, SoundFileFormat::Unknown, 0},
        {"wav without data", wav.substr(0, 36), false, SoundFileFormat::Unknown, 0},
        {"wave without format", "RIFF" + U32(12) + "WAVEdata" + U32(0), false, SoundFileFormat::Unknown, 0},
        {"ogg of something else", OggPage(2, 0, "\x80theora-ish-header-bytes"), false, SoundFileFormat::Unknown, 0},
        {"ogg without channels", MakeOgg(0), false, SoundFileFormat::Unknown, 0},
        {"text", "hello, not a sound", false, SoundFileFormat::Unknown, 0},
        {"empty", "", false, SoundFileFormat::Unknown, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qrnsound::SoundFileInfo info;
        std::wstring problem;
        EXPECT_EQ(qrnsound::ProbeSoundFile(c.bytes, info, problem), c.ok);
        EXPECT_EQ(info.format, c.format);
        EXPECT_NEAR(info.durationSeconds, c.seconds, 1e-9);
        EXPECT_EQ(problem.empty(), c.ok);
    }
}

// A header that claims what cannot be: the file still plays what it has,
// and the doubt is there to be warned of.
TEST(SoundFileProbe, AHeaderThatClaimsTooMuchIsDoubted) {
    const std::string wav = soundtest::MakeWav(600, 2000);
    std::string huge = wav;
    huge.replace(40, 4, U32(0xFFFFFFFFu));  // the data chunk's size: 4 GiB
    std::string crowd = wav;
    crowd[22] = '\xFF';
    crowd[23] = '\xFF';  // 65,535 channels
    const struct {
        const char* what;
        std::string bytes;
        const wchar_t* doubt;
    } cases[] = {{"plain", wav, L""},
                 {"4 GiB of data", huge, L"its data chunk claims 4294967295 bytes"},
                 {"65535 channels", crowd, L"65535 channels"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qrnsound::SoundFileInfo info;
        std::wstring problem;
        ASSERT_TRUE(qrnsound::ProbeSoundFile(c.bytes, info, problem));
        if (*c.doubt) EXPECT_NE(info.doubt.find(c.doubt), std::wstring::npos) << qrncore::WideToUtf8(info.doubt);
        else EXPECT_TRUE(info.doubt.empty());
    }
}

}  // namespace
