// The data of one model animation, read from a glTF model file: the nodes'
// rest transforms and hierarchy, the animated node's mesh with its skin
// (four joints per vertex) and morph targets, and the animation's channels.
// Sampling follows glTF: LINEAR (rotations by spherical interpolation), STEP
// and CUBICSPLINE (Hermite curves from the stored tangents) on translation,
// rotation, scale and morph weights. Skinning and morphing run on the CPU.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QRNCore/Model/ModelData.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

namespace qrngame {

struct SAnimTRS {
    qrnmath::Vec3f t;
    float r[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // quaternion x, y, z, w
    qrnmath::Vec3f s{1.0f, 1.0f, 1.0f};
    qrnmath::Mat4f Matrix() const;
};

enum class EAnimPath { Translation, Rotation, Scale, Weights };
enum class EAnimInterp { Linear, Step, CubicSpline };

struct SAnimChannel {
    int node = -1;
    EAnimPath path = EAnimPath::Translation;
    EAnimInterp interp = EAnimInterp::Linear;
    int components = 3;        // per key (weights: the number of targets)
    std::vector<float> times;  // ascending
    std::vector<float> values; // cubic: in-tangent, value, out-tangent per key
};

// One drawable part of the animated node's mesh, in the order the model
// file's mesh holds them.
struct SAnimPrimitive {
    std::vector<qrnmath::Vec3f> positions;
    std::vector<qrnmath::Vec3f> normals;
    std::vector<std::array<uint16_t, 4>> joints;  // empty: not skinned
    std::vector<std::array<float, 4>> weights;
    std::vector<std::vector<qrnmath::Vec3f>> morphPositions;  // per target
    std::vector<std::vector<qrnmath::Vec3f>> morphNormals;    // per target, may be empty
};

struct SAnimPose {
    std::vector<SAnimTRS> local;  // per node
    std::vector<float> weights;   // morph weights of the animated mesh
};

struct SAnimClip {
    std::vector<SAnimTRS> rest;         // per node
    std::vector<int> parent;            // -1 for roots
    // Nodes placed by a matrix keep it: their keys are not applied.
    std::vector<char> fixed;
    std::vector<qrnmath::Mat4f> fixedLocal;
    int target = -1;                    // the animated node
    qrnmath::Mat4f restGlobal = qrnmath::Mat4f::Identity();  // the target's rest placement
    qrnmath::Mat4f invRestGlobal = qrnmath::Mat4f::Identity();
    std::vector<int> skinJoints;        // empty: no skin
    std::vector<qrnmath::Mat4f> inverseBind;
    std::vector<float> defaultWeights;  // empty: no morph targets
    std::vector<SAnimPrimitive> primitives;
    std::vector<SAnimChannel> channels;
    float duration = 0.0f;
    std::wstring warnings;              // parts skipped while reading, one per line

    bool Deforms() const { return !skinJoints.empty() || !defaultWeights.empty(); }
    // The pose at `time` seconds of the glTF animation (clamped to it).
    void Sample(float time, SAnimPose& pose) const;
    // The scene transform of every node in that pose.
    void Globals(const SAnimPose& pose, std::vector<qrnmath::Mat4f>& globals) const;
    // Vertices of primitive `prim` in that pose, in the target's rest
    // space (its placement undone), written over `out`'s positions and
    // normals. `count` must be the primitive's vertex count. `skin` is the
    // caller's room for the joints' matrices, kept between frames so that a
    // frame allocates nothing.
    void Deform(const SAnimPose& pose, const std::vector<qrnmath::Mat4f>& globals, int prim,
                qrncore::SModelVertex* out, int count, std::vector<qrnmath::Mat4f>& skin) const;
    // The target's node matrix in that pose, relative to its rest placement
    // (identity for a skinned mesh, whose joints move its vertices).
    qrnmath::Mat4f NodeDelta(const std::vector<qrnmath::Mat4f>& globals) const;
};

// Between two poses: translations and scales linearly, rotations by
// spherical interpolation, weights linearly; t 0 gives `a`.
void BlendPoses(const SAnimPose& a, const SAnimPose& b, float t, SAnimPose& out);

// Reads node `node` and animation `clip` (by name; empty: the first) of a
// model file through the resource reader. Null with the reason in `error`
// when the file cannot be read, the node does not exist or has no mesh, or
// the animation does not exist; bad channels, skins and morph targets are
// skipped and listed in the clip's warnings.
std::shared_ptr<const SAnimClip> LoadAnimClip(const std::wstring& file, const std::wstring& node,
                                              const std::wstring& clip, std::wstring& error);
// The same from bytes already read.
std::shared_ptr<const SAnimClip> ParseAnimClip(const std::string& bytes, const std::wstring& file,
                                               const std::wstring& node, const std::wstring& clip,
                                               std::wstring& error);

// A model file parsed once for all the clips taken from it (the animation
// manager keeps one per file): read and parsed, or null with the reason.
struct SAnimFile;
std::shared_ptr<const SAnimFile> ReadAnimFile(const std::wstring& file, std::wstring& error);
std::shared_ptr<const SAnimFile> ParseAnimFile(const std::string& bytes, const std::wstring& file,
                                               std::wstring& error);
// One clip of a parsed file, as LoadAnimClip gives it.
std::shared_ptr<const SAnimClip> ClipOfAnimFile(const SAnimFile& file, const std::wstring& node,
                                                const std::wstring& clip, std::wstring& error);

}  // namespace qrngame
