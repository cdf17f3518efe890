// Helpers shared by the platform tests: fixture paths and a log catcher.
#pragma once

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"

#include <string>
#include <vector>

namespace platformtest {

inline std::wstring Fixture(const char* name) {
    return qrncore::Utf8ToWide(std::string(QRN_TEST_DIR) + "/Fixtures/" + name);
}

// Collects the log entries made while it lives.
class LogCatcher {
public:
    LogCatcher() {
        qrncore::SetLogEcho(false);
        id_ = qrncore::AddLogListener([this](const qrncore::LogEntry& e) { entries.push_back(e); });
    }
    ~LogCatcher() {
        qrncore::RemoveLogListener(id_);
        qrncore::SetLogEcho(true);
    }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    int Count(qrncore::LogLevel level) const {
        int n = 0;
        for (const auto& e : entries) n += e.level == level;
        return n;
    }

    std::vector<qrncore::LogEntry> entries;

private:
    int id_ = 0;
};

}  // namespace platformtest
