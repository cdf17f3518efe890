// Resource reads through a replaceable reader, plain disk files by default.
#include "QRNCore/ResourceFile.h"

#include "QRNCore/DiskFile.h"

#include <atomic>
#include <mutex>

namespace qrncore {

namespace {
std::mutex g_readerMutex;
ResourceReader g_reader;
std::atomic<uint64_t> g_generation{0};
}  // namespace

bool ReadResourceFile(const std::wstring& name, std::string& bytes) {
    ResourceReader reader;
    {
        // Copied under the lock but called after its release, so a reader that itself calls
        // ReadResourceFile does not deadlock on the non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_readerMutex);
        reader = g_reader;
    }
    if (reader) return reader(name, bytes);
    return ReadDiskFile(name, bytes);
}

void SetResourceReader(ResourceReader reader) {
    {
        std::lock_guard<std::mutex> lock(g_readerMutex);
        g_reader = std::move(reader);
    }
    // Moved only after the swap: the other way round, a cache could refill through the old reader
    // and keep those bytes under the new count.
    NewResourceGeneration();
}

uint64_t ResourceGeneration() { return g_generation.load(); }

void NewResourceGeneration() { ++g_generation; }

}  // namespace qrncore
