/*
 * Makes a volume usable; finiteness is tested first because std::clamp must not be given NaN, and
 * the fallback is returned unclamped.
 */
#include "Common/VolumeValue.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/Log.h"

float CheckedVolume(float value, float fallback, const std::wstring& file, const wchar_t* key) {
    if (!std::isfinite(value)) {
        QRN_LOG_WARNING(L"%s: %s is not a number; the default %g is used.", file.c_str(), key,
                        static_cast<double>(fallback));
        return fallback;
    }
    return std::clamp(value, 0.0f, 1.0f);
}
