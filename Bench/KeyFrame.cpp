// Key-frame animations. A generated file of 40 nodes of 300 frames, each
// node with four tracks of 20 keys (visibility, scale, U and V offset), one
// node also with 30 vertex tracks of 20 keys on a model of 500 vertices:
//  - TinyXmlParse: TinyXML's own parse of the whole file, the yardstick;
//  - XmlNode/0 and /1: one plain node, or the vertex node, read from the XML
//    (parse and bake), expected within twice the raw parse;
//  - CacheNode/0 and /1: the same nodes from their ".anim" caches;
//  - Frame100: one headless frame of 100 playing CMaxAnim (10 of them with
//    vertex blocks) stepped by 1/60 s and drawn; "frame_share" is its time
//    as a share of the 16.7 ms of a frame at 60 a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Objects/KeyFrame.h"
#include "Objects/MaxAnim.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "../Tests/Support/TempFolder.h"
#include "HeadlessWindow.h"

namespace {

constexpr int kNodes = 40;
constexpr int kFrames = 300;
constexpr int kKeys = 20;
constexpr int kVertexTracks = 30;
constexpr int kColumns = 25;  // the model: a grid of 25 x 20 vertices, 10 apart
constexpr int kRows = 20;

// Vertices go row by row, so row r, column c has index r * kColumns + c: index 32 is row 1, column
// 7, at (70, 0, 10). GeneratedFile and GridModel both rely on this order.
std::vector<qrnmath::Vec3f> GridVertices() {
    std::vector<qrnmath::Vec3f> vertices;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) vertices.push_back({10.0f * c, 0.0f, 10.0f * r});
    return vertices;
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

// Keys lie kFrames / kKeys = 15 frames of 160 ticks apart, which is even only while kKeys divides
// kFrames. Key 1 is at 2400 and the last, key 19, at 45600, one step short of the 48000 ticks of
// 300 frames.
std::string Track(const std::string& node, const std::string& kind, const char* element, int components) {
    std::string out = "<Controller name=\"" + node + " " + kind +
                      "\" outOfRangeBefore=\"constant\" outOfRangeAfter=\"cycle\"><Keys count=\"" +
                      std::to_string(kKeys) + "\">";
    for (int k = 0; k < kKeys; ++k) {
        out += "<";
        out += element;
        out += " t=\"" + std::to_string(k * (kFrames / kKeys) * 160) + "\" v=\"";
        // The phase shifts by one radian per component, so the values of a key differ yet stay
        // within 0.1 to 0.9: key 0 with three components is "0.500 0.837 0.864".
        for (int c = 0; c < components; ++c) out += (c ? " " : "") + Number(0.5f + 0.4f * std::sin(k + c));
        out += "\"/>";
    }
    return out + "</Keys></Controller>";
}

std::string GeneratedFile() {
    const std::vector<qrnmath::Vec3f> grid = GridVertices();
    std::string out = "<MaxAnimation><SceneInfo frameRate=\"30\" ticksPerFrame=\"160\"/>";
    for (int n = 0; n < kNodes; ++n) {
        const std::string name = "Node" + std::to_string(n);
        out += "<Node name=\"" + name + "\" parentNode=\"Scene Root\"><Samples count=\"" + std::to_string(kFrames) + "\">";
        for (int f = 0; f < kFrames; ++f) {
            const float a = 0.01f * f;
            // Twelve numbers per sample: three rows of a rotation by a about the third axis, then
            // a translation. At frame 100 a is 1, so the first row is 0.540 0.841 0, and node 2
            // stands at 50.000 6.000 2.
            out += "<S v=\"" + Number(std::cos(a)) + " " + Number(std::sin(a)) + " 0 " + Number(-std::sin(a)) + " " +
                   Number(std::cos(a)) + " 0 0 0 1 " + Number(f * 0.5f) + " " + Number(n * 3.0f) + " 2\"/>";
        }
        out += "</Samples>";
        out += Track(name, "Visibility", "Key", 1) + Track(name, "Scale", "K", 3) + Track(name, "U Offset", "Key", 1) +
               Track(name, "V Offset", "Key", 1);
        if (n == 0) {
            for (int v = 0; v < kVertexTracks; ++v) {
                // The track number is not the grid index: track v takes vertex v * 16, up to 29 *
                // 16 = 464. With more tracks or a smaller grid this must still stay below the
                // vertex count.
                const qrnmath::Vec3f rest = grid[static_cast<size_t>(v * 16)];
                out += "<Controller name=\"" + name + " Vertex " + std::to_string(v) + "\"><Keys count=\"" +
                       std::to_string(kKeys) + "\">";
                // Values are written in the order x, z, y, and only z moves, by at most 3 units
                // from its rest at key 0. Track 2 rests at (70, 0, 10), so its key 1 reads "70.000
                // 12.524 0.000".
                for (int k = 0; k < kKeys; ++k)
                    out += "<K t=\"" + std::to_string(k * (kFrames / kKeys) * 160) + "\" v=\"" + Number(rest.x) + " " +
                           Number(rest.z + (k ? 3.0f * std::sin(k) : 0.0f)) + " " + Number(rest.y) + "\"/>";
                out += "</Keys></Controller>";
            }
        }
        out += "</Node>";
    }
    return out + "</MaxAnimation>";
}

// Built on the first call and kept for the life of the process, so the benchmarks all work on
// identical text.
const std::string& File() {
    static const std::string file = GeneratedFile();
    return file;
}

// The node read from the generated file: 0 a plain node, 1 the vertex node.
const wchar_t* NodeName(int vertex) { return vertex ? L"Node0" : L"Node17"; }

void TinyXmlParse(benchmark::State& state) {
    for (auto _ : state) {
        TiXmlDocument doc;
        doc.Parse(File().c_str());
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.counters["bytes"] = static_cast<double>(File().size());
}
BENCHMARK(TinyXmlParse)->Unit(benchmark::kMillisecond);

void XmlNode(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    const std::vector<qrnmath::Vec3f> rest = GridVertices();
    for (auto _ : state) {
        TiXmlDocument doc;
        ParseXmlDocument(doc, File(), L"bench.xml");
        SKeyFrameTable table;
        ReadKeyFrameNode(doc, L"bench.xml", NodeName(static_cast<int>(state.range(0))), &rest, table);
        benchmark::DoNotOptimize(table.frames.data());
    }
}
BENCHMARK(XmlNode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CacheNode(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    const std::vector<qrnmath::Vec3f> rest = GridVertices();
    // The cache bytes are prepared once, ahead of the timed loop, which is handed them as a
    // string; opening and reading a file is therefore not part of the figure.
    TiXmlDocument doc;
    ParseXmlDocument(doc, File(), L"bench.xml");
    SKeyFrameTable table;
    ReadKeyFrameNode(doc, L"bench.xml", NodeName(static_cast<int>(state.range(0))), &rest, table);
    const std::string bytes = WriteKeyFrameCache(table);
    for (auto _ : state) {
        SKeyFrameTable read;
        std::wstring fault;
        ReadKeyFrameCache(bytes, read, fault);
        benchmark::DoNotOptimize(read.frames.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(CacheNode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The grid as a binary glTF model "Grid" (positions, normals, uvs, triangles).
std::string GridModel() {
    const std::vector<qrnmath::Vec3f> grid = GridVertices();
    std::string bin;
    auto put = [&bin](const void* p, size_t n) { bin.append(static_cast<const char*>(p), n); };
    // Copies 12 raw bytes per vertex, so Vec3f has to be three packed floats. The start of each
    // block feeds the buffer views below: normals at 6000, uvs at 12000, indices at 16000.
    for (const auto& v : grid) put(&v, 12);
    const size_t normals = bin.size();
    for (size_t i = 0; i < grid.size(); ++i) {
        const float n[3] = {0, 1, 0};
        put(n, 12);
    }
    const size_t uvs = bin.size();
    for (const auto& v : grid) {
        // 240 and 190 are the far edges of the grid, (25 - 1) * 10 and (20 - 1) * 10, and bring uv
        // to 0..1. They and the POSITION max in the JSON must follow any change of kColumns or
        // kRows.
        const float uv[2] = {v.x / 240.0f, v.z / 190.0f};
        put(uv, 8);
    }
    const size_t indices = bin.size();
    int count = 0;
    for (int r = 0; r + 1 < kRows; ++r)
        for (int c = 0; c + 1 < kColumns; ++c) {
            // b is the next vertex in the row, d and e the two in the row after. The first cell
            // gives triangles 0 25 26 and 0 26 1, wound so that they face +y like the stored
            // normals.
            const uint32_t a = static_cast<uint32_t>(r * kColumns + c), b = a + 1, d = a + kColumns, e = d + 1;
            const uint32_t tri[6] = {a, d, e, a, e, b};
            put(tri, sizeof tri);
            count += 6;
        }
    const size_t vertexCount = grid.size();
    const std::string json =
        "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"name\":\"Grid\","
        "\"mesh\":0}],\"meshes\":[{\"name\":\"Grid\",\"primitives\":[{\"attributes\":{\"POSITION\":0,\"NORMAL\":1,"
        "\"TEXCOORD_0\":2},\"indices\":3,\"mode\":4}]}],\"accessors\":["
        "{\"bufferView\":0,\"componentType\":5126,\"count\":" + std::to_string(vertexCount) +
        ",\"type\":\"VEC3\",\"min\":[0,0,0],\"max\":[240,0,190]},"
        "{\"bufferView\":1,\"componentType\":5126,\"count\":" + std::to_string(vertexCount) + ",\"type\":\"VEC3\"},"
        "{\"bufferView\":2,\"componentType\":5126,\"count\":" + std::to_string(vertexCount) + ",\"type\":\"VEC2\"},"
        "{\"bufferView\":3,\"componentType\":5125,\"count\":" + std::to_string(count) + ",\"type\":\"SCALAR\"}],"
        "\"bufferViews\":["
        "{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" + std::to_string(normals) + "},"
        "{\"buffer\":0,\"byteOffset\":" + std::to_string(normals) + ",\"byteLength\":" + std::to_string(uvs - normals) + "},"
        "{\"buffer\":0,\"byteOffset\":" + std::to_string(uvs) + ",\"byteLength\":" + std::to_string(indices - uvs) + "},"
        "{\"buffer\":0,\"byteOffset\":" + std::to_string(indices) + ",\"byteLength\":" +
        std::to_string(bin.size() - indices) + "}],"
        "\"buffers\":[{\"byteLength\":" + std::to_string(bin.size()) + "}]}";
    // Binary glTF wants chunks aligned to 4 bytes, with spaces filling the JSON and zeros the
    // binary. This has to come before the chunk and total lengths are written.
    std::string text = json;
    while (text.size() % 4) text += ' ';
    while (bin.size() % 4) bin += '\0';
    std::string out;
    // Copies the host's byte order; the format is little-endian, so the host must be too.
    auto put32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    out += "glTF";
    put32(2);
    put32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    put32(static_cast<uint32_t>(text.size()));
    out += "JSON";
    out += text;
    put32(static_cast<uint32_t>(bin.size()));
    // The explicit length keeps the zero byte that ends the chunk type; += would stop before it
    // and shift the data by one byte.
    out.append("BIN\0", 4);
    out += bin;
    return out;
}

void Frame100(benchmark::State& state) {
    qrncore::SetLogEcho(false);
    testsupport::TempFolder folder;
    folder.Write("Data/Anim/bench.xml", File());
    folder.Write("Data/Level/grid.qrnm", GridModel());
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    qrnfile::CFileSystem files(folder.Wide());
    auto& render = benchcore::OpenHeadlessWindow(core);
    render.SetRecordDraws(false);
    // Declared after core, so that the early return below destroys the animations before the core
    // whose address they were given.
    std::vector<std::unique_ptr<CMaxAnim>> anims;
    int withVertices = 0;
    for (int i = 0; i < 100; ++i) {
        auto anim = std::make_unique<CMaxAnim>(&core);
        // The second form runs over Node1 to Node39 and never gives Node0, which keeps the vertex
        // animations at ten: i = 10 gives Node11, i = 39 gives Node1.
        const std::wstring node = i < 10 ? L"Node0" : L"Node" + std::to_wstring(1 + i % (kNodes - 1));
        if (anim->LoadModelAndAnim(L"Data\\Level\\grid.qrnm", L"Grid", L"Data\\Anim\\bench.xml", node, 11) != 1) {
            state.SkipWithError("animation did not load");
            return;
        }
        withVertices += anim->GetTable().HasVertex() ? 1 : 0;
        anim->PlayLoop();
        // Starts are staggered by 0.01 s, up to 0.99 s, so the animations do not all stand at the
        // same time.
        anim->Update(0.01f * static_cast<float>(i), nullptr);
        anims.push_back(std::move(anim));
    }
    for (auto _ : state) {
        render.Begin();
        for (auto& anim : anims) {
            anim->Update(1.0f / 60.0f, nullptr);
            anim->Render();
        }
        render.End();
        benchmark::ClobberMemory();
    }
    state.counters["with_vertices"] = withVertices;
    // The rate is iterations / 60 / CPU time, then inverted, which leaves 60 times the seconds per
    // frame: 1 ms a frame reports 0.06.
    state.counters["frame_share"] =
        benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The animations go before the model cache is emptied, and both while core still exists.
    anims.clear();
    qrncore::ClearModelCache();
}
BENCHMARK(Frame100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
