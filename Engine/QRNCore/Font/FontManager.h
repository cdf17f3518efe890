// The fonts of the program by name. The configuration registers them from
// their files (a TrueType file, a metrics description and optionally an
// effect description); interface code looks them up by name without regard
// to case. Registering a second face under a name already known adds it as
// a sub-font of that font. A default font (DejaVu Sans from the system's
// fonts) stands in wherever a name is not known.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QRNCore/Font/FontResource.h"

namespace qrncore {

// The system font used when no data font is known by a name.
inline constexpr const wchar_t* kDefaultFontFile = L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr float kDefaultFontSize = 20.0f;

// Results of the Add calls: 0 success, negative failure (each one logged).
enum : long {
    kFontOk = 0,
    kFontNoFile = -1,        // the font file cannot be read
    kFontBadFile = -2,       // not a font FreeType can read
    kFontBadMetrics = -3,    // metrics description missing or malformed
    kFontBadEffect = -4,     // effect description missing or malformed
    kFontNoName = -5,        // no name to register it under
    kFontNoReaders = -6,     // description readers were never installed
};

class CFontManager {
public:
    CFontManager();
    ~CFontManager();
    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;

    // A sub-font of the named font.
    long AddResourceFont(const std::wstring& fontName, const std::wstring& fontFile, const std::wstring& metricsFile);
    long AddResourceFontEffect(const std::wstring& fontName, const std::wstring& fontFile,
                               const std::wstring& effectFile, const std::wstring& metricsFile);
    // A plain font, named by its metrics' Name, else by the font file's name
    // without folder and extension.
    long AddResourceFont(const std::wstring& fontFile, const std::wstring& metricsFile);
    long AddResourceFontEffect(const std::wstring& fontFile, const std::wstring& effectFile,
                               const std::wstring& metricsFile);
    // The same from descriptions already read and the font file's bytes.
    long AddFontFromMemory(const std::wstring& fontName, std::string bytes, const SFontMetrics& metrics,
                           const SFontEffect& effect, const std::wstring& fileForLog);

    // Null when no font has that name.
    CFontResource* FindFont(std::wstring_view name);
    // The named font, else the default one (a warning logged once per name).
    CFontResource& FindFontOrDefault(std::wstring_view name);
    // Built on first use; without the system font it draws replacement boxes.
    CFontResource& DefaultFont();

    size_t FontCount() const { return fonts_.size(); }

    // Glyphs are rasterised at interface size x scale (screen height / 768
    // keeps text sharp on large screens); every font is baked again.
    void SetRasterScale(float scale);

    void Clear();

private:
    long AddFromFiles(const std::wstring& fontName, const std::wstring& fontFile, const std::wstring* effectFile,
                      const std::wstring& metricsFile);

    std::vector<std::unique_ptr<CFontResource>> fonts_;
    std::unique_ptr<CFontResource> default_;
    std::set<std::wstring> warnedNames_;
    float rasterScale_ = 1.0f;
};

}  // namespace qrncore
