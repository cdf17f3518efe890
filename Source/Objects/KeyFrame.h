// Key-frame animations: one node of an exported animation file (root
// "MaxAnimation") baked into a table of frame records, one per frame, and
// the binary ".anim" cache that holds such a table ready made. CMaxAnim
// plays the table; tools/animcache writes caches with the same baking code.
// Formats: docs/formats.md, "Key-frame animations".
//
// Files:
//  - KeyFrame.cpp        the cache name, loading (cache first, then XML)
//  - KeyFrameXml.cpp     reading a node: samples, controllers, key tracks
//  - KeyFrameBake.cpp    baking key tracks into the frames, with the
//                        out-of-range modes
//  - KeyFrameCache.cpp   reading and writing the cache, checked against its size
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QRNMath/Vec3.h"

class TiXmlDocument;

// One frame of the table, 64 bytes, the cache's layout: position, direction
// and up axes, scale (all y up), visibility, a slot the cache ignores (vertex
// blocks are kept beside the table), texture offset.
struct SMaxAnimFrame {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, 1.0f};
    float up[3] = {0.0f, 1.0f, 0.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float alpha = 1.0f;
    uint32_t vertices = 0;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(SMaxAnimFrame) == 64);

// One key of a track while baking.
struct SMaxAnimKey {
    int frame = 0;
    float vec[3] = {0.0f, 0.0f, 0.0f};  // one value (alpha, u, v) or x, y, z
};

// Out-of-range modes of a track.
enum EKeyFrameMode { kModeNone = 0, kModeConstant = 1, kModeOscillate = 2, kModeLoop = 3, kModeLinear = 4,
                     kModeRelativeRepeat = 5 };

// Limits past which a file is refused: frames of a node, keys of a track,
// vertices of a frame's block.
constexpr int kMaxAnimFrames = 100000;
constexpr int kMaxAnimKeys = 100000;
constexpr int kMaxAnimVertices = 1000000;

struct SKeyFrameTable {
    int frameRate = 30;
    int ticksPerFrame = 160;
    int uvFlag = 0;
    float duration = 1.0f;
    std::vector<SMaxAnimFrame> frames;
    // Vertex blocks: frames.size() blocks of vertexCount positions, or empty.
    int vertexCount = 0;
    std::vector<qrnmath::Vec3f> vertices;

    int FrameCount() const { return static_cast<int>(frames.size()); }
    bool HasVertex() const { return vertexCount > 0 && !vertices.empty(); }
    const qrnmath::Vec3f* Block(int frame) const {
        return HasVertex() ? vertices.data() + static_cast<size_t>(frame) * static_cast<size_t>(vertexCount)
                           : nullptr;
    }
};

// The cache of node `nameAnim` of `fileAnim`: the file-name part split at
// "." (empty pieces skipped), its first piece + "." + node + ".anim", in the
// same folder ("Data\Anim\a.b.xml", "N" -> "Data\Anim\a.N.anim").
std::wstring KeyFrameCacheName(const std::wstring& fileAnim, const std::wstring& nameAnim);

// Reads a cache; false (and `fault` says why) when the bytes are short, the
// counts or rates are impossible, or a value is not finite.
bool ReadKeyFrameCache(const std::string& bytes, SKeyFrameTable& table, std::wstring& fault);
std::string WriteKeyFrameCache(const SKeyFrameTable& table);

// Reads node `nameAnim` (and the tracks of its parent node) from a parsed
// file. `rest`, when given, is the rest position of every vertex of the
// animated model's first sub-mesh (vertex tracks need it; without it they are
// skipped). False (logged, naming `fileName` and the node) when the node is
// not there; the table then has no frames.
bool ReadKeyFrameNode(const TiXmlDocument& doc, const std::wstring& fileName, const std::wstring& nameAnim,
                      const std::vector<qrnmath::Vec3f>* rest, SKeyFrameTable& table);

// The whole load: the cache when it is present and sound (looked up in the
// animation folders), else the XML. 1 on success; 0 (logged) when neither
// gives the node: the table is then empty.
int LoadKeyFrames(const std::wstring& fileAnim, const std::wstring& nameAnim, const std::vector<qrnmath::Vec3f>* rest,
                  SKeyFrameTable& table);

// Bakes a track's keys (values in vec[0..components-1]) into the frames
// through `slot`, which gives the floats of a frame the track writes. Keys
// are put in frame order; of keys sharing a frame the later one counts. A
// track of fewer than two frames changes nothing.
using KeyFrameSlot = float* (*)(SMaxAnimFrame& frame);
// The keys in frame order, one per frame (the later in the file counts).
std::vector<SMaxAnimKey> OrderKeyFrameKeys(std::vector<SMaxAnimKey> keys);
void BakeKeyFrameTrack(std::vector<SMaxAnimKey> keys, int before, int after, int components, KeyFrameSlot slot,
                       std::vector<SMaxAnimFrame>& frames);
