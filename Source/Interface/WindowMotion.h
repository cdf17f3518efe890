// How a window moves while it opens and closes: five motions, each a start
// point, a rest point, an end point and an end scale. The pose at an eased
// progress e (0 to 1) is pure arithmetic, kept apart from the window so it
// can be checked on its own.
#pragma once

enum class EWindowMotion { Dialog, Drop, Pause, InPlace, Fade };

struct SWindowPose {
    bool moves = false;   // false: the position is left as it is
    bool scales = false;  // false: the scale is left as it is
    float x = 0.0f, y = 0.0f;
    float scale = 1.0f;
    float alpha = 1.0f;
};

// Where a moving window stands when shown.
constexpr float kWindowRestX = 516.0f;
constexpr float kWindowRestY = 380.0f;
// Phase speeds (radians per second) of opening and closing; an animation
// ends when the phase reaches pi.
constexpr float kOpenPhaseSpeed = 5.0f;
constexpr float kClosePhaseSpeed = 7.0f;
constexpr float kPhaseEnd = 3.1415927f;

// The eased progress of a phase: (1 - cos phase) / 2, 1 from pi on.
float WindowEase(float phase);
// The pose of a motion at eased progress e, opening (true) or closing.
SWindowPose WindowMotionPose(EWindowMotion motion, bool opening, float e);
// Where OpenWindow puts a window of that motion before its first step.
bool WindowOpenPoint(EWindowMotion motion, float& x, float& y);
