// Reading of the emitter schema shared by effect files and "Emiters.xml".
#include "QRNGame/EmiterDesc.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "QRNCore/XmlUtil.h"

namespace qrngame {

// Needs keys sorted by t, as the search is binary. With keys (0, 10) and (0.5, 30), t = 0.25 gives
// 10 + 20 * 0.25 / 0.5 = 20, and t = 0.8 gives the last value, 30.
float SParticleCurve::Value(float t, float fallback) const {
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return keys.front().v;
    if (t >= keys.back().t) return keys.back().v;
    // The two early returns leave t strictly between the first and last key, so next is neither
    // begin() nor end() and next - 1 is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const SKey& k) { return x < k.t; });
    auto prev = next - 1;
    const float span = next->t - prev->t;
    if (span <= 0.0f) return next->v;
    return prev->v + (next->v - prev->v) * (t - prev->t) / span;
}

namespace {

void SortKeys(SParticleCurve& curve) {
    // The sort is stable so that keys with equal t keep their file order. Two such keys inside the
    // curve make a step: values lead up to the first and continue from the second.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const SParticleCurve::SKey& a, const SParticleCurve::SKey& b) { return a.t < b.t; });
}

// Keys of a child element (`Key` elements with `T` and `V`); keys without
// both, or with values that are not finite, are dropped.
void ReadCurve(const TiXmlElement* parent, const char* name, SParticleCurve& curve) {
    const TiXmlElement* element = FirstChildElementUpper(parent, name);
    if (!element) return;
    for (const TiXmlElement* key = IterateChildrenElementUpper(element, "Key", nullptr); key;
         key = IterateChildrenElementUpper(element, "Key", key)) {
        SParticleCurve::SKey k;
        if (!ReadAttribute(key, "T", k.t) || !ReadAttribute(key, "V", k.v)) continue;
        if (!std::isfinite(k.t) || !std::isfinite(k.v)) continue;
        // A key outside the range is moved to the nearer end, not dropped: T = 1.5 becomes 1. The
        // finite test comes first because clamping does not remove a NaN.
        k.t = std::clamp(k.t, 0.0f, 1.0f);
        curve.keys.push_back(k);
    }
    SortKeys(curve);
}

// Colour keys: `V` is 0xRRGGBB.
void ReadColourCurve(const TiXmlElement* parent, SParticleColourCurve& colour) {
    const TiXmlElement* element = FirstChildElementUpper(parent, "Colour");
    // The second spelling is tried only when there is no Colour element; keys from the two are not
    // merged.
    if (!element) element = FirstChildElementUpper(parent, "Color");
    if (!element) return;
    for (const TiXmlElement* key = IterateChildrenElementUpper(element, "Key", nullptr); key;
         key = IterateChildrenElementUpper(element, "Key", key)) {
        float t = 0.0f;
        uint32_t v = 0;
        // A bad key is dropped before any channel is touched, so the three curves keep the same
        // number of keys at the same times. IsEmpty relies on this when it looks at red alone.
        if (!ReadAttribute(key, "T", t) || !ReadAttribute(key, "V", v) || !std::isfinite(t)) continue;
        t = std::clamp(t, 0.0f, 1.0f);
        // 0xFF8000 gives red 1, green 128 / 255 (about 0.5) and blue 0.
        colour.r.keys.push_back({t, static_cast<float>((v >> 16) & 0xFF) / 255.0f});
        colour.g.keys.push_back({t, static_cast<float>((v >> 8) & 0xFF) / 255.0f});
        colour.b.keys.push_back({t, static_cast<float>(v & 0xFF) / 255.0f});
    }
    SortKeys(colour.r);
    SortKeys(colour.g);
    SortKeys(colour.b);
}

void Note(std::wstring& notes, const std::wstring& note) { notes += (notes.empty() ? L"" : L"; ") + note; }

// A number as the data author wrote it: "1e+30", "1200000", "0.5".
std::wstring NumberText(float value) {
    wchar_t text[32] = {};
    // %g writes at most six significant digits and switches to an exponent for large or tiny
    // values, so 32 characters are enough for a float.
    std::swprintf(text, sizeof text / sizeof text[0], L"%g", static_cast<double>(value));
    return text;
}

EEmiterShape ShapeOf(const std::wstring& text) {
    std::wstring upper = text;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    if (upper == L"RECT") return EEmiterShape::Rect;
    if (upper == L"CIRCLE") return EEmiterShape::Circle;
    // An unknown shape name falls back to Point without an error or a warning.
    return EEmiterShape::Point;
}

}  // namespace

// Works in three steps: read the attributes and curves, reject what cannot run, then bring the
// remaining values into range. The order in the last step matters, since the rate and burst limits
// depend on the final capacity. On failure desc may be partly filled and is not to be used.
bool ReadEmiterDesc(const TiXmlElement* element, SEmiterDesc& desc, std::wstring& error, std::wstring& warnings) {
    desc = SEmiterDesc{};
    error.clear();
    warnings.clear();
    if (!element) {
        error = L"no emitter element";
        return false;
    }
    ReadAttribute(element, "Name", desc.name);
    ReadAttribute(element, "Texture", desc.texture);
    ReadAttribute(element, "Render", desc.render);
    std::wstring shape;
    if (ReadAttribute(element, "Shape", shape)) desc.shape = ShapeOf(shape);

    struct SFloat {
        const char* name;
        float* value;
    };
    const SFloat floats[] = {
        {"Width", &desc.width},       {"Height", &desc.height},       {"Radius", &desc.radius},
        {"X", &desc.offsetX},         {"Y", &desc.offsetY},           {"Z", &desc.offsetZ},
        {"Delay", &desc.delay},       {"EmitTime", &desc.emitTime},   {"Rate", &desc.rate},
        {"LifeMin", &desc.lifeMin},   {"LifeMax", &desc.lifeMax},     {"SpeedMin", &desc.speedMin},
        {"SpeedMax", &desc.speedMax}, {"Direction", &desc.direction}, {"Spread", &desc.spread},
        {"AccelX", &desc.accelX},     {"AccelZ", &desc.accelZ},       {"Drag", &desc.drag},
        {"SpinMin", &desc.spinMin},   {"SpinMax", &desc.spinMax},     {"SizeVar", &desc.sizeVar},
        {"Alpha", &desc.opacity},
    };
    float life = 0.0f;
    // Life sets both ends and is read before the table, so LifeMin or LifeMax can still override
    // one of them: Life 2 with LifeMax 3 gives 2 to 3.
    if (ReadAttribute(element, "Life", life)) desc.lifeMin = desc.lifeMax = life;
    for (const SFloat& f : floats) {
        ReadAttribute(element, f.name, *f.value);
        // The field is tested whether or not its attribute was present, which also catches a Life
        // that is not finite and was not overridden.
        if (!std::isfinite(*f.value)) {
            error = std::wstring(L"attribute ") + std::wstring(f.name, f.name + std::char_traits<char>::length(f.name)) +
                    L" is not a finite number";
            return false;
        }
    }
    ReadAttribute(element, "Burst", desc.burst);
    ReadAttribute(element, "RandomAngle", desc.randomAngle);
    ReadAttribute(element, "Capacity", desc.capacity);
    ReadAttribute(element, "Follow", desc.follow);
    ReadCurve(element, "Size", desc.size);
    ReadColourCurve(element, desc.colour);
    // Alpha names two things: the attribute read through the table sets opacity, while the child
    // element read here holds the curve over life.
    ReadCurve(element, "Alpha", desc.alpha);

    // After the swap lifeMin is the smaller end, so the single test below covers both: a range of
    // -1 to 2 is rejected.
    if (desc.lifeMax < desc.lifeMin) std::swap(desc.lifeMin, desc.lifeMax);
    // A particle without a life would divide its age by zero when drawn.
    if (desc.lifeMin <= 0.0f) {
        error = L"particle life must be above 0";
        return false;
    }
    if (desc.speedMax < desc.speedMin) std::swap(desc.speedMin, desc.speedMax);
    if (desc.spinMax < desc.spinMin) std::swap(desc.spinMin, desc.spinMax);
    desc.delay = std::max(desc.delay, 0.0f);
    desc.emitTime = std::max(desc.emitTime, 0.0f);
    desc.rate = std::max(desc.rate, 0.0f);
    desc.burst = std::max(desc.burst, 0);
    desc.drag = std::max(desc.drag, 0.0f);
    desc.sizeVar = std::clamp(desc.sizeVar, 0.0f, 1.0f);
    desc.width = std::abs(desc.width);
    desc.height = std::abs(desc.height);
    desc.radius = std::abs(desc.radius);
    // A zero or negative capacity quietly becomes the default; only one above the limit leaves a
    // note.
    if (desc.capacity <= 0) desc.capacity = 100;
    if (desc.capacity > kMaxParticleCapacity) {
        Note(warnings, L"Capacity " + std::to_wstring(desc.capacity) + L" is above the limit of " +
                           std::to_wstring(kMaxParticleCapacity) + L"; " + std::to_wstring(kMaxParticleCapacity) +
                           L" is used");
        desc.capacity = kMaxParticleCapacity;
    }
    // Computed from the corrected capacity: a pool of 100 allows 100 * 60 = 6000 births a second.
    const float maxRate = static_cast<float>(desc.capacity) * kMaxParticleRatePerCapacity;
    if (desc.rate > maxRate) {
        Note(warnings, L"Rate " + NumberText(desc.rate) + L" is above " + NumberText(maxRate) +
                           L" births a second (a pool of " + std::to_wstring(desc.capacity) +
                           L" each frame); " + NumberText(maxRate) + L" is used");
        desc.rate = maxRate;
    }
    // A burst larger than the pool is cut without a note: 500 with a capacity of 100 becomes 100.
    desc.burst = std::min(desc.burst, desc.capacity);
    return true;
}

}  // namespace qrngame
