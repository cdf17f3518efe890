// Stand-in until the shared ease curve lands; removed then.
#pragma once
#include <cmath>
inline float EaseInOut(float x) {
    const float angle = 3.1415927f * x;
    const float c = std::cos(angle);
    return (1.0f - c) * 0.5f;
}
