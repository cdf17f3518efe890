/*
 * Passes font file reads to the resource reader and description reads to two installed callbacks,
 * which are shared by all callers and guarded by g_mutex.
 */
#include "QRNCore/Font/FontSources.h"

#include <mutex>

#include "QRNCore/ResourceFile.h"

namespace qrncore {

namespace {

std::mutex g_mutex;
FontMetricsReader g_metricsReader;
FontEffectReader g_effectReader;

}  // namespace

bool ReadFontFile(const std::wstring& path, std::string& bytes) { return ReadResourceFile(path, bytes); }

void SetFontDescriptionReaders(FontMetricsReader metrics, FontEffectReader effect) {
    std::lock_guard lock(g_mutex);
    g_metricsReader = std::move(metrics);
    g_effectReader = std::move(effect);
}

bool HasFontDescriptionReaders() {
    std::lock_guard lock(g_mutex);
    return g_metricsReader && g_effectReader;
}

bool ReadFontMetrics(const std::wstring& path, SFontMetrics& metrics) {
    // The reader is copied under the lock and called outside it, so a slow read blocks no other
    // caller and a reader may call back into these functions without deadlock. With none installed
    // the result is false and the output is untouched.
    FontMetricsReader reader;
    {
        std::lock_guard lock(g_mutex);
        reader = g_metricsReader;
    }
    return reader && reader(path, metrics);
}

bool ReadFontEffect(const std::wstring& path, SFontEffect& effect) {
    FontEffectReader reader;
    {
        std::lock_guard lock(g_mutex);
        reader = g_effectReader;
    }
    return reader && reader(path, effect);
}

}  // namespace qrncore
