#include "QRNCore/Log.h"

#include <cstdarg>
#include <ctime>
#include <atomic>
#include <map>

#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WideFormat.h"

namespace qrncore {

namespace {

struct ListenerRegistry {
    std::mutex mutex;
    std::map<int, LogListener> listeners;
    int nextId = 1;
};

ListenerRegistry& Listeners() {
    static ListenerRegistry registry;
    return registry;
}

std::atomic_bool g_echo{true};

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
    }
    return "info";
}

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

const char* BaseName(const char* file) {
    if (!file) return "";
    const char* base = file;
    for (const char* p = file; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    return base;
}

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
    if (file_) {
        std::fputs("</table></body></html>\n", file_);
        std::fclose(file_);
        file_ = nullptr;
    }
    path_ = JoinPath(folder, fileName);
    file_ = std::fopen(NativePath(path_).c_str(), "wb");
    if (!file_) return false;
    char stamp[64] = {};
    LocalStamp(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S");
    std::fprintf(file_,
                 "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s log</title>\n"
                 "<style>body{font-family:monospace}td{padding:0 8px}"
                 ".error{color:#c00}.warning{color:#a60}.info{color:#060}</style></head>\n"
                 "<body><h3>%s log, started %s</h3>\n"
                 "<table><tr><th>time</th><th>level</th><th>message</th><th>source</th></tr>\n",
                 name_.c_str(), name_.c_str(), stamp);
    std::fflush(file_);
    return true;
}

void CDebugChannel::Close() {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    std::fputs("</table></body></html>\n", file_);
    std::fclose(file_);
    file_ = nullptr;
}

bool CDebugChannel::IsOpen() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void CDebugChannel::SetText(std::wstring text) {
    std::lock_guard lock(mutex_);
    pendingText_ = std::move(text);
}

void CDebugChannel::SetFileAndLine(const char* file, int line) {
    std::lock_guard lock(mutex_);
    pendingFile_ = BaseName(file);
    pendingLine_ = line;
}

void CDebugChannel::Commit(LogLevel level) {
    LogEntry entry;
    {
        std::lock_guard lock(mutex_);
        entry.level = level;
        entry.text = std::move(pendingText_);
        entry.file = std::move(pendingFile_);
        entry.line = pendingLine_;
        entry.channel = name_;
        pendingText_.clear();
        pendingFile_.clear();
        pendingLine_ = 0;
        WriteLocked(entry);
    }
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

void CDebugChannel::WriteLocked(const LogEntry& entry) {
    std::string text = WideToUtf8(entry.text);
    if (file_) {
        char stamp[16] = {};
        LocalStamp(stamp, sizeof stamp, "%H:%M:%S");
        std::fprintf(file_, "<tr class=\"%s\"><td>%s</td><td>%s</td><td>%s</td><td>%s:%d</td></tr>\n",
                     LevelName(entry.level), stamp, LevelName(entry.level),
                     HtmlEscape(text).c_str(), HtmlEscape(entry.file).c_str(), entry.line);
        std::fflush(file_);
    }
    if (entry.level != LogLevel::Info && g_echo.load())
        std::fprintf(stderr, "[%s] %s: %s (%s:%d)\n", name_.c_str(), LevelName(entry.level),
                     text.c_str(), entry.file.c_str(), entry.line);
}

CDebugChannel& MainLog() {
    static CDebugChannel channel("log");
    return channel;
}

bool InitDebugSystem(const std::wstring& folder, const std::wstring& fileName) {
    return MainLog().Open(folder, fileName);
}

void ReleaseDebugSystem() { MainLog().Close(); }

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

void RemoveLogListener(int id) {
    auto& reg = Listeners();
    std::lock_guard lock(reg.mutex);
    reg.listeners.erase(id);
}

void SetLogEcho(bool enabled) { g_echo = enabled; }

}  // namespace qrncore
