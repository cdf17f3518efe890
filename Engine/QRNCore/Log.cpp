/*
 * Turns log calls into rows of an HTML table file, lines on standard error and calls to listeners.
 * Text, source place and level gather in a pending entry until Commit takes it; Write skips that
 * stage with a complete entry. Both then go through WriteLocked under the channel's mutex, and
 * through Notify once it is released. The free functions drive the main channel. The listeners and
 * the echo switch are shared by all channels, and listeners get entries even while no file is
 * open.
 */
#include "QRNCore/Log.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <atomic>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "QRNCore/NativePath.h"
#include "QRNCore/RegularFile.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"

namespace qrncore {

namespace {

// The mutex guards both other fields. Ids count up from 1 and a removed one is not reused, so a
// stale id cannot remove a later listener.
struct ListenerRegistry {
    std::mutex mutex;
    std::map<int, LogListener> listeners;
    int nextId = 1;
};

// Built on the first call, so a listener can be added even during static initialisation.
ListenerRegistry& Listeners() {
    static ListenerRegistry registry;
    return registry;
}

// Atomic because channels read it under their own separate mutexes and SetLogEcho takes none.
std::atomic_bool g_echo{true};

// The name is also the CSS class of the row, so it must match the styles that Open writes.
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
    }
    return "info";
}

// Going byte by byte is enough for UTF-8: the bytes of a multi-byte character are all 0x80 or
// above, so none matches a case here.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c; break;
        }
    }
    return out;
}

// The channels may be written from different threads, so the reentrant
// localtime_r rather than localtime.
void LocalStamp(char* out, size_t size, const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(out, size, format, &local);
}

// Either slash ends a folder: "Engine/QRNCore/Log.cpp" gives "Log.cpp". Null gives an empty name.
const char* BaseName(const char* file) {
    if (!file) return "";
    const char* base = file;
    for (const char* p = file; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    return base;
}

// The entry being built by the three calls, kept per thread and channel: a
// decoder or sound thread that logs never mixes its text into an entry the
// main thread is building.
struct SPendingEntry {
    std::wstring text;
    std::string file;
    int line = 0;
};

SPendingEntry& PendingEntry(const CDebugChannel* channel) {
    thread_local std::map<const CDebugChannel*, SPendingEntry> pending;
    // The first use on a thread creates a blank entry. The reference stays valid while other
    // channels are added, as map nodes do not move.
    return pending[channel];
}

// "log.html" -> "log.old.html": where the previous run's log is kept.
std::wstring PreviousLogPath(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    const size_t dot = path.rfind(L'.');
    // A dot before the last slash belongs to a folder name: "run.1/log" becomes "run.1/log.old".
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return path + L".old";
    return path.substr(0, dot) + L".old" + path.substr(dot);
}

// Calls a copy of the listeners without holding the registry's mutex, so a listener may add or
// remove listeners without deadlock. One removed meanwhile by another thread can still get this
// entry.
void Notify(const LogEntry& entry) {
    auto& reg = Listeners();
    std::map<int, LogListener> copy;
    {
        std::lock_guard lock(reg.mutex);
        copy = reg.listeners;
    }
    for (auto& [id, fn] : copy) fn(entry);
}

}  // namespace

CDebugChannel::CDebugChannel(std::string name) : name_(std::move(name)) {}

CDebugChannel::~CDebugChannel() { Close(); }

