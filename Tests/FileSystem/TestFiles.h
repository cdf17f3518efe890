// Test helpers: a temporary folder removed afterwards, file writing, and a
// capture of the log's warnings and errors.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"

namespace testfiles {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X's in place, so the string must be writable and holds the
        // real folder name afterwards. On failure the path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "qrntest-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        // The overload taking an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, while the other object may still be using
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Native() const { return path_; }
    std::wstring Wide() const { return qrncore::WidePath(path_); }
    // A native path below the folder ('/' separated).
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file below the folder, making its folders.
    void Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path file(path_ + "/" + relative);
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the bytes are written
        // out before Write returns.
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

class LogCapture {
public:
    LogCapture() {
        qrncore::SetLogEcho(false);
        // The listener holds `this`, so the object must stay in place until the destructor removes
        // it; the mutex member already rules out copying.
        id_ = qrncore::AddLogListener([this](const qrncore::LogEntry& entry) {
            if (entry.level == qrncore::LogLevel::Info) return;
            std::lock_guard lock(mutex_);
            texts_.push_back(entry.text);
        });
    }
    ~LogCapture() {
        qrncore::RemoveLogListener(id_);
        qrncore::SetLogEcho(true);
    }
    std::vector<std::wstring> Texts() const {
        std::lock_guard lock(mutex_);
        return texts_;
    }
    // How many entries contain `part`.
    int Count(const std::wstring& part) const {
        // Texts() hands out a copy, so the lock is not held while searching. An entry counts once,
        // however often it contains `part`.
        int n = 0;
        for (const auto& text : Texts()) n += text.find(part) != std::wstring::npos;
        return n;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        texts_.clear();
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::wstring> texts_;
};

}  // namespace testfiles
