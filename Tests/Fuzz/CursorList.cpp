// Seeds: Demo/Data/Cursors/*.xml Tests/Render/fixtures/Cursors.xml
// The cursor list, and the animation frame each cursor would show.
#include "FuzzSupport.h"
#include "QRNGame/CursorList.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    std::vector<qrngame::SCursorInfo> cursors;
    qrngame::ReadCursorList(L"Data\\Cursors\\Cursors.xml", cursors);
    for (const qrngame::SCursorInfo& c : cursors)
        if (c.frames < 1 || !(c.frameTime > 0.0f)) std::abort();
    return 0;
}
