// SRectF, a rectangle of floats: the emitter area of selection particles and
// clouds, and the box of a tutorial pop-up in the interface space.
#pragma once

#include <cmath>

// A rectangle of floats: the emitter area of selection particles and
// clouds. Width and height always follow the corners; the two factors are
// carried along for the effects that read them.
struct SRectF {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    float width = 0.0f, height = 0.0f;
    float factorX = 1.0f, factorY = 1.0f;

    SRectF() = default;
    SRectF(float ax1, float ay1, float ax2, float ay2)
        : x1(ax1), y1(ay1), x2(ax2), y2(ay2), width(std::fabs(ax2 - ax1)), height(std::fabs(ay2 - ay1)) {}
    SRectF(const SRectF& other) { *this = other; }
    SRectF& operator=(const SRectF& other) {
        x1 = other.x1;
        y1 = other.y1;
        x2 = other.x2;
        y2 = other.y2;
        factorX = other.factorX;
        factorY = other.factorY;
        width = std::fabs(x2 - x1);
        height = std::fabs(y2 - y1);
        return *this;
    }
};
