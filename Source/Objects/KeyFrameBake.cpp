// Baking one key track into the frame table: linear between neighbouring
// keys, and the frames outside the keys by the track's out-of-range modes.
#include <algorithm>

#include "Objects/KeyFrame.h"

namespace {

struct SValue {
    float c[3] = {0.0f, 0.0f, 0.0f};
};

// The frame whose baked value frame k0 - j (before) or kn + j (after) copies.
int CopiedFrame(int mode, bool before, int j, int k0, int kn) {
    const int span = kn - k0;  // at least 1
    switch (mode) {
        case kModeOscillate: {
            // The copy swings back and forth with a period of two spans. With keys from frame 10
            // to 14, the frames after 14 copy 13, 12, 11, 10, 11 and so on; the frames before 10,
            // going outward, copy 11, 12, 13, 14, 13.
            const int p = j % (2 * span);
            if (before) return p <= span ? k0 + p : k0 + 2 * span - p;
            return p <= span ? kn - p : kn - 2 * span + p;
        }
        // The first pass copies both end keys, later passes leave out the one they start from, as
        // it would repeat the end just shown. With keys 10 to 14, the frames after copy 10 to 14,
        // then 11 to 14 again and again; those before copy 14 down to 10, then 13 down to 10.
        case kModeLoop:
            if (before) return j <= span + 1 ? kn - (j - 1) : kn - 1 - (j - span - 2) % span;
            return j <= span + 1 ? k0 + (j - 1) : k0 + 1 + (j - span - 2) % span;
        case kModeRelativeRepeat:
            // With keys 10 to 14 this copies 13 down to 10, then 12 down to 10 repeatedly. A span
            // of 1 is answered with k0, because the remainder would otherwise divide by zero.
            if (before) {
                if (j <= span) return kn - j;
                return span > 1 ? kn - 2 - (j - span - 1) % (span - 1) : k0;
            }
            return j <= span + 1 ? k0 + (j - 1) : k0 + 1 + (j - span - 2) % span;
        default:
            return before ? k0 : kn;
    }
}

// Fills the frames on one side of the keys, walking outward from the nearest key. The frames
// k0..kn must already be interpolated, since the modes other than constant copy or extend them.
void FillOutside(int mode, bool before, int k0, int kn, int components, const SValue& y0, const SValue& yn,
                 std::vector<SValue>& values) {
    const int frameCount = static_cast<int>(values.size());
    const int count = before ? k0 : frameCount - 1 - kn;
    for (int j = 1; j <= count; ++j) {
        const int f = before ? k0 - j : kn + j;
        SValue& out = values[static_cast<size_t>(f)];
        switch (mode) {
            case kModeConstant:
                out = before ? y0 : yn;
                break;
            case kModeLinear: {
                // The step between the two outermost frames on this side is carried on from the
                // neighbour just filled, which is why the walk goes outward. Values 2 at k0 and 5
                // at k0 + 1 give -1, then -4 before them.
                const SValue& a = values[static_cast<size_t>(before ? k0 : kn - 1)];
                const SValue& b = values[static_cast<size_t>(before ? k0 + 1 : kn)];
                const SValue& near = values[static_cast<size_t>(before ? f + 1 : f - 1)];
                for (int c = 0; c < components; ++c)
                    out.c[c] = before ? near.c[c] - (b.c[c] - a.c[c]) : near.c[c] + (b.c[c] - a.c[c]);
                break;
            }
            default: {
                out = values[static_cast<size_t>(CopiedFrame(mode, before, j, k0, kn))];
                if (mode == kModeRelativeRepeat)
                    for (int c = 0; c < components; ++c) out.c[c] += (before ? -1.0f : 1.0f) * (yn.c[c] - y0.c[c]);
                break;
            }
        }
    }
}

}  // namespace

std::vector<SMaxAnimKey> OrderKeyFrameKeys(std::vector<SMaxAnimKey> keys) {
    // The sort must be stable: keys sharing a frame stay in file order, so the overwrite below
    // keeps the later one.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SMaxAnimKey& a, const SMaxAnimKey& b) { return a.frame < b.frame; });
    std::vector<SMaxAnimKey> unique;
    for (const SMaxAnimKey& key : keys) {
        if (!unique.empty() && unique.back().frame == key.frame)
            unique.back() = key;
        else
            unique.push_back(key);
    }
    return unique;
}

void BakeKeyFrameTrack(std::vector<SMaxAnimKey> keys, int before, int after, int components, KeyFrameSlot slot,
                       std::vector<SMaxAnimFrame>& frames) {
    const int frameCount = static_cast<int>(frames.size());
    const std::vector<SMaxAnimKey> unique = OrderKeyFrameKeys(std::move(keys));
    // At least two distinct frames are needed from here on; this also keeps the span at 1 or more.
    if (unique.size() < 2 || frameCount == 0) return;

    std::vector<SValue> values(static_cast<size_t>(frameCount));
    std::vector<bool> set(static_cast<size_t>(frameCount), false);
    for (size_t i = 0; i + 1 < unique.size(); ++i) {
        const SMaxAnimKey& a = unique[i];
        const SMaxAnimKey& b = unique[i + 1];
        for (int f = a.frame; f <= b.frame; ++f) {
            // Neighbouring keys have different frames after ordering, so the divisor is never 0.
            // Keys 0 at frame 10 and 8 at frame 14 give 2 at frame 11. Key frames must lie inside
            // the table, because they index it directly.
            const float s = static_cast<float>(f - a.frame) / static_cast<float>(b.frame - a.frame);
            for (int c = 0; c < components; ++c)
                values[static_cast<size_t>(f)].c[c] = (1.0f - s) * a.vec[c] + s * b.vec[c];
            set[static_cast<size_t>(f)] = true;
        }
    }
    const int k0 = unique.front().frame;
    const int kn = unique.back().frame;
    SValue y0, yn;
    for (int c = 0; c < components; ++c) {
        y0.c[c] = unique.front().vec[c];
        yn.c[c] = unique.back().vec[c];
    }
    // Without a mode the frames on this side stay unmarked and keep what the table already held.
    if (before != kModeNone) {
        FillOutside(before, true, k0, kn, components, y0, yn, values);
        std::fill(set.begin(), set.begin() + k0, true);
    }
    if (after != kModeNone) {
        FillOutside(after, false, k0, kn, components, y0, yn, values);
        std::fill(set.begin() + kn + 1, set.end(), true);
    }
    for (int f = 0; f < frameCount; ++f) {
        if (!set[static_cast<size_t>(f)]) continue;
        float* out = slot(frames[static_cast<size_t>(f)]);
        for (int c = 0; c < components; ++c) out[c] = values[static_cast<size_t>(f)].c[c];
    }
}
