// Writes the demo's videos and the video tests' fixtures: Theora pictures
// drawn here, an optional Vorbis tone, in Ogg with fixed serial numbers and
// settings, so that a rerun writes the same bytes.
//
//   make_videos ROOT
//
// ROOT/Demo/Data/Video: MM.ogv (the main menu's intro, 18 s), Intro.ogv
// (the story's intro, 1024 x 576), LampLit.ogv (the lamp-lighting clip) and
// Final.ogv (the final clip's picture, with a tone as its sound).
// ROOT/Tests/Video/fixtures: small clips whose pictures carry their frame
// number, one per pixel format, one with an odd picture inside a padded
// frame, one with a tone, and broken files (see the list at the end).
//
// The frame-number pattern: the picture is split into 4 columns x 2 rows of
// cells; cell i (left to right, top row first) is white when bit i of the
// frame number is set and blue when it is not. Outside the picture region
// the coded frame is red, which must never be seen.
#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct SYuv {
    uint8_t y, u, v;
};
constexpr SYuv kWhite{235, 128, 128};
constexpr SYuv kBlue{41, 240, 110};
constexpr SYuv kRed{81, 90, 240};

struct SPlanes {
    th_ycbcr_buffer buffer;
    std::vector<uint8_t> data[3];
    int xdec = 1, ydec = 1;

    void Set(int x, int y, SYuv c) {
        buffer[0].data[y * buffer[0].stride + x] = c.y;
        if ((x & ((1 << xdec) - 1)) == 0 && (y & ((1 << ydec) - 1)) == 0) {
            buffer[1].data[(y >> ydec) * buffer[1].stride + (x >> xdec)] = c.u;
            buffer[2].data[(y >> ydec) * buffer[2].stride + (x >> xdec)] = c.v;
        }
    }
};

// Draws one frame of the picture region (x, y relative to it).
using Painter = std::function<SYuv(int frame, int x, int y, int width, int height)>;

struct SClipSettings {
    std::string path;
    int width = 64, height = 32;   // picture region
    int picX = 0, picY = 0;
    int fps = 10;
    int frames = 30;
    th_pixel_fmt format = TH_PF_420;
    int quality = 48;
    Painter paint;
    bool tone = false;             // 440 Hz at half amplitude, mono 22050 Hz
    bool video = true;
    // Broken variants.
    std::function<void(std::vector<unsigned char>&)> patchIdentHeader;
    std::function<bool(int frame)> corruptFrame;  // the frame's packet marked as a header
    int keepPages = 0;             // only the first n pages (0: all)
};

SYuv FrameBits(int frame, int x, int y, int width, int height) {
    const int column = std::min(3, x * 4 / width);
    const int row = std::min(1, y * 2 / height);
    const int bit = row * 4 + column;
    return (frame >> bit) & 1 ? kWhite : kBlue;
}

SYuv ToYuv(double r, double g, double b) {
    const double y = 16 + 65.481 * r + 128.553 * g + 24.966 * b;
    const double u = 128 - 37.797 * r - 74.203 * g + 112.0 * b;
    const double v = 128 + 112.0 * r - 93.786 * g - 18.214 * b;
    auto byte = [](double value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); };
    return {byte(y), byte(u), byte(v)};
}

// The main menu's intro: the fleet's lights at sea, boats drifting in from
// the dark towards the harbour while the sky pales to dusk; 18 seconds.
SYuv FleetPicture(int frame, int x, int y, int width, int height, int frames) {
    const double t = double(frame) / frames;  // 0..1 over the clip
    const double fx = double(x) / width;
    const double fy = double(y) / height;
    const double horizon = 0.55;
    double r, g, b;
    if (fy < horizon) {
        const double sky = fy / horizon;
        r = 0.04 + (0.10 + 0.55 * t) * sky, g = 0.05 + (0.08 + 0.25 * t) * sky, b = 0.16 + 0.12 * sky;
        // A few stars that fade as the sky pales.
        const unsigned hash = unsigned(x * 73856093u) ^ unsigned(y * 19349663u);
        if (hash % 997 == 0 && sky < 0.7) r += 0.6 * (1 - t), g += 0.6 * (1 - t), b += 0.6 * (1 - t);
    } else {
        const double sea = (fy - horizon) / (1 - horizon);
        const double wave = 0.5 + 0.5 * std::sin(2 * M_PI * (fx * 9 + sea * 14 - t * 18));
        r = 0.03 + 0.04 * wave * (1 - sea), g = 0.06 + 0.05 * wave, b = 0.16 + 0.08 * sea + 0.05 * wave;
    }
    // Seven boats, each a warm light with a glow and a trembling reflection.
    for (int i = 0; i < 7; ++i) {
        const double lane = 0.58 + 0.055 * i;
        const double speed = 0.08 + 0.03 * (i % 3);
        const double bx = std::fmod(0.13 * i * 7 + speed * t * 18 / 2, 1.2) - 0.1;
        const double by = lane + 0.006 * std::sin(2 * M_PI * (t * 6 + i * 0.37));
        const double size = 0.004 + 0.003 * i;
        const double d = std::hypot((fx - bx) * width / height, fy - by);
        const double light = std::max(0.0, 1 - d / (size * 4));
        r += 1.0 * light, g += 0.75 * light, b += 0.35 * light;
        if (fy > by && std::fabs(fx - bx) < size * (1.5 + std::sin(2 * M_PI * (fy * 60 - t * 30)))) {
            const double fall = std::max(0.0, 1 - (fy - by) / 0.12);
            r += 0.5 * fall, g += 0.35 * fall, b += 0.12 * fall;
        }
    }
    return ToYuv(std::min(r, 1.0), std::min(g, 1.0), std::min(b, 1.0));
}

