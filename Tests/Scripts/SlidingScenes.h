// Harness scenes of the sliding and physics puzzles: the names each script
// binds, laid out so that no two hit meshes overlap, with the sounds they
// play. The puzzles' tests and the frame's table (HarnessScenes.h) use them.
#pragma once

#include <cmath>
#include <string>
#include <utility>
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
    spec.carriedOver = {L"S_Maska"};
    return spec;
}

// The nested weights: weight w's track runs along x at z 200 - 100 w.
inline float WeightTrackZ(int w) { return 200.0f - 100.0f * static_cast<float>(w); }

inline SSceneSpec WeightsScene() {
    SSceneSpec spec = NewScene(L"Back_47_MG7.xml");
    spec.objects.push_back({L"S_Back", L"", {0.0f, 0.0f, -350.0f}, 0.0f, true, SHitShape{}});
    spec.objects.push_back({L"S_Kusok_01", L"", {0.0f, 0.0f, -300.0f}, 0.0f, true, SHitShape{}});
    for (int w = 0; w < 5; ++w) {
        const qrnmath::Vec3f at{0.0f, 0.0f, WeightTrackZ(w)};
        spec.objects.push_back({Named(L"S_Begynok_%.2d", w + 1), Named(L"T_Begynok_%.2d", w + 1), at, 0.0f, true,
                                SHitShape::Rect(60.0f, 40.0f)});
        for (const wchar_t* light : {L"S_Green_%.2d", L"S_Red_%.2d"})
            spec.objects.push_back({Named(light, w + 1), L"", at, 0.0f, true, SHitShape{}});
        for (int eye = 2 * w + 2; eye <= 2 * w + 3; ++eye)
            spec.objects.push_back({Named(L"A_Glaz_%.2d", eye), L"", at, 0.0f, true, SHitShape{}});
    }
    for (int bar = 1; bar <= 6; ++bar)
        for (const wchar_t* name : {L"S_Progress_%.2d", L"S_AlfaProgressa_%.2d"})
            spec.objects.push_back({Named(name, bar), L"", {-400.0f + 60.0f * static_cast<float>(bar), 0.0f, -250.0f}, 0.0f,
                                    true, SHitShape{}});
    spec.sounds = {L"47_Beremsya_za_gruzik", L"47_Gruzik_upersya", L"47_Gruzik_zafiksirovalsya", L"47_Vse_sobrano_pravilno"};
    // The sparks every weight throws at a track's end.
    spec.files.emplace_back(L"Data\\Particles\\Back_23_MG10_02",
                            "<Effect><Emiter Rate=\"30\" EmitTime=\"0.3\" Life=\"0.3\" Capacity=\"20\"/></Effect>");
    return spec;
}

// The latch box: the backdrop and the record the script draws the box in
// place of; the latches come from the script's own model files at the data
// root, each set once, lying along x at the origin: hit meshes the latch's
// cells inset by 4 (two cells 124 x 58, three 190 x 58), models and shadows
// the same rectangles.
inline std::vector<std::pair<std::wstring, std::string>> LatchBoxFiles() {
    struct SSet {
        const wchar_t *hitMesh, *model, *shadow;
        float length;
    };
    static const SSet kSets[] = {{L"T_Main", L"S_Main", L"S_TenMain", 124.0f},
                                 {L"T_Vert2_01", L"S_Vert2_01", L"S_TenVert2_01", 124.0f},
                                 {L"T_Vert3_01", L"S_Vert3_01", L"S_TenVert3_01", 190.0f}};
    std::vector<detail::SNode> hitMeshes, models;
    for (const SSet& set : kSets) {
        const auto rect = detail::Triangles(SHitShape::Rect(set.length, 58.0f));
        hitMeshes.push_back({set.hitMesh, {}, 0.0f, rect});
        models.push_back({set.model, {}, 0.0f, rect});
        models.push_back({set.shadow, {}, 0.0f, rect});
    }
    return {{L"Back_51_MG11.qrnm", detail::ModelDocument(models)}, {L"Back_51_MG11.qrnt", detail::ModelDocument(hitMeshes)}};
}

inline SSceneSpec LatchBoxScene() {
    SSceneSpec spec = NewScene(L"Back_51_MG11.xml");
    spec.objects.push_back({L"S_Back", L"", {0.0f, 0.0f, 0.0f}, 0.0f, true, SHitShape{}});
    spec.objects.push_back({L"S_TenVert3_01", L"", {20.0f, 0.0f, 54.0f}, 0.0f, true, SHitShape{}});
    spec.files = LatchBoxFiles();
    spec.sounds = {L"51_Klikaem_po_zasovu", L"MG_Boxes_Stop_1", L"51_Zasov_upersya"};
    return spec;
}

// The sliding blocks: the tray "S_back", the sunk blocks of the finished
// state (hidden unless `sunk`), and block n (1..11) at its start place with
// a hit mesh of its cells inset by 4 each side. The block records are
// hidden: the script draws the blocks over the tray.
struct STrayBlock {
    int kind;  // 0 single, 1 tall, 2 wide, 3 square
    int column, row;
};
inline constexpr STrayBlock kTrayStart[11] = {{0, 2, 0}, {2, 0, 0}, {1, 3, 0}, {3, 0, 1}, {0, 2, 1}, {2, 2, 2},
                                              {1, 0, 3}, {0, 1, 3}, {0, 2, 3}, {0, 3, 3}, {0, 3, 4}};

// Where a block of the kind with its top-left cell at (column, row) stands.
inline qrnmath::Vec3f TrayPlace(int kind, int column, int row) {
    const bool wide = kind >= 2, tall = kind == 1 || kind == 3;
    return {-170.0f + 113.0f * static_cast<float>(column) + (wide ? 56.5f : 0.0f), 0.0f,
            312.0f - 103.0f * static_cast<float>(row) - (tall ? 51.5f : 0.0f)};
}

inline SSceneSpec TrayScene(bool sunk = false) {
    SSceneSpec spec = NewScene(L"Back_29_MG2.xml");
    spec.objects.push_back({L"S_back", L"", {0.0f, 0.0f, 100.0f}, 0.0f, true, SHitShape{}});
    spec.objects.push_back({L"S_blokiUtopleni", L"", {0.0f, 0.0f, 100.0f}, 0.0f, sunk, SHitShape{}});
    for (int n = 0; n < 11; ++n) {
        const STrayBlock& block = kTrayStart[n];
        const bool wide = block.kind >= 2, tall = block.kind == 1 || block.kind == 3;
        spec.objects.push_back({Named(L"S_block_%.2d", n + 1), Named(L"T_block_%.2d", n + 1),
                                TrayPlace(block.kind, block.column, block.row), 0.0f, false,
                                SHitShape::Rect(wide ? 218.0f : 105.0f, tall ? 198.0f : 95.0f)});
    }
    spec.sounds = {L"29_Klikaem_po_kusochku", L"29_Kusochek_sdvigaetsya"};
    return spec;
}

inline std::vector<SSceneSpec> SlidingScenes() {
    return {StoneFieldScene(), WeightsScene(), LatchBoxScene(), TrayScene()};
}

}  // namespace scripttest
