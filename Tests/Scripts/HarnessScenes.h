// The harness scene of every registered script class: the names its script
// binds, laid out where its Part puts them. A scripts issue that registers
// a class adds its scene here (a function and its line in HarnessScenes),
// and the frame's table tests, the fuzz target and the benchmark take it up.
#pragma once

#include <vector>

#include "HarnessSceneFiles.h"
#include "LockScenes.h"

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

inline std::vector<SSceneSpec> HarnessScenes() {
    std::vector<SSceneSpec> scenes = {QuayScene()};
    for (SSceneSpec& scene : LockScenes()) scenes.push_back(std::move(scene));
    return scenes;
}

}  // namespace scripttest
