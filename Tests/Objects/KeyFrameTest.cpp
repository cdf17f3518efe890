// Key-frame files and their cache: samples turned into the game's axes, the
// key tracks and their out-of-range modes, the parent's tracks, the cache's
// name and layout, and every fault of a file falling back safely.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "KeyFrameFiles.h"
#include "Objects/KeyFrame.h"
#include "QRNCore/XmlUtil.h"

namespace keyframetest {
namespace {

// The node "Box" of a file, read from memory.
SKeyFrameTable Read(const std::string& text, const std::vector<qrnmath::Vec3f>* rest = nullptr,
                    bool* found = nullptr) {
    TiXmlDocument doc;
    // A fatal assertion needs a function returning void, so a failed parse is only recorded here
    // and the read goes on with whatever the document holds.
    EXPECT_TRUE(ParseXmlDocument(doc, text, L"test.xml"));
    SKeyFrameTable table;
    // The flag is copied out only for callers that ask for it. The others judge the table alone,
    // so a refused node shows up there as zero frames.
    const bool ok = ReadKeyFrameNode(doc, L"test.xml", L"Box", rest, table);
    if (found) *found = ok;
    return table;
}

// Gathers one value per frame so that a whole track is compared in one equality, and a failure
// prints all of its frames.
std::vector<float> Us(const SKeyFrameTable& table) {
    std::vector<float> out;
    for (const SMaxAnimFrame& f : table.frames) out.push_back(f.u);
    return out;
}

TEST(KeyFrameXml, SamplesTurnTheFilesZUpAxesIntoTheGamesYUp) {
    // The twelve numbers are four triples. The second becomes the direction, the third the up
    // vector and the last the position, each with its second and third numbers swapped: 7 8 9
    // turns into 7, 9, 8. The first triple is made of nines to show that its length does not leak
    // into the scale, which stays 1.
    const SKeyFrameTable table = Read(AnimFile(Node(
        "Box", "<Samples count=\"1\"><S v=\"9 9 9  1 2 3  4 5 6  7 8 9\"/></Samples>")));
    ASSERT_EQ(table.FrameCount(), 1);
    const SMaxAnimFrame& f = table.frames[0];
    EXPECT_EQ(std::vector<float>(f.position, f.position + 3), (std::vector<float>{7, 9, 8}));
    EXPECT_EQ(std::vector<float>(f.direction, f.direction + 3), (std::vector<float>{1, 3, 2}));
    EXPECT_EQ(std::vector<float>(f.up, f.up + 3), (std::vector<float>{4, 6, 5}));
    EXPECT_EQ(std::vector<float>(f.scale, f.scale + 3), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(f.alpha, 1.0f);
    // The duration counts the steps between frames, (frames - 1) / rate, so a single frame lasts 0
    // s.
    EXPECT_FLOAT_EQ(table.duration, 0.0f);
}

// Three keys at frames 2, 4, 6 (values 0, 10, 4) on 16 frames: the frames
// in between are 0, 5, 10, 7, 4; those before and after follow the modes.
struct SModeRow {
    const char* before;
    const char* after;
    std::vector<float> frames;
};

// The values hold for whole frames and are compared exactly. The keys span four frames, so a
// repeating mode has to map the two frames before them and the nine after them back into frames 2
// to 6.
TEST(KeyFrameXml, TheOutOfRangeModesFillTheFramesBeforeAndAfterTheKeys) {
    // Without a mode the track gives 0 outside its keys. Linear carries on the slope of the
    // nearest pair: 5 a frame before, so frame 0 is -10, and -3 a frame after, so frame 7 is 1.
    // Oscillate mirrors at the end keys: frame 7 takes frame 5's 7. In loop and cycle the first
    // pass after the keys shows the first key again (frame 7 is 0), while the next goes from 4 at
    // frame 11 straight to 5 at frame 12. After its keys, relativeRepeat adds the last value, 4,
    // to those passes.
    const SModeRow rows[] = {
        {"", "", {0, 0, 0, 5, 10, 7, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"constant", "constant", {0, 0, 0, 5, 10, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"oscillate", "oscillate", {10, 5, 0, 5, 10, 7, 4, 7, 10, 5, 0, 5, 10, 7, 4, 7}},
        {"loop", "loop", {7, 4, 0, 5, 10, 7, 4, 0, 5, 10, 7, 4, 5, 10, 7, 4}},
        {"cycle", "cycle", {7, 4, 0, 5, 10, 7, 4, 0, 5, 10, 7, 4, 5, 10, 7, 4}},
        {"linear", "linear", {-10, -5, 0, 5, 10, 7, 4, 1, -2, -5, -8, -11, -14, -17, -20, -23}},
        {"relativeRepeat", "relativeRepeat", {6, 3, 0, 5, 10, 7, 4, 4, 9, 14, 11, 8, 9, 14, 11, 8}},
        {"Loop", "bounce", {0, 0, 0, 5, 10, 7, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // names are exact
    };
    for (const SModeRow& row : rows) {
        SCOPED_TRACE(std::string(row.before) + " / " + row.after);
        const SKeyFrameTable table = Read(AnimFile(Node(
            "Box", Samples(16) + Controller("Box U Offset", "Key", {{2, "0"}, {4, "10"}, {6, "4"}}, row.before,
                                            row.after))));
        EXPECT_EQ(Us(table), row.frames);
        // The flag is raised even where both modes are empty or unknown: a U track with enough
        // keys is what sets it, not how it continues.
        EXPECT_EQ(table.uvFlag, 1);
    }
}

TEST(KeyFrameXml, TracksOfOneKeyOrOfOtherNamesChangeNothing) {
    // A track needs at least two keys and exactly the node's name followed by the track's. These
    // miss by one key, a word in between, a word behind, no node name and an unknown offset. Their
    // values differ from the defaults, so a track taken by mistake would show.
    const std::string body =
        Samples(4) + Controller("Box Visibility", "Key", {{1, "0.5"}}, "constant", "constant") +
        Controller("Box X Scale", "K", {{0, "2 2 2"}, {3, "3 3 3"}}) +
        Controller("Box Scale Y", "K", {{0, "2 2 2"}, {3, "3 3 3"}}) + Controller("Scale", "K", {{0, "2 2 2"}, {3, "3 3 3"}}) +
        Controller("Box W Offset", "Key", {{0, "1"}, {3, "2"}});
    const SKeyFrameTable table = Read(AnimFile(Node("Box", body)));
    for (const SMaxAnimFrame& f : table.frames) {
        EXPECT_EQ(f.alpha, 1.0f);
        EXPECT_EQ(f.scale[0], 1.0f);
        EXPECT_EQ(f.u, 0.0f);
    }
    EXPECT_EQ(table.uvFlag, 0);
}

// Frame 1 lies midway between the keys: 1 2 3 and 3 4 5 give 2 3 4, which is stored as 2, 4, 3.
// Both V keys are equal, so the -0.25 comes from the change of sign and not from blending.
TEST(KeyFrameXml, ScaleSwapsItsAxesVIsNegatedAndVisibilityIsAlpha) {
    const SKeyFrameTable table = Read(AnimFile(Node(
        "Box", Samples(3) + Controller("Box Scale", "K", {{0, "1 2 3"}, {2, "3 4 5"}}) +
                   Controller("Box V Offset", "Key", {{0, "0.25"}, {2, "0.25"}}) +
                   Controller("Box Visibility", "Key", {{0, "0"}, {2, "1"}}))));
    ASSERT_EQ(table.FrameCount(), 3);
    EXPECT_EQ(std::vector<float>(table.frames[1].scale, table.frames[1].scale + 3), (std::vector<float>{2, 4, 3}));
    EXPECT_FLOAT_EQ(table.frames[1].v, -0.25f);
    EXPECT_FLOAT_EQ(table.frames[1].alpha, 0.5f);
    EXPECT_EQ(table.uvFlag, 1);
}

TEST(KeyFrameXml, KeysOutOfOrderSharingAFrameOrOutOfRangeAreSortedKeptAndClampedWithAWarning) {
    testsupport::LogCatcher log;
    // Keys 4, 0, then two past the end: clamped to frame 4, the later wins.
    const SKeyFrameTable table = Read(AnimFile(Node(
        "Box", Samples(5) + Controller("Box U Offset", "Key", {{4, "4"}, {0, "0"}, {-3, "9"}, {9, "8"}, {7, "2"}}))));
    // The same rule holds at the start: -3 is clamped to frame 0 and its 9 replaces the 0 given
    // earlier. What is left is 9 at frame 0 and 2 at frame 4, a fall of 7 over four steps. The
    // three clamped keys give three warnings.
    EXPECT_EQ(Us(table), (std::vector<float>{9, 9 - 7 * 0.25f, 9 - 7 * 0.5f, 9 - 7 * 0.75f, 2}));
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"AnimKeyU out of range"), 3);
}

TEST(KeyFrameXml, AParentNodesTracksAreBakedOverTheChildsFrames) {
    // Arm has nine samples and Box three, so a frame count of 3 shows that the child decides the
    // length. Arm's track is found under Arm's own name and lands in the same table as Box's.
    const std::string text = AnimFile(
        Node("Arm", Samples(9) + Controller("Arm Visibility", "Key", {{0, "0"}, {2, "1"}})) +
        Node("Box", Samples(3) + Controller("Box U Offset", "Key", {{0, "0"}, {2, "1"}}), "Arm"));
    const SKeyFrameTable table = Read(text);
    ASSERT_EQ(table.FrameCount(), 3);
    EXPECT_FLOAT_EQ(table.frames[1].alpha, 0.5f);
    EXPECT_FLOAT_EQ(table.frames[1].u, 0.5f);
    EXPECT_FLOAT_EQ(table.frames[0].position[0], 0.0f);  // the child's samples
    // Both nodes have x = 20 at frame 2. Adding the parent's movement to the child's would give
    // 40.
    EXPECT_FLOAT_EQ(table.frames[2].position[0], 20.0f);
}

TEST(KeyFrameXml, BadRatesCountsAndValuesAreRefusedWithAWarning) {
    testsupport::LogCatcher log;
    // Rates not above 0 keep 30 and 160.
    SKeyFrameTable table = Read(AnimFile(Node("Box", Samples(4)), "<SceneInfo frameRate=\"0\" ticksPerFrame=\"-5\"/>"));
    EXPECT_EQ(table.frameRate, 30);
    EXPECT_EQ(table.ticksPerFrame, 160);
    // Four frames at the default rate are three steps: 3 / 30 = 0.1 s.
    EXPECT_FLOAT_EQ(table.duration, 0.1f);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"is not above 0"), 2);

    // A count above the S elements present: the last sample is held; an S
    // without its twelve numbers is skipped, said once for the node.
    table = Read(AnimFile(Node(
        "Box", "<Samples count=\"4\">" + Sample(1, 2, 3) + "<S v=\"1 2\"/><S/>" + Sample(5, 6, 7) + "</Samples>")));
    ASSERT_EQ(table.FrameCount(), 4);
    EXPECT_EQ(table.frames[3].position[0], 5.0f);
    // The two bad elements take up no frame: the samples are (1, 2, 3), then (5, 6, 7), and the
    // latter is held for frames 2 and 3. Had they kept their places, frame 2 would still be at z =
    // 3.
    EXPECT_EQ(table.frames[2].position[2], 7.0f);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"lacks the numbers of its v"), 1);

