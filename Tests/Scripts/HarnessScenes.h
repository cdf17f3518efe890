// The harness scene of every registered script class: the names its script
// binds, laid out where its Part puts them. A scripts issue that registers
// a class adds its scene here (a function and its line in HarnessScenes),
// and the frame's table tests, the fuzz target and the benchmark take it up.
#pragma once

#include <string>
#include <vector>

#include "HarnessSceneFiles.h"
#include "LockScenes.h"
#include "Scripts/SceneBinder.h"

namespace scripttest {

// Amber Quay: the funnel and the portal of the two pop-ups, and the gull.
inline SSceneSpec QuayScene() {
    SSceneSpec spec;
    spec.file = L"Back_1.xml";
    spec.objects = {
        {L"S_B1Fon", L"TS_B1Fon", {0.0f, 0.0f, 0.0f}, 0.0f, true, SHitShape::Rect(1024.0f, 768.0f)},
        {L"M_B1Chaika", L"TM_B1Chaika", {-200.0f, 0.0f, 150.0f}},
        {L"B2Voronka", L"TF_B2Voronka", {350.0f, 0.0f, -190.0f}},
        {L"TPO_B1Back2", L"TPO_B1Back2", {-25.0f, 0.0f, 0.0f}, 0.0f, true, SHitShape::Rect(60.0f, 60.0f)},
    };
    return spec;
}

// The signal board: the board, its chip looks and its button look; the
// script's geometry is its own.
inline SSceneSpec SignalBoardScene() {
    SSceneSpec spec;
    spec.file = L"Back_21_MG13.xml";
    spec.objects = {
        {L"S_GreenFishka_01", L"", {}},
        {L"S_YellowFishka_01", L"", {}},
        {L"S_Back_21_MG13", L"TS_Back_21_MG13", {-9.0f, 0.0f, 51.0f}, 0.0f, true, SHitShape::Rect(300.0f, 540.0f)},
        {L"S_Knopka_01", L"", {}},
    };
    spec.sounds = {L"21_Klikaem_po_fishke", L"21_Vse_sobrano_pravilno"};
    return spec;
}

// The sliding stones: the backdrop, the six ring markers, and the six
// stones on their start places (stone k + 1 on place 3, 2, 4, 1, 5, 0).
inline SSceneSpec SlidingStonesScene() {
    static const qrnmath::Vec3f kPlaces[] = {{-282.0f, 0.0f, 58.0f},   {-139.0f, 0.0f, 302.0f}, {139.0f, 0.0f, 302.0f},
                                             {277.0f, 0.0f, 58.0f},    {141.0f, 0.0f, -187.0f}, {-139.0f, 0.0f, -187.0f}};
    static const int kStart[] = {3, 2, 4, 1, 5, 0};
    SSceneSpec spec;
    spec.file = L"Back_49_MG10.xml";
    spec.objects.push_back({L"S_Back", L"", {}});
    for (int i = 0; i < 6; ++i) spec.objects.push_back({NumberedName(L"S_Kamen1_%.2d", i + 1), L"", kPlaces[i]});
    for (int i = 0; i < 6; ++i)
        spec.objects.push_back({NumberedName(L"S_Kamen2_%.2d", i + 1), NumberedName(L"T_Kamen_%.2d", i + 1),
                                kPlaces[kStart[i]], 0.0f, true, SHitShape::Rect(100.0f, 100.0f)});
    spec.sounds = {L"49_Klikaem_po_kamushku_1", L"49_Klikaem_po_kamushku_0"};
    return spec;
}

// The symbol rings: the backdrop, six symbols, eight glows, and four
// buttons in a row under the rings (button b at x -300 + 200 (b - 1), z -330).
inline SSceneSpec SymbolRingsScene() {
    SSceneSpec spec;
    spec.file = L"Back_54_MG15.xml";
    spec.objects.push_back({L"S_Back_54_MG15", L"", {}});
    for (int i = 1; i <= 6; ++i) spec.objects.push_back({L"S_Simvol" + std::to_wstring(i), L"", {}});
    for (int i = 1; i <= 8; ++i) spec.objects.push_back({NumberedName(L"S_Svechenie_%.2d", i), L"", {}});
    for (int b = 1; b <= 4; ++b) {
        const qrnmath::Vec3f at{-300.0f + 200.0f * static_cast<float>(b - 1), 0.0f, -330.0f};
        spec.objects.push_back({NumberedName(L"S_KnopkaPush_%.2d", b), L"", at});
        spec.objects.push_back({NumberedName(L"S_KnopkaDef_%.2d", b), L"", at});
        spec.objects.push_back({NumberedName(L"S_KnopkaSel_%.2d", b), L"", at});
        spec.objects.push_back({L"", L"T_Knopka" + std::to_wstring(b), at, 0.0f, true, SHitShape::Rect(80.0f, 80.0f)});
    }
    spec.sounds = {L"54_Najimaem_na_knopku"};
    return spec;
}

// The six-chip row, a close-up: chip k and its slot k - 1 at z 150 - 60 (k - 1),
// a row along z; the glint, the stone and the board it rides.
inline SSceneSpec SixChipRowScene() {
    SSceneSpec spec;
    spec.file = L"Back_44_reg_5.xml";
    spec.region = true;
    for (int k = 1; k <= 6; ++k) {
        const qrnmath::Vec3f at{0.0f, 0.0f, 150.0f - 60.0f * static_cast<float>(k - 1)};
        spec.objects.push_back({NumberedName(L"A_krujok_%.2d", k), L"T_krujok" + std::to_wstring(k), at, 0.0f, true,
                                SHitShape::Rect(50.0f, 50.0f)});
        spec.objects.push_back({NumberedName(L"A_krujokSel_%.2d", k), L"", at});
    }
    spec.objects.push_back({L"O_blikKamen_01", L"", {200.0f, 0.0f, 0.0f}});
    spec.objects.push_back({L"A_doska", L"", {200.0f, 0.0f, -100.0f}});
    spec.objects.push_back({L"F_B45Kamen2", L"", {300.0f, 0.0f, -100.0f}});
    spec.sounds = {L"44_Klikaem_po_fishke"};
    for (int k = 1; k <= 6; ++k) spec.sounds.push_back(NumberedName(L"44_Klikaem_po_fishke_%.2d", k));
// The six discs: rings about (2, 0, 59), disc 1 innermost (10 to 40, so a
// press within 25 of the centre lands on it), each 20 wide after it.
inline SSceneSpec DiscsScene() {
    SSceneSpec spec;
    spec.file = L"Back_03_MG1.xml";
    for (int i = 0; i < 6; ++i) {
        const float inner = i == 0 ? 10.0f : 40.0f + 20.0f * static_cast<float>(i - 1);
        spec.objects.push_back({NumberedName(L"S_Kryg_%.2d", i + 1), NumberedName(L"T_Kryg_%.2d", i + 1),
                                {2.0f, 0.0f, 59.0f}, 0.0f, true, SHitShape::Annulus(inner, 40.0f + 20.0f * i)});
    }
    spec.sounds = {L"03_Najimaem_na_disk", L"03_Disk_zafiksirovalsya", L"03_Otpuskaem_kursor_s_diska"};
    return spec;
}

// The three-ring dial: rings about (0, 0, 49), 30 wide from 30 out.
inline SSceneSpec RingDialScene() {
    SSceneSpec spec;
    spec.file = L"Back_41_MG2.xml";
    for (int n = 0; n < 3; ++n)
        spec.objects.push_back({NumberedName(L"A_krutilka_%.2d", n + 1), NumberedName(L"T_krutilka_%.2d", n + 1),
                                {0.0f, 0.0f, 49.0f}, 0.0f, true,
                                SHitShape::Annulus(30.0f + 30.0f * n, 60.0f + 30.0f * n)});
    spec.sounds = {L"41_Klikaem_po_kolcu", L"41_Otpuskaem_kolco", L"41_Vse_vystavleno_pravilno"};
    return spec;
}

// The planets: each a planet with its hit mesh, and its selection apart.
inline SSceneSpec PlanetsScene() {
    SSceneSpec spec;
    spec.file = L"Back_33_MG11.xml";
    const wchar_t* names[3][3] = {{L"S_Ypiter", L"T_Ypiter", L"S_SelYpiter"},
                                  {L"S_Ambr", L"T_Ambr", L"S_SelAmbr"},
                                  {L"S_Venera", L"T_Venera", L"S_SelVenera"}};
    const qrnmath::Vec3f places[3] = {{144.7f, 1.0f, 207.4f}, {-102.5f, 3.0f, 168.4f}, {-48.9f, 5.0f, 0.6f}};
    for (int i = 0; i < 3; ++i) {
        spec.objects.push_back({names[i][0], names[i][1], places[i], 0.0f, true, SHitShape::Rect(30.0f, 30.0f)});
        spec.objects.push_back({names[i][2], L"", places[i]});
    }
    spec.sounds = {L"33_Nazhimaem_planetu", L"33_Otpuskaem_planetu"};
    return spec;
}

// The generator panel: the slider at (300, 0, 0), three knobs (round hit
// meshes of radius 40 about their centres) with pointer and dot, and the two
// indicator arrows.
inline SSceneSpec GeneratorScene() {
    SSceneSpec spec;
    spec.file = L"Back_41-1.xml";
    spec.objects.push_back({L"A_polzunok", L"TM_B41-1polzunok", {300.0f, 0.0f, 0.0f}, 0.0f, true,
                            SHitShape::Rect(40.0f, 30.0f)});
    const qrnmath::Vec3f centres[3] = {{-29.0f, 0.0f, -108.0f}, {-29.0f, 0.0f, 117.0f}, {216.0f, 0.0f, 157.0f}};
    for (int n = 0; n < 3; ++n) {
        const std::wstring number = std::to_wstring(n + 1);
        spec.objects.push_back({L"A_krutilka" + number, L"T_krutilka" + number, centres[n], 0.0f, true,
                                SHitShape::Annulus(0.0f, 40.0f)});
        spec.objects.push_back({L"A_strelka" + number, L"", centres[n]});
        spec.objects.push_back({L"A_greenTochka" + number, L"", centres[n]});
    }
    spec.objects.push_back({L"A_strelka_01", L"", {-300.0f, 0.0f, -250.0f}});
    spec.objects.push_back({L"A_strelka_02", L"", {-200.0f, 0.0f, -250.0f}});
    spec.sounds = {L"41_Klikaem_po_knopke", L"41_Vse_sobrano_pravilno", L"41_Beremsya_za_feider",
                   L"41_Beremsya_za_krutilku"};
    return spec;
}

// The linked wheels, solved as laid out: the rings and the big wheel (its
// pieces 100 out) about the origin, each small wheel (pieces 60 out) left of
// the big wheel's slot it shares; hit meshes a little wider.
inline SSceneSpec WheelsScene() {
    constexpr float kPi = 3.14159265f;
    SSceneSpec spec;
    spec.file = L"Back_43_MG14.xml";
    spec.objects.push_back({L"S_Back", L"", {}});  // the background, keeper of the start mark
    spec.objects.push_back({L"S_Kryg_01", L"T_Kryg_01", {}, 0.0f, true, SHitShape::Annulus(220.0f, 260.0f)});
    spec.objects.push_back({L"S_Kryg_02", L"T_Kryg_02", {}, 0.0f, true, SHitShape::Annulus(270.0f, 310.0f)});
    spec.objects.push_back({L"S_Kryg_03", L"T_Kryg_03", {}, 0.0f, true, SHitShape::Annulus(0.0f, 105.0f)});
    // Piece p of the solved board: its object's wheel and number.
    const int names[9][2] = {{1, 4}, {1, 3}, {1, 2}, {2, 4}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {3, 4}};
    const auto piece = [&](int p) {
        return L"S_SKryg" + std::to_wstring(names[p][0]) + L"_" + NumberedName(L"%.2d", names[p][1]);
    };
    for (int k = 1; k <= 3; ++k) {
        const float shared = (0.5f + 2.0f * static_cast<float>(k - 1) / 3.0f) * kPi;
        const qrnmath::Vec3f slot0{100.0f * std::cos(shared), 0.0f, 100.0f * std::sin(shared)};
        const qrnmath::Vec3f centre{slot0.x - 60.0f, 0.0f, slot0.z};
        spec.objects.push_back({L"S_SKryg" + std::to_wstring(k) + L"_01", NumberedName(L"T_Small_%.2d", k), centre, 0.0f,
                                true, SHitShape::Annulus(0.0f, 65.0f)});
        spec.objects.push_back({piece(3 * (k - 1)), L"", slot0});
        for (int s = 1; s <= 2; ++s) {
            const float phi = 2.0f * static_cast<float>(s) * kPi / 3.0f;
            spec.objects.push_back(
                {piece(3 * (k - 1) + s), L"", {centre.x + 60.0f * std::cos(phi), 0.0f, centre.z + 60.0f * std::sin(phi)}});
        }
    }
    spec.sounds = {L"43_Klikaem_po_odnomu_iz_kolec", L"43_Kolco_zafiksirovalos", L"43_Klik_po_odnomu_iz_diskov"};
    return spec;
}

inline std::vector<SSceneSpec> HarnessScenes() {
    std::vector<SSceneSpec> scenes = {
        QuayScene(),
        SignalBoardScene(),
        SlidingStonesScene(),
        SymbolRingsScene(),
        SixChipRowScene(),
        DiscsScene(),
        RingDialScene(),
        PlanetsScene(),
        GeneratorScene(),
        WheelsScene(),
    };
    for (SSceneSpec& scene : LockScenes()) scenes.push_back(std::move(scene));
    return scenes;
}

}  // namespace scripttest
