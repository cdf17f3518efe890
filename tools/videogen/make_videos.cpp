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
SYuv MenuFleetPicture(int frame, int x, int y, int width, int height, int frames) {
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

// --- The harbour as the clips show it ----------------------------------------------------
// Points are in picture heights (u right, v down, both 0 at the top left),
// so that round things stay round at any width.

struct SRgb {
    double r = 0, g = 0, b = 0;
};

SRgb Mix(SRgb a, SRgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

bool InEllipse(double u, double v, double cu, double cv, double ru, double rv) {
    const double du = (u - cu) / ru, dv = (v - cv) / rv;
    return du * du + dv * dv <= 1.0;
}

// A shape narrowing from `bottomHalf` at v1 to `topHalf` at v0, about cu.
bool InTaper(double u, double v, double cu, double v0, double v1, double topHalf, double bottomHalf) {
    if (v < v0 || v > v1) return false;
    const double half = topHalf + (bottomHalf - topHalf) * (v - v0) / (v1 - v0);
    return std::fabs(u - cu) <= half;
}

// The lighthouse on its rocks: the tower's foot at (cu, foot), `size` its
// height; `lamp` 0 dark .. 1 burning. Answers whether the point is on it.
bool Lighthouse(double u, double v, double cu, double foot, double size, double lamp, double light, SRgb& out) {
    const double top = foot - size;
    if (InEllipse(u, v, cu, foot + size * 0.08, size * 0.55, size * 0.14) && v > foot - size * 0.02) {
        out = Mix({0.10, 0.09, 0.10}, {0.30, 0.26, 0.24}, light);
        return true;
    }
    if (InTaper(u, v, cu, top + size * 0.22, foot, size * 0.07, size * 0.11)) {
        const bool band = std::fmod((v - top) / (size * 0.16), 2.0) < 1.0;
        const SRgb paint = band ? SRgb{0.75, 0.16, 0.12} : SRgb{0.92, 0.9, 0.85};
        const double side = 0.55 + 0.45 * (1 - std::fabs(u - cu) / (size * 0.11));
        out = Mix({0.05, 0.05, 0.08}, {paint.r * side, paint.g * side, paint.b * side}, light);
        return true;
    }
    if (std::fabs(u - cu) <= size * 0.1 && v >= top + size * 0.19 && v < top + size * 0.22) {
        out = Mix({0.04, 0.04, 0.05}, {0.2, 0.2, 0.22}, light);  // the gallery
        return true;
    }
    if (std::fabs(u - cu) <= size * 0.06 && v >= top + size * 0.07 && v < top + size * 0.19) {
        const SRgb dark = Mix({0.06, 0.07, 0.1}, {0.25, 0.3, 0.35}, light);
        out = Mix(dark, {1.0, 0.9, 0.55}, lamp);  // the lantern's glass
        return true;
    }
    if (InTaper(u, v, cu, top, top + size * 0.07, 0.0, size * 0.075)) {
        out = Mix({0.04, 0.04, 0.05}, {0.35, 0.15, 0.1}, light);  // the roof
        return true;
    }
    return false;
}

// The harbour town along the left: roofs and walls with lit windows.
bool Town(double u, double v, double edge, double horizon, double light, SRgb& out) {
    if (u > edge || v > horizon + 0.02) return false;
    const int house = int(u / 0.09);
    const double left = house * 0.09;
    const double height = 0.12 + 0.05 * ((house * 7) % 3);
    const double roof = horizon - height;
    const double peak = roof - 0.05;
    const double across = (u - left) / 0.09;
    if (v < peak + 0.05 * std::fabs(across - 0.5) * 2) return false;
    if (v < roof) {
        out = Mix({0.06, 0.04, 0.05}, {0.45, 0.22, 0.18}, light);
        return true;
    }
    const SRgb wall = Mix({0.08, 0.07, 0.09}, {0.62 - 0.1 * (house % 2), 0.5, 0.4}, light);
    const double wu = std::fmod(across * 3, 1.0), wv = std::fmod((v - roof) / 0.04, 1.0);
    const bool window = wu > 0.35 && wu < 0.7 && wv > 0.3 && wv < 0.75 && v < horizon - 0.015;
    const bool lit = ((house * 5 + int(across * 3) * 3 + int((v - roof) / 0.04)) % 4) != 0;
    out = window ? (lit ? SRgb{1.0, 0.78, 0.38} : SRgb{0.1, 0.12, 0.2}) : wall;
    return true;
}

// A boat with a sail: hull at (cu, cv), `size` its length.
bool Boat(double u, double v, double cu, double cv, double size, double light, bool lamp, SRgb& out) {
    if (InTaper(u, v, cu, cv, cv + size * 0.18, size * 0.5, size * 0.36)) {
        out = Mix({0.03, 0.03, 0.04}, {0.25, 0.14, 0.08}, light);
        return true;
    }
    if (std::fabs(u - cu) < size * 0.02 && v < cv && v > cv - size * 0.9) {
        out = Mix({0.02, 0.02, 0.03}, {0.2, 0.14, 0.1}, light);
        return true;
    }
    if (v < cv - size * 0.08 && v > cv - size * 0.85 && u > cu + size * 0.03 &&
        u < cu + size * 0.03 + (v - (cv - size * 0.85)) * 0.55) {
        out = Mix({0.12, 0.1, 0.1}, {0.92, 0.78, 0.55}, light);
        return true;
    }
    if (lamp && InEllipse(u, v, cu - size * 0.3, cv - size * 0.1, size * 0.05, size * 0.05)) {
        out = {1.0, 0.85, 0.45};
        return true;
    }
    return false;
}

// Greta, the old lamp-keeper: her feet at (cu, foot), `size` her height,
// holding up a lantern (`flame` its brightness) or waving (`wave` the arm's
// lift, 0..1).
bool Greta(double u, double v, double cu, double foot, double size, double light, double flame, double wave,
           SRgb& out) {
    const double top = foot - size;
    const double s = size;
    const SRgb skin = Mix({0.18, 0.12, 0.1}, {0.93, 0.76, 0.62}, light);
    if (InEllipse(u, v, cu, top + s * 0.1, s * 0.075, s * 0.09)) {
        out = v < top + s * 0.08 ? Mix({0.3, 0.3, 0.32}, {0.85, 0.85, 0.88}, light) : skin;  // grey hair, face
        return true;
    }
    if (InEllipse(u, v, cu + s * 0.02, top + s * 0.01, s * 0.04, s * 0.035)) {
        out = Mix({0.3, 0.3, 0.32}, {0.85, 0.85, 0.88}, light);  // her bun
        return true;
    }
    if (InTaper(u, v, cu, top + s * 0.18, top + s * 0.42, s * 0.09, s * 0.17)) {
        out = Mix({0.12, 0.03, 0.04}, {0.6, 0.16, 0.14}, light);  // the shawl
        return true;
    }
    if (InTaper(u, v, cu, top + s * 0.3, foot, s * 0.12, s * 0.2)) {
        out = Mix({0.04, 0.05, 0.1}, {0.2, 0.24, 0.42}, light);  // the long dress
        return true;
    }
    // The arm: raised with the lantern, or lifted in a wave.
    const double lift = 0.35 + 0.5 * wave;
    const double hu = cu + s * 0.22, hv = top + s * (0.55 - lift * 0.4);
    const double su = cu + s * 0.1, sv = top + s * 0.25;
    const double du = hu - su, dv = hv - sv;
    const double t = std::clamp(((u - su) * du + (v - sv) * dv) / (du * du + dv * dv), 0.0, 1.0);
    if (std::hypot(u - su - t * du, v - sv - t * dv) < s * 0.035) {
        out = Mix({0.12, 0.03, 0.04}, {0.6, 0.16, 0.14}, light);
        return true;
    }
    if (flame > 0) {
        const double lu = hu + s * 0.02, lv = hv + s * 0.09;
        if (std::fabs(u - lu) < s * 0.04 && v > lv - s * 0.05 && v < lv + s * 0.05) {
            out = std::fabs(u - lu) < s * 0.025 && std::fabs(v - lv) < s * 0.035 ? SRgb{1.0, 0.85 * flame, 0.4 * flame}
                                                                                  : SRgb{0.3, 0.22, 0.1};
            return true;
        }
    } else if (InEllipse(u, v, hu, hv, s * 0.035, s * 0.035)) {
        out = skin;
        return true;
    }
    return false;
}

// The sea below `horizon`: bands that move with `t` (a whole number of
// periods over a looping clip), and the light's path on it.
SRgb Sea(double u, double v, double horizon, double t, SRgb deep, SRgb crest, double pathU, SRgb path) {
    const double sea = (v - horizon) / (1 - horizon);
    const double wave = 0.5 + 0.5 * std::sin(2 * M_PI * (u * 6 + sea * 14 - t * 2) + std::sin(u * 23 + sea * 9));
    SRgb c = Mix(deep, crest, wave * (0.3 + 0.5 * sea));
    const double glitter = std::max(0.0, 1 - std::fabs(u - pathU) / (0.04 + 0.25 * sea)) * (wave > 0.7 ? 1.0 : 0.2);
    return Mix(c, path, glitter * 0.8);
}

SYuv Out(SRgb c) { return ToYuv(std::min(c.r, 1.0), std::min(c.g, 1.0), std::min(c.b, 1.0)); }

// The story's intro: the harbour at night, its lighthouse dark but for a
// last beam that dies in the first second; the fleet's lights out at sea,
// the town's windows lit, and Greta on the quay holding up her lantern.
SYuv IntroPicture(int frame, int x, int y, int width, int height, int frames) {
    const double t = double(frame) / frames;
    const double u = double(x) / height, v = double(y) / height;
    const double aspect = double(width) / height;
    const double horizon = 0.56;
    const double towerU = aspect * 0.8;
    const double dying = std::max(0.0, 1 - t * 4);  // the beam's last sweep
    SRgb c;
    if (v < horizon) {
        c = Mix({0.02, 0.03, 0.1}, {0.14, 0.13, 0.28}, v / horizon);
        const unsigned hash = unsigned(x * 73856093u) ^ unsigned(y * 19349663u);
        if (hash % 701 == 0) {
            const double twinkle = 0.5 + 0.5 * std::sin(frame * 0.4 + hash % 13);
            c = Mix(c, {0.9, 0.9, 1.0}, 0.5 + 0.5 * twinkle);
        }
        if (InEllipse(u, v, aspect * 0.2, 0.12, 0.035, 0.035)) c = {0.9, 0.88, 0.78};  // the moon
    } else {
        c = Sea(u, v, horizon, t * 2, {0.02, 0.05, 0.12}, {0.08, 0.16, 0.28}, aspect * 0.2, {0.6, 0.6, 0.55});
    }
    // The beam's last sweep, fading.
    if (dying > 0 && v < horizon) {
        const double angle = std::atan2(0.2 - v, u - towerU);
        const double sweep = M_PI * (0.75 - 0.3 * t * 4);
        const double beam = std::max(0.0, 1 - std::fabs(angle - sweep) * 6) * dying;
        c = Mix(c, {1.0, 0.9, 0.55}, beam * 0.8);
    }
    SRgb shape;
    // The quay in the foreground, and Greta on it.
    if (v > 0.86) return Out(Mix({0.08, 0.06, 0.05}, {0.16, 0.11, 0.08}, std::fmod(u * 8, 1.0) > 0.95 ? 0 : 1));
    const double flame = 0.8 + 0.2 * std::sin(frame * 1.7);
    if (Greta(u, v, aspect * 0.16, 0.88, 0.34, 0.35, flame, 0.0, shape)) return Out(shape);
    if (Lighthouse(u, v, towerU, horizon + 0.02, 0.42, dying, 0.15, shape)) return Out(shape);
    for (int i = 0; i < 5; ++i) {  // the fleet far out, their lamps bobbing
        const double bu = aspect * (0.38 + 0.075 * i), bv = horizon + 0.006 * std::sin(2 * M_PI * (t * 2 + i * 0.3));
        if (Boat(u, v, bu, bv, 0.05, 0.05, true, shape)) return Out(shape);
    }
    if (Town(u, v, aspect * 0.34, horizon + 0.06, 0.12, shape)) return Out(shape);
    // Her lantern's glow around her.
    const double glow = std::max(0.0, 1 - std::hypot(u - aspect * 0.16 - 0.08, v - 0.66) / 0.2) * flame;
    c = Mix(c, {1.0, 0.75, 0.35}, glow * glow * 0.6);
    return Out(c);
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

// The fleet coming home at dawn, looped under the closing texts: the
// lighthouse burning on its rocks, the town waking, boats sailing in and
// Greta waving from the quay. Every motion repeats over the clip.
SYuv FleetPicture(int frame, int x, int y, int width, int height, int frames) {
    const double t = double(frame) / frames;
    const double u = double(x) / height, v = double(y) / height;
    const double aspect = double(width) / height;
    const double horizon = 0.52;
    const double towerU = aspect * 0.82;
    SRgb c;
    if (v < horizon) {
        c = Mix({0.38, 0.42, 0.66}, {1.0, 0.72, 0.5}, v / horizon);
        const double sun = std::max(0.0, 1 - std::hypot(u - aspect * 0.55, v - horizon) / 0.3);
        c = Mix(c, {1.0, 0.9, 0.6}, sun * sun);
        const double angle = std::atan2(0.15 - v, u - towerU);
        const double sweep = M_PI * (0.5 + 0.45 * std::sin(2 * M_PI * t));
        c = Mix(c, {1.0, 0.95, 0.75}, std::max(0.0, 1 - std::fabs(angle - sweep) * 7) * 0.35);
    } else {
        c = Sea(u, v, horizon, t, {0.2, 0.3, 0.48}, {0.55, 0.6, 0.7}, aspect * 0.55, {1.0, 0.85, 0.6});
    }
    SRgb shape;
    if (v > 0.86) return Out(Mix({0.3, 0.2, 0.12}, {0.5, 0.36, 0.22}, std::fmod(u * 8, 1.0) > 0.95 ? 0 : 1));
    const double wave = 0.5 + 0.5 * std::sin(2 * M_PI * t * 2);
    if (Greta(u, v, aspect * 0.2, 0.88, 0.34, 0.9, 0.0, wave, shape)) return Out(shape);
    if (Lighthouse(u, v, towerU, horizon + 0.03, 0.44, 1.0, 0.85, shape)) return Out(shape);
    for (int i = 0; i < 4; ++i) {  // boats sailing in towards the harbour
        const double bu = aspect * (0.3 + 0.12 * i) + 0.01 * std::sin(2 * M_PI * (t + i * 0.25));
        const double bv = horizon + 0.04 + 0.07 * (i % 3) + 0.006 * std::sin(2 * M_PI * (t * 2 + i * 0.4));
        if (Boat(u, v, bu, bv, 0.09 + 0.03 * (i % 3), 0.8, false, shape)) return Out(shape);
    }
    if (Town(u, v, aspect * 0.3, horizon + 0.08, 0.85, shape)) return Out(shape);
    return Out(c);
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

// The Workshop's lift seen through its cabin's window: the shaft's brick
// walls and rails, the counterweight's cable, and the floors going by as the
// cabin rides. `down`: from the hall (a lit doorway at the top of the
// picture on the first frame) to the cellar (the cellar's doorway on the
// last); the way up is the same ride backwards, so that each clip's last
// picture is the other's first.
SYuv LiftPicture(int frame, int x, int y, int width, int height, int frames, bool down) {
    const double t = double(down ? frame : frames - 1 - frame) / (frames - 1);  // 0 at the hall
    const double ease = t * t * (3 - 2 * t);
    const double fx = double(x) / width;
    const double shaft = double(y) / height + ease * 2.0;  // shaft height in pictures, hall at 0
    double r = 0.22, g = 0.16, b = 0.12;
    const int course = int(std::floor(shaft * 14));
    const double along = fx * 9 + (course % 2) * 0.5;
    if (std::fmod(shaft * 14, 1.0) < 0.1 || std::fmod(along, 1.0) < 0.05) r = 0.1, g = 0.08, b = 0.07;
    else r += 0.06 * ((course * 7 + int(along)) % 3), g += 0.03 * ((course * 5 + int(along)) % 3);
    // The floors' doorways: the hall's at 0.5, the cellar's at 2.5 (lamp-lit).
    for (double floor : {0.5, 2.5}) {
        if (std::fabs(shaft - floor) < 0.32 && std::fabs(fx - 0.5) < 0.22) {
            const double lit = 1 - std::fabs(shaft - floor) / 0.32;
            r = 0.45 + 0.5 * lit, g = 0.32 + 0.4 * lit, b = 0.16 + 0.2 * lit;
        }
    }
    if (std::fabs(fx - 0.08) < 0.012 || std::fabs(fx - 0.92) < 0.012) r = 0.5, g = 0.5, b = 0.55;  // rails
    if (std::fabs(fx - 0.8) < 0.004) r = 0.15, g = 0.15, b = 0.16;                                   // cable
    // The cabin's gate across the window.
    if (std::fmod(fx * 24, 1.0) < 0.08) r *= 0.4, g *= 0.4, b *= 0.4;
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
        menu.paint = [](int f, int x, int y, int w, int h) { return MenuFleetPicture(f, x, y, w, h, 270); };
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
        fleet.width = 640, fleet.height = 352, fleet.fps = 10, fleet.frames = 40, fleet.quality = 30;
        fleet.tone = true;
        fleet.paint = [](int f, int x, int y, int w, int h) { return FleetPicture(f, x, y, w, h, 40); };
        Write(fleet);
        // The fleet's lights on the gallery's horizon (its VIDEO_OBJ), looped.
        SClipSettings lights;
        lights.path = demo + "FleetLights.ogv";
        lights.width = 256, lights.height = 48, lights.fps = 10, lights.frames = 40, lights.quality = 40;
        lights.paint = [](int f, int x, int y, int w, int h) { return FleetLightsPicture(f, x, y, w, h, 40); };
        Write(lights);
        // The Workshop's lift: two seconds down ("Lift.ogv") and up
        // ("Lift_B.ogv"), drawn on its 790 x 376 window.
        for (bool down : {true, false}) {
            SClipSettings lift;
            lift.path = demo + (down ? "Lift.ogv" : "Lift_B.ogv");
            lift.width = 400, lift.height = 192, lift.fps = 10, lift.frames = 20, lift.quality = 36;
            lift.paint = [down](int f, int x, int y, int w, int h) { return LiftPicture(f, x, y, w, h, 20, down); };
            Write(lift);
        }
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
