// Where an open CFile reads from: a file on disk or a file inside a pack.
// Private to the file layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qrnfile {

class CPackArchive;

// A data path resolved to a real file.
struct SFileLocation {
    std::string diskPath;                  // set for a file on disk
    std::shared_ptr<CPackArchive> pack;    // set for a file inside a pack
    std::string packPath;                  // its PhysFS path
};

class IFileSource {
public:
    virtual ~IFileSource() = default;
    virtual size_t Read(void* buffer, size_t size) = 0;
    virtual bool Seek(int64_t position) = 0;  // from the start
    virtual int64_t Tell() const = 0;
    virtual int64_t Size() const = 0;
};

// Opens the located file; null when it cannot be opened or, on disk, is not
// a regular file (refused with a warning without waiting on it).
std::unique_ptr<IFileSource> OpenFileSource(const SFileLocation& location);

// Reads the whole located file.
bool ReadWholeFile(const SFileLocation& location, std::string& bytes);

}  // namespace qrnfile
