// The engine's debug log. An entry is made in three calls, so that the
// message, its place in the source and its level can come from different
// spots: InitError (format and arguments), ErrorAddFileAndLine (source file
// and line), then AddDebugError, AddDebugInfo or AddDebugWarning, which
// commit it. The entry being built is kept per thread, so threads that log
// at once never mix their entries. Entries go to an HTML file, flushed one
// by one so that a crash loses none; errors and warnings are echoed to
// standard error. Opening a log keeps the previous run's file beside it
// ("log.html" becomes "log.old.html").
//
// The sound and video libraries keep logs of their own in the same form
// (qrnsound::InitDebugSystemSound, qrnvideo::InitDebugSystemVideo); each is a
// CDebugChannel.
#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

namespace qrncore {

enum class LogLevel { Error, Warning, Info };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::wstring text;
    std::string file;
    int line = 0;
    std::string channel;  // "log", "sound" or "video"
};

// One log: an HTML file plus the entry being built by the three calls.
class CDebugChannel {
public:
    explicit CDebugChannel(std::string name);
    ~CDebugChannel();
    CDebugChannel(const CDebugChannel&) = delete;
    CDebugChannel& operator=(const CDebugChannel&) = delete;

    // Opens folder/fileName anew, after renaming a file of that name to
    // its ".old" name. Entries made before are kept in memory listeners
    // only. Returns false when the file cannot be created, and says so once
    // on standard error with where the entries go instead.
    bool Open(const std::wstring& folder, const std::wstring& fileName);
    void Close();
    bool IsOpen() const;
    const std::wstring& FilePath() const { return path_; }

    void SetText(std::wstring text);
    void SetFileAndLine(const char* file, int line);
    void Commit(LogLevel level);
    // The page title: "Log", "Sound log", "Video log".
    std::string Title() const;
    // One complete entry in a single call.
    void Write(LogLevel level, std::wstring text, const char* file, int line);

private:
    void WriteLocked(const LogEntry& entry);
    // Appends the bytes whole or not at all (a full disk cuts nothing in
    // half); the first failure is told on standard error.
    void AppendWholeLocked(const std::string& bytes);

    std::string name_;
    std::wstring path_;
    std::FILE* file_ = nullptr;
    long size_ = 0;  // bytes in the file, all of them whole entries
    bool writeFailed_ = false;
    mutable std::mutex mutex_;
};

// The main log ("log.html").
CDebugChannel& MainLog();

bool InitDebugSystem(const std::wstring& folder, const std::wstring& fileName);
void ReleaseDebugSystem();
void InitError(const wchar_t* format, ...);
void ErrorAddFileAndLine(const char* file, int line);
void AddDebugError();
void AddDebugInfo();
void AddDebugWarning();

// Listeners see every committed entry of every channel (tests use this).
using LogListener = std::function<void(const LogEntry&)>;
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);

// Standard error echo of errors and warnings (on by default).
void SetLogEcho(bool enabled);

}  // namespace qrncore

// The three calls in one, with this file and line.
#define QRN_LOG_ERROR(...)                                   \
    do {                                                     \
        ::qrncore::InitError(__VA_ARGS__);                   \
        ::qrncore::ErrorAddFileAndLine(__FILE__, __LINE__);  \
        ::qrncore::AddDebugError();                          \
    } while (0)
#define QRN_LOG_WARNING(...)                                 \
    do {                                                     \
        ::qrncore::InitError(__VA_ARGS__);                   \
        ::qrncore::ErrorAddFileAndLine(__FILE__, __LINE__);  \
        ::qrncore::AddDebugWarning();                        \
    } while (0)
#define QRN_LOG_INFO(...)                                    \
    do {                                                     \
        ::qrncore::InitError(__VA_ARGS__);                   \
        ::qrncore::ErrorAddFileAndLine(__FILE__, __LINE__);  \
        ::qrncore::AddDebugInfo();                           \
    } while (0)
