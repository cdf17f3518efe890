// Seeds: Tests/Fuzz/Seeds/ScriptPlay/*
// Scene scripts played by fuzzed input: the first byte picks a registered
// script class (by its harness scene, Tests/Scripts/HarnessScenes.h, so
// classes join as they register), the next bytes drop or move each name of
// its scene, and the rest is a stream of moves, presses, releases, drags,
// frames without cursor and named actions (the frame's own, the scene's
// hit-mesh actions, or fuzzed names). After every step: a test run answers
// 1, a probe changes nothing (action log, scene records), and the base
// per-frame hook has run once a frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "QRNGame/BaseGeometryObject.h"
#include "Scripts/HarnessScenes.h"
#include "Scripts/ScriptFixture.h"

namespace {

class CReader {
public:
    CReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // -512..511 in steps of 4.
    float Coordinate() { return static_cast<float>(static_cast<int>(Byte()) * 4 - 512); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

std::vector<std::wstring> Records(CBaseBack& scene) {
    std::vector<std::wstring> state;
    for (const SBackObject& record : scene.Objects) {
        std::wstring line = record.NameModel + L" " + std::to_wstring(record.Visible) + std::to_wstring(record.Open);
        if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(record.Object)) {
            const qrnmath::Vec3f p = geometry->GetPosition3D();
            line += L" " + std::to_wstring(p.x) + L"," + std::to_wstring(p.z);
        }
        state.push_back(line);
    }
    for (int mode : scene.ModeQueue) state.push_back(std::to_wstring(mode));
    return state;
}

std::wstring ActionName(CReader& in, const scripttest::SSceneSpec& spec) {
    static const wchar_t* const kFrameNames[] = {L"a_back_start", L"a_skip", L"a_back_beg", L"a_global_ambient"};
    const uint8_t pick = in.Byte();
    if (pick < 64) return kFrameNames[pick % 4];
    if (pick < 192 && !spec.objects.empty()) {
        const scripttest::SSceneObject& object = spec.objects[pick % spec.objects.size()];
        static const wchar_t* const kPrefixes[] = {L"mc_", L"mm_", L"del_"};
        return kPrefixes[pick % 3] + (object.hitMesh.empty() ? object.name : object.hitMesh);
    }
    std::wstring name;
    for (uint8_t length = in.Byte() % 16; length > 0 && in.More(); --length)
        name += static_cast<wchar_t>(0x20 + in.Byte() % 0x5F);
    return name;
}

void CheckProbes(scripttest::CScriptHarness& harness, const std::wstring& name) {
    CBaseBack& scene = *harness.Scene();
    const size_t actions = harness.actions.size();
    const std::vector<std::wstring> records = Records(scene);
    fuzz::Check(scene.OnScriptEvent(name, ERunType::Test) == 1, "a test run did not answer 1");
    scene.OnScriptEvent(name, ERunType::Query);
    fuzz::Check(harness.actions.size() == actions, "a probe ran an action");
    fuzz::Check(Records(scene) == records, "a probe changed the scene");
}

void Frame(scripttest::CScriptHarness& harness) {
    // A region's hook runs while it stands open (not while it grows or shrinks).
    const auto open = [&] { return !harness.Region() || harness.Region()->AnimState == 0; };
    const bool openBefore = open();
    const int before = harness.BaseHookRuns();
    harness.Frame();
    if (openBefore && open())
        fuzz::Check(harness.BaseHookRuns() == before + 1, "the base per-frame hook did not run once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const std::vector<scripttest::SSceneSpec> scenes = scripttest::HarnessScenes();
    if (scenes.empty() || size == 0) return 0;
    CReader in(data, size);
    scripttest::SSceneSpec spec = scenes[in.Byte() % scenes.size()];
    std::vector<scripttest::SSceneObject> kept;
    for (scripttest::SSceneObject object : spec.objects) {
        const uint8_t how = in.Byte();
        if (how % 5 == 0) continue;  // the name is missing
        if (how % 5 == 1) object.position = {in.Coordinate(), 0.0f, in.Coordinate()};
        if (how % 7 == 2) object.visible = false;
        kept.push_back(object);
    }
    spec.objects = kept;

    scripttest::CScriptHarness harness;
    harness.player.TutorialHints = in.Byte() & 1;
    if (!harness.Load(spec)) return 0;
    for (int steps = 0; in.More() && steps < 400; ++steps) {
        switch (in.Byte() % 9) {
            case 0: harness.MoveTo(in.Coordinate(), in.Coordinate() * 0.75f); break;
            case 1: harness.Press(in.Byte() & 1); break;
            case 2: harness.Release(in.Byte() & 1); break;
            case 3: harness.NoCursor(); break;
            case 4: {
                const qrnmath::Vec3f from{in.Coordinate(), 0.0f, in.Coordinate()};
                const qrnmath::Vec3f to{in.Coordinate(), 0.0f, in.Coordinate()};
                harness.Drag(from, to, 1 + in.Byte() % 20);
                break;
            }
            case 5: {
                const qrnmath::Vec3f centre{in.Coordinate(), 0.0f, in.Coordinate()};
                harness.DragArc(centre, 10.0f + in.Byte(), 0.0f, (in.Byte() - 128) * 0.05f, 1 + in.Byte() % 20);
                break;
            }
            case 6: {
                const std::wstring name = ActionName(in, spec);
                CheckProbes(harness, name);
                harness.Act(name, (in.Byte() & 1) ? ERunType::Plain : ERunType::AtOnce);
                break;
            }
            default:
                for (int frames = 1 + in.Byte() % 8; frames > 0; --frames) Frame(harness);
                break;
        }
    }
    return 0;
}
