/*
 * Formats each sound log entry and passes it to one shared log channel.
 */
#include "QRNSound/SoundLog.h"

#include <cstdarg>

#include "QRNCore/WideFormat.h"

namespace qrnsound {

// Built at the first call, so code that logs before the log file is opened, even during static
// initialisation, finds a constructed channel.
qrncore::CDebugChannel& SoundLog() {
    static qrncore::CDebugChannel channel("sound");
    return channel;
}

bool InitDebugSystemSound(const std::wstring& folder, const std::wstring& fileName) {
    return SoundLog().Open(folder, fileName);
}

void ReleaseDebugSystemSound() { SoundLog().Close(); }

void SoundLogWrite(qrncore::LogLevel level, const char* file, int line, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = qrncore::VFormatWide(format, args);
    va_end(args);
    SoundLog().Write(level, std::move(text), file, line);
}

}  // namespace qrnsound
