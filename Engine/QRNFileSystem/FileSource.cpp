/*
 * Opens a resolved location as a byte source, hiding whether stdio or PhysFS does the reading.
 * OpenFileSource picks the class by whether the location holds a pack, and each source owns its
 * file handle and closes it when destroyed. ReadWholeFile uses the same sources for a single
 * complete read.
 */
#include "QRNFileSystem/FileSource.h"

#include <physfs.h>

#include <cstdio>

#include "QRNCore/RegularFile.h"
#include "QRNFileSystem/PackArchive.h"

namespace qrnfile {

namespace {

class CDiskSource final : public IFileSource {
public:
    explicit CDiskSource(std::FILE* file) : file_(file) {
        // The size is measured once by seeking to the end; if ftell fails it is -1, which
        // ReadWholeFile refuses.
        if (std::fseek(file_, 0, SEEK_END) == 0) size_ = std::ftell(file_);
        std::fseek(file_, 0, SEEK_SET);
    }
    ~CDiskSource() override { std::fclose(file_); }
    size_t Read(void* buffer, size_t size) override { return std::fread(buffer, 1, size, file_); }
    bool Seek(int64_t position) override {
        return std::fseek(file_, static_cast<long>(position), SEEK_SET) == 0;
    }
    int64_t Tell() const override { return std::ftell(file_); }
    int64_t Size() const override { return size_; }

private:
    std::FILE* file_;
    int64_t size_ = 0;
};

class CPackSource final : public IFileSource {
public:
    CPackSource(std::shared_ptr<CPackArchive> pack, PHYSFS_File* file)
        : pack_(std::move(pack)), file_(file) {}
    // Closes the file before pack_ is released, since members are destroyed after this body;
    // PhysFS will not unmount an archive with open files.
    ~CPackSource() override { PHYSFS_close(file_); }
    size_t Read(void* buffer, size_t size) override {
        PHYSFS_sint64 n = PHYSFS_readBytes(file_, buffer, size);
        // PhysFS reports failure as a negative count, which becomes 0 here.
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    bool Seek(int64_t position) override {
        return PHYSFS_seek(file_, static_cast<PHYSFS_uint64>(position)) != 0;
    }
    int64_t Tell() const override { return PHYSFS_tell(file_); }
    int64_t Size() const override { return PHYSFS_fileLength(file_); }

private:
    std::shared_ptr<CPackArchive> pack_;  // keeps the archive mounted while open
    PHYSFS_File* file_;
};

}  // namespace

std::unique_ptr<IFileSource> OpenFileSource(const SFileLocation& location) {
    if (location.pack) {
        PHYSFS_File* file = PHYSFS_openRead(location.packPath.c_str());
        if (!file) return nullptr;
        return std::make_unique<CPackSource>(location.pack, file);
    }
    std::FILE* file = qrncore::OpenRegularFileStream(location.diskPath);
    if (!file) return nullptr;
    return std::make_unique<CDiskSource>(file);
}

bool ReadWholeFile(const SFileLocation& location, std::string& bytes) {
    bytes.clear();
    std::unique_ptr<IFileSource> source = OpenFileSource(location);
    if (!source) return false;
    int64_t size = source->Size();
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size));
    size_t got = size > 0 ? source->Read(bytes.data(), bytes.size()) : 0;
    // A short read counts as failure, so the caller gets the whole file or nothing. An empty file
    // succeeds with empty bytes.
    if (got != bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace qrnfile
