// The harness scene of every registered script class: the names its script
// binds, laid out where the puzzle's own layout puts them. A change that
// registers a class adds its scene here (a function and its line in
// HarnessScenes), and the frame's table tests, the fuzz target and the
// benchmark take it up.
#pragma once

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "AnimatedScenes.h"
#include "CarryScenes.h"
#include "HarnessSceneFiles.h"
#include "LockScenes.h"
#include "QRNCore/Utf.h"
#include "Scripts/SceneBinder.h"
#include "Scripts/Toggle/Level_15_MG_14.h"
#include "ShooterScenes.h"
#include "SlidingScenes.h"
#include "ToggleScenes.h"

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

// The six discs: rings about (2, 0, 59), disc 1 innermost (10 to 40, so a
// press within 25 of the centre lands on it), each 20 wide after it. The
// records of discs 2 to 6 are hidden: the script draws all six in disc 1's
// place.
inline SSceneSpec DiscsScene() {
    SSceneSpec spec;
    spec.file = L"Back_03_MG1.xml";
    for (int i = 0; i < 6; ++i) {
        const float inner = i == 0 ? 10.0f : 40.0f + 20.0f * static_cast<float>(i - 1);
        spec.objects.push_back({NumberedName(L"S_Kryg_%.2d", i + 1), NumberedName(L"T_Kryg_%.2d", i + 1),
                                {2.0f, 0.0f, 59.0f}, 0.0f, i == 0, SHitShape::Annulus(inner, 40.0f + 20.0f * i)});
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

// A level or a close-up with a backdrop and the objects named.
inline SSceneSpec PlainScene(const wchar_t* file, bool region, std::vector<SSceneObject> objects,
                             std::vector<std::wstring> sounds = {}) {
    SSceneSpec spec;
    spec.file = file;
    spec.region = region;
    spec.objects = {{L"S_Fon", L"TS_Fon", {0.0f, 0.0f, 0.0f}, 0.0f, true, SHitShape::Rect(1024.0f, 768.0f)}};
    spec.objects.insert(spec.objects.end(), objects.begin(), objects.end());
    spec.sounds = std::move(sounds);
    return spec;
}

// The lamp-glow or dust mask of a scene, and the placeholder never drawn.
inline SSceneSpec MaskScene(const wchar_t* file, const wchar_t* mask = L"S_Maska") {
    std::vector<SSceneObject> objects = {{mask, L"", {0.0f, 0.0f, 0.0f}}, {L"Model_Name", L"", {300.0f, 0.0f, 300.0f}}};
    if (std::wstring(file) == L"Back_5.xml") objects.push_back({L"S_ParMaski", L"", {0.0f, 0.0f, 0.0f}});
    return PlainScene(file, false, objects);
}

// The lift: its two clip anchors, the cabin records the hints point at
// instead, and the two portals.
inline SSceneSpec LiftScene() {
    return PlainScene(L"Back_16.xml", false,
                      {{L"A_VideoVniz", L"", {10.0f, 0.0f, 124.0f}},
                       {L"A_VideoVverh", L"", {10.0f, 0.0f, 124.0f}, 0.0f, false},
                       {L"A_Vniz_01", L"", {-100.0f, 0.0f, -200.0f}},
                       {L"A_Vverh_01", L"", {-100.0f, 0.0f, 200.0f}},
                       {L"PO_B16Back22", L"TPO_B16Back22", {400.0f, 0.0f, -300.0f}},
                       {L"PO_B16Back13", L"TPO_B16Back13", {-400.0f, 0.0f, -300.0f}}},
                      {L"16_Lift_opuskaetsya", L"16_Lift_podnimaetsya"});
}

inline SSceneSpec TrainScene() {
    return PlainScene(L"Back_7-1.xml", false,
                      {{L"A_RolikZapuskat_01", L"", {0.0f, 0.0f, 180.0f}},
                       {L"A_RolikZapuskat_02", L"", {0.0f, 0.0f, 180.0f}, 0.0f, false},
                       {L"O_Richag_10", L"T_Richag_10", {300.0f, 0.0f, -100.0f}},
                       {L"PO_B7-1Back7", L"TPO_B7-1Back7", {-400.0f, 0.0f, -300.0f}}},
                      {L"07_Najimaem_na_rychag_1"});
}

// A key-frame file moving its node from (0, 0, 0) along x, 30 units a second.
inline std::string SlideAnimation(const char* node) {
    std::string xml = "<MaxAnimation><SceneInfo frameRate=\"30\" ticksPerFrame=\"160\"/><Node name=\"";
    xml += node;
    xml += "\" parentNode=\"Scene Root\"><Samples count=\"31\">";
    for (int frame = 0; frame <= 30; ++frame)
        xml += "<S v=\"1 0 0  0 1 0  0 0 1  " + std::to_string(frame) + " 0 0\"/>";
    return xml + "</Samples></Node></MaxAnimation>";
}

// A close-up with a prism carried by an undrawn animated model.
inline SSceneSpec PrismScene(const wchar_t* file) {
    SSceneObject model{L"A_AnimModel", L"", {0.0f, 0.0f, 0.0f}};
    model.effect = L"MAX_ANIM";
    model.properties =
        "<Properties NameModel=\"A_AnimModel\"><Anim FileAnim=\"Data\\Animation\\PrismRide.xml\" "
        "NameAnim=\"Ride\" AlwaysVisible=\"1\"/></Properties>";
    SSceneSpec spec = PlainScene(file, true, {model, {L"A_Prizma_01", L"", {40.0f, 5.0f, 20.0f}}});
    spec.files = {{L"Data\\Animation\\PrismRide.xml", SlideAnimation("Ride")}};
    spec.carriedOver = {L"A_Prizma_01"};
    return spec;
}

// A level whose follower rides an animated anchor sliding along x.
inline SSceneSpec AnchorScene(const wchar_t* file, const wchar_t* anchor, const wchar_t* follower) {
    SSceneObject model{anchor, L"", {0.0f, 0.0f, 0.0f}};
    model.effect = L"MAX_ANIM";
    model.properties = "<Properties NameModel=\"" + qrncore::WideToUtf8(anchor) +
                       "\"><Anim FileAnim=\"Data\\Animation\\Slide.xml\" NameAnim=\"Slide\" AlwaysVisible=\"1\"/></Properties>";
    SSceneSpec spec = PlainScene(file, false, {model, {follower, L"", {-200.0f, 0.0f, -200.0f}}});
    spec.files = {{L"Data\\Animation\\Slide.xml", SlideAnimation("Slide")}};
    return spec;
}

// The cabinet with its 22 dust anchors (their effect files are not there).
inline SSceneSpec DustScene() {
    std::vector<SSceneObject> objects = {{L"S_MebelPostament", L"", {0.0f, 0.0f, 0.0f}}};
    for (int pair = 1; pair <= 11; ++pair)
        for (const wchar_t* format : {L"A_partMysor1_%.2d", L"A_partMysor2_%.2d"}) {
            wchar_t name[32];
            std::swprintf(name, 32, format, pair);
            objects.push_back({name, L"", {pair * 20.0f - 120.0f, 0.0f, 0.0f}});
        }
    return PlainScene(L"Back_26.xml", false, objects);
}

// The floating artefact with its glint and stars. Still unless `bobbing`:
// the bob is the effect's own clock, which a new visit does not restart.
inline SSceneSpec ArtefactScene(bool bobbing = false) {
    SSceneObject artefact{L"S_B4Artefakt", L"", {50.0f, 0.0f, -40.0f}};
    artefact.effect = L"PLAVAET";
    artefact.properties =
        std::string("<Properties NameModel=\"S_B4Artefakt\"><PropertiesX Amplituda=\"4\" Chastota=\"") +
        (bobbing ? "0.5" : "0") + "\"/><PropertiesZ Amplituda=\"3\" Chastota=\"" + (bobbing ? "1.3" : "0") +
        "\" dAlpha=\"0\"/></Properties>";
    return PlainScene(L"Back_4_reg_1.xml", true,
                      {artefact, {L"O_artefaktBlik_01", L"", {0.0f, 0.0f, 0.0f}},
                       {L"A_particleStarsArtefakt", L"", {0.0f, 0.0f, 0.0f}}});
}

inline std::vector<SSceneSpec> PlainScenes() {
    return {
        MaskScene(L"Back_5.xml"),
        MaskScene(L"Back_9.xml"),
        MaskScene(L"Back_45.xml"),
        MaskScene(L"Back_46.xml"),
        MaskScene(L"Back_44-1.xml", L"A_dirka"),
        PlainScene(L"Back_14.xml", false, {{L"Model_Name", L"", {300.0f, 0.0f, 300.0f}}}),
        PlainScene(L"Back_14_reg_2.xml", true, {}, {L"AS_Arcing_2"}),
        LiftScene(),
        TrainScene(),
        PlainScene(L"Back_21-1.xml", false, {{L"PO_B21Back21", L"TPO_B21Back21", {0.0f, 0.0f, 300.0f}}}),
        PlainScene(L"Back_25.xml", false,
                   {{L"S_Kot", L"T_Kot", {400.0f, 0.0f, 55.0f}}, {L"Model_Name", L"", {300.0f, 0.0f, 300.0f}}}),
        PlainScene(L"Back_9_reg_4.xml", true,
                   {{L"A_SvechenieMagnita", L"", {0.0f, 0.0f, 0.0f}}, {L"A_Svechenie", L"", {0.0f, 0.0f, 40.0f}}}),
        PlainScene(L"Back_11_reg_1.xml", true,
                   {{L"A_DverR1", L"", {100.0f, 0.0f, 0.0f}}, {L"A_DverR2", L"", {100.0f, 0.0f, 60.0f}}},
                   {L"11_Stuchat_dveri_bez_truby", L"11_Stuchat_dveri_bez_truby2"}),
        PlainScene(L"Back_17_reg_1.xml", true, {{L"O_Shesternya_01", L"", {-30.0f, 0.0f, 10.0f}}}),
        PlainScene(L"Back_31_reg_2.xml", true, {{L"S_Reg2", L"", {0.0f, 0.0f, 0.0f}}, {L"S_Alfa", L"", {0.0f, 0.0f, 0.0f}}}),
        PrismScene(L"Back_35_reg_4.xml"),
        PrismScene(L"Back_50_reg_1.xml"),
        PlainScene(L"Back_02.xml", false,
                   {{L"B2R1", L"TR_B2R1", {10.0f, 0.0f, -20.0f}}, {L"B2HogPodnoje", L"TH_B2HogPodnoje", {126.0f, 0.0f, 60.0f}}}),
        PlainScene(L"Back_2_Hog.xml", false,
                   {{L"Medalyon", L"THK_Medalyon_03", {160.0f, 0.0f, -217.0f}},
                    {L"H2Molotok", L"TSF_H2Molotok", {353.0f, 0.0f, -74.0f}},
                    {L"", L"TSP_H2Molotok", {-387.0f, 0.0f, -20.0f}}}),
        PlainScene(L"Back_8.xml", false,
                   {{L"S_Maska", L"", {0.0f, 0.0f, 0.0f}},
                    {L"B8", L"TMO_B8", {327.0f, 0.0f, 109.0f}},
                    {L"S_ClosePodsvetka", L"", {200.0f, 0.0f, 200.0f}},
                    {L"S_OpenPodsvetka", L"", {-200.0f, 0.0f, 200.0f}, 0.0f, false},
                    {L"PO_B8Back9", L"TPO_B8Back9", {400.0f, 0.0f, -300.0f}},
                    {L"PO_B8Back6", L"TPO_B8Back6", {-400.0f, 0.0f, -300.0f}}}),
        PlainScene(L"Back_2_reg_1.xml", true, {{L"B2Voronka", L"TFP_B2Voronka", {120.0f, 0.0f, 75.0f}}}),
        PlainScene(L"Back_7_reg_3.xml", true, {{L"S_Karta", L"T_Karta", {450.0f, 0.0f, -295.0f}}}),
        AnchorScene(L"Back_15_Hog.xml", L"A_Ballonchik", L"A_ballonchik_effect"),
        AnchorScene(L"Back_41.xml", L"A_effectPilKolonna", L"A_effectPilKolonna01"),
        AnchorScene(L"Back_53.xml", L"A_KubAnim", L"O_Kub_01"),
        DustScene(),
        PlainScene(L"Back_7.xml", false,
                   {{L"S_Fon11", L"", {0.0f, 0.0f, 0.0f}},
                    {L"PO_B7Back6", L"TPO_B7Back6", {400.0f, 0.0f, -300.0f}},
                    {L"PO_B7Back11", L"TPO_B7Back11", {-400.0f, 0.0f, -300.0f}}}),
        ArtefactScene(),
    };
}

// The memory game: thirty chips in six columns and five rows, 60 apart
// (chip i at MemoryChipAt(i)), the furniture they are drawn over, and the
// level indicator low on the right. The chips' drawn records are hidden:
// the script draws them.
inline qrnmath::Vec3f MemoryChipAt(int index) {
    return {-250.0f + 60.0f * static_cast<float>(index % 6), 0.0f, 200.0f - 60.0f * static_cast<float>(index / 6)};
}
inline SSceneSpec MemoryScene() {
    SSceneSpec spec;
    spec.file = L"Back_15_MG_14.xml";
    spec.objects = {{L"S_Mebel", L"", {0.0f, 0.0f, 0.0f}}};
    for (int i = 0; i < 30; ++i) {
        const qrnmath::Vec3f at = MemoryChipAt(i);
        for (const wchar_t* format : {L"S_FisjkaIznanka_%.2d", L"S_Povorot_%.2d", L"S_Znaki_%.2d", L"S_Podsvetka_%.2d"})
            spec.objects.push_back({NumberedName(format, i + 1), L"", at, 0.0f, false});
        // A pair's two faces wear one flag, named by the lower tile of the
        // pair, as the demo's art draws the partner table.
        const int partner = CLevel_15_MG_14::kPartners[static_cast<size_t>(i)];
        spec.objects[spec.objects.size() - 2].picture = L"flag_" + std::to_wstring(std::min(i, partner)) + L".png";
        spec.objects.push_back(
            {L"", NumberedName(L"T_Znaki_%.2d", i + 1), at, 0.0f, true, SHitShape::Rect(40.0f, 40.0f)});
    }
    spec.objects.push_back({L"A_Indikator", L"", {400.0f, 0.0f, -60.0f}});
    spec.objects.push_back({L"A_Indikator2", L"", {440.0f, 0.0f, -100.0f}});
    spec.sounds = {L"15_Provorachivaem_fishku", L"15_Dve_fishki_zafiksirovalis", L"15_Dve_fishki_sami_zavernulas"};
    return spec;
}

// A jumper close-up ("Back_28_reg_1.xml" or "_2"): four groups 200 apart
// from x = -300; in each the fixed ball at z -60, the carried ball (and the
// outer bar's parts, which hang from it) at z 0, the inner bar's trigger at
// JumperTriggerAt(g, false) and the outer bar's at JumperTriggerAt(g, true).
inline qrnmath::Vec3f JumperTriggerAt(int group, bool outer) {
    return {-300.0f + 200.0f * static_cast<float>(group), 0.0f, outer ? 50.0f : -30.0f};
}
inline SSceneSpec JumperScene(int region) {
    SSceneSpec spec;
    spec.region = true;
    spec.file = L"Back_28_reg_" + std::to_wstring(region) + L".xml";
    const std::wstring prefix = region == 1 ? L"TM_B28Peremichka" : L"TM_B28R2Peremichka";
    for (int g = 0; g < 4; ++g) {
        const float x = -300.0f + 200.0f * static_cast<float>(g);
        const auto name = [](const wchar_t* stem, int number) { return stem + std::to_wstring(number); };
        spec.objects.push_back({name(L"S_Shar", 3 * g + 1), L"", {x, 0.0f, -60.0f}});
        for (const std::wstring& part : {name(L"S_Shar", 3 * g + 2), name(L"S_TenShara", 3 * g + 2),
                                         name(L"S_Shar", 3 * g + 3), name(L"S_TenShara", 3 * g + 3),
                                         name(L"S_Peremichka", 2 * g + 2), name(L"S_TenPeremichki", 2 * g + 2)})
            spec.objects.push_back({part, L"", {x, 0.0f, 0.0f}});
        for (const std::wstring& part : {name(L"S_Peremichka", 2 * g + 1), name(L"S_TenPeremichki", 2 * g + 1)})
            spec.objects.push_back({part, L"", {x, 0.0f, -60.0f}});
        spec.objects.push_back({L"", name(prefix.c_str(), 2 * g + 1), JumperTriggerAt(g, false), 0.0f, true,
                                SHitShape::Rect(40.0f, 40.0f)});
        spec.objects.push_back({L"", name(prefix.c_str(), 2 * g + 2), JumperTriggerAt(g, true), 0.0f, true,
                                SHitShape::Rect(40.0f, 40.0f)});
    }
    spec.sounds = {L"28_Pereklyuchaem_polozhenie"};
    return spec;
}

// The bolts close-up: the key lying at BoltsKeyAt(), bolt n (0-3) at
// BoltAt(n), socket n's bolt and key places both at BoltSocketAt(n).
inline qrnmath::Vec3f BoltsKeyAt() { return {-300.0f, 0.0f, -150.0f}; }
inline qrnmath::Vec3f BoltAt(int n) { return {-200.0f + 60.0f * static_cast<float>(n), 0.0f, -150.0f}; }
inline qrnmath::Vec3f BoltSocketAt(int n) { return {-150.0f + 100.0f * static_cast<float>(n), 0.0f, 100.0f}; }
inline SSceneSpec BoltsScene() {
    SSceneSpec spec;
    spec.region = true;
    spec.file = L"Back_9_reg_2.xml";
    spec.objects = {{L"SF_B9R2Klyuch", L"", BoltsKeyAt()}, {L"", L"T_TakeKlyuch", BoltsKeyAt()}};
    for (int n = 0; n < 4; ++n) {
        spec.objects.push_back({NumberedName(L"S_BoltLejit_%.2d", n + 1), L"", BoltAt(n)});
        spec.objects.push_back({L"", L"T_TakeBolt" + std::to_wstring(n + 1), BoltAt(n)});
        for (const wchar_t* socket : {L"T_Bolt", L"T_Klyuch"})
            spec.objects.push_back(
                {L"", socket + std::to_wstring(n + 1), BoltSocketAt(n), 0.0f, true, SHitShape::Rect(40.0f, 40.0f)});
    }
    spec.sounds = {L"09_Vstavlyaem_vint", L"09_Klyuchom_zakruchivaem_vint", L"Popadanie_obekta_na_igrovuyu_panel"};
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
        MemoryScene(),
        JumperScene(1),
        JumperScene(2),
        BoltsScene(),
    };
    for (SSceneSpec& scene : PlainScenes()) scenes.push_back(std::move(scene));
    for (SSceneSpec& scene : LockScenes()) scenes.push_back(std::move(scene));
    for (SSceneSpec& scene : AnimatedScenes()) scenes.push_back(std::move(scene));
    for (SSceneSpec& scene : CarryScenes()) scenes.push_back(std::move(scene));
    for (SSceneSpec& scene : SlidingScenes()) scenes.push_back(std::move(scene));
    for (SSceneSpec& scene : ShooterScenes()) scenes.push_back(std::move(scene));
    for (SSceneSpec& scene : ToggleScenes()) scenes.push_back(std::move(scene));
    return scenes;
}

// The harness scene of a scene file; an empty description (which does not
// load) when no registered class has one.
inline SSceneSpec HarnessScene(const std::wstring& file) {
    for (SSceneSpec& spec : HarnessScenes())
        if (spec.file == file) return spec;
    return {};
}


}  // namespace scripttest
