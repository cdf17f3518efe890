// tools/animcache, the cache writer: run on a key-frame file with and
// without the animated model, its caches are the exact bytes of the layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "KeyFrameFiles.h"

namespace keyframetest {
namespace {

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

template <class T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Two frames at x = 0 and 10, facing +z, up +y, nothing else moving.
std::string Golden(bool vertices) {
    std::string out;
    Put(out, int32_t{2}), Put(out, int32_t{30}), Put(out, int32_t{160}), Put(out, int32_t{0}), Put(out, 1.0f / 30.0f);
    for (float x : {0.0f, 10.0f}) {
        for (float v : {x, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f}) Put(out, v);
        Put(out, uint32_t{0}), Put(out, 0.0f), Put(out, 0.0f);
    }
    Put(out, int32_t{vertices ? 1 : 0});
    if (!vertices) return out;
    // F_Key's four corners; the first is lifted to y 5 in frame 1.
    Put(out, int32_t{4});
    const float rest[4][3] = {{-20, 0, 10}, {20, 0, 10}, {20, 0, -10}, {-20, 0, -10}};
    for (int frame = 0; frame < 2; ++frame)
        for (int i = 0; i < 4; ++i) Put(out, rest[i][0]), Put(out, i == 0 && frame == 1 ? 5.0f : rest[i][1]), Put(out, rest[i][2]);
    return out;
}

TEST_F(KeyFrameFolder, TheCacheWriterBakesTheExactLayoutWithAndWithoutVertexBlocks) {
    // The file's x y z of the first corner is (-20, 10, 0); lifted: (-20, 10, 5).
    Write("Data/Anim/key.xml", AnimFile(Node("Key", Samples(2) + Controller("Key Vertex 0", "K",
                                                                             {{0, "-20 10 0"}, {1, "-20 10 5"}}))));
    const std::string tool = QRN_ANIMCACHE_PROGRAM;
    const std::string folder = folder_.NativeFile("");
    const std::string cache = folder_.NativeFile("Data/Anim/key.Key.anim");
    ASSERT_EQ(std::system((tool + " '" + folder + "' 'Data\\Anim\\key.xml' Key > /dev/null").c_str()), 0);
    EXPECT_EQ(Bytes(cache), Golden(false));
    ASSERT_EQ(std::system((tool + " '" + folder + "' 'Data\\Anim\\key.xml' Key 'Data\\Level\\scene.qrnm' F_Key > /dev/null")
                              .c_str()),
              0);
    EXPECT_EQ(Bytes(cache), Golden(true));
    // A node the file does not have: a failure, and no cache.
    EXPECT_NE(std::system((tool + " '" + folder + "' 'Data\\Anim\\key.xml' Lid > /dev/null 2>&1").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(folder_.NativeFile("Data/Anim/key.Lid.anim")));
}

}  // namespace
}  // namespace keyframetest
