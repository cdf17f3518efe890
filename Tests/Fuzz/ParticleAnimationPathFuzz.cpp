// Fuzz target for the readers of particle effect files, the emitter states
// ("Emiters.xml"), model animation descriptions, animated glTF model files
// and path groups. The first byte picks the reader; the rest is the file.
// What a reader accepts is then run a little (particles stepped, poses
// sampled and applied, paths moved), so bad numbers that get through are
// caught where they are used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ParticleEngine/EffectFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/AnimClip.h"
#include "QRNGame/AnimModelManager.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNGame/GroupPathObject.h"
#include "QRNGame/ParticleEmitter.h"
#include "QRNGame/ParticleStateManager.h"

namespace {

// Steps one emitter through a long frame of 2 and then a short one of 1/60 under a shifted matrix,
// so the second update works on whatever state the first left behind.
void RunEmitter(const std::shared_ptr<const qrngame::SEmiterDesc>& desc) {
    qrngame::CParticleEmitter emitter(desc, 0, 7u);
    emitter.Update(2.0f, qrnmath::Mat4f::Identity(), 1.0f);
    emitter.Update(1.0f / 60.0f, qrnmath::Mat4f::Translation(5, 0, 5), 2.0f);
}

void FuzzEffect(const std::string& bytes) {
    std::wstring error, warnings;
    auto effect = ParticleEngine::ParseEffectFile(bytes, L"fuzz", error, warnings);
    if (!effect) return;
    for (const auto& desc : effect->emitters) RunEmitter(desc);
}

// Only states stored under the three names below are stepped. A file that parses but holds none of
// them gets no further than the lookups.
void FuzzStates(const std::string& bytes) {
    qrngame::CParticleStateManager states;
    if (!states.Parse(bytes, L"fuzz")) return;
    for (const char* name : {"pm_fv_part1", "part_find_sel", "a"}) {
        auto desc = states.Find(qrncore::Utf8ToWide(name));
        if (desc) RunEmitter(desc);
    }
}

// The parse is the whole test here: its result is dropped and nothing is run afterwards.
void FuzzDescriptions(const std::string& bytes) {
    qrngame::CAnimModelManager manager;
    manager.Parse(bytes, L"fuzz");
}

void FuzzModel(const std::string& bytes) {
    std::wstring error;
    auto clip = qrngame::ParseAnimClip(bytes, L"fuzz.qrnm", L"Box", L"", error);
    if (!clip) return;
    qrngame::SAnimPose pose;
    std::vector<qrnmath::Mat4f> globals;
    // Times lie before, at and past both ends of the clip: with a duration of 2 they are -1, 0,
    // 0.5, 2 and 3. The pose and matrices are reused from one time to the next.
    for (float t : {-1.0f, 0.0f, 0.5f, clip->duration, clip->duration + 1.0f}) {
        clip->Sample(t, pose);
        clip->Globals(pose, globals);
        clip->NodeDelta(globals);
        for (size_t p = 0; p < clip->primitives.size(); ++p) {
            // Sized to the primitive's own positions, and the same count is passed to Deform as
            // the room it has.
            std::vector<qrncore::SModelVertex> vertices(clip->primitives[p].positions.size());
            clip->Deform(pose, globals, static_cast<int>(p), vertices.data(), static_cast<int>(vertices.size()));
        }
    }
    // After the loop pose still holds the last sample, at duration + 1, which is blended halfway
    // with the one at 0.
    qrngame::SAnimPose blended;
    qrngame::SAnimPose first;
    clip->Sample(0.0f, first);
    qrngame::BlendPoses(first, pose, 0.5f, blended);
}

void FuzzPath(const std::string& bytes) {
    TiXmlDocument doc;
    if (!ParseXmlDocument(doc, bytes, L"fuzz")) return;
    qrngame::CGroupPathObject group;
    if (!group.Load(doc.RootElement())) return;
    qrngame::CBaseGeometryObject object(nullptr);
    group.AddObject(L"a", &object);
    group.Start();
    // Five steps come to 3.5 before the jump to the end.
    for (int i = 0; i < 5; ++i) group.Update(0.7f);
    group.GoToEnd();
    // Copied only after GoToEnd, so the copy is restarted from a group that has already run, then
    // takes one step of 100.
    qrngame::CGroupPathObject copy(group);
    copy.Start();
    copy.Update(100.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        qrncore::SetLogEcho(false);
        return true;
    }();
    (void)quiet;
    // Without this, an empty input would have no byte to pick by, and size - 1 would wrap round.
    if (size < 1) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder gives every byte a reader: 7 picks descriptions, 9 picks paths. Reordering the
    // cases changes what saved inputs reach.
    switch (data[0] % 5) {
    case 0: FuzzEffect(bytes); break;
    case 1: FuzzStates(bytes); break;
    case 2: FuzzDescriptions(bytes); break;
    case 3: FuzzModel(bytes); break;
    default: FuzzPath(bytes); break;
    }
    return 0;
}
