// Catches the log entries made while it lives, for tests to count and
// search, and keeps standard error quiet meanwhile. Listeners may be called
// from other threads (the sound thread logs too), so the entries are locked.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "QRNCore/Log.h"

namespace testsupport {

// Turns the log's standard error echo off while at least one lives; the last
// one to go turns it back on, so catchers and fixtures may nest.
class QuietLog {
public:
    QuietLog() {
        std::lock_guard lock(Mutex());
        if (Live()++ == 0) qrncore::SetLogEcho(false);
    }
    ~QuietLog() {
        std::lock_guard lock(Mutex());
        if (--Live() == 0) qrncore::SetLogEcho(true);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static int& Live() {
        static int live = 0;
        return live;
    }
};

class LogCatcher {
public:
    // Every channel, or only the named one ("log", "sound", "video").
    explicit LogCatcher(std::string channel = {}) : channel_(std::move(channel)) {
        id_ = qrncore::AddLogListener([this](const qrncore::LogEntry& entry) {
            if (!channel_.empty() && entry.channel != channel_) return;
            std::lock_guard lock(mutex_);
            entries_.push_back(entry);
        });
    }
    ~LogCatcher() { qrncore::RemoveLogListener(id_); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    std::vector<qrncore::LogEntry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

    // Entries of one level.
    int Count(qrncore::LogLevel level) const {
        return CountIf([&](const qrncore::LogEntry& e) { return e.level == level; });
    }
    // Entries of any level whose text holds `part`.
    int Count(const std::wstring& part) const {
        return CountIf([&](const qrncore::LogEntry& e) { return Holds(e, part); });
    }
    // Entries of one level whose text holds `part`.
    int Count(qrncore::LogLevel level, const std::wstring& part) const {
        return CountIf([&](const qrncore::LogEntry& e) { return e.level == level && Holds(e, part); });
    }

    // Position of the first entry at or after `from` whose text is exactly
    // `text`; -1 when none. Tests of an order of steps chain these.
    int Find(const std::wstring& text, int from = 0) const {
        const std::vector<qrncore::LogEntry> entries = Entries();
        for (int i = from < 0 ? 0 : from; i < static_cast<int>(entries.size()); ++i)
            if (entries[static_cast<size_t>(i)].text == text) return i;
        return -1;
    }

    // Problems are errors and warnings: the texts of those caught, how many
    // hold `part` (all of them for an empty part), and whether any does.
    std::vector<std::wstring> ProblemTexts() const {
        std::vector<std::wstring> texts;
        for (const auto& e : Entries())
            if (IsProblem(e)) texts.push_back(e.text);
        return texts;
    }
    int CountProblems(const std::wstring& part = {}) const {
        return CountIf([&](const qrncore::LogEntry& e) { return IsProblem(e) && Holds(e, part); });
    }
    bool HasProblem(const std::wstring& part) const { return CountProblems(part) > 0; }

    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    static bool IsProblem(const qrncore::LogEntry& e) { return e.level != qrncore::LogLevel::Info; }
    static bool Holds(const qrncore::LogEntry& e, const std::wstring& part) {
        return e.text.find(part) != std::wstring::npos;
    }
    template <class Pred>
    int CountIf(Pred pred) const {
        int n = 0;
        for (const auto& e : Entries()) n += pred(e) ? 1 : 0;
        return n;
    }

    QuietLog quiet_;
    std::string channel_;
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<qrncore::LogEntry> entries_;
};

}  // namespace testsupport
