// A fresh folder under the system's temporary folder for one test (or one
// benchmark), removed with everything in it at the end. Each test makes its
// own, so tests can run in parallel. Free of GoogleTest so that benchmarks
// can build on it too: when no folder can be made, Native() is empty.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "QRNCore/NativePath.h"

namespace testsupport {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qrntest-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder itself: native (UTF-8, '/' separated) and wide.
    const std::string& Native() const { return path_; }
    std::wstring Wide() const { return qrncore::WidePath(path_); }

    // A path below the folder.
    std::string NativeFile(const std::string& relative) const { return path_ + "/" + relative; }
    std::wstring WideFile(const std::wstring& relative) const { return Wide() + L"/" + relative; }

    // Writes a file below the folder, making the folders on its way.
    bool Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file(NativeFile(relative));
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }
    bool Write(const std::wstring& relative, const std::string& bytes) const {
        return Write(qrncore::NativePath(relative), bytes);
    }

private:
    std::string path_;
};

}  // namespace testsupport
