// One frame of a skinned model on the CPU: a mesh of 2,000 vertices on a
// chain of 20 joints, four joints a vertex, every joint turned by its own
// keys. A frame samples the pose, chains the joints' matrices and moves
// every vertex and normal (what CModelAnimation3D::Update does before the
// mesh is drawn). The time per iteration is the time per frame;
// "allocations_per_frame" the heap allocations of a steady frame (after the
// first, which sizes the kept buffers), averaged.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AllocationCount.h"

#include "QRNGame/AnimClip.h"

namespace {

qrngame::SAnimClip MakeClip(int joints, int vertices) {
    qrngame::SAnimClip clip;
    // A chain of joints 10 units apart along x; the mesh node is a root of
    // its own at the origin.
    clip.rest.resize(static_cast<size_t>(joints) + 1);
    clip.parent.assign(static_cast<size_t>(joints) + 1, -1);
    for (int j = 0; j < joints; ++j) {
        clip.rest[static_cast<size_t>(j)].t = {j == 0 ? 0.0f : 10.0f, 0.0f, 0.0f};
        clip.parent[static_cast<size_t>(j)] = j - 1;
        clip.skinJoints.push_back(j);
        clip.inverseBind.push_back(qrnmath::Mat4f::Translation(-10.0f * static_cast<float>(j), 0.0f, 0.0f));
        qrngame::SAnimChannel channel;
        channel.node = j;
        channel.path = qrngame::EAnimPath::Rotation;
        channel.components = 4;
        channel.times = {0.0f, 1.0f, 2.0f};
        const float s = std::sin(0.1f), c = std::cos(0.1f);
        channel.values = {0, 0, 0, 1, 0, s, 0, c, 0, 0, 0, 1};
        clip.channels.push_back(channel);
    }
    clip.target = joints;
    clip.duration = 2.0f;
    qrngame::SAnimPrimitive part;
    for (int v = 0; v < vertices; ++v) {
        const float x = 10.0f * static_cast<float>(joints - 1) * static_cast<float>(v) / static_cast<float>(vertices);
        part.positions.push_back({x, 0.0f, static_cast<float>(v % 7)});
        part.normals.push_back({0.0f, 1.0f, 0.0f});
        const int j = std::min(static_cast<int>(x / 10.0f), joints - 1);
        part.joints.push_back({static_cast<uint16_t>(j), static_cast<uint16_t>(std::min(j + 1, joints - 1)),
                               static_cast<uint16_t>(std::max(j - 1, 0)), static_cast<uint16_t>(0)});
        part.weights.push_back({0.6f, 0.25f, 0.1f, 0.05f});
    }
    clip.primitives.push_back(std::move(part));
    return clip;
}

void SkinnedModelFrame(benchmark::State& state) {
    const qrngame::SAnimClip clip = MakeClip(20, 2000);
    std::vector<qrncore::SModelVertex> vertices(2000);
    qrngame::SAnimPose pose;
    std::vector<qrnmath::Mat4f> globals;
    std::vector<qrnmath::Mat4f> skin;
    float time = 0.0f;
    uint64_t allocations = 0;
    const auto frame = [&] {
        time = std::fmod(time + 1.0f / 60.0f, 2.0f);
        clip.Sample(time, pose);
        clip.Globals(pose, globals);
        clip.Deform(pose, globals, 0, vertices.data(), static_cast<int>(vertices.size()), skin);
    };
    // The first frame sizes the kept buffers, outside the count: the steady
    // frames counted should add nothing.
    frame();
    for (auto _ : state) {
        const uint64_t before = benchalloc::Count();
        frame();
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
        allocations += benchalloc::Count() - before;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(SkinnedModelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
