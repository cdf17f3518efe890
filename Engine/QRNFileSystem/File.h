// A data file opened read-only for streamed reads, inside a pack or on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "QRNFileSystem/PathTypes.h"

namespace qrnfile {

class CFileSystem;
class IFileSource;

enum class ESeekOrigin { Start, Current, End };

class CFile {
public:
    CFile();
    ~CFile();
    CFile(CFile&&) noexcept;
    CFile& operator=(CFile&&) noexcept;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens through the active file system, or from the disk relative to the
    // current folder when there is none. Closes any file open before.
    bool Open(const std::wstring& name, uint32_t typeMask = PATH_ALL_TYPES);
    bool Open(const CFileSystem& fileSystem, const std::wstring& name,
              uint32_t typeMask = PATH_ALL_TYPES);

    bool IsOpen() const { return source_ != nullptr; }
    // Reads up to `size` bytes; the count read (0 at the end or when closed).
    size_t Read(void* buffer, size_t size);
    // Reads exactly `size` bytes; false when fewer are left.
    bool ReadExact(void* buffer, size_t size);
    // Moves the read position; false (position unchanged) outside 0..Size.
    bool Seek(int64_t offset, ESeekOrigin origin = ESeekOrigin::Start);
    int64_t Tell() const;
    int64_t Size() const;
    void Close();

    // The name it was opened with.
    const std::wstring& Name() const { return name_; }

private:
    std::unique_ptr<IFileSource> source_;
    std::wstring name_;
};

}  // namespace qrnfile