// The story's intro: a lighthouse beam sweeping over a night sea.
SYuv IntroPicture(int frame, int x, int y, int width, int height, int frames) {
    const double t = double(frame) / frames;
    const double fx = double(x) / width;
    const double fy = double(y) / height;
    const double horizon = 0.58;
    double r, g, b;
    if (fy < horizon) {
        const double sky = fy / horizon;
        r = 0.05 + 0.15 * sky, g = 0.07 + 0.15 * sky, b = 0.20 + 0.20 * sky;
    } else {
        const double sea = (fy - horizon) / (1 - horizon);
        r = 0.03, g = 0.08 + 0.05 * sea, b = 0.18 + 0.1 * sea;
    }
    // The tower on the right and its beam.
    const double towerX = 0.78;
    if (std::fabs(fx - towerX) < 0.015 + 0.01 * (fy - 0.3) && fy > 0.3 && fy < horizon + 0.05)
        return ToYuv(0.75, 0.7, 0.62);
    const double angle = std::atan2(0.3 - fy, fx - towerX);
    const double sweep = M_PI * (0.2 + 0.6 * (0.5 - 0.5 * std::cos(2 * M_PI * t)));
    const double beam = std::max(0.0, 1 - std::fabs(angle - sweep) * 8);
    r += 0.9 * beam, g += 0.75 * beam, b += 0.3 * beam;
    return ToYuv(std::min(r, 1.0), std::min(g, 1.0), std::min(b, 1.0));
}

// The lamp flaring up: a warm glow that swells in the lantern and floods
// the room.
SYuv LampPicture(int frame, int x, int y, int width, int height, int frames) {
    const double t = double(frame) / frames;
    const double fx = double(x) / width - 0.5;
    const double fy = (double(y) / height - 0.45) * height / width;
    const double d = std::sqrt(fx * fx + fy * fy);
    const double radius = 0.05 + 0.45 * t;
    const double glow = std::max(0.0, 1 - d / radius);
    const double r = 0.08 + 0.92 * glow, g = 0.06 + 0.7 * glow, b = 0.1 + 0.25 * glow * glow;
    return ToYuv(std::min(r, 1.0), std::min(g, 1.0), std::min(b, 1.0));
}


struct SPage {
    std::vector<unsigned char> bytes;
    double time = 0;
    int order = 0;  // header pages first, in stream order
};

void TakePages(ogg_stream_state& stream, std::vector<SPage>& pages, bool flush,
               const std::function<double(ogg_int64_t)>& timeOf, int order) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        SPage out;
        out.bytes.assign(page.header, page.header + page.header_len);
        out.bytes.insert(out.bytes.end(), page.body, page.body + page.body_len);
        const ogg_int64_t granule = ogg_page_granulepos(&page);
        out.time = granule >= 0 && timeOf ? timeOf(granule) : (pages.empty() ? 0 : pages.back().time);
        out.order = order;
        pages.push_back(std::move(out));
    }
}

