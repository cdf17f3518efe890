// Fixtures made on the fly: a temporary folder, tiny WAV files and sound
// lists written into it, and a catcher for sound-log entries.
#pragma once

#include <string>
#include <vector>

#include "QRNCore/Log.h"

namespace soundtest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"/" + name; }
    void Write(const std::wstring& name, const std::string& bytes) const;

private:
    std::wstring path_;
};

// 16-bit mono PCM: `samples` samples at `rate`, a quiet square wave.
std::string MakeWav(int samples, int rate);

// Collects the entries of one log channel while alive.
class LogCatcher {
public:
    explicit LogCatcher(std::string channel);
    ~LogCatcher();
    std::vector<qrncore::LogEntry> Entries() const { return entries_; }
    int CountContaining(const std::wstring& text, qrncore::LogLevel level) const;

private:
    std::string channel_;
    std::vector<qrncore::LogEntry> entries_;
    int id_ = 0;
};

}  // namespace soundtest
