// Harness scenes of the puzzles that run on animations: the radar wave
// tuner and the manipulator arm. The puzzles' tests and the frame's table
// (HarnessScenes.h) use them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "HarnessSceneFiles.h"
#include "Scripts/Animated/Level_10_MG9.h"
#include "Scripts/Animated/Region_54_3.h"
#include "QRNCore/Utf.h"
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

// The arm: part p (0 to 11) stands at ArmPartAt(p, q) at the arm's position
// q (0 to 5); each move's key-frame file slides every part in a second from
// its place at the move's first pose to its place at the last (poses 1 to 7
// are positions 0, 1, 2, 3, 3, 4, 5).
inline qrnmath::Vec3f ArmPartAt(int part, int position) {
    return {-300.0f + 25.0f * static_cast<float>(part), 0.0f, -150.0f + 60.0f * static_cast<float>(position)};
}
inline int ArmPosePosition(int pose) { return pose <= 4 ? pose - 1 : pose - 2; }
// The buttons, by CRegion_54_3::EButton: OK in the middle of the arrows.
inline qrnmath::Vec3f ArmButtonAt(int button) {
    static const qrnmath::Vec3f kAt[CRegion_54_3::kButtons] = {
        {300.0f, 0.0f, -200.0f}, {300.0f, 0.0f, -120.0f}, {300.0f, 0.0f, -280.0f},
        {220.0f, 0.0f, -200.0f}, {380.0f, 0.0f, -200.0f}};
    return kAt[button];
}
// A move's key-frame file: every part from its place at pose `from` to its
// place at pose `to`, 31 frames at 30 a second.
inline std::string ArmMoveAnimation(int from, int to) {
    std::string xml = "<MaxAnimation><SceneInfo frameRate=\"30\" ticksPerFrame=\"160\"/>";
    for (int part = 0; part < CRegion_54_3::kParts; ++part) {
        const qrnmath::Vec3f a = ArmPartAt(part, ArmPosePosition(from)), b = ArmPartAt(part, ArmPosePosition(to));
        xml += "<Node name=\"" + qrncore::WideToUtf8(CRegion_54_3::PartName(part)) +
               "\" parentNode=\"Scene Root\"><Samples count=\"31\">";
        for (int frame = 0; frame <= 30; ++frame) {
            const float t = static_cast<float>(frame) / 30.0f;
            // Rows of the axes, then the place, z up: the game's (x, 0, z) is (x, z, 0).
            xml += "<S v=\"1 0 0  0 1 0  0 0 1  " + detail::Number(a.x + (b.x - a.x) * t) + " " +
                   detail::Number(a.z + (b.z - a.z) * t) + " 0\"/>";
        }
        xml += "</Samples></Node>";
    }
    return xml + "</MaxAnimation>";
}
// The arm's parts as "Back_54_reg_3.QRNM" holds them (at position 0).
inline std::string ArmModels() {
    std::vector<detail::SNode> nodes;
    for (int part = 0; part < CRegion_54_3::kParts; ++part)
        nodes.push_back({CRegion_54_3::PartName(part), ArmPartAt(part, 0), 0.0f,
                         detail::Triangles(SHitShape::Rect(20.0f, 20.0f))});
    return detail::ModelDocument(nodes);
}
inline SSceneSpec ArmScene() {
    SSceneSpec spec;
    spec.file = L"Back_54_reg_3.xml";
    spec.region = true;
    spec.objects.push_back({L"S_back_reg", L"", {0.0f, 0.0f, 0.0f}});
    for (int button = 0; button < CRegion_54_3::kButtons; ++button) {
        const std::wstring stem = CRegion_54_3::ButtonStem(button);
        // The looks are drawn by the script alone.
        for (const wchar_t* look : {L"_dis", L"_def", L"_sel", L"_down"})
            spec.objects.push_back({stem + look, L"", ArmButtonAt(button), 0.0f, false});
        spec.objects.push_back({L"", stem + L"_T", ArmButtonAt(button), 0.0f, true, SHitShape::Rect(60.0f, 60.0f)});
    }
    spec.sounds = {L"54_Klikaem_na_knopku", L"54_Klikaem_na_knopku_OK", L"54_Proishodit_peremeschenie"};
    spec.files.push_back({L"Back_54_reg_3.QRNM", ArmModels()});
    for (int move = 0; move < CRegion_54_3::kMoves; ++move) {
        const auto [from, to] = CRegion_54_3::MovePoses(move);
        spec.files.push_back({CRegion_54_3::MoveFile(move), ArmMoveAnimation(from, to)});
    }
    return spec;
}

inline std::vector<SSceneSpec> AnimatedScenes() { return {RadarScene(), ArmScene()}; }

}  // namespace scripttest