std::vector<unsigned char> EncodeClip(const SClipSettings& settings, size_t* headerBytes = nullptr) {
    std::vector<SPage> heads, videoPages, audioPages;
    th_enc_ctx* encoder = nullptr;
    th_info info;
    ogg_stream_state videoStream, audioStream;
    if (settings.video) {
        th_info_init(&info);
        info.pic_width = unsigned(settings.width);
        info.pic_height = unsigned(settings.height);
        info.pic_x = unsigned(settings.picX);
        info.pic_y = unsigned(settings.picY);
        info.frame_width = unsigned((settings.picX + settings.width + 15) & ~15);
        info.frame_height = unsigned((settings.picY + settings.height + 15) & ~15);
        info.fps_numerator = unsigned(settings.fps);
        info.fps_denominator = 1;
        info.aspect_numerator = info.aspect_denominator = 1;
        info.colorspace = TH_CS_UNSPECIFIED;
        info.pixel_fmt = settings.format;
        info.target_bitrate = 0;
        info.quality = settings.quality;
        info.keyframe_granule_shift = 6;
        encoder = th_encode_alloc(&info);
        if (!encoder) {
            std::fprintf(stderr, "%s: the Theora encoder refused the settings\n", settings.path.c_str());
            std::exit(1);
        }
        ogg_stream_init(&videoStream, 1);
        th_comment comment;
        th_comment_init(&comment);
        ogg_packet packet;
        bool first = true;
        while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
            std::vector<unsigned char> copy(packet.packet, packet.packet + packet.bytes);
            if (first && settings.patchIdentHeader) {
                settings.patchIdentHeader(copy);
                packet.packet = copy.data();
            }
            ogg_stream_packetin(&videoStream, &packet);
            // The first header alone on the stream's first page.
            if (first) TakePages(videoStream, heads, true, nullptr, 0);
            first = false;
        }
        th_comment_clear(&comment);
    }
    vorbis_info vorbisInfo;
    vorbis_dsp_state dsp;
    vorbis_block block;
    if (settings.tone) {
        vorbis_info_init(&vorbisInfo);
        vorbis_encode_init_vbr(&vorbisInfo, 1, 22050, 0.4f);
        vorbis_analysis_init(&dsp, &vorbisInfo);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&audioStream, 2);
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        ogg_packet id, commentHeader, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &id, &commentHeader, &codebooks);
        ogg_stream_packetin(&audioStream, &id);
        TakePages(audioStream, heads, true, nullptr, 1);
        ogg_stream_packetin(&audioStream, &commentHeader);
        ogg_stream_packetin(&audioStream, &codebooks);
        vorbis_comment_clear(&comment);
    }
    // The other headers, each stream's on pages of their own before any data.
    if (settings.video) TakePages(videoStream, heads, true, nullptr, 2);
    if (settings.tone) TakePages(audioStream, heads, true, nullptr, 3);

    if (settings.video) {
        SPlanes planes;
        planes.xdec = settings.format == TH_PF_444 ? 0 : 1;
        planes.ydec = settings.format == TH_PF_420 ? 1 : 0;
        const int fw = int(info.frame_width), fh = int(info.frame_height);
        for (int p = 0; p < 3; ++p) {
            const int w = p == 0 ? fw : fw >> planes.xdec;
            const int h = p == 0 ? fh : fh >> planes.ydec;
            planes.data[p].assign(size_t(w) * size_t(h), 0);
            planes.buffer[p].width = w;
            planes.buffer[p].height = h;
            planes.buffer[p].stride = w;
            planes.buffer[p].data = planes.data[p].data();
        }
        auto videoTime = [encoder](ogg_int64_t granule) { return th_granule_time(encoder, granule); };
        for (int frame = 0; frame < settings.frames; ++frame) {
            for (int y = 0; y < fh; ++y) {
                for (int x = 0; x < fw; ++x) {
                    const int px = x - settings.picX, py = y - settings.picY;
                    const bool inside = px >= 0 && py >= 0 && px < settings.width && py < settings.height;
                    planes.Set(x, y, inside ? settings.paint(frame, px, py, settings.width, settings.height) : kRed);
                }
            }
            th_encode_ycbcr_in(encoder, planes.buffer);
            ogg_packet packet;
            while (th_encode_packetout(encoder, frame == settings.frames - 1, &packet) > 0) {
                std::vector<unsigned char> copy(packet.packet, packet.packet + packet.bytes);
                if (settings.corruptFrame && settings.corruptFrame(frame) && !copy.empty()) {
                    copy[0] |= 0x80;  // a header mark on a picture packet: refused by the decoder
                    packet.packet = copy.data();
                }
                ogg_stream_packetin(&videoStream, &packet);
                // A page per frame: a file cut anywhere still holds whole frames before the cut.
                TakePages(videoStream, videoPages, true, videoTime, 4);
            }
        }
        TakePages(videoStream, videoPages, true, videoTime, 4);
        ogg_stream_clear(&videoStream);
        th_encode_free(encoder);
    }
    if (settings.tone) {
        const int total = 22050 * settings.frames / settings.fps;
        auto audioTime = [&dsp](ogg_int64_t granule) { return vorbis_granule_time(&dsp, granule); };
        auto drain = [&] {
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&audioStream, &packet);
                    TakePages(audioStream, audioPages, false, audioTime, 4);
                }
            }
        };
        for (int done = 0; done < total;) {
            const int n = std::min(1024, total - done);
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i) buffer[0][i] = 0.5f * float(std::sin(2 * M_PI * 440.0 * (done + i) / 22050.0));
            vorbis_analysis_wrote(&dsp, n);
            drain();
            done += n;
        }
        vorbis_analysis_wrote(&dsp, 0);
        drain();
        TakePages(audioStream, audioPages, true, audioTime, 4);
        ogg_stream_clear(&audioStream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_info_clear(&vorbisInfo);
    }
    // Heads in order, then the data pages of both streams by time.
    std::stable_sort(heads.begin(), heads.end(), [](const SPage& a, const SPage& b) { return a.order < b.order; });
    std::vector<SPage> data;
    std::merge(videoPages.begin(), videoPages.end(), audioPages.begin(), audioPages.end(), std::back_inserter(data),
               [](const SPage& a, const SPage& b) { return a.time < b.time; });
    std::vector<unsigned char> bytes;
    int written = 0;
    for (const auto* list : {&heads, &data}) {
        for (const SPage& page : *list) {
            if (settings.keepPages > 0 && written == settings.keepPages) return bytes;
            bytes.insert(bytes.end(), page.bytes.begin(), page.bytes.end());
            ++written;
        }
        if (headerBytes && list == &heads) *headerBytes = bytes.size();
    }
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fprintf(stderr, "%s cannot be written\n", path.c_str());
        std::exit(1);
    }
    std::fclose(file);
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
}

