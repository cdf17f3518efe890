// Seeds: Demo/Data/Animation/*.xml
// Fuzz target of the key-frame file reader: the input is parsed as a
// key-frame file and the nodes "B3Vorota", "B4Flag" and "Box" are baked over
// a model of ten vertices. Every table read must hold its counts: no more
// frames than the cap, one vertex block of the model's size per frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Objects/KeyFrame.h"
#include "QRNCore/XmlUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, fuzz::Bytes(data, size), L"Fuzz.xml")) return 0;
    std::vector<qrnmath::Vec3f> rest;
    for (int i = 0; i < 10; ++i) rest.push_back({static_cast<float>(i % 5) * 30.0f, 0.0f, i < 5 ? 20.0f : -20.0f});
    for (const wchar_t* node : {L"B3Vorota", L"B4Flag", L"Box"}) {
        SKeyFrameTable table;
        ReadKeyFrameNode(doc, L"Fuzz.xml", node, &rest, table);
        if (table.FrameCount() > kMaxAnimFrames || table.frameRate <= 0 || table.ticksPerFrame <= 0) std::abort();
        if (table.HasVertex() &&
            (table.vertexCount != 10 || table.vertices.size() != static_cast<size_t>(table.FrameCount()) * 10))
            std::abort();
    }
    return 0;
}
