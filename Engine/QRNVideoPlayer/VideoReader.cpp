/*
 * Decodes an Ogg file held in memory by pulling pages on demand. Open stores the bytes and
 * ParseHeaders finds the streams, reads their headers and sets up the decoders. After that
 * NextFrame and ReadAudio each take packets from their own stream and read further pages when it
 * runs dry. Both share one read position, so a page that belongs to the other stream is queued
 * there rather than dropped. ConvertPicture turns the last decoded picture into ARGB and reads
 * nothing from the file.
 */
#include "QRNVideoPlayer/VideoReader.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>

namespace qrnvideo {

namespace {

// Upper bound of one step in ReadPage. An Ogg page can be larger than this, in which case several
// steps are needed before it comes out.
constexpr size_t kFeedBytes = 8192;

}  // namespace

// Holds what one pass through the file needs. ParseHeaders replaces the whole object, so going
// back to the start needs no reset of single decoders.
struct CVideoReader::SState {
    SState() {
        ogg_sync_init(&sync);
        th_info_init(&theoraInfo);
        th_comment_init(&theoraComment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
    }
    // The flags tell which parts were set up, since ParseHeaders can stop halfway. The Vorbis
    // block goes before the DSP state and that before vorbisInfo, because each refers to the next.
    ~SState() {
        if (decoder) th_decode_free(decoder);
        if (setup) th_setup_free(setup);
        if (vorbisReady) {
            vorbis_block_clear(&vorbisBlock);
            vorbis_dsp_clear(&vorbisDsp);
        }
        if (hasTheora) ogg_stream_clear(&theoraStream);
        if (hasVorbis) ogg_stream_clear(&vorbisStream);
        th_comment_clear(&theoraComment);
        th_info_clear(&theoraInfo);
        vorbis_comment_clear(&vorbisComment);
        vorbis_info_clear(&vorbisInfo);
        ogg_sync_clear(&sync);
    }
    SState(const SState&) = delete;
    SState& operator=(const SState&) = delete;

    ogg_sync_state sync{};
    // Offset in bytes_ of the first byte not yet given to sync; it only grows, and starting over
    // takes a new SState.
    size_t fed = 0;
    bool sawPage = false;

    bool hasTheora = false;
    ogg_stream_state theoraStream{};
    th_info theoraInfo{};
    th_comment theoraComment{};
    // Non-null only between the header packets and th_decode_alloc, so the destructor frees it
    // just when parsing stopped in between.
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int theoraHeaders = 0;
    bool picture = false;
    int badPackets = 0;

    bool hasVorbis = false;
    ogg_stream_state vorbisStream{};
    vorbis_info vorbisInfo{};
    vorbis_comment vorbisComment{};
    vorbis_dsp_state vorbisDsp{};
    vorbis_block vorbisBlock{};
    int vorbisHeaders = 0;
    bool vorbisReady = false;
};

CVideoReader::CVideoReader() = default;
CVideoReader::~CVideoReader() = default;

bool CVideoReader::IsOpen() const { return state_ && state_->decoder; }

void CVideoReader::Close() {
    state_.reset();
    bytes_.clear();
}

namespace {

// The next page of the file; false at its end.
bool ReadPage(ogg_sync_state& sync, size_t& fed, const std::string& bytes, ogg_page& page) {
    // A 20000-byte file is fed as 8192, 8192 and 3616 bytes, each step only when sync holds no
    // complete page. The page returned points into sync's own buffer, so it must be passed to a
    // stream before the next call here.
    for (;;) {
        const int result = ogg_sync_pageout(&sync, &page);
        if (result == 1) return true;
        if (result < 0) continue;  // skipped garbage before a page
        if (fed >= bytes.size()) return false;
        const size_t take = std::min(kFeedBytes, bytes.size() - fed);
        char* buffer = ogg_sync_buffer(&sync, long(take));
        if (!buffer) return false;
        std::memcpy(buffer, bytes.data() + fed, take);
        ogg_sync_wrote(&sync, long(take));
        fed += take;
    }
}

}  // namespace

bool CVideoReader::Open(std::string bytes, std::wstring& problem) {
    // A failed Open therefore leaves the reader closed, not on the previous file.
    Close();
    bytes_ = std::move(bytes);
    problem.clear();
    if (!ParseHeaders(problem)) {
        Close();
        return false;
    }
    return true;
}

bool CVideoReader::ParseHeaders(std::wstring& problem) {
    // The new state starts with fed at 0, so parsing runs from the first byte of bytes_; Rewind
    // relies on this.
    state_ = std::make_unique<SState>();
    SState& s = *state_;
    ogg_page page;
    ogg_packet packet;
    bool pending = false;  // `page` holds the first page after the stream heads

    // Stream heads: the first page of every stream comes before any other.
    while (ReadPage(s.sync, s.fed, bytes_, page)) {
        s.sawPage = true;
        if (!ogg_page_bos(&page)) {
            pending = true;
            break;
        }
        ogg_stream_state test;
        // The codec is not known yet, so the page goes into a trial stream. Its packet is only
        // peeked at, which lets both decoders look at the same one.
        ogg_stream_init(&test, ogg_page_serialno(&page));
        ogg_stream_pagein(&test, &page);
        bool kept = false;
        if (ogg_stream_packetpeek(&test, &packet) == 1) {
            // The first Theora and the first Vorbis stream win; further ones fail the has-tests,
            // are cleared below, and their pages are ignored later.
            if (!s.hasTheora && th_decode_headerin(&s.theoraInfo, &s.theoraComment, &s.setup, &packet) > 0) {
                ogg_stream_packetout(&test, &packet);
                // The plain copy hands the stream's heap buffers over to the state. From here test
                // must not be cleared, or those buffers would be freed twice; kept sees to that.
                std::memcpy(&s.theoraStream, &test, sizeof(test));
                s.hasTheora = kept = true;
                s.theoraHeaders = 1;
            } else if (!s.hasVorbis && vorbis_synthesis_headerin(&s.vorbisInfo, &s.vorbisComment, &packet) == 0) {
                ogg_stream_packetout(&test, &packet);
                std::memcpy(&s.vorbisStream, &test, sizeof(test));
                s.hasVorbis = kept = true;
                s.vorbisHeaders = 1;
            }
        }
        if (!kept) ogg_stream_clear(&test);
    }
    if (!s.sawPage) {
        problem = bytes_.empty() ? L"the file is empty" : L"not an Ogg file";
        return false;
    }
    if (!s.hasTheora) {
        problem = L"no Theora video stream";
        return false;
    }

    // Pages of unknown streams fall through and are lost, as are the sound's once hasVorbis is
    // false. The stream copies the page's data, so sync's buffer may be reused afterwards.
    auto dispatch = [&s](ogg_page& p) {
        if (ogg_page_serialno(&p) == s.theoraStream.serialno) ogg_stream_pagein(&s.theoraStream, &p);
        else if (s.hasVorbis && ogg_page_serialno(&p) == s.vorbisStream.serialno)
            ogg_stream_pagein(&s.vorbisStream, &p);
    };
    if (pending) dispatch(page);

    // The remaining header packets of both streams.
    std::wstring soundProblem;
    // Both streams start with one header counted and need three. Each round uses up the packets
    // already queued and reads one more page only if neither stream advanced, so picture or sound
    // packets that share a page with the last header stay queued for decoding.
    while (s.theoraHeaders < 3 || (s.hasVorbis && s.vorbisHeaders < 3)) {
        bool progress = false;
        while (s.theoraHeaders < 3) {
            const int got = ogg_stream_packetpeek(&s.theoraStream, &packet);
            if (got == 0) break;
            if (got < 0) {
                problem = L"the Theora headers are broken (a page is missing)";
                return false;
            }
            // A result of 0 means that picture data came before the third header, a negative one
            // that the packet is not a valid header.
            const int result = th_decode_headerin(&s.theoraInfo, &s.theoraComment, &s.setup, &packet);
            if (result <= 0) {
                problem = result == 0 ? L"the Theora headers are incomplete" : L"a Theora header is broken";
                return false;
            }
            ogg_stream_packetout(&s.theoraStream, &packet);
            ++s.theoraHeaders;
            progress = true;
        }
        while (s.hasVorbis && s.vorbisHeaders < 3) {
            const int got = ogg_stream_packetpeek(&s.vorbisStream, &packet);
            if (got == 0) break;
            if (got < 0 || vorbis_synthesis_headerin(&s.vorbisInfo, &s.vorbisComment, &packet) != 0) {
                // Losing the sound is not fatal: the stream is cleared here and hasVorbis unset,
                // so the destructor does not clear it again.
                soundProblem = L"the Vorbis headers are broken; the video plays without sound";
                ogg_stream_clear(&s.vorbisStream);
                s.hasVorbis = false;
                break;
            }
            ogg_stream_packetout(&s.vorbisStream, &packet);
            ++s.vorbisHeaders;
            progress = true;
        }
        // Dropping the sound above can finish the job without counting as progress. Without this
        // test another page would be read, and at the end of the file the "broken" message would
        // be replaced by the "incomplete" one.
        if (s.theoraHeaders >= 3 && (!s.hasVorbis || s.vorbisHeaders >= 3)) break;
        if (!progress) {
            if (!ReadPage(s.sync, s.fed, bytes_, page)) {
                if (s.theoraHeaders < 3) {
                    problem = L"the Theora headers are incomplete";
                    return false;
                }
                // With the Theora headers complete, only the sound can still be waiting here.
                soundProblem = L"the Vorbis headers are incomplete; the video plays without sound";
                ogg_stream_clear(&s.vorbisStream);
                s.hasVorbis = false;
                break;
            }
            dispatch(page);
        }
    }

    const th_info& info = s.theoraInfo;
    if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > kMaxPictureSide ||
        info.pic_height > kMaxPictureSide) {
        problem = L"picture size " + std::to_wstring(info.pic_width) + L" x " + std::to_wstring(info.pic_height) +
                  L" (1 to " + std::to_wstring(kMaxPictureSide) + L" a side)";
        return false;
    }
    // The size test comes first, so these sums stay small and cannot wrap around.
    if (info.pic_x + info.pic_width > info.frame_width || info.pic_y + info.pic_height > info.frame_height) {
        problem = L"the picture lies outside the coded frame";
        return false;
    }
    // The picture offset is at most 255, and frames are whole 16 x 16 blocks.
    if (info.frame_width > unsigned(kMaxPictureSide) + 272 || info.frame_height > unsigned(kMaxPictureSide) + 272) {
        // The largest picture at the largest offset needs 4096 + 255 = 4351, or 4352 in whole
        // blocks, which is still below the limit of 4368.
        problem = L"coded frame " + std::to_wstring(info.frame_width) + L" x " + std::to_wstring(info.frame_height) +
                  L" is larger than any picture it may hold";
        return false;
    }
    if (info.fps_numerator == 0 || info.fps_denominator == 0) {
        problem = L"frame rate 0";
        return false;
    }
    // ConvertPicture derives its chroma shifts from these three formats alone.
    if (info.pixel_fmt != TH_PF_420 && info.pixel_fmt != TH_PF_422 && info.pixel_fmt != TH_PF_444) {
        problem = L"unknown pixel format";
        return false;
    }
    // The decoder keeps what it needs from the setup data, which can be freed at once, whether or
    // not the allocation worked. The null keeps the destructor from freeing it again.
    s.decoder = th_decode_alloc(&s.theoraInfo, s.setup);
    th_setup_free(s.setup);
    s.setup = nullptr;
    if (!s.decoder) {
        problem = L"the Theora decoder refused the headers";
        return false;
    }
    if (s.hasVorbis) {
        if (s.vorbisInfo.channels < 1 || s.vorbisInfo.rate < 1 || vorbis_synthesis_init(&s.vorbisDsp, &s.vorbisInfo) != 0) {
            soundProblem = L"the Vorbis stream cannot be decoded; the video plays without sound";
            ogg_stream_clear(&s.vorbisStream);
            s.hasVorbis = false;
        } else {
            vorbis_block_init(&s.vorbisDsp, &s.vorbisBlock);
            // From here on vorbisReady, not hasVorbis, decides whether there is sound.
            s.vorbisReady = true;
        }
    }
    // May be non-empty although the result is true: the video opened but lost its sound.
    problem = soundProblem;
    return true;
}

int CVideoReader::Width() const { return state_ ? int(state_->theoraInfo.pic_width) : 0; }
int CVideoReader::Height() const { return state_ ? int(state_->theoraInfo.pic_height) : 0; }

double CVideoReader::FrameRate() const {
    if (!state_ || state_->theoraInfo.fps_denominator == 0) return 0.0;
    // For example 30000 / 1001 gives about 29.97.
    return double(state_->theoraInfo.fps_numerator) / double(state_->theoraInfo.fps_denominator);
}

int CVideoReader::PixelFormat() const { return state_ ? int(state_->theoraInfo.pixel_fmt) : 0; }
bool CVideoReader::HasAudio() const { return state_ && state_->vorbisReady; }
int CVideoReader::AudioRate() const { return HasAudio() ? int(state_->vorbisInfo.rate) : 0; }
int CVideoReader::BadPackets() const { return state_ ? state_->badPackets : 0; }
bool CVideoReader::HasPicture() const { return state_ && state_->picture; }

// Parses the headers again from the kept bytes. The count of bad packets is saved across this
// because ParseHeaders replaces the state that holds it. On failure the state is gone and IsOpen
// turns false.
bool CVideoReader::Rewind() {
    if (!state_) return false;
    const int bad = state_->badPackets;
    std::wstring problem;
    if (!ParseHeaders(problem)) {
        state_.reset();
        return false;
    }
    state_->badPackets = bad;
    return true;
}

bool CVideoReader::NextFrame(bool& newPicture) {
    newPicture = false;
    if (!IsOpen()) return false;
    SState& s = *state_;
    ogg_packet packet;
    for (;;) {
        // Returns 1 for a packet, 0 when another page is needed and a negative value for a gap.
        const int got = ogg_stream_packetout(&s.theoraStream, &packet);
        if (got == 1) break;
        if (got < 0) continue;  // a gap in the stream: go on with what follows
        ogg_page page;
        if (!ReadPage(s.sync, s.fed, bytes_, page)) return false;
        if (ogg_page_serialno(&page) == s.theoraStream.serialno) ogg_stream_pagein(&s.theoraStream, &page);
        else if (s.vorbisReady && ogg_page_serialno(&page) == s.vorbisStream.serialno)
            ogg_stream_pagein(&s.vorbisStream, &page);
    }
    ogg_int64_t granule = 0;
    const int result = th_decode_packetin(s.decoder, &packet, &granule);
    // 0 means a newly decoded picture. TH_DUPFRAME repeats the last one, so newPicture stays false
    // and nothing is counted as bad.
    if (result == 0) {
        s.picture = true;
        newPicture = true;
    } else if (result != TH_DUPFRAME) {
        ++s.badPackets;  // the last good picture stays
    }
    return true;
}

namespace {

inline uint8_t Clamp255(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

bool CVideoReader::ConvertPicture(uint32_t* out, int pitch) {
    if (!IsOpen() || !state_->picture || !out) return false;
    th_ycbcr_buffer planes;
    // The planes belong to the decoder and cover the whole coded frame, hence the offsets x0 and
    // y0 below.
    if (th_decode_ycbcr_out(state_->decoder, planes) != 0) return false;
    const th_info& info = state_->theoraInfo;
    // Shifts from luma to chroma positions: 4:2:0 halves both directions, 4:2:2 only the width,
    // 4:4:4 neither.
    const int xdec = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int ydec = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    const int width = int(info.pic_width);
    const int height = int(info.pic_height);
    const int x0 = int(info.pic_x);
    const int y0 = int(info.pic_y);
    for (int y = 0; y < height; ++y) {
        const int fy = y0 + y;
        const uint8_t* yRow = planes[0].data + ptrdiff_t(fy) * planes[0].stride;
        const uint8_t* uRow = planes[1].data + ptrdiff_t(fy >> ydec) * planes[1].stride;
        const uint8_t* vRow = planes[2].data + ptrdiff_t(fy >> ydec) * planes[2].stride;
        uint32_t* dst = out + ptrdiff_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            // The offset is added before the chroma shift. With pic_x 3 and halved chroma, pixels
            // 0 and 1 are columns 3 and 4 and use chroma samples 1 and 2; shifting x alone would
            // give both the same sample.
            const int fx = x0 + x;
            // Rec. 601, studio range.
            const int c = 298 * (int(yRow[fx]) - 16);
            const int d = int(uRow[fx >> xdec]) - 128;
            const int e = int(vRow[fx >> xdec]) - 128;
            // Fixed point in 1/256 steps, with 128 added for rounding. Neutral chroma and luma 235
            // give 298 * 219 = 65262, then 65390 >> 8 = 255; luma 255 gives 278, which is why the
            // clamp is needed.
            const uint8_t r = Clamp255((c + 409 * e + 128) >> 8);
            const uint8_t g = Clamp255((c - 100 * d - 208 * e + 128) >> 8);
            const uint8_t b = Clamp255((c + 516 * d + 128) >> 8);
            dst[x] = 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        }
    }
    return true;
}

// Returns the number of frames written; the rest of the buffer is left untouched, so the caller
// must not assume silence there.
int CVideoReader::ReadAudio(float* stereo, int frames) {
    if (!HasAudio() || !stereo || frames <= 0) return 0;
    SState& s = *state_;
    int done = 0;
    while (done < frames) {
        float** pcm = nullptr;
        // Only shows the decoded samples; vorbis_synthesis_read below consumes them. With 1024
        // ready and 735 wanted, 289 remain for the next call.
        const int ready = vorbis_synthesis_pcmout(&s.vorbisDsp, &pcm);
        if (ready > 0) {
            const int take = std::min(ready, frames - done);
            const int channels = s.vorbisInfo.channels;
            for (int i = 0; i < take; ++i) {
                const float left = pcm[0][i];
                // Mono goes to both sides.
                const float right = channels > 1 ? pcm[1][i] : left;
                stereo[2 * (done + i)] = left;
                stereo[2 * (done + i) + 1] = right;
            }
            vorbis_synthesis_read(&s.vorbisDsp, take);
            done += take;
            continue;
        }
        ogg_packet packet;
        const int got = ogg_stream_packetout(&s.vorbisStream, &packet);
        if (got == 1) {
            // A packet need not yield samples at once: Vorbis overlaps neighbouring blocks, so the
            // first one only primes the decoder and the loop goes on.
            if (vorbis_synthesis(&s.vorbisBlock, &packet) == 0) vorbis_synthesis_blockin(&s.vorbisDsp, &s.vorbisBlock);
            continue;  // a corrupt sound packet is dropped
        }
        if (got < 0) continue;
        ogg_page page;
        if (!ReadPage(s.sync, s.fed, bytes_, page)) break;
        // The counterpart of NextFrame's routing: pictures met while looking for sound wait in the
        // Theora queue.
        if (ogg_page_serialno(&page) == s.vorbisStream.serialno) ogg_stream_pagein(&s.vorbisStream, &page);
        else if (ogg_page_serialno(&page) == s.theoraStream.serialno) ogg_stream_pagein(&s.theoraStream, &page);
    }
    return done;
}

}  // namespace qrnvideo
