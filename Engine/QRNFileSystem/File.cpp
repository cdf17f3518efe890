/*
 * Gives callers a streamed view of one data file. Both Open calls first close the old file,
 * resolve the name to a location and let OpenFileSource pick a disk or pack source; reading and
 * seeking then go to that source. Without a source, reads and sizes are 0 and seeks fail.
 */
#include "QRNFileSystem/File.h"

#include "QRNFileSystem/ActiveFileSystem.h"
#include "QRNFileSystem/FileSource.h"
#include "QRNFileSystem/FileSystem.h"

namespace qrnfile {

// Defaulted here because the unique_ptr member needs IFileSource complete, and the header only
// declares it.
CFile::CFile() = default;
CFile::~CFile() = default;
CFile::CFile(CFile&&) noexcept = default;
CFile& CFile::operator=(CFile&&) noexcept = default;

bool CFile::Open(const std::wstring& name, uint32_t typeMask) {
    Close();
    SFileLocation location;
    if (!LocateDataFile(name, typeMask, location)) return false;
    source_ = OpenFileSource(location);
    if (source_) name_ = name;
    return IsOpen();
}

bool CFile::Open(const CFileSystem& fileSystem, const std::wstring& name, uint32_t typeMask) {
    Close();
    SFileLocation location;
    if (!SFileSystemAccess::Locate(fileSystem, name, typeMask, location)) return false;
    source_ = OpenFileSource(location);
    if (source_) name_ = name;
    return IsOpen();
}

size_t CFile::Read(void* buffer, size_t size) {
    if (!source_ || size == 0) return 0;
    return source_->Read(buffer, size);
}

bool CFile::ReadExact(void* buffer, size_t size) { return Read(buffer, size) == size; }

bool CFile::Seek(int64_t offset, ESeekOrigin origin) {
    if (!source_) return false;
    int64_t base = 0;
    if (origin == ESeekOrigin::Current) base = source_->Tell();
    if (origin == ESeekOrigin::End) base = source_->Size();
    int64_t target = base + offset;
    // The end itself is allowed: in a 100-byte file, -10 from End gives 90 and 0 gives 100, but 1
    // gives 101 and is refused before the source moves.
    if (target < 0 || target > source_->Size()) return false;
    return source_->Seek(target);
}

int64_t CFile::Tell() const { return source_ ? source_->Tell() : 0; }

int64_t CFile::Size() const { return source_ ? source_->Size() : 0; }

void CFile::Close() {
    source_.reset();
    name_.clear();
}

}  // namespace qrnfile
