// Harness scene of the asteroid defence: the window's objects, the
// asteroid's frame and number animations, its label and corner models
// ("Back_18_MG_7_Add.QRNM") and its four effects, all small and short-lived.
// The puzzle's tests, the frame's table (HarnessScenes.h), the fuzz target
// and the benchmark use it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "HarnessSceneFiles.h"
#include "Scripts/SceneBinder.h"
#include "Scripts/Shooter/Level_18_MG_7.h"

namespace scripttest {

// Where the gun stands: low in the middle, under the band's top.
inline constexpr qrnmath::Vec3f kAsteroidGun{0.0f, 0.0f, -330.0f};

// The asteroid frames are named "S_B18Asteroid<n>_01" and "_02", the depth
// numbers "S_B18Number<k>_01" to "_03", the digits "S_B18Digit_01" to "_10".
inline std::string AsteroidFrames(const std::wstring& frame, int count) {
    std::string xml = "<Animation><Frames FileName=\"Back_18_MG_7_Add.QRNM\">";
    for (int i = 1; i <= count; ++i)
        xml += "<Frame ModelName=\"" + detail::Narrow(NumberedName(frame.c_str(), i)) + "\"/>";
    return xml + "</Frames></Animation>";
}

inline std::string AsteroidModels() {
    std::vector<detail::SNode> nodes;
    const auto add = [&nodes](const std::wstring& name) {
        nodes.push_back({name, {}, 0.0f, detail::Triangles(SHitShape::Rect(20.0f, 20.0f))});
    };
    for (const wchar_t* name : {L"S_Hint_01", L"S_Hint_03", L"S_Hint_04", L"S_Hint_06"}) add(name);
    for (int i = 1; i <= 4; ++i) add(NumberedName(L"O_Ygolok_%.2d", i));
    for (int n = 1; n <= 6; ++n)
        for (int f = 1; f <= 2; ++f) add(L"S_B18Asteroid" + std::to_wstring(n) + NumberedName(L"_%.2d", f));
    for (const int k : {1, 3, 4, 6})
        for (int f = 1; f <= 3; ++f) add(L"S_B18Number" + std::to_wstring(k) + NumberedName(L"_%.2d", f));
    for (int d = 1; d <= 10; ++d) add(NumberedName(L"S_B18Digit_%.2d", d));
    return detail::ModelDocument(nodes);
}

// A short puff: emits for `seconds`, each particle living as long.
inline std::string AsteroidEffect(const char* seconds) {
    return std::string("<Effect><Emiter Rate=\"30\" EmitTime=\"") + seconds + "\" Life=\"" + seconds +
           "\" SpeedMax=\"20\" Capacity=\"20\"/></Effect>";
}

inline SSceneSpec AsteroidScene() {
    SSceneSpec spec;
    spec.file = L"Back_18_MG_7.xml";
    spec.objects.push_back({L"S_Back", L"", {}});
    for (int place = 1; place <= 2; ++place) {
        SSceneObject display{NumberedName(L"S_CufruPRogress%d_01", place), L"",
                             {340.0f + 40.0f * static_cast<float>(place), 0.0f, -340.0f}};
        display.effect = L"FRAME_ANIM";
        std::string frames = "<Properties><Frames FileName=\"Back_18_MG_7_Add.QRNM\">";
        for (int d = 1; d <= 10; ++d) frames += "<Frame ModelName=\"" + detail::Narrow(NumberedName(L"S_B18Digit_%.2d", d)) + "\"/>";
        display.properties = frames + "</Frames></Properties>";
        spec.objects.push_back(display);
    }
    spec.objects.push_back({L"A_MiganiePopadanie", L"", {}});
    for (int i = 1; i <= 3; ++i) spec.objects.push_back({NumberedName(L"S_Pricel_%.2d", i), L"", {}});
    spec.carriedOver = {L"S_Pricel_02", L"S_Pricel_03"};  // the wandering sights keep their round
    spec.objects.push_back({L"A_Pyshka", L"", kAsteroidGun});
    for (int i = 1; i <= 3; ++i) spec.objects.push_back({NumberedName(L"A_PyshkaZasvet_%.2d", i), L"", kAsteroidGun});
    spec.objects.push_back({L"A_Vustrel", L"", kAsteroidGun});
    for (int i = 1; i <= 8; ++i) spec.objects.push_back({NumberedName(L"O_Distograma%d_01", i), L"", {}});
    spec.objects.push_back({L"O_CuFruBig1_01", L"", {}});
    for (int i = 1; i <= CLevel_18_MG_7::kMarks; ++i)
        spec.objects.push_back({NumberedName(L"S_SbitueAsteroidu_%.2d", i), L"",
                                {-450.0f + 30.0f * static_cast<float>(i - 1), 0.0f, -370.0f}});
    // The crack pictures are drawn by the script only, once a crack.
    spec.objects.push_back({L"A_Proboina_01", L"", {}, 0.0f, false});
    spec.objects.push_back({L"A_Proboina_02", L"", {}, 0.0f, false});
    spec.files.emplace_back(L"Back_18_MG_7_Add.QRNM", AsteroidModels());
    for (int n = 1; n <= 6; ++n)
        spec.files.emplace_back(NumberedName(L"Data\\Animation\\a_b18_mg7_asteroid_%.2d.xml", n),
                                AsteroidFrames(L"S_B18Asteroid" + std::to_wstring(n) + L"_%.2d", 2));
    for (const int k : {1, 3, 4, 6})
        spec.files.emplace_back(NumberedName(L"Data\\Animation\\a_b18_mg7_asteroid_detect_numbers_%.2d.xml", k),
                                AsteroidFrames(L"S_B18Number" + std::to_wstring(k) + L"_%.2d", 3));
    spec.files.emplace_back(L"Data\\Particles\\Ambr_B18MG7_Vzruv", AsteroidEffect("0.4"));
    spec.files.emplace_back(L"Data\\Particles\\Ambr_B18MG7_Razbivaetsya", AsteroidEffect("0.3"));
    spec.files.emplace_back(L"Data\\Particles\\Ambr_B18MG7_RedHint", AsteroidEffect("0.5"));
    spec.files.emplace_back(L"Data\\Particles\\Ambr_B18MG7_Vustrel", AsteroidEffect("0.2"));
    spec.sounds = {L"18_Pritcel", L"18_Trevoga", L"18_Meterit_popadaet_v_steklo"};
    for (int i = 1; i <= 8; ++i) spec.sounds.push_back(L"18_Vystrel_pushki_" + std::to_wstring(i));
    for (int i = 1; i <= 3; ++i) spec.sounds.push_back(L"18_Popadanie_snaryada_" + std::to_wstring(i));
    return spec;
}

inline std::vector<SSceneSpec> ShooterScenes() { return {AsteroidScene()}; }

}  // namespace scripttest
