// Small vector and rounding helpers on the engine's vector type.
#pragma once

#include "QRNMath/Vec3.h"

// Length of the vector. The squared length is rounded to float; when it is
// exactly 1 it is returned as it is, without a square root.
float VecLength(const qrnmath::Vec3<float>& v);
// Divides by the length (as VecLength computes it); the zero vector stays.
void NormalizeVec(qrnmath::Vec3<float>& v);
// Rotates about the y axis: x' = x·c − z·s, z' = z·c + x·s, with the sine and
// cosine rounded to float. An angle of exactly 0 leaves the vector untouched.
void RotateAroundY(qrnmath::Vec3<float>& v, float angle);
// Nearest whole number, an exact half going toward zero (2.5 -> 2, -2.5 -> -2).
float RoundFloat(float x);
