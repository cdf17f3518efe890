// The harness scene of every registered script class: the names its script
// binds, laid out where its Part puts them. A scripts issue that registers
// a class adds its scene here (a function and its line in HarnessScenes),
// and the frame's table tests, the fuzz target and the benchmark take it up.
#pragma once

#include <string>
#include <vector>

#include "HarnessSceneFiles.h"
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
    return spec;
}

inline std::vector<SSceneSpec> HarnessScenes() {
    return {QuayScene(), SignalBoardScene(), SlidingStonesScene(), SymbolRingsScene(), SixChipRowScene()};
}

}  // namespace scripttest
