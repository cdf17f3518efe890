// Float-to-int conversions of values that come from data (sizes, times,
// positions): a float beyond the int range or not a number has no int, and
// converting it is undefined. These clamp to the range instead, and give the
// fallback for nan.
#pragma once

#include <climits>
#include <cmath>

namespace qrnmath {

// The value rounded toward minus infinity, clamped to the int range.
inline int FloorToInt(double value, int nanValue = 0) {
    if (std::isnan(value)) return nanValue;
    const double v = std::floor(value);
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

// The value rounded to the nearest int (halves away from zero), clamped.
inline int RoundToInt(double value, int nanValue = 0) {
    if (std::isnan(value)) return nanValue;
    return FloorToInt(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5), nanValue);
}

}  // namespace qrnmath
