// Harness scenes of the carried, turned and toggled puzzles: the names each
// script binds, laid out so that no two hit meshes overlap, with the sounds
// they play. The puzzles' tests and the frame's table (HarnessScenes.h) use
// them.
#pragma once

#include <cmath>
#include <vector>

#include "HarnessSceneFiles.h"
#include "LockScenes.h"

namespace scripttest {

// The sector ring: ring place p (0 to 15) spans pi/8 clockwise from the top,
// centred on this angle. Every sector's looks and hit mesh stand at the
// ring's centre facing +z (pi/2, its right angle), its wedge drawn at its
// own place, so turning it about the centre carries the wedge round.
inline float RingPlaceAngle(int place) { return 1.5707964f - 0.19634954f - 0.39269909f * static_cast<float>(place); }
inline qrnmath::Vec3f RingPlaceAt(int place, float radius = 200.0f) {
    const float angle = RingPlaceAngle(place);
    return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}
// Pyramid p's socket s, right of the ring.
inline qrnmath::Vec3f PyramidSocketAt(int pyramid, int socket) {
    return {380.0f + 40.0f * static_cast<float>(pyramid), 0.0f, 300.0f - 80.0f * static_cast<float>(socket)};
}

// Three pyramids and three sockets, and the ring of sixteen sectors.
inline SSceneSpec PyramidRingScene() {
    SSceneSpec spec = NewScene(L"Back_48_MG16.xml");
    spec.objects.push_back({L"S_back", L"", {}, 0.0f, true, SHitShape{}});
    for (int n = 1; n <= 16; ++n) {
        const float centre = RingPlaceAngle(n - 1), half = 0.19634954f - 0.02f;
        std::vector<qrnmath::Vec2f> wedge;
        for (const auto& [radius, angle] : {std::pair{100.0f, centre - half}, std::pair{300.0f, centre - half},
                                            std::pair{300.0f, centre + half}, std::pair{100.0f, centre + half}})
            wedge.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        spec.objects.push_back({Named(L"S_partDef_%.2d", n), Named(L"T_part%.2d", n), {}, 0.0f, true,
                                SHitShape::Polygon(std::move(wedge))});
        spec.objects.push_back({Named(L"S_partSelect_%.2d", n), L"", {}});
        spec.objects.push_back({Named(L"S_partDown_%.2d", n), L"", {}});
    }
    for (int s = 1; s <= 3; ++s) {
        spec.objects.push_back({Named(L"S_piramidka%.2d", s), L"", PyramidSocketAt(0, s), 0.0f, false});
        for (int p = 1; p <= 3; ++p)
            spec.objects.push_back({L"", Named(L"TPK_B48Piramidka%d_%.2d", p, s), PyramidSocketAt(p, s), 0.0f, true,
                                    SHitShape::Rect(30.0f, 30.0f)});
    }
    spec.sounds = {L"48_Sektora_ustanovilis", L"48_Klikaem_po_sektoru", L"48_Vstavlyaem_piramidku"};
    return spec;
}

// The mechanism: part n (1 to 9) lies in a column on the left; its place
// is in a three by three block on the right.
inline qrnmath::Vec3f PartHomeAt(int part) { return {-420.0f, 0.0f, 320.0f - 80.0f * static_cast<float>(part - 1)}; }
inline qrnmath::Vec3f PartPlaceAt(int part) {
    return {100.0f + 130.0f * static_cast<float>((part - 1) % 3), 0.0f, 200.0f - 130.0f * static_cast<float>((part - 1) / 3)};
}

// The parts' records are hidden but for the anchor "K_Sel_09": the script
// draws them there, and the scene would draw a shown one as well.
inline SSceneSpec MechanismScene() {
    SSceneSpec spec = NewScene(L"Back_24_MG5.xml");
    for (int n = 1; n <= 9; ++n) {
        spec.objects.push_back({Named(L"K_B_%.2d", n), Named(L"TK_B_%.2d", n), PartHomeAt(n), 0.0f, false,
                                SHitShape::Rect(50.0f, 50.0f)});
        spec.objects.push_back({Named(L"K_C_%.2d", n), L"", PartHomeAt(n), 0.0f, false});
        spec.objects.push_back({L"", Named(L"TK_F_%.2d", n), PartPlaceAt(n), 0.0f, true, SHitShape::Rect(60.0f, 60.0f)});
        spec.objects.push_back({Named(L"K_Sel_%.2d", n), L"", PartPlaceAt(n), 0.0f, n == 9});
        spec.objects.push_back({Named(L"K_F_%.2d", n), L"", PartPlaceAt(n), 0.0f, false});
    }
    spec.sounds = {L"24_Berem_detal_na_kursor", L"24_Detal_padaet", L"24_Pravilno_ustanavlivaem"};
    return spec;
}

inline std::vector<SSceneSpec> CarryScenes() { return {PyramidRingScene(), MechanismScene()}; }

}  // namespace scripttest
