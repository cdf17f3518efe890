// Harness scenes of the puzzles that run on animations: the radar wave
// tuner. The puzzles' tests and the frame's table (HarnessScenes.h) use them.
#pragma once

#include <string>
#include <vector>

#include "HarnessSceneFiles.h"
#include "Scripts/Animated/Level_10_MG9.h"
#include "Scripts/SceneBinder.h"

namespace scripttest {

// The radar: the wave strip, and each runner with its hit mesh at its
// centre and its twelve lamps.
inline SSceneSpec RadarScene() {
    SSceneSpec spec;
    spec.file = L"Back_10_MG9.xml";
    spec.objects.push_back({L"A_PolosaGreen", L"", {0.0f, 0.0f, 240.0f}});
    const wchar_t* colours[] = {L"Green", L"Blue", L"Viol"};
    for (int i = 0; i < CLevel_10_MG9::kRunners; ++i) {
        const std::wstring colour = colours[i];
        const qrnmath::Vec3f centre = CLevel_10_MG9::kCentres[i];
        spec.objects.push_back({L"A_Begynok" + colour, L"TM_B10MG9Begynok" + colour, centre, 0.0f, true,
                                SHitShape::Rect(30.0f, 30.0f)});
        for (int lamp = 1; lamp <= 6; ++lamp)
            for (const std::wstring side : {L"Right", L"Left"}) {
                const std::wstring format = L"A_Beg" + colour + side + L"_%.2d";
                spec.objects.push_back({NumberedName(format.c_str(), lamp), L"", centre + qrnmath::Vec3f{0.0f, 0.0f, 40.0f}});
            }
    }
    spec.sounds = {L"10_Klikaem_po_feideru", L"10_Loop_L", L"10_Loop_M", L"10_Loop_R"};
    return spec;
}

inline std::vector<SSceneSpec> AnimatedScenes() { return {RadarScene()}; }

}  // namespace scripttest
