// Harness scenes of the sliding and physics puzzles: the names each script
// binds, laid out so that no two hit meshes overlap, with the sounds they
// play. The puzzles' tests and the frame's table (HarnessScenes.h) use them.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "HarnessSceneFiles.h"
#include "LockScenes.h"

namespace scripttest {

// The stone field: the pyramid's centre, and where stone k (0..64, the
// scene's "S_Kamen_%.2d" numbered 65 - k) lies. Stones 0..8 cover the
// centre (one just off it, so that a push from the
// centre has a way to go, eight on a ring of 60 about it); the rest lie in a grid
// 90 apart to the right, out of each other's reach.
inline constexpr qrnmath::Vec3f kPyramidCentre{-330.0f, 0.0f, 67.0f};
inline constexpr int kCoveringStones = 9;

inline qrnmath::Vec3f StoneFieldPlace(int k) {
    if (k == 0) return {kPyramidCentre.x + 5.0f, 0.0f, kPyramidCentre.z + 5.0f};
    if (k < kCoveringStones) {
        const float angle = static_cast<float>(k - 1) * 0.785398f;
        return {kPyramidCentre.x + 60.0f * std::cos(angle), 0.0f, kPyramidCentre.z + 60.0f * std::sin(angle)};
    }
    const int n = k - kCoveringStones;
    return {-100.0f + 90.0f * static_cast<float>(n % 8), 0.0f, 300.0f - 90.0f * static_cast<float>(n / 8)};
}

inline SSceneSpec StoneFieldScene() {
    SSceneSpec spec = NewScene(L"Back_46-1.xml");
    for (int k = 0; k < 65; ++k) {
        const qrnmath::Vec3f place = StoneFieldPlace(k);
        spec.objects.push_back(
            {Named(L"S_Kamen_%.2d", 65 - k), Named(L"T_Kamen_%.2d", 65 - k), place, 0.0f, true, SHitShape::Rect(30.0f, 30.0f)});
        spec.objects.push_back({Named(L"S_TenKamen_%.2d", 65 - k), L"", place, 0.0f, true, SHitShape{}});
    }
    spec.objects.push_back({L"S_Maska", L"", {0.0f, 0.0f, 0.0f}, 0.0f, true, SHitShape{}});
    for (int n = 1; n <= 10; ++n) spec.sounds.push_back(Named(L"46_Dvigaem_kamni_%.2d", n));
    return spec;
}

inline std::vector<SSceneSpec> SlidingScenes() { return {StoneFieldScene()}; }

}  // namespace scripttest
