/*
 * Formats wide printf-style entries and hands them, with level, file and line, to one log channel
 * shared by the whole process; the channel is built at the first call, so no start-up order is
 * needed.
 */
#include "QRNVideoPlayer/VideoLog.h"

#include <cstdarg>

#include "QRNCore/WideFormat.h"

namespace qrnvideo {

qrncore::CDebugChannel& VideoLog() {
    static qrncore::CDebugChannel channel("video");
    return channel;
}

bool InitDebugSystemVideo(const std::wstring& folder, const std::wstring& fileName) {
    return VideoLog().Open(folder, fileName);
}

void ReleaseDebugSystemVideo() { VideoLog().Close(); }

void VideoLogWrite(qrncore::LogLevel level, const char* file, int line, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = qrncore::VFormatWide(format, args);
    va_end(args);
    VideoLog().Write(level, std::move(text), file, line);
}

}  // namespace qrnvideo
