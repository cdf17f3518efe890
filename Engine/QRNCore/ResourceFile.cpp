// Resource reads through a replaceable reader, plain disk files by default.
#include "QRNCore/ResourceFile.h"

#include "QRNCore/DiskFile.h"

#include <mutex>

namespace qrncore {

namespace {
std::mutex g_readerMutex;
ResourceReader g_reader;
}  // namespace

bool ReadResourceFile(const std::wstring& name, std::string& bytes) {
    ResourceReader reader;
    {
        std::lock_guard<std::mutex> lock(g_readerMutex);
        reader = g_reader;
    }
    if (reader) return reader(name, bytes);
    return ReadDiskFile(name, bytes);
}

void SetResourceReader(ResourceReader reader) {
    std::lock_guard<std::mutex> lock(g_readerMutex);
    g_reader = std::move(reader);
}

}  // namespace qrncore
