// Seeds: Tests/Fuzz/Seeds/LoadTimings/*
// The load timings file ("progressInfo"): little-endian floats.
#include "FuzzSupport.h"
#include "Shell/ProgressTracker.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::vector<float> times;
    if (!CProgressTracker::ParseTimings(fuzz::Bytes(data, size), times)) return 0;
    // Accepted timings are finite and end above zero: the bar divides by the last.
    if (times.empty() || !(times.back() > 0.0f)) std::abort();
    for (float t : times)
        if (!std::isfinite(t)) std::abort();
    return 0;
}
