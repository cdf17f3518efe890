// Where the font manager gets what it loads: the bytes of font files, and
// the parsed metrics and effect descriptions. Each is one replaceable hook.
// The bytes come through the resource reader (the file system's while one
// is mounted, else the disk); the descriptions are XML, whose reader lives in the
// game library (qrngame::InstallFontFileReaders), above this one.
#pragma once

#include <functional>
#include <string>

#include "QRNCore/Font/FontDescription.h"

namespace qrncore {

using FontMetricsReader = std::function<bool(const std::wstring& path, SFontMetrics& metrics)>;
using FontEffectReader = std::function<bool(const std::wstring& path, SFontEffect& effect)>;

bool ReadFontFile(const std::wstring& path, std::string& bytes);

// Both must be set before fonts are added by file name. The readers log
// what is wrong with a file and return false.
void SetFontDescriptionReaders(FontMetricsReader metrics, FontEffectReader effect);
bool HasFontDescriptionReaders();
bool ReadFontMetrics(const std::wstring& path, SFontMetrics& metrics);
bool ReadFontEffect(const std::wstring& path, SFontEffect& effect);

}  // namespace qrncore