void Write(SClipSettings settings) { WriteFile(settings.path, EncodeClip(settings)); }

// Big-endian field of the Theora identification header.
void PutField(std::vector<unsigned char>& header, size_t at, int bytes, uint32_t value) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) header[at + size_t(i)] = uint8_t(value & 0xFF);
}

}  // namespace

// The fleet's lights far out on the gallery's horizon: the dusk sea of the
// gallery's picture, darker downwards, with six warm lights that bob,
// drift slowly and twinkle, each over a trembling reflection. Loops.
SYuv FleetLightsPicture(int frame, int x, int y, int width, int height, int frames) {
    const double t = double(frame) / frames;
    const double fx = double(x) / width;
    const double fy = double(y) / height;
    double r = (36.7 - 11.1 * fy) / 255.0, g = (55.3 - 14.6 * fy) / 255.0, b = (88.9 - 18 * fy) / 255.0;
    for (int i = 0; i < 6; ++i) {
        const double bx = 0.08 + 0.16 * i + 0.02 * std::sin(2 * M_PI * (t + i * 0.21));
        const double by = 0.18 + 0.05 * (i % 3) + 0.015 * std::sin(2 * M_PI * (2 * t + i * 0.4));
        const double twinkle = 0.75 + 0.25 * std::sin(2 * M_PI * (3 * t + i * 0.13));
        const double d = std::hypot((fx - bx) * width / height, fy - by);
        const double light = twinkle * std::max(0.0, 1 - d / 0.09);
        const double below = fy - by;
        const double reflection = below > 0.04 && below < 0.5 && std::fabs((fx - bx) * width / height) < 0.02
                                      ? 0.35 * twinkle * (1 - below / 0.5) *
                                            (0.5 + 0.5 * std::sin(2 * M_PI * (below * 12 - 4 * t)))
                                      : 0.0;
        const double add = std::min(1.0, light * light * 1.6) + reflection;
        r += add * 1.0, g += add * 0.78, b += add * 0.4;
    }
    return ToYuv(std::min(r, 1.0), std::min(g, 1.0), std::min(b, 1.0));
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_videos ROOT\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::string demo = root + "/Demo/Data/Video/";
    const std::string fixtures = root + "/Tests/Video/fixtures/";

    {
        SClipSettings menu;
        menu.path = demo + "MM.ogv";
        menu.width = 320, menu.height = 240, menu.fps = 15, menu.frames = 270, menu.quality = 40;
        menu.paint = [](int f, int x, int y, int w, int h) { return FleetPicture(f, x, y, w, h, 270); };
        Write(menu);
        SClipSettings intro;
        intro.path = demo + "Intro.ogv";
        intro.width = 1024, intro.height = 576, intro.fps = 25, intro.frames = 125, intro.quality = 30;
        intro.paint = [](int f, int x, int y, int w, int h) { return IntroPicture(f, x, y, w, h, 125); };
        Write(intro);
        // The lamp-lighting clip, played over the gallery; three seconds.
        SClipSettings lamp;
        lamp.path = demo + "LampLit.ogv";
        lamp.width = 512, lamp.height = 256, lamp.fps = 10, lamp.frames = 30, lamp.quality = 30;
        lamp.paint = [](int f, int x, int y, int w, int h) { return LampPicture(f, x, y, w, h, 30); };
        Write(lamp);
        // The final clip's picture, looped under the closing texts, with its
        // own sound track.
        SClipSettings fleet;
        fleet.path = demo + "Final.ogv";
        fleet.width = 320, fleet.height = 176, fleet.fps = 10, fleet.frames = 40, fleet.quality = 24;
        fleet.tone = true;
        fleet.paint = [](int f, int x, int y, int w, int h) { return FleetPicture(f, x, y, w, h, 40); };
        Write(fleet);
        // The fleet's lights on the gallery's horizon (its VIDEO_OBJ), looped.
        SClipSettings lights;
        lights.path = demo + "FleetLights.ogv";
        lights.width = 256, lights.height = 48, lights.fps = 10, lights.frames = 40, lights.quality = 40;
        lights.paint = [](int f, int x, int y, int w, int h) { return FleetLightsPicture(f, x, y, w, h, 40); };
        Write(lights);
    }

    SClipSettings count;
    count.paint = FrameBits;
    count.path = fixtures + "count.ogv";
    Write(count);
    size_t countHeaders = 0;
    const std::vector<unsigned char> countBytes = EncodeClip(count, &countHeaders);

    SClipSettings format = count;
    format.frames = 10;
    format.format = TH_PF_422;
    format.path = fixtures + "count422.ogv";
    Write(format);
    format.format = TH_PF_444;
    format.path = fixtures + "count444.ogv";
    Write(format);

    SClipSettings odd = count;
    odd.width = 50, odd.height = 38, odd.picX = 6, odd.picY = 4, odd.frames = 10;
    odd.path = fixtures + "odd.ogv";
    Write(odd);

    SClipSettings tone = count;
    tone.frames = 20;
    tone.tone = true;
    tone.path = fixtures + "tone.ogv";
    Write(tone);

    SClipSettings corrupt = count;
    corrupt.frames = 10;
    corrupt.corruptFrame = [](int frame) { return frame == 5; };
    corrupt.path = fixtures + "corrupt.ogv";
    Write(corrupt);

    SClipSettings allBad = count;
    allBad.frames = 10;
    allBad.corruptFrame = [](int) { return true; };
    allBad.path = fixtures + "allbad.ogv";
    Write(allBad);

    // Cut halfway through the pictures, in the middle of a page.
    const size_t cut = countHeaders + (countBytes.size() - countHeaders) / 2;
    WriteFile(fixtures + "truncated.ogv", std::vector<unsigned char>(countBytes.begin(), countBytes.begin() + long(cut)));

    SClipSettings headersCut = count;
    headersCut.keepPages = 1;
    headersCut.path = fixtures + "headerscut.ogv";
    Write(headersCut);

    SClipSettings fps0 = count;
    fps0.frames = 2;
    fps0.patchIdentHeader = [](std::vector<unsigned char>& h) { PutField(h, 22, 4, 0); };  // FRN
    fps0.path = fixtures + "fps0.ogv";
    Write(fps0);

    SClipSettings huge = count;
    huge.frames = 2;
    huge.patchIdentHeader = [](std::vector<unsigned char>& h) {
        PutField(h, 10, 2, 320);   // FMBW: 5120 pixels
        PutField(h, 14, 3, 5000);  // PICW
    };
    huge.path = fixtures + "huge.ogv";
    Write(huge);

    SClipSettings soundOnly = count;
    soundOnly.video = false;
    soundOnly.tone = true;
    soundOnly.path = fixtures + "soundonly.ogg";
    Write(soundOnly);

    const std::string text = "This is a text file, not a video.\n";
    WriteFile(fixtures + "notvideo.ogv", std::vector<unsigned char>(text.begin(), text.end()));
    return 0;
}
