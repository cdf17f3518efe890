// Readers of our font description files, the metrics file ("FileMetrik" of
// the configuration) and the effect file ("FileEffect"), both XML. They sit
// here rather than beside the font code because they need the XML layer;
// InstallFontFileReaders hands them to the font manager, and the game core
// calls it when it starts.
#pragma once

#include <string>

#include "QRNCore/Font/FontDescription.h"

class TiXmlElement;

namespace qrngame {

// False (logged) when the file is missing, malformed or has the wrong root;
// a bad value inside is logged and its default kept.
bool ReadFontMetricsFile(const std::wstring& path, qrncore::SFontMetrics& metrics);
bool ReadFontEffectFile(const std::wstring& path, qrncore::SFontEffect& effect);

// The same from a parsed root element.
bool ParseFontMetrics(const TiXmlElement* root, qrncore::SFontMetrics& metrics, const std::wstring& nameForLog);
bool ParseFontEffect(const TiXmlElement* root, qrncore::SFontEffect& effect, const std::wstring& nameForLog);

void InstallFontFileReaders();

}  // namespace qrngame
