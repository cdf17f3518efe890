// Harness scenes of the toggled puzzles: the constellation. The puzzles'
// tests and the frame's table (HarnessScenes.h) use them.
#pragma once

#include <string>
#include <vector>

#include "HarnessSceneFiles.h"
#include "LockScenes.h"

namespace scripttest {

// The constellation's files: a star's flip book of three frames (each a
// 20 x 20 quad of its own model file) and its sparkles.
inline constexpr const wchar_t* kStarFramesFile = L"Data\\Animation\\a_b27_mg8_star.xml";
inline constexpr const wchar_t* kStarSparklesFile = L"Data\\Particles\\Ambr_B27MG8";

inline std::vector<std::pair<std::wstring, std::string>> ConstellationFiles() {
    std::vector<detail::SNode> frames;
    std::string xml = R"(<Animation><Frames FileName="Data\Animation\a_b27_mg8_star.qrnm">)";
    for (int f = 1; f <= 3; ++f) {
        frames.push_back({Named(L"Star_%.2d", f), {}, 0.0f, detail::Triangles(SHitShape::Rect(20.0f, 20.0f))});
        xml += "<F ModelName=\"" + detail::Narrow(Named(L"Star_%.2d", f)) + "\"/>";
    }
    xml += "</Frames></Animation>";
    return {{kStarFramesFile, xml},
            {L"Data\\Animation\\a_b27_mg8_star.qrnm", detail::ModelDocument(frames)},
            {kStarSparklesFile, R"(<Effect><Emiter Rate="20" Life="0.5" SpeedMax="10"/></Effect>)"}};
}

// The constellation: star n (1 to 29) in rows of six, 80 apart; the sky and
// the stars' record.
inline qrnmath::Vec3f StarAt(int star) {
    return {-200.0f + 80.0f * static_cast<float>((star - 1) % 6), 0.0f, 200.0f - 80.0f * static_cast<float>((star - 1) / 6)};
}

inline SSceneSpec ConstellationScene() {
    SSceneSpec spec = NewScene(L"Back_27_MG8.xml");
    spec.objects.push_back({L"S_Back-1", L"", {0.0f, 0.0f, -300.0f}, 0.0f, true, SHitShape{}});
    spec.objects.push_back({L"S_Position", L"", {0.0f, 0.0f, -300.0f}, 0.0f, true, SHitShape{}});
    for (int n = 1; n <= 29; ++n)
        spec.objects.push_back({L"", Named(L"T_Position_%.2d", n), StarAt(n), 0.0f, true, SHitShape::Rect(40.0f, 40.0f)});
    spec.sounds = {L"27_Otkryvaem_zvezdu", L"27_Zakryvaem_zvezdu"};
    spec.files = ConstellationFiles();
    return spec;
}

inline std::vector<SSceneSpec> ToggleScenes() { return {ConstellationScene()}; }

}  // namespace scripttest
