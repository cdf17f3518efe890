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
    return {QuayScene(), MemoryScene(), JumperScene(1), JumperScene(2), BoltsScene()};
}

}  // namespace scripttest
