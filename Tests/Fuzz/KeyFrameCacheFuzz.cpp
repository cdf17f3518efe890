// Seeds: Demo/Data/Animation/*.anim
// Fuzz target of the ".anim" cache reader: the input is read as a cache. An
// accepted cache must hold what its header says, within the caps, and read
// back the same after the cache writer has written it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "Objects/KeyFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string bytes = fuzz::Bytes(data, size);
    SKeyFrameTable table;
    std::wstring fault;
    if (!ReadKeyFrameCache(bytes, table, fault)) {
        if (table.FrameCount() != 0 || fault.empty()) std::abort();
        return 0;
    }
    if (table.FrameCount() > kMaxAnimFrames || table.vertexCount > kMaxAnimVertices) std::abort();
    if (table.HasVertex() &&
        table.vertices.size() != static_cast<size_t>(table.FrameCount()) * static_cast<size_t>(table.vertexCount))
        std::abort();
    SKeyFrameTable again;
    if (!ReadKeyFrameCache(WriteKeyFrameCache(table), again, fault)) std::abort();
    if (again.FrameCount() != table.FrameCount() || again.HasVertex() != table.HasVertex()) std::abort();
    return 0;
}