bool CDebugChannel::Open(const std::wstring& folder, const std::wstring& fileName) {
    std::lock_guard lock(mutex_);
    // An open log is finished first, so that reopening under the same name renames a complete
    // page.
    if (file_) {
        AppendWholeLocked("</table></body></html>\n");
        std::fclose(file_);
        file_ = nullptr;
    }
    path_ = JoinPath(folder, fileName);
    // The previous run's log is kept beside the new one (a crash's log
    // survives the next start); an older one gives way. Only a regular file
    // is a log: anything else there is left as it is, and refused below.
    const std::string native = NativePath(path_);
    struct stat previous{};
    if (::stat(native.c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
        std::rename(native.c_str(), NativePath(PreviousLogPath(path_)).c_str());
    std::wstring why;
    file_ = OpenRegularFileStreamForWriting(native, EWriteOpen::Truncate, &why);
    if (!file_) {
        // Said where someone will see it (a read-only save folder, a folder
        // that is a file, a pipe): the entries would otherwise vanish
        // without a word.
        std::fprintf(stderr, "[%s] error: the log %s cannot be opened (%s); %s\n", name_.c_str(), native.c_str(),
                     WideToUtf8(why).c_str(),
                     g_echo.load() ? "its errors and warnings go to standard error only"
                                   : "its entries are left out");
        return false;
    }
    char stamp[64] = {};
    LocalStamp(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S");
    std::fprintf(file_,
                 "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title>\n"
                 "<style>body{font-family:monospace}td{padding:0 8px}"
                 ".error{color:#c00}.warning{color:#a60}.info{color:#060}</style></head>\n"
                 "<body><h3>%s, started %s</h3>\n"
                 "<table><tr><th>time</th><th>level</th><th>message</th><th>source</th></tr>\n",
                 Title().c_str(), Title().c_str(), stamp);
    // The header goes through the stream, while rows go straight to the descriptor at offset
    // size_. Without this flush the size read below would miss the header, and the first row would
    // land on its place.
    std::fflush(file_);
    // What reached the disk (on a full disk the header may not have).
    struct stat written{};
    size_ = ::fstat(::fileno(file_), &written) == 0 ? static_cast<long>(written.st_size) : 0;
    // Each newly opened file may report its own first failure.
    writeFailed_ = false;
    return true;
}

void CDebugChannel::Close() {
    std::lock_guard lock(mutex_);
    // Does nothing when no file is open, so the destructor may follow an explicit Close.
    if (!file_) return;
    AppendWholeLocked("</table></body></html>\n");
    std::fclose(file_);
    file_ = nullptr;
}

bool CDebugChannel::IsOpen() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

std::string CDebugChannel::Title() const {
    // The main log is "Log"; the others "Sound log", "Video log".
    if (name_ == "log" || name_.empty()) return "Log";
    std::string title = name_ + " log";
    // Only an ASCII lower-case first letter is raised: "sound" gives "Sound log".
    if (title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

void CDebugChannel::SetText(std::wstring text) { PendingEntry(this).text = std::move(text); }

void CDebugChannel::SetFileAndLine(const char* file, int line) {
    SPendingEntry& pending = PendingEntry(this);
    pending.file = BaseName(file);
    pending.line = line;
}

// Takes this thread's pending entry and blanks it before anything is written, so the next entry
// inherits no text or line, even one that a listener starts. Without a SetText before it, the
// entry has an empty message.
void CDebugChannel::Commit(LogLevel level) {
    SPendingEntry& pending = PendingEntry(this);
    LogEntry entry{level, std::move(pending.text), std::move(pending.file), pending.line, name_};
    pending = SPendingEntry{};
    {
        std::lock_guard lock(mutex_);
        WriteLocked(entry);
    }
    // Called after the channel's mutex is released: it is not recursive, so a listener that logs
    // to this channel would otherwise deadlock.
    Notify(entry);
}

void CDebugChannel::Write(LogLevel level, std::wstring text, const char* file, int line) {
    LogEntry entry{level, std::move(text), BaseName(file), line, name_};
    {
        std::lock_guard lock(mutex_);
        WriteLocked(entry);
    }
    Notify(entry);
}

// The caller holds mutex_. Without a file the row is skipped, but errors and warnings are still
// echoed.
void CDebugChannel::WriteLocked(const LogEntry& entry) {
    std::string text = WideToUtf8(entry.text);
    if (file_) {
        char stamp[16] = {};
        LocalStamp(stamp, sizeof stamp, "%H:%M:%S");
        const std::string row = "<tr class=\"" + std::string(LevelName(entry.level)) + "\"><td>" + stamp +
                                "</td><td>" + LevelName(entry.level) + "</td><td>" + HtmlEscape(text) + "</td><td>" +
                                HtmlEscape(entry.file) + ":" + std::to_string(entry.line) + "</td></tr>\n";
        AppendWholeLocked(row);
    }
    if (entry.level != LogLevel::Info && g_echo.load())
        std::fprintf(stderr, "[%s] %s: %s (%s:%d)\n", name_.c_str(), LevelName(entry.level),
                     text.c_str(), entry.file.c_str(), entry.line);
}

void CDebugChannel::AppendWholeLocked(const std::string& bytes) {
    // Straight to the file: the stream's buffer would cut an entry wherever
    // it happened to fill up.
    const int fd = ::fileno(file_);
    size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        // Writes at an explicit offset, so the stream's own position plays no part. A short write
        // goes round again for the rest.
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, size_ + static_cast<long>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so it is counted as a full disk rather than tried
            // forever.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (error == 0) {
        // Moves on only after a whole entry, which keeps size_ at the end of the last complete
        // row.
        size_ += static_cast<long>(done);
        return;
    }
    // Cuts off the part that was written. With size_ at 1000 and 150 of 200 bytes written, the
    // file goes back to 1000 and the next entry starts there.
    if (done > 0 && ::ftruncate(fd, size_) != 0) error = errno;
    // The flag silences only the message: later entries are still tried, and a shorter one may
    // fit.
    if (!writeFailed_) {
        writeFailed_ = true;
        std::fprintf(stderr, "[%s] error: the log %s cannot be written (%s); entries that do not fit are left out\n",
                     name_.c_str(), NativePath(path_).c_str(), std::strerror(error));
    }
}

// Made on first use; its destructor closes the file at normal program exit.
CDebugChannel& MainLog() {
    static CDebugChannel channel("log");
    return channel;
}

bool InitDebugSystem(const std::wstring& folder, const std::wstring& fileName) {
    return MainLog().Open(folder, fileName);
}

void ReleaseDebugSystem() { MainLog().Close(); }

// Formats at once, so the arguments need not outlive the call. It replaces only the pending text;
// a file and line already set stay.
void InitError(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring text = VFormatWide(format, args);
    va_end(args);
    MainLog().SetText(std::move(text));
}

void ErrorAddFileAndLine(const char* file, int line) { MainLog().SetFileAndLine(file, line); }
void AddDebugError() { MainLog().Commit(LogLevel::Error); }
void AddDebugInfo() { MainLog().Commit(LogLevel::Info); }
void AddDebugWarning() { MainLog().Commit(LogLevel::Warning); }

int AddLogListener(LogListener listener) {
    auto& reg = Listeners();
    std::lock_guard lock(reg.mutex);
    int id = reg.nextId++;
    reg.listeners[id] = std::move(listener);
    return id;
}

// An unknown id removes nothing.
void RemoveLogListener(int id) {
    auto& reg = Listeners();
    std::lock_guard lock(reg.mutex);
    reg.listeners.erase(id);
}

void SetLogEcho(bool enabled) { g_echo = enabled; }

}  // namespace qrncore
