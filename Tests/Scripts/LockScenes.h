// Harness scenes of the swap, wire and lock puzzles: the names each script
// binds, laid out so that no two hit meshes overlap, with the sounds they
// play. The puzzles' tests and the frame's table (HarnessScenes.h) use them.
#pragma once

#include <string>
#include <vector>

#include "QRNCore/WideFormat.h"
#include "HarnessSceneFiles.h"
#include "Scripts/Swap/SwapTraits.h"

namespace scripttest {

// A scene of that file with a drawn backdrop (so a frame always draws).
inline SSceneSpec NewScene(const wchar_t* file, bool region = false) {
    SSceneSpec spec;
    spec.file = file;
    spec.region = region;
    spec.objects.push_back({L"S_HarnessFon", L"", {0.0f, 0.0f, -360.0f}, 0.0f, true, SHitShape{}});
    return spec;
}

// The scene without the record of that hit mesh (a name its data lacks).
inline SSceneSpec WithoutHitMesh(SSceneSpec spec, const std::wstring& hitMesh) {
    std::erase_if(spec.objects, [&](const SSceneObject& object) { return object.hitMesh == hitMesh; });
    return spec;
}

inline std::wstring Named(const wchar_t* format, int n) { return qrncore::FormatWide(format, n); }
inline std::wstring Named(const wchar_t* format, int a, int b) { return qrncore::FormatWide(format, a, b); }

// Where a swap scene's piece n (from 0) rests: the chip board's fixed
// places, else a square grid of 120 apart.
inline qrnmath::Vec3f SwapHome(const SSwapTraits& traits, int n) {
    if (static_cast<size_t>(n) < traits.fixedTargets.size()) return traits.fixedTargets[static_cast<size_t>(n)];
    const int side = traits.count == 25 ? 5 : 4;
    const float half = (side - 1) * 60.0f;
    return {-half + (n % side) * 120.0f, 0.0f, half - (n / side) * 120.0f};
}

inline SSceneSpec SwapScene(const wchar_t* file, const SSwapTraits& traits) {
    SSceneSpec spec = NewScene(file);
    for (int n = 0; n < traits.count; ++n)
        spec.objects.push_back({Named(traits.objectFormat, n + 1), Named(traits.hitFormat, n + 1),
                                SwapHome(traits, n), 0.0f, true, SHitShape::Rect(90.0f, 90.0f)});
    if (std::wstring(traits.anchor).rfind(L"S_Krepeji", 0) == 0)
        spec.objects.push_back({traits.anchor, L"", {0.0f, 0.0f, 0.0f}, 0.0f, true, SHitShape{}});
    for (const wchar_t* sound : {traits.selectSound, traits.deselectSound, traits.secondSound, traits.finalSwapSound,
                                 traits.solveSound, traits.completionSound, traits.landSound})
        if (*sound) spec.sounds.push_back(sound);
    return spec;
}

// The wire board: wire n's first end on the left, its second on the right.
inline qrnmath::Vec3f WireEnd(int wire, int end) {
    return {end == 1 ? -300.0f : 300.0f, 0.0f, 280.0f - 70.0f * static_cast<float>(wire - 1)};
}

inline SSceneSpec WireScene() {
    SSceneSpec spec = NewScene(L"Back_9_MG2.xml");
    for (int wire = 1; wire <= 9; ++wire)
        for (int end = 1; end <= 2; ++end)
            spec.objects.push_back({L"", Named(L"T_Provod%d-%d", wire, end), WireEnd(wire, end), 0.0f, true,
                                    SHitShape::Rect(50.0f, 50.0f)});
    spec.sounds = {L"09_Klikaem_po_vtoromu_provodu"};
    return spec;
}

// The three dials side by side, each with its thirty digit objects (the
// digit 0 shown).
inline qrnmath::Vec3f DialAt(int dial) { return {-200.0f + 200.0f * static_cast<float>(dial), 0.0f, 0.0f}; }

inline SSceneSpec DialScene() {
    SSceneSpec spec = NewScene(L"Back_19_MG4.xml");
    for (int dial = 0; dial < 3; ++dial) {
        spec.objects.push_back(
            {L"", Named(L"TM_Krutilka%d", dial + 1), DialAt(dial), 0.0f, true, SHitShape::Rect(120.0f, 120.0f)});
        for (const wchar_t* prefix : {L"S_Sector%d_%d", L"S_Yacheyka%d_%d", L"O_Krutilka%d_%d"})
            for (int v = 0; v < 10; ++v)
                spec.objects.push_back({Named(prefix, dial + 1, v), L"", DialAt(dial), 0.0f, v == 0, SHitShape{}});
    }
    spec.sounds = {L"19_Provorachivaem_krutilku"};
    return spec;
}

// The two rows: L1..L3 on the left, R1..R3 on the right, top to bottom.
inline qrnmath::Vec3f RowButton(int index) {
    return {index < 3 ? -200.0f : 200.0f, 0.0f, 150.0f - 150.0f * static_cast<float>(index % 3)};
}

inline SSceneSpec TwoRowsScene() {
    SSceneSpec spec = NewScene(L"Back_50.xml");
    for (int i = 0; i < 6; ++i) {
        const wchar_t* row = i < 3 ? L"L1" : L"R1";
        spec.objects.push_back({qrncore::FormatWide(L"S_%s_%.2d", row, i % 3 + 1),
                                qrncore::FormatWide(L"T_%s_%.2d", row, i % 3 + 1), RowButton(i), 0.0f, false,
                                SHitShape::Rect(100.0f, 100.0f)});
    }
    spec.sounds = {L"50_Najimaem_na_levuyu_knopku", L"50_Najimaem_na_pravuyu_knopku"};
    return spec;
}

// Five symbol buttons in a row.
inline qrnmath::Vec3f SymbolButton(int index) { return {-300.0f + 150.0f * static_cast<float>(index), 0.0f, 0.0f}; }

inline SSceneSpec SymbolScene(const wchar_t* file, const wchar_t* record, const wchar_t* hit, const wchar_t* pressed,
                              const wchar_t* sound) {
    SSceneSpec spec = NewScene(file, true);
    for (int i = 0; i < 5; ++i) {
        spec.objects.push_back(
            {Named(record, i + 1), Named(hit, i + 1), SymbolButton(i), 0.0f, true, SHitShape::Rect(100.0f, 100.0f)});
        spec.objects.push_back({Named(pressed, i + 1), L"", SymbolButton(i), 0.0f, false, SHitShape{}});
    }
    spec.sounds = {sound};
    return spec;
}

inline SSceneSpec SymbolScene7() {
    return SymbolScene(L"Back_7_reg_5.xml", L"S_Sel_%.2d", L"T_Knopka%d", L"S_Najata_%.2d", L"07_Vklyuchaem_simvol");
}
inline SSceneSpec SymbolScene44() {
    return SymbolScene(L"Back_44_reg_4.xml", L"Simvol%d", L"TM_B44R4Simvol%d", L"Simvol%d_down",
                       L"44_Vklyuchaem_simvol");
}

// The keypad's keys 1..9 in three rows of three.
inline qrnmath::Vec3f KeyAt(int key) {
    const int i = key - 1;
    return {-120.0f + 120.0f * static_cast<float>(i % 3), 0.0f, 120.0f - 120.0f * static_cast<float>(i / 3)};
}

inline SSceneSpec KeypadScene() {
    SSceneSpec spec = NewScene(L"Back_21_reg_3.xml", true);
    for (int key = 1; key <= 9; ++key) {
        spec.objects.push_back({L"", Named(L"T_KnopkaDown%d", key), KeyAt(key), 0.0f, true, SHitShape::Rect(90.0f, 90.0f)});
        spec.objects.push_back({Named(L"S_KnopkaDown%d", key), L"", KeyAt(key), 0.0f, false, SHitShape{}});
    }
    spec.sounds = {L"21_Nabiraem_cifru"};
    return spec;
}

// The toggle panel's six buttons in a row over its backing.
inline qrnmath::Vec3f ToggleAt(int index) { return {-300.0f + 120.0f * static_cast<float>(index), 0.0f, 0.0f}; }

inline SSceneSpec ToggleScene() {
    SSceneSpec spec = NewScene(L"Back_26_reg_1.xml", true);
    spec.objects.push_back({L"S_Podlojka", L"", {0.0f, 0.0f, 0.0f}, 0.0f, true, SHitShape{}});
    for (int i = 0; i < 6; ++i) {
        spec.objects.push_back({Named(L"B_SimvokDef%.2d_def", i + 1), Named(L"B_SimvokDef%.2d_T", i + 1), ToggleAt(i),
                                0.0f, false, SHitShape::Rect(100.0f, 100.0f)});
        spec.objects.push_back({Named(L"B_SimvokSel%.2d_sel", i + 1), L"", ToggleAt(i), 0.0f, false, SHitShape{}});
        spec.objects.push_back({Named(L"B_SimvokDown%.2d_down", i + 1), L"", ToggleAt(i), 0.0f, false, SHitShape{}});
    }
    spec.sounds = {L"26_Nazhimaem_knopku", L"26_Knopka_otbrasyvaetsya_nazad"};
    return spec;
}

// The cube lock's four buttons.
inline qrnmath::Vec3f CubeButton(int index) { return {-240.0f + 160.0f * static_cast<float>(index), 0.0f, -150.0f}; }

inline SSceneSpec CubeScene() {
    SSceneSpec spec = NewScene(L"Back_1-1_reg_1.xml", true);
    for (int i = 0; i < 4; ++i)
        spec.objects.push_back({L"", Named(L"T_Knopka%d", i + 1), CubeButton(i), 0.0f, true, SHitShape::Rect(100.0f, 100.0f)});
    return spec;
}

// A globe: six belts, one above the other, each with `steps` step models
// and overlays (8 unless given for belt 1).
inline qrnmath::Vec3f BeltAt(int index) { return {0.0f, 0.0f, 250.0f - 100.0f * static_cast<float>(index)}; }

inline SSceneSpec GlobeScene(const wchar_t* file, int firstBeltSteps = 8) {
    SSceneSpec spec = NewScene(file, true);
    for (int belt = 1; belt <= 6; ++belt) {
        spec.objects.push_back(
            {L"", Named(L"T_Kryg_%.2d", belt), BeltAt(belt - 1), 0.0f, true, SHitShape::Rect(400.0f, 80.0f)});
        const int steps = belt == 1 ? firstBeltSteps : 8;
        for (int s = 1; s <= steps; ++s) {
            spec.objects.push_back({Named(L"S_Kryg%d_%.2d", belt, s), L"", BeltAt(belt - 1), 0.0f, false, SHitShape{}});
            spec.objects.push_back({Named(L"S_Select%d_%.2d", belt, s), L"", BeltAt(belt - 1), 0.0f, false, SHitShape{}});
        }
    }
    spec.sounds = {L"42_Provorachivaem_poyas"};
    return spec;
}

inline std::vector<SSceneSpec> LockScenes() {
    return {
        SwapScene(L"Back_17_MG3.xml", SwapTraits17MG3()),
        SwapScene(L"Back_29_MG10.xml", SwapTraits29MG10()),
        SwapScene(L"Back_45_MG3.xml", SwapTraits45MG3()),
        SwapScene(L"Back_45_MG4.xml", SwapTraits45MG4()),
        SwapScene(L"Back_45_MG8.xml", SwapTraits45MG8()),
        WireScene(),
        DialScene(),
        TwoRowsScene(),
        SymbolScene7(),
        SymbolScene44(),
        KeypadScene(),
        ToggleScene(),
        CubeScene(),
        GlobeScene(L"Back_42_reg_1.xml"),
        GlobeScene(L"Back_42_reg_2.xml"),
    };
}

}  // namespace scripttest
