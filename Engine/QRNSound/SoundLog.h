// The sound library's own log ("soundlog.html" in the save folder): what
// lists were loaded, which files were missing or broken, the state of the
// audio device. Entries are made in one call with the file and line.
#pragma once

#include <string>

#include "QRNCore/Log.h"

namespace qrnsound {

qrncore::CDebugChannel& SoundLog();

// Opens (truncates) folder/fileName; false when the file cannot be created.
// Entries made before it is opened still reach the log listeners.
bool InitDebugSystemSound(const std::wstring& folder, const std::wstring& fileName);
void ReleaseDebugSystemSound();

// One entry with a wide printf format (see QRNCore/WideFormat.h).
void SoundLogWrite(qrncore::LogLevel level, const char* file, int line, const wchar_t* format, ...);

}  // namespace qrnsound

#define QRN_SOUND_LOG_ERROR(...) \
    ::qrnsound::SoundLogWrite(::qrncore::LogLevel::Error, __FILE__, __LINE__, __VA_ARGS__)
#define QRN_SOUND_LOG_WARNING(...) \
    ::qrnsound::SoundLogWrite(::qrncore::LogLevel::Warning, __FILE__, __LINE__, __VA_ARGS__)
#define QRN_SOUND_LOG_INFO(...) \
    ::qrnsound::SoundLogWrite(::qrncore::LogLevel::Info, __FILE__, __LINE__, __VA_ARGS__)
