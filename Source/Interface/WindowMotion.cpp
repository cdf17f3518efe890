// The window motions' poses (see WindowMotion.h).
#include "Interface/WindowMotion.h"

#include <cmath>

namespace {

// Computes where a window stands, how large it is and how opaque while it opens or closes.
// WindowEase turns a phase into progress from 0 to 1, and WindowMotionPose blends between the
// points that PointsOf gives for the motion.
struct SMotionPoints {
    float startX, startY, endX, endY, endScale;
    bool moves, scales;
};

SMotionPoints PointsOf(EWindowMotion motion) {
    switch (motion) {
        case EWindowMotion::Dialog: return {636.0f, 420.0f, 150.0f, 320.0f, 0.2f, true, true};
        case EWindowMotion::Drop: return {516.0f, -200.0f, 0.0f, 380.0f, 0.2f, true, true};
        case EWindowMotion::Pause: return {100.0f, 600.0f, 0.0f, 380.0f, 0.5f, true, true};
        case EWindowMotion::InPlace: return {0.0f, 0.0f, 0.0f, 0.0f, 0.2f, false, true};
        case EWindowMotion::Fade: break;
    }
    // Fade neither moves nor scales, so only the opacity of its pose matters.
    return {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, false, false};
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float WindowEase(float phase) {
    // Past pi the sine would fall again and the window would run backwards.
    if (phase >= kPhaseEnd) return 1.0f;
    return (1.0f + std::sin(phase - kPhaseEnd / 2.0f)) / 2.0f;
}

SWindowPose WindowMotionPose(EWindowMotion motion, bool opening, float e) {
    const SMotionPoints p = PointsOf(motion);
    SWindowPose pose;
    pose.moves = p.moves;
    pose.scales = p.scales;
    if (opening) {
        pose.alpha = e;
        // Opening starts at scale 0.2 for every motion, whatever its endScale: e 0.5 gives 0.6.
        pose.scale = e + 0.2f * (1.0f - e);
        pose.x = Lerp(p.startX, kWindowRestX, e);
        pose.y = Lerp(p.startY, kWindowRestY, e);
    } else {
        pose.alpha = 1.0f - e;
        // For Pause, with endScale 0.5, e 0.5 gives 0.5 + 0.25 = 0.75.
        pose.scale = (1.0f - e) + p.endScale * e;
        pose.x = Lerp(kWindowRestX, p.endX, e);
        pose.y = Lerp(kWindowRestY, p.endY, e);
    }
    return pose;
}

bool WindowOpenPoint(EWindowMotion motion, float& x, float& y) {
    const SMotionPoints p = PointsOf(motion);
    // x and y are left untouched here.
    if (!p.moves) return false;
    // Dialogs appear a little off their path and reach it with the first step.
    if (motion == EWindowMotion::Dialog) {
        x = 616.0f;
        y = 450.0f;
    } else {
        x = p.startX;
        y = p.startY;
    }
    return true;
}
