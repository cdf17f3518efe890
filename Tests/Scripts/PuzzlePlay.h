// What the puzzles' tests count in a harness run: how often an action ran
// and how often a sound started.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "QRNGame/TriangleObject3D.h"
#include "ScriptFixture.h"

namespace scripttest {

inline int Runs(const CScriptHarness& harness, const std::wstring& name) {
    return static_cast<int>(std::count_if(harness.actions.begin(), harness.actions.end(),
                                          [&](const SActionRun& run) { return run.name == name; }));
}

inline int Plays(const std::vector<std::wstring>& sounds, const std::wstring& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// The actions run since the log was cleared, by name, in order, without
// the scene's own click and hover runs ("mc_", "mm_": a click on the empty
// scene runs "mc_empty").
inline std::vector<std::wstring> RunNames(const CScriptHarness& harness) {
    std::vector<std::wstring> names;
    for (const SActionRun& run : harness.actions)
        if (run.name.rfind(L"mc_", 0) != 0 && run.name.rfind(L"mm_", 0) != 0) names.push_back(run.name);
    return names;
}

// Whether the scene's object of that name is shown.
inline bool Shown(const CScriptHarness& harness, const std::wstring& name) {
    const int index = harness.Scene()->GetObjectIndex(name);
    return index >= 0 && harness.Scene()->Objects[static_cast<size_t>(index)].Visible != 0;
}

// Loads the scene and answers its script as T; null when it did not load or
// its script is no T.
template <class T>
T* LoadScript(CScriptHarness& harness, const SSceneSpec& spec) {
    return harness.Load(spec) ? dynamic_cast<T*>(harness.Scene()) : nullptr;
}

// Where the hit mesh of that name stands in the scene now (a region's own
// placement included): the point a click on it goes to.
inline qrnmath::Vec3f HitAt(const CScriptHarness& harness, const std::wstring& hitMesh) {
    const int index = harness.Scene()->GetTriangleIndex(hitMesh);
    if (index < 0 || !harness.Scene()->Objects[static_cast<size_t>(index)].HitMesh) return {9999.0f, 0.0f, 9999.0f};
    const qrnmath::Mat4f& placed = harness.Scene()->Objects[static_cast<size_t>(index)].HitMesh->GetTempMatrix3D();
    return {placed.m[3][0], 0.0f, placed.m[3][2]};
}

inline void ClickHit(CScriptHarness& harness, const std::wstring& hitMesh, int button = 0) {
    const qrnmath::Vec3f at = HitAt(harness, hitMesh);
    harness.Click(at.x, at.z, button);
}

}  // namespace scripttest
