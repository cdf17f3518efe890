// What the puzzle solvers share: points to click found on the scene's own
// hit meshes, radii to grab a ring at, and frames run until a puzzle rests.
// A solver plays its puzzle to its end by input alone (clicks and drags
// through the harness); it reads positions from the scene and the script,
// never from numbers typed for one layout, so the same solver plays the
// tests' harness scenes and the demo's scenes (Tests/PlayWriter).
#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "QRNGame/TriangleObject3D.h"
#include "Scripts/ScriptFixture.h"

namespace solvers {

using scripttest::CScriptHarness;
using qrnmath::Vec3f;

inline float Wrap(float angle) {
    constexpr float kPi = std::numbers::pi_v<float>;
    while (angle > kPi) angle -= 2.0f * kPi;
    while (angle <= -kPi) angle += 2.0f * kPi;
    return angle;
}

// A scene point over the hit mesh as it is placed now: the middle of its
// box when the mesh is there, else the grid point of the box nearest the
// middle that the mesh's own pick takes; none when nothing is.
inline std::optional<Vec3f> PointOn(const qrngame::CTriangleObject3D* mesh) {
    if (!mesh || !mesh->IsLoaded()) return std::nullopt;
    const qrngame::SModelBox box = mesh->GetAABBox();
    const qrnmath::Mat4f& m = mesh->GetTempMatrix3D();
    const auto placed = [&](float x, float z) {
        return Vec3f{x * m.m[0][0] + z * m.m[2][0] + m.m[3][0], 0.0f, x * m.m[0][2] + z * m.m[2][2] + m.m[3][2]};
    };
    const float midX = (box.min.x + box.max.x) * 0.5f, midZ = (box.min.z + box.max.z) * 0.5f;
    std::optional<Vec3f> best;
    float bestDistance = 0.0f;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const float x = box.min.x + (box.max.x - box.min.x) * static_cast<float>(i) / kSteps;
            const float z = box.min.z + (box.max.z - box.min.z) * static_cast<float>(j) / kSteps;
            const Vec3f at = placed(x, z);
            // A point a whole interface pixel away must still be over it.
            const Vec3f rounded{std::round(at.x), 0.0f, std::round(at.z)};
            if (!mesh->PickOrthoPointY(rounded)) continue;
            const float distance = std::hypot(x - midX, z - midZ);
            if (!best || distance < bestDistance) {
                best = rounded;
                bestDistance = distance;
            }
        }
    return best;
}

// Clicks the hit mesh; false when no point of it can be found.
inline bool ClickOn(CScriptHarness& h, const qrngame::CTriangleObject3D* mesh) {
    const std::optional<Vec3f> at = PointOn(mesh);
    if (!at) return false;
    h.Click(at->x, at->z);
    return true;
}

// Frames until `done` holds, at most `limit`; whether it came to hold.
template <class Done>
bool FramesUntil(CScriptHarness& h, Done&& done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) return true;
        h.Frame();
    }
    return done();
}

// The distance from `centre` along `angle` at which the ring `meshes[which]`
// alone of the concentric `meshes` is hit: the middle of the widest such
// stretch; none when there is none.
inline std::optional<float> GrabRadius(const std::vector<const qrngame::CTriangleObject3D*>& meshes, size_t which,
                                       const Vec3f& centre, float angle) {
    float bestStart = 0.0f, bestLength = 0.0f, start = -1.0f;
    constexpr float kStep = 0.5f;
    for (float r = 1.0f; r < 800.0f; r += kStep) {
        const Vec3f at{centre.x + r * std::cos(angle), 0.0f, centre.z + r * std::sin(angle)};
        bool alone = meshes[which] && meshes[which]->PickOrthoPointY(at);
        for (size_t other = 0; alone && other < meshes.size(); ++other)
            alone = other == which || !meshes[other] || !meshes[other]->PickOrthoPointY(at);
        if (alone && start < 0.0f) start = r;
        if (!alone && start >= 0.0f) {
            if (r - start > bestLength) bestStart = start, bestLength = r - start;
            start = -1.0f;
        }
    }
    if (bestLength <= 2.0f * kStep) return std::nullopt;
    return bestStart + bestLength * 0.5f;
}

// Drags round `centre` at `radius` from angle `from` by `turn`, a step of
// about `stride` scene units a frame (at least four).
inline void DragRound(CScriptHarness& h, const Vec3f& centre, float radius, float from, float turn, float stride) {
    const int frames = std::max(4, static_cast<int>(std::fabs(turn) * radius / stride));
    h.DragArc(centre, radius, from, from + turn, frames);
}

}  // namespace solvers
