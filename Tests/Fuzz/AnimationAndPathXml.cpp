// Seeds: Demo/Data/Animation/*.xml Tests/Animation/fixtures/Data/Animation/*.xml Demo/Data/Interface/MainMenu_path.xml
// Model animation descriptions and path groups (the `GroupPath` elements of
// path files): an accepted group moves an object along its paths, which
// must stay at finite places.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GroupPathObject.h"

namespace {

// Runs arbitrary bytes through the reader of model animations and then, if they parse as XML,
// through path groups. Each group that loads moves one object along its paths, in small steps,
// through a copy with a huge step and finally to the end. The position must stay finite; otherwise
// the abort makes the fuzzer report the input.
void Move(const TiXmlElement* element) {
    qrngame::CGroupPathObject group;
    if (!group.Load(element)) return;
    qrngame::CBaseGeometryObject object(nullptr);
    // One object is added under two names, so paths for either can move it.
    group.AddObject(L"Gull", &object);
    group.AddObject(L"a", &object);
    group.Start();
    for (int i = 0; i < 4; ++i) group.Update(0.7f);
    qrngame::CGroupPathObject copy(group);
    copy.Start();
    copy.Update(1000.0f);
    group.GoToEnd();
    const qrnmath::Vec3f p = object.GetPosition3D();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        qrncore::SetLogEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Gets the raw bytes before the check below, so malformed XML reaches this parser too.
    qrngame::CAnimModelManager manager;
    manager.Parse(bytes, L"fuzz");
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, bytes, L"fuzz")) return 0;
    // The root itself is tried as a group, then each GroupPath under Pathes.
    Move(doc.RootElement());
    const TiXmlElement* pathes = FirstChildElementUpper(doc.RootElement(), "Pathes");
    for (const TiXmlElement* g = IterateChildrenElementUpper(pathes, "GroupPath", nullptr); g;
         g = IterateChildrenElementUpper(pathes, "GroupPath", g))
        Move(g);
    return 0;
}