    // Above the cap the node is refused.
    bool found = true;
    table = Read(AnimFile(Node("Box", "<Samples count=\"100001\"/>")), nullptr, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(table.FrameCount(), 0);

    // A node that is not there is a failure with its names.
    table = Read(AnimFile(Node("Lid", Samples(2))), nullptr, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"test.xml has no node Box"), 1);
}

TEST(KeyFrameXml, VertexTracksMoveTheVerticesRestingOnTheirFirstKey) {
    // Vertex 1 rests exactly on the first key and vertex 2 half a unit from it; vertices 0 and 3
    // are 10 or more away.
    const std::vector<qrnmath::Vec3f> rest = {{0, 0, 0}, {10, 0, 0}, {10, 0.5f, 0}, {0, 0, 10}};
    // The file's "x y z" is x, z, y in the game's axes.
    const std::string text = AnimFile(Node(
        "Box", Samples(5) + Controller("Box Vertex 1", "K", {{1, "10 0 0"}, {3, "10 0 20"}}, "constant", "constant")));
    const SKeyFrameTable table = Read(text, &rest);
    ASSERT_EQ(table.vertexCount, 4);
    ASSERT_TRUE(table.HasVertex());
    EXPECT_EQ(table.Block(0)[1], (qrnmath::Vec3f{10, 0, 0}));  // before its keys: at rest
    EXPECT_EQ(table.Block(2)[1], (qrnmath::Vec3f{10, 10, 0}));
    // Vertex 2 takes the track's position itself; its half unit of offset is not kept.
    EXPECT_EQ(table.Block(2)[2], (qrnmath::Vec3f{10, 10, 0}));  // close enough: moves along
    EXPECT_EQ(table.Block(3)[1], (qrnmath::Vec3f{10, 20, 0}));
    // The controller asks for constant, which would hold y at 20. Vertex tracks return to rest
    // outside their keys whatever the mode says.
    EXPECT_EQ(table.Block(4)[1], (qrnmath::Vec3f{10, 0, 0}));  // after them: at rest again
    EXPECT_EQ(table.Block(2)[3], (qrnmath::Vec3f{0, 0, 10}));   // too far: stays
    // Without the animated model there is nothing to move.
    EXPECT_FALSE(Read(text).HasVertex());
}

TEST(KeyFrameCache, ItsNameSplitsOnlyTheFileNameAtItsDots) {
    // The stem ends at the first dot of the file name, so "b" is dropped together with the
    // extension.
    EXPECT_EQ(KeyFrameCacheName(L"a.b.xml", L"N"), L"a.N.anim");
    EXPECT_EQ(KeyFrameCacheName(L"Data\\Anim.v2\\a.b.xml", L"N"), L"Data\\Anim.v2\\a.N.anim");
    // Leading dots make empty pieces, which are passed over: the stem is the first piece with text
    // in it. Either slash ends the folder part.
    EXPECT_EQ(KeyFrameCacheName(L"Data/Anim/..gate.xml", L"Gate"), L"Data/Anim/gate.Gate.anim");
    EXPECT_EQ(KeyFrameCacheName(L"gate", L"Gate"), L"gate.Gate.anim");
}

// A cache of two frames, each field its own number, with vertex blocks of
// one vertex: the exact bytes of the layout.
std::string GoldenCache() {
    std::string bytes;
    // Appends the value's raw bytes, so the type of each argument is part of the layout. A plain
    // double in place of a float would shift all that follows.
    auto put = [&](auto value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    // The header takes 20 bytes: four integers, the first three being frame count, rate and ticks
    // per frame, then the duration, here one step of 1/30 s.
    put(int32_t{2}), put(int32_t{30}), put(int32_t{160}), put(int32_t{1}), put(1.0f / 30.0f);
    for (int f = 0; f < 2; ++f) {
        // A frame takes 64 bytes: thirteen floats, of which the first is the position's x and the
        // last the alpha, then four bytes of zero, then u and v. Frame 1 counts from 100, so its
        // alpha is 112.
        for (int i = 0; i < 13; ++i) put(static_cast<float>(f * 100 + i));
        put(uint32_t{0});
        put(static_cast<float>(f) + 0.5f), put(static_cast<float>(f) - 0.5f);
    }
    put(int32_t{1}), put(int32_t{1});
    for (int f = 0; f < 2; ++f) put(1.0f * f), put(2.0f), put(3.0f);
    return bytes;
}

TEST(KeyFrameCache, ReadsAndWritesTheExactLayoutWithAndWithoutVertexBlocks) {
    const std::string golden = GoldenCache();
    SKeyFrameTable table;
    std::wstring fault;
    ASSERT_TRUE(ReadKeyFrameCache(golden, table, fault)) << fault;
    ASSERT_EQ(table.FrameCount(), 2);
    EXPECT_EQ(table.frames[1].position[0], 100.0f);
    EXPECT_EQ(table.frames[1].alpha, 112.0f);
    EXPECT_EQ(table.frames[1].u, 1.5f);
    EXPECT_EQ(table.Block(1)[0], (qrnmath::Vec3f{1, 2, 3}));
    EXPECT_EQ(WriteKeyFrameCache(table), golden);

    table.vertexCount = 0;
    table.vertices.clear();
    const std::string plain = WriteKeyFrameCache(table);
    // Without vertex blocks just one integer follows the 20 bytes of header and the two frames of
    // 64 bytes; the vertex count is left out.
    EXPECT_EQ(plain.size(), 20u + 128u + 4u);
    SKeyFrameTable again;
    ASSERT_TRUE(ReadKeyFrameCache(plain, again, fault));
    EXPECT_FALSE(again.HasVertex());
    EXPECT_EQ(std::memcmp(again.frames.data(), table.frames.data(), 128), 0);
}

TEST(KeyFrameCache, EveryTruncationAndImpossibleValueIsRefused) {
    const std::string golden = GoldenCache();
    // The loop stops one byte short of the full size. A cut inside the vertex blocks, after frames
    // that are complete, has to leave the table empty too.
    for (size_t size = 0; size < golden.size(); ++size) {
        SKeyFrameTable table;
        std::wstring fault;
        EXPECT_FALSE(ReadKeyFrameCache(golden.substr(0, size), table, fault)) << size;
        EXPECT_EQ(table.FrameCount(), 0);
    }
    auto patched = [&](size_t offset, auto value) {
        std::string bytes = golden;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        SKeyFrameTable table;
        std::wstring fault;
        return ReadKeyFrameCache(bytes, table, fault);
    };
    EXPECT_FALSE(patched(0, int32_t{-1}));
    // 1 << 30 frames of 64 bytes are 2^36 bytes, which wraps to 0 in 32 bits. The count has to be
    // checked against the size of the data without such a product. The vertex count below wraps
    // the same way.
    EXPECT_FALSE(patched(0, int32_t{1 << 30}));
    EXPECT_FALSE(patched(4, int32_t{0}));
    EXPECT_FALSE(patched(8, int32_t{-160}));
    EXPECT_FALSE(patched(16, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(patched(20 + 12, std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(patched(20 + 128 + 4, int32_t{1 << 30}));
}

}  // namespace
}  // namespace keyframetest

namespace keyframetest {
namespace {

// Binary mode keeps the bytes as they are, which the comparison with the cache depends on. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The demo's gate cache is its XML baked by the cache writer's code.
TEST(KeyFrameCache, TheDemoGatesCacheIsItsXmlBaked) {
    const std::string root = std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Animation/";
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlDocument(doc, ReadWhole(root + "B3Vorota.xml"), L"B3Vorota.xml"));
    SKeyFrameTable table;
    ASSERT_TRUE(ReadKeyFrameNode(doc, L"B3Vorota.xml", L"B3Vorota", nullptr, table));
    EXPECT_EQ(table.FrameCount(), 46);
    EXPECT_FLOAT_EQ(table.duration, 1.5f);
    // Compared byte for byte: a change to the XML, to the reader's arithmetic or to the written
    // layout needs the stored cache baked anew. 46 frames are 45 steps, hence the 1.5 s above.
    EXPECT_EQ(WriteKeyFrameCache(table), ReadWhole(root + "B3Vorota.B3Vorota.anim"));
}

}  // namespace
}  // namespace keyframetest
