// The harness scene of every registered script class: the names its script
// binds, laid out where its Part puts them. A scripts issue that registers
// a class adds its scene here (a function and its line in HarnessScenes),
// and the frame's table tests, the fuzz target and the benchmark take it up.
#pragma once

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "HarnessSceneFiles.h"
#include "QRNCore/Utf.h"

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

inline std::vector<SSceneSpec> HarnessScenes() {
    std::vector<SSceneSpec> scenes = {QuayScene()};
    for (SSceneSpec& spec : PlainScenes()) scenes.push_back(std::move(spec));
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
