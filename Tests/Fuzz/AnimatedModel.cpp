// Seeds: Tests/Animation/fixtures/*.qrnm Demo/Data/Models/AMBR_demo_anim.qrnm
// Animated glTF model files as model animations read them: nodes, skins,
// morph targets and animation channels. An accepted animation is sampled,
// blended and applied to its mesh at times inside and outside its keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "QRNCore/Log.h"
#include "QRNGame/AnimClip.h"

namespace {

void Play(const std::string& bytes, const wchar_t* node) {
    std::wstring error;
    auto clip = qrngame::ParseAnimClip(bytes, L"fuzz.qrnm", node, L"", error);
    if (!clip) return;
    if (clip->target < 0 || clip->rest.size() != clip->parent.size()) std::abort();
    qrngame::SAnimPose first, pose, blended;
    std::vector<qrnmath::Mat4f> globals, skin;
    clip->Sample(0.0f, first);
    for (float t : {-1.0f, 0.25f, clip->duration, clip->duration + 1.0f}) {
        clip->Sample(t, pose);
        qrngame::BlendPoses(first, pose, 0.5f, blended);
        clip->Globals(blended, globals);
        clip->NodeDelta(globals);
        for (size_t p = 0; p < clip->primitives.size(); ++p) {
            std::vector<qrncore::SModelVertex> vertices(clip->primitives[p].positions.size());
            clip->Deform(blended, globals, static_cast<int>(p), vertices.data(), static_cast<int>(vertices.size()),
                         skin);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        qrncore::SetLogEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const wchar_t* node : {L"Box", L"Flag", L"Blob", L"Gull"}) Play(bytes, node);
    return 0;
}
