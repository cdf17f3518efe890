// The video player's own log ("videolog.html" in the save folder): clips
// opened, decoding failures, the player's state. Entries are made in one
// call with the file and line.
#pragma once

#include <string>

#include "QRNCore/Log.h"

namespace qrnvideo {

qrncore::CDebugChannel& VideoLog();

// Opens (truncates) folder/fileName; false when the file cannot be created.
// Entries made before it is opened still reach the log listeners.
bool InitDebugSystemVideo(const std::wstring& folder, const std::wstring& fileName);
void ReleaseDebugSystemVideo();

// One entry with a wide printf format (see QRNCore/WideFormat.h).
void VideoLogWrite(qrncore::LogLevel level, const char* file, int line, const wchar_t* format, ...);

}  // namespace qrnvideo

#define QRN_VIDEO_LOG_ERROR(...) \
    ::qrnvideo::VideoLogWrite(::qrncore::LogLevel::Error, __FILE__, __LINE__, __VA_ARGS__)
#define QRN_VIDEO_LOG_WARNING(...) \
    ::qrnvideo::VideoLogWrite(::qrncore::LogLevel::Warning, __FILE__, __LINE__, __VA_ARGS__)
#define QRN_VIDEO_LOG_INFO(...) \
    ::qrnvideo::VideoLogWrite(::qrncore::LogLevel::Info, __FILE__, __LINE__, __VA_ARGS__)
