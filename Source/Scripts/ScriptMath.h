// Small curves and angles the puzzle scripts share.
//
//   EaseInOut(x)   (1 - cos(pi x)) / 2, every step in 32-bit floats: 0 at 0,
//                  0.5 at 0.5, 1 at 1. Not clamped: a caller that steps past
//                  1 gets the continued curve (1.5 gives 0.5 again).
//   AngleOf(v)     atan2(v.z, v.x): the angle to hand SetAngleAxisY so that
//                  an object's +x axis points along v. A positive angle
//                  turns +x toward +z (counterclockwise on screen), the same
//                  sense as RotateAroundY (Common/MathHelpers.h), so a point
//                  carried beside a turned object is turned by the same angle.
#pragma once

#include "QRNMath/Vec3.h"

float EaseInOut(float x);
float AngleOf(const qrnmath::Vec3f& direction);
