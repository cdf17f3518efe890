// The description of one particle emitter, as effect files and the named
// emitter states of "Emiters.xml" both write it (one schema, one reader), and
// the value curves it uses over a particle's life. The layout is in
// docs/formats.md, "Particle effects and emitter states".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

namespace qrngame {

// A value over a particle's normalised age (0 born, 1 dying), linear between
// keys, held flat before the first and after the last. No keys: `fallback`.
struct SParticleCurve {
    struct SKey {
        float t = 0.0f;
        float v = 0.0f;
    };
    std::vector<SKey> keys;  // sorted by t
    float Value(float t, float fallback) const;
};

// Colour over life: three curves (red, green, blue, 0..1).
struct SParticleColourCurve {
    SParticleCurve r, g, b;
    bool IsEmpty() const { return r.keys.empty(); }
};

enum class EEmiterShape {
    Point,   // at the emitter's position
    Rect,    // a Width x Height rectangle in x and z around it
    Circle,  // a disc of Radius around it
};

struct SEmiterDesc {
    std::wstring name;        // the state name (Emiters.xml); free in effect files
    std::wstring texture;     // texture file name
    std::wstring render = L"MT_PARTICLE";  // render setting name
    EEmiterShape shape = EEmiterShape::Point;
    float width = 0.0f, height = 0.0f, radius = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f, offsetZ = 0.0f;  // from the effect's position
    float delay = 0.0f;       // seconds before the first birth
    float emitTime = 0.0f;    // seconds of emission after the delay; 0 = until stopped
    float rate = 0.0f;        // births per second
    int burst = 0;            // births at once when the delay has passed
    float lifeMin = 1.0f, lifeMax = 1.0f;  // seconds, above 0
    float speedMin = 0.0f, speedMax = 0.0f;
    float direction = 0.0f;   // degrees in x-z from +z towards +x
    float spread = 360.0f;    // degrees around the direction
    float accelX = 0.0f, accelZ = 0.0f;    // units per second squared
    float drag = 0.0f;        // share of the speed lost per second
    float spinMin = 0.0f, spinMax = 0.0f;  // degrees per second
    int randomAngle = 1;      // 1: each quad starts turned at random
    float sizeVar = 0.0f;     // sizes vary by up to this share either way
    SParticleCurve size;      // units; default 10
    SParticleColourCurve colour;  // default white
    SParticleCurve alpha;     // default 1
    float opacity = 1.0f;     // multiplies the alpha curve
    int capacity = 100;       // live particles at most
    int follow = 0;           // 1: particles move with the effect; 0: they stay where born
};

// Largest capacity an emitter or a particle system may ask for.
inline constexpr int kMaxParticleCapacity = 20000;
// Births a second an emitter may ask for, per particle of its pool: a whole
// pool each frame at 60 frames a second. More could never be born (a step
// gives at most a pool's worth).
inline constexpr int kMaxParticleRatePerCapacity = 60;

// Reads one emitter element into `desc` (defaults first). False with the
// reason in `error` when the emitter cannot run (no particle life, numbers
// that are not finite); bad curve keys are dropped quietly. A Capacity or
// Rate beyond its limit is cut to it and said in `warnings` ("; " between
// notes, empty when there are none), for the caller to log with the file.
bool ReadEmiterDesc(const TiXmlElement* element, SEmiterDesc& desc, std::wstring& error, std::wstring& warnings);

}  // namespace qrngame
