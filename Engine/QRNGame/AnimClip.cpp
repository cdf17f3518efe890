/*
 * Turns one mesh node and one animation of a glTF file into a self-contained clip, then poses that
 * clip at a given time and deforms its vertices on the CPU. Loading runs from bytes to a parsed
 * model to a clip; one parsed model can yield several clips. Playback runs Sample, optionally
 * BlendPoses, then Globals, and finally Deform with NodeDelta for the node's own movement. The
 * playback methods are const and write only to buffers the caller passes in. Matrices work on row
 * vectors throughout, so in a product the leftmost matrix applies first.
 */
#include "QRNGame/AnimClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QRNCore/Model/GltfAccessor.h"
#include "QRNCore/Model/GltfRead.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"

namespace qrngame {

// The parsed glTF model. ParseAnimFile fills it once and ClipOfAnimFile only reads it, so one
// parse can serve clips for several nodes or animations.
struct SAnimFile {
    tinygltf::Model model;
};


using qrnmath::Mat4f;
using qrnmath::Vec3f;

namespace {

// Primitive mode numbers as glTF defines them. Modes 1 to 3 are lines and 5 is the triangle strip,
// so the range 4 to 6 covers every triangle kind.
constexpr int kModePoints = 0;
constexpr int kModeTriangles = 4;
constexpr int kModeTriangleFan = 6;

// Scales the quaternion to unit length in place. A zero, infinite or NaN length cannot be divided
// out, so the result is then the identity rotation 0, 0, 0, 1.
void Normalize(float q[4]) {
    const float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (len > 0.0f && std::isfinite(len)) {
        for (int i = 0; i < 4; ++i) q[i] /= len;
    } else {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
    }
}

// Blends two unit quaternions along the arc between them. The output may be the same array as
// either input: b is copied first, and each component of a is read before it is overwritten.
void Slerp(const float a[4], const float b[4], float t, float out[4]) {
    float bb[4] = {b[0], b[1], b[2], b[3]};
    float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    // The shorter way round.
    if (dot < 0.0f) {
        dot = -dot;
        // q and -q are the same rotation, so flipping b changes only the direction of travel, not
        // the rotation arrived at.
        for (float& v : bb) v = -v;
    }
    float wa, wb;
    // Near-equal rotations make sin(theta) approach zero and the division below unstable. Plain
    // linear weights are close enough there, and the final Normalize restores the length.
    if (dot > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        // For the identity and a quarter turn, dot is about 0.707 and theta 45 degrees; at t = 0.5
        // both weights are sin(22.5) / sin(45), about 0.541.
        const float theta = std::acos(std::clamp(dot, -1.0f, 1.0f));
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    for (int i = 0; i < 4; ++i) out[i] = wa * a[i] + wb * bb[i];
    Normalize(out);
}

// Index k of the key at or before t (t inside the range) and the share u of
// the way to key k + 1.
void FindKey(const std::vector<float>& times, float t, size_t& k, float& u) {
    // upper_bound finds the first key later than t, so the key before it is the one wanted. With
    // times 0, 0.5, 2 and t = 0.8 it finds index 2, giving k = 1 and u = 0.3 / 1.5 = 0.2. Where
    // keys share a time, the last of them is taken.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    k = static_cast<size_t>(std::max<std::ptrdiff_t>(0, (it - times.begin()) - 1));
    // Keeps key k + 1 inside the list. There must be at least two keys, or size() - 2 wraps round;
    // SampleChannel handles a single key before calling.
    k = std::min(k, times.size() - 2);
    const float span = times[k + 1] - times[k];
    u = span > 0.0f ? std::clamp((t - times[k]) / span, 0.0f, 1.0f) : 0.0f;
}

// The channel's value at t into out[components].
void SampleChannel(const SAnimChannel& ch, float t, float* out) {
    const size_t n = ch.times.size();
    const size_t c = static_cast<size_t>(ch.components);
    const bool cubic = ch.interp == EAnimInterp::CubicSpline;
    // A cubic key stores three groups in a row: in-tangent, value, out-tangent. The value of key 2
    // in a cubic rotation channel therefore starts at (2 * 3 + 1) * 4 = 28, against 8 in a linear
    // one.
    auto value = [&](size_t key) { return &ch.values[(cubic ? key * 3 + 1 : key) * c]; };
    if (n == 1 || t <= ch.times.front()) {
        std::memcpy(out, value(0), c * sizeof(float));
        return;
    }
    if (t >= ch.times.back()) {
        std::memcpy(out, value(n - 1), c * sizeof(float));
        return;
    }
    size_t k;
    float u;
    FindKey(ch.times, t, k, u);
    const float* v0 = value(k);
    const float* v1 = value(k + 1);
    switch (ch.interp) {
    case EAnimInterp::Step: std::memcpy(out, v0, c * sizeof(float)); return;
    case EAnimInterp::Linear:
        // Rotations go along the arc; the other paths are blended component by component.
        if (ch.path == EAnimPath::Rotation) {
            Slerp(v0, v1, u, out);
            return;
        }
        for (size_t i = 0; i < c; ++i) out[i] = v0[i] + (v1[i] - v0[i]) * u;
        return;
    case EAnimInterp::CubicSpline: {
        // glTF tangents are slopes per second, so they are multiplied by the time between the keys
        // to fit u, which runs from 0 to 1.
        const float td = ch.times[k + 1] - ch.times[k];
        const float* b0 = &ch.values[(k * 3 + 2) * c];        // out-tangent of key k
        const float* a1 = &ch.values[((k + 1) * 3) * c];      // in-tangent of key k + 1
        const float u2 = u * u, u3 = u2 * u;
        // Cubic Hermite weights. At u = 0 only h00 is non-zero and at u = 1 only h01, so the curve
        // passes through both keys; at u = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
        const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
        for (size_t i = 0; i < c; ++i) out[i] = h00 * v0[i] + h10 * td * b0[i] + h01 * v1[i] + h11 * td * a1[i];
        // The curve is evaluated per component and generally leaves unit length, which a rotation
        // needs.
        if (ch.path == EAnimPath::Rotation) Normalize(out);
        return;
    }
    }
}

// Reads 16 floats starting at offset, which the caller must have made sure exist. The translation,
// elements 12 to 14 in the file, lands in the fourth row.
Mat4f ReadMatrix(const std::vector<float>& m, size_t offset) {
    // glTF keeps column-vector matrices column by column: read in order,
    // that is the same matrix for row vectors.
    Mat4f out;
    for (size_t i = 0; i < 16; ++i) out.m[i / 4][i % 4] = m[offset + i];
    return out;
}

// The node's own placement. A property the file omits has an empty array, so the size tests leave
// the SAnimTRS default in place.
SAnimTRS RestOf(const tinygltf::Node& node) {
    SAnimTRS trs;
    if (node.translation.size() == 3)
        trs.t = {static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                 static_cast<float>(node.translation[2])};
    if (node.rotation.size() == 4) {
        for (int i = 0; i < 4; ++i) trs.r[i] = static_cast<float>(node.rotation[static_cast<size_t>(i)]);
        Normalize(trs.r);
    }
    if (node.scale.size() == 3)
        trs.s = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                 static_cast<float>(node.scale[2])};
    return trs;
}

// Reads external buffers through the engine's resource reader, like the
// model file itself.

std::wstring W(const std::string& s) { return qrncore::Utf8ToWide(s); }

// The mesh parts the model file draws: triangles (lists, strips, fans) with a
// float position, in file order.
void ReadPrimitives(const tinygltf::Model& model, const tinygltf::Mesh& mesh, SAnimClip& clip) {
    std::string why;
    for (const tinygltf::Primitive& prim : mesh.primitives) {
        // Skipped primitives take no slot in clip.primitives, so part numbers count drawn parts
        // only: in a mesh of points followed by triangles, the triangles are part 0.
        if (prim.mode == kModePoints || prim.mode < kModeTriangles || prim.mode > kModeTriangleFan) continue;
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) continue;
        if (pos->second < 0 || pos->second >= static_cast<int>(model.accessors.size()) ||
            model.accessors[static_cast<size_t>(pos->second)].componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            continue;
        std::vector<float> values;
        if (!qrncore::ReadGltfFloats(model, pos->second, TINYGLTF_TYPE_VEC3, values, why)) continue;
        SAnimPrimitive part;
        // The position count sets the vertex count for the part; every other attribute must match
        // it or is not used. The positions are copied out now because values is reused for the
        // later reads.
        const size_t count = values.size() / 3;
        part.positions.resize(count);
        for (size_t i = 0; i < count; ++i) part.positions[i] = {values[i * 3], values[i * 3 + 1], values[i * 3 + 2]};
        // Up-pointing normals stand in until usable ones are read, so normals always has one entry
        // per vertex.
        part.normals.assign(count, Vec3f{0.0f, 1.0f, 0.0f});
        auto nrm = prim.attributes.find("NORMAL");
        if (nrm != prim.attributes.end() && qrncore::ReadGltfFloats(model, nrm->second, TINYGLTF_TYPE_VEC3, values, why) &&
            values.size() == count * 3) {
            for (size_t i = 0; i < count; ++i) part.normals[i] = {values[i * 3], values[i * 3 + 1], values[i * 3 + 2]};
        }
        auto joints = prim.attributes.find("JOINTS_0");
        auto weights = prim.attributes.find("WEIGHTS_0");
        // Skinning needs both attributes. If either is absent, joints stays empty, which Deform
        // reads as an unskinned part.
        if (joints != prim.attributes.end() && weights != prim.attributes.end()) {
            std::vector<uint32_t> j;
            std::vector<float> w;
            if (qrncore::ReadGltfUInts(model, joints->second, TINYGLTF_TYPE_VEC4, j, why) &&
                qrncore::ReadGltfFloats(model, weights->second, TINYGLTF_TYPE_VEC4, w, why) && j.size() == count * 4 &&
                w.size() == count * 4) {
                part.joints.resize(count);
                part.weights.resize(count);
                for (size_t i = 0; i < count; ++i) {
                    float sum = 0.0f;
                    for (size_t k = 0; k < 4; ++k) {
                        // Clamping keeps a large number large, so ReadSkin can still reject it. A
                        // plain cast would wrap 65536 to joint 0, which looks valid.
                        part.joints[i][k] = static_cast<uint16_t>(std::min<uint32_t>(j[i * 4 + k], 65535u));
                        // Negative weights count as zero before the sum is taken. Weights 1, 1, 2,
                        // 0 add up to 4 and become 0.25, 0.25, 0.5, 0.
                        part.weights[i][k] = std::max(w[i * 4 + k], 0.0f);
                        sum += part.weights[i][k];
                    }
                    // Weights that do not add up to one are scaled so they do.
                    if (sum > 0.0f)
                        for (float& x : part.weights[i]) x /= sum;
                }
            } else {
                clip.warnings += L"skin weights of a part unusable (" + W(why) + L"); the part is not skinned\n";
            }
        }
        // Each target adds one entry to both morph lists, even when its data cannot be read,
        // because Deform pairs target t with weight t. A dropped target would shift all later
        // weights.
        for (size_t t = 0; t < prim.targets.size(); ++t) {
            std::vector<Vec3f> dp(count), dn;
            auto tp = prim.targets[t].find("POSITION");
            if (tp != prim.targets[t].end()) {
                if (!qrncore::ReadGltfFloats(model, tp->second, TINYGLTF_TYPE_VEC3, values, why) ||
                    values.size() != count * 3) {
                    clip.warnings += L"morph target " + std::to_wstring(t) + L" unusable; left flat\n";
                } else {
                    for (size_t i = 0; i < count; ++i) dp[i] = {values[i * 3], values[i * 3 + 1], values[i * 3 + 2]};
                }
            }
            auto tn = prim.targets[t].find("NORMAL");
            // Normal offsets are optional: an empty list means the target leaves the normals
            // alone, and Deform tests for that.
            if (tn != prim.targets[t].end() && qrncore::ReadGltfFloats(model, tn->second, TINYGLTF_TYPE_VEC3, values, why) &&
                values.size() == count * 3) {
                dn.resize(count);
                for (size_t i = 0; i < count; ++i) dn[i] = {values[i * 3], values[i * 3 + 1], values[i * 3 + 2]};
            }
            part.morphPositions.push_back(std::move(dp));
            part.morphNormals.push_back(std::move(dn));
        }
        clip.primitives.push_back(std::move(part));
    }
}

// Takes the skin whole or not at all. skinJoints and inverseBind are filled only after every check
// has passed, so an early return leaves the clip unskinned. Must run after ReadPrimitives, whose
// parts it checks.
void ReadSkin(const tinygltf::Model& model, int skinIndex, SAnimClip& clip) {
    if (skinIndex < 0) return;
    if (skinIndex >= static_cast<int>(model.skins.size())) {
        clip.warnings += L"skin index out of range; not skinned\n";
        return;
    }
    const tinygltf::Skin& skin = model.skins[static_cast<size_t>(skinIndex)];
    const int nodes = static_cast<int>(model.nodes.size());
    // Deform indexes the global matrices with these node numbers without checking them again.
    for (int j : skin.joints) {
        if (j < 0 || j >= nodes) {
            clip.warnings += L"skin names a joint that is no node; not skinned\n";
            return;
        }
    }
    // A skin without inverse bind matrices uses identity ones, as glTF specifies.
    std::vector<Mat4f> inverse(skin.joints.size(), Mat4f::Identity());
    if (skin.inverseBindMatrices >= 0) {
        std::vector<float> m;
        std::string why;
        if (!qrncore::ReadGltfFloats(model, skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, m, why) ||
            m.size() != skin.joints.size() * 16) {
            clip.warnings += L"inverse bind matrices unusable; not skinned\n";
            return;
        }
        for (size_t i = 0; i < skin.joints.size(); ++i) inverse[i] = ReadMatrix(m, i * 16);
    }
    // Every part's joint numbers must name joints of the skin.
    for (SAnimPrimitive& part : clip.primitives) {
        // Only joints with a positive weight are checked, since files may hold any number in
        // unused slots. Deform skips the same slots, so both tests must stay in step.
        for (size_t i = 0; i < part.joints.size(); ++i)
            for (size_t k = 0; k < 4; ++k)
                if (part.weights[i][k] > 0.0f && part.joints[i][k] >= skin.joints.size()) {
                    clip.warnings += L"a vertex names a joint the skin does not have; not skinned\n";
                    return;
                }
    }
    clip.skinJoints = skin.joints;
    clip.inverseBind = std::move(inverse);
}

const char* PathName(EAnimPath path) {
    switch (path) {
    case EAnimPath::Translation: return "translation";
    case EAnimPath::Rotation: return "rotation";
    case EAnimPath::Scale: return "scale";
    case EAnimPath::Weights: return "weights";
    }
    return "";
}

// Adds the animation's usable channels to the clip; an unusable one is skipped with a warning and
// the rest still play. Needs clip.target and clip.defaultWeights to be set already.
void ReadChannels(const tinygltf::Model& model, const tinygltf::Animation& anim, SAnimClip& clip) {
    const int nodes = static_cast<int>(model.nodes.size());
    for (size_t i = 0; i < anim.channels.size(); ++i) {
        const tinygltf::AnimationChannel& src = anim.channels[i];
        auto skip = [&](const std::string& why) {
            clip.warnings += L"channel " + std::to_wstring(i) + L" skipped: " + W(why) + L"\n";
        };
        SAnimChannel ch;
        ch.node = src.target_node;
        if (ch.node < 0 || ch.node >= nodes) {
            skip("no target node");
            continue;
        }
        int type = TINYGLTF_TYPE_VEC3;
        if (src.target_path == "translation") {
            ch.path = EAnimPath::Translation;
        } else if (src.target_path == "rotation") {
            ch.path = EAnimPath::Rotation;
            ch.components = 4;
            type = TINYGLTF_TYPE_VEC4;
        } else if (src.target_path == "scale") {
            ch.path = EAnimPath::Scale;
        } else if (src.target_path == "weights") {
            ch.path = EAnimPath::Weights;
            type = TINYGLTF_TYPE_SCALAR;
            if (ch.node != clip.target) continue;  // another mesh's weights
            // The file stores weights as a flat list of scalars, so the number per key comes from
            // the mesh: two targets and five linear keys need 10 values.
            ch.components = static_cast<int>(clip.defaultWeights.size());
            if (ch.components == 0) {
                skip("weights of a mesh without morph targets");
                continue;
            }
        } else {
            skip("unknown target path " + src.target_path);
            continue;
        }
        if (src.sampler < 0 || src.sampler >= static_cast<int>(anim.samplers.size())) {
            skip("no sampler");
            continue;
        }
        const tinygltf::AnimationSampler& sampler = anim.samplers[static_cast<size_t>(src.sampler)];
        if (sampler.interpolation == "STEP") {
            ch.interp = EAnimInterp::Step;
        } else if (sampler.interpolation == "CUBICSPLINE") {
            ch.interp = EAnimInterp::CubicSpline;
        } else if (sampler.interpolation.empty() || sampler.interpolation == "LINEAR") {
            // glTF lets a sampler leave the interpolation out, and LINEAR is its default.
            ch.interp = EAnimInterp::Linear;
        } else {
            skip("unknown interpolation " + sampler.interpolation);
            continue;
        }
        std::string why;
        if (!qrncore::ReadGltfFloats(model, sampler.input, TINYGLTF_TYPE_SCALAR, ch.times, why) ||
            !qrncore::ReadGltfFloats(model, sampler.output, type, ch.values, why)) {
            skip(std::string(PathName(ch.path)) + ": " + why);
            continue;
        }
        // FindKey searches by bisection and needs ascending times. Equal neighbours pass this
        // test.
        if (ch.times.empty() || !std::is_sorted(ch.times.begin(), ch.times.end())) {
            skip("key times missing or not ascending");
            continue;
        }
        // Cubic keys carry two tangents besides the value, so a cubic rotation takes 4 * 3 = 12
        // floats per key and three keys take 36. The exact match below is what lets SampleChannel
        // index without bounds checks.
        const size_t perKey = static_cast<size_t>(ch.components) * (ch.interp == EAnimInterp::CubicSpline ? 3 : 1);
        if (ch.values.size() != ch.times.size() * perKey) {
            skip("key values do not match the key times");
            continue;
        }
        // Only channels that are kept count towards the length, which runs to the latest last key.
        clip.duration = std::max(clip.duration, ch.times.back());
        clip.channels.push_back(std::move(ch));
    }
}

}  // namespace

// Scales, then rotates, then translates a row vector. The quaternion must have unit length, or the
// rotation part would also scale and skew.
Mat4f SAnimTRS::Matrix() const {
    const float x = r[0], y = r[1], z = r[2], w = r[3];
    Mat4f rot = Mat4f::Identity();
    // Transpose of the column-vector rotation matrix of the quaternion.
    rot.m[0][0] = 1 - 2 * (y * y + z * z); rot.m[0][1] = 2 * (x * y + z * w);     rot.m[0][2] = 2 * (x * z - y * w);
    // A quarter turn about z has z = w = 0.707, so the first row is 0, 1, 0 and the second -1, 0,
    // 0: the x axis turns onto the y axis.
    rot.m[1][0] = 2 * (x * y - z * w);     rot.m[1][1] = 1 - 2 * (x * x + z * z); rot.m[1][2] = 2 * (y * z + x * w);
    rot.m[2][0] = 2 * (x * z + y * w);     rot.m[2][1] = 2 * (y * z - x * w);     rot.m[2][2] = 1 - 2 * (x * x + y * y);
    return Mat4f::Scaling(s.x, s.y, s.z) * rot * Mat4f::Translation(t.x, t.y, t.z);
}

void SAnimClip::Sample(float time, SAnimPose& pose) const {
    // Starting from the rest pose clears whatever the caller's pose held before, and gives nodes
    // or paths without a channel their rest values. If two channels drive the same path of a node,
    // the later one wins.
    pose.local = rest;
    pose.weights = defaultWeights;
    float value[64];
    for (const SAnimChannel& ch : channels) {
        // The value buffer is a fixed 64 floats. Only weight channels can be wider, and those are
        // left out, so their targets keep the default weights.
        if (ch.components > 64) continue;
        SampleChannel(ch, time, value);
        SAnimTRS& trs = pose.local[static_cast<size_t>(ch.node)];
        switch (ch.path) {
        case EAnimPath::Translation: trs.t = {value[0], value[1], value[2]}; break;
        case EAnimPath::Rotation:
            std::memcpy(trs.r, value, sizeof trs.r);
            // Held and stepped keys are copied from the file as they are, so the length is
            // corrected here before Matrix relies on it.
            Normalize(trs.r);
            break;
        case EAnimPath::Scale: trs.s = {value[0], value[1], value[2]}; break;
        case EAnimPath::Weights:
            for (size_t i = 0; i < pose.weights.size() && i < static_cast<size_t>(ch.components); ++i)
                pose.weights[i] = value[i];
            break;
        }
    }
}

// Multiplies each node's local matrix by those of its ancestors, nearest first: for a hand under
// an arm under a root that is hand * arm * root. The pose needs one local entry per node.
void SAnimClip::Globals(const SAnimPose& pose, std::vector<Mat4f>& globals) const {
    const size_t n = rest.size();
    globals.resize(n);
    auto local = [&](size_t i) {
        // A node given as a matrix keeps it, whatever Sample wrote into its pose entry.
        return i < fixed.size() && fixed[i] ? fixedLocal[i] : pose.local[i].Matrix();
    };
    for (size_t i = 0; i < n; ++i) {
        Mat4f m = local(i);
        int p = parent[i];
        // No proper chain has more than n ancestors, so the step limit changes nothing for a real
        // tree and ends the walk if a file's nodes form a loop.
        for (size_t steps = 0; p >= 0 && steps < n; ++steps) {
            m = m * local(static_cast<size_t>(p));
            p = parent[static_cast<size_t>(p)];
        }
        globals[i] = m;
    }
}

// How far the target node has moved from its rest placement: a node resting at x = 5 and now at x
// = 7 gives a shift of 2. A skinned clip gets the identity because Deform already includes the
// joints' movement, and applying both would move the mesh twice.
Mat4f SAnimClip::NodeDelta(const std::vector<Mat4f>& globals) const {
    if (!skinJoints.empty() || target < 0) return Mat4f::Identity();
    return globals[static_cast<size_t>(target)] * invRestGlobal;
}

// Writes the positions and normals of one part, leaving the other vertex fields as they are. A bad
// part number or a count other than the part's vertex count leaves out untouched. The skin
// argument is scratch space the caller can keep between calls to save allocations.
void SAnimClip::Deform(const SAnimPose& pose, const std::vector<Mat4f>& globals, int prim, qrncore::SModelVertex* out,
                       int count, std::vector<Mat4f>& skin) const {
    if (prim < 0 || prim >= static_cast<int>(primitives.size())) return;
    const SAnimPrimitive& part = primitives[static_cast<size_t>(prim)];
    if (count != static_cast<int>(part.positions.size())) return;
    const bool skinned = !skinJoints.empty() && !part.joints.empty();
    if (skinned) {
        skin.resize(skinJoints.size());
        // Read left to right: from the mesh's bind space into the joint's space, out through the
        // joint's current placement, then back into the target node's rest space, where unskinned
        // parts also live.
        for (size_t j = 0; j < skinJoints.size(); ++j)
            skin[j] = inverseBind[j] * globals[static_cast<size_t>(skinJoints[j])] * invRestGlobal;
    }
    for (int i = 0; i < count; ++i) {
        const size_t v = static_cast<size_t>(i);
        Vec3f p = part.positions[v];
        Vec3f nrm = part.normals[v];
        // Morph offsets are added before skinning, because they are given in the unposed mesh's
        // space and must turn with the joints.
        for (size_t t = 0; t < part.morphPositions.size() && t < pose.weights.size(); ++t) {
            const float w = pose.weights[t];
            if (w == 0.0f) continue;
            p += part.morphPositions[t][v] * w;
            if (!part.morphNormals[t].empty()) nrm += part.morphNormals[t][v] * w;
        }
        if (skinned) {
            Vec3f sp, sn;
            // Each joint moves the morphed vertex on its own and the results are averaged by
            // weight, which relies on ReadPrimitives having scaled the weights to add up to one.
            for (size_t k = 0; k < 4; ++k) {
                const float w = part.weights[v][k];
                // Unused slots may hold joint numbers past the end of skin, which ReadSkin lets
                // through, so they must be skipped before the look-up.
                if (w <= 0.0f) continue;
                const Mat4f& m = skin[part.joints[v][k]];
                sp += m.TransformPoint(p) * w;
                sn += m.TransformNormal(nrm) * w;
            }
            p = sp;
            nrm = sn;
        }
        out[i].position = p;
        // Blending and morphing change the normal's length, so it is restored last.
        out[i].normal = nrm.Normalized();
    }
}

// Moves from pose a at t = 0 to pose b at t = 1. Nodes and weights are matched by index, and the
// result has the sizes of b.
void BlendPoses(const SAnimPose& a, const SAnimPose& b, float t, SAnimPose& out) {
    out.local.resize(b.local.size());
    for (size_t i = 0; i < b.local.size(); ++i) {
        // Nodes that a does not have are taken from b without blending.
        if (i >= a.local.size()) {
            out.local[i] = b.local[i];
            continue;
        }
        const SAnimTRS& x = a.local[i];
        const SAnimTRS& y = b.local[i];
        out.local[i].t = x.t + (y.t - x.t) * t;
        out.local[i].s = x.s + (y.s - x.s) * t;
        Slerp(x.r, y.r, t, out.local[i].r);
    }
    out.weights.resize(b.weights.size());
    for (size_t i = 0; i < b.weights.size(); ++i) {
        // A weight missing from a starts at zero: towards 0.8 at t = 0.25 it gives 0.2.
        const float from = i < a.weights.size() ? a.weights[i] : 0.0f;
        out.weights[i] = from + (b.weights[i] - from) * t;
    }
}

// Returns null with the reason in error when the bytes do not parse. The parser's warnings are not
// passed on.
std::shared_ptr<const SAnimFile> ParseAnimFile(const std::string& bytes, const std::wstring& file,
                                               std::wstring& error) {
    error.clear();
    auto parsed = std::make_shared<SAnimFile>();
    std::string err, warn;
    if (!qrncore::ReadGltf(bytes, file, &qrncore::ReadResourceFile, parsed->model, err, warn)) {
        error = L"not a glTF file: " + W(err);
        return nullptr;
    }
    return parsed;
}

std::shared_ptr<const SAnimFile> ReadAnimFile(const std::wstring& file, std::wstring& error) {
    std::string bytes;
    if (!qrncore::ReadResourceFile(file, bytes)) {
        error = L"model file missing";
        return nullptr;
    }
    return ParseAnimFile(bytes, file, error);
}

// For bytes already in memory. When parsing fails, ClipOfAnimFile is not called, so the parse
// error stays in place for the caller.
std::shared_ptr<const SAnimClip> ParseAnimClip(const std::string& bytes, const std::wstring& file,
                                               const std::wstring& node, const std::wstring& clipName,
                                               std::wstring& error) {
    const auto parsed = ParseAnimFile(bytes, file, error);
    return parsed ? ClipOfAnimFile(*parsed, node, clipName, error) : nullptr;
}

// Builds the clip in a fixed order: hierarchy, target node, parts, skin, rest placement, channels,
// each step using the ones before. Problems with a part, the skin or a channel become warnings; a
// missing node, mesh or animation, or a placement without an inverse, returns null with error set.
std::shared_ptr<const SAnimClip> ClipOfAnimFile(const SAnimFile& file, const std::wstring& node,
                                                const std::wstring& clipName, std::wstring& error) {
    error.clear();
    const tinygltf::Model& model = file.model;
    auto clip = std::make_shared<SAnimClip>();
    const size_t n = model.nodes.size();
    clip->rest.resize(n);
    // A parent of -1 marks a root and ends the walk in Globals.
    clip->parent.assign(n, -1);
    clip->fixed.assign(n, 0);
    clip->fixedLocal.assign(n, Mat4f::Identity());
    for (size_t i = 0; i < n; ++i) {
        clip->rest[i] = RestOf(model.nodes[i]);
        if (model.nodes[i].matrix.size() == 16) {
            std::vector<float> m(model.nodes[i].matrix.begin(), model.nodes[i].matrix.end());
            clip->fixed[i] = 1;
            clip->fixedLocal[i] = ReadMatrix(m, 0);
            clip->warnings += L"node " + W(model.nodes[i].name) + L" keeps a matrix; it is not animated\n";
        }
        // glTF lists children only, so the links are turned round here. The first node to name a
        // child becomes its parent; child numbers out of range and nodes naming themselves are
        // ignored.
        for (int c : model.nodes[i].children)
            if (c >= 0 && static_cast<size_t>(c) < n && clip->parent[static_cast<size_t>(c)] < 0 &&
                static_cast<size_t>(c) != i)
                clip->parent[static_cast<size_t>(c)] = static_cast<int>(i);
    }
    const std::string nodeName = qrncore::WideToUtf8(node);
    // The first node with the name wins when several share it.
    for (size_t i = 0; i < n; ++i)
        if (model.nodes[i].name == nodeName) {
            clip->target = static_cast<int>(i);
            break;
        }
    if (clip->target < 0) {
        error = L"no node " + node;
        return nullptr;
    }
    const tinygltf::Node& target = model.nodes[static_cast<size_t>(clip->target)];
    if (target.mesh < 0 || target.mesh >= static_cast<int>(model.meshes.size())) {
        error = L"node " + node + L" has no mesh";
        return nullptr;
    }
    const tinygltf::Mesh& mesh = model.meshes[static_cast<size_t>(target.mesh)];
    ReadPrimitives(model, mesh, *clip);
    size_t targets = 0;
    for (const SAnimPrimitive& p : clip->primitives) targets = std::max(targets, p.morphPositions.size());
    if (targets > 0) {
        // Weights the mesh does not give start at zero, so those targets have no effect until a
        // channel drives them.
        clip->defaultWeights.assign(targets, 0.0f);
        for (size_t i = 0; i < targets && i < mesh.weights.size(); ++i)
            clip->defaultWeights[i] = static_cast<float>(mesh.weights[i]);
    }
    // Parts with fewer targets than the mesh get empty ones, so every part
    // answers every weight.
    for (SAnimPrimitive& p : clip->primitives) {
        // The added targets hold zero offsets for each vertex and no normals, so their weights
        // leave the part unchanged.
        while (p.morphPositions.size() < targets) {
            p.morphPositions.emplace_back(p.positions.size());
            p.morphNormals.emplace_back();
        }
    }
    ReadSkin(model, target.skin, *clip);

    SAnimPose restPose;
    // Weights are left out because Globals reads only the local placements.
    restPose.local = clip->rest;
    std::vector<Mat4f> globals;
    clip->Globals(restPose, globals);
    clip->restGlobal = globals[static_cast<size_t>(clip->target)];
    // Deform and NodeDelta both go through this inverse. A node or ancestor scaled to zero on an
    // axis has none, so no clip can be made.
    if (!clip->restGlobal.Inverse(clip->invRestGlobal)) {
        error = L"node " + node + L" has a placement that cannot be undone";
        return nullptr;
    }

    // An empty clip name picks the first animation in the file.
    const std::string wanted = qrncore::WideToUtf8(clipName);
    const tinygltf::Animation* anim = nullptr;
    for (const tinygltf::Animation& a : model.animations)
        if (wanted.empty() || a.name == wanted) {
            anim = &a;
            break;
        }
    if (!anim) {
        error = wanted.empty() ? std::wstring(L"no animation in the file") : L"no animation " + clipName;
        return nullptr;
    }
    ReadChannels(model, *anim, *clip);
    return clip;
}

// Reads and parses the file on each call. To take several clips from one file, call ReadAnimFile
// once and then ClipOfAnimFile for each.
std::shared_ptr<const SAnimClip> LoadAnimClip(const std::wstring& file, const std::wstring& node,
                                              const std::wstring& clip, std::wstring& error) {
    const auto parsed = ReadAnimFile(file, error);
    return parsed ? ClipOfAnimFile(*parsed, node, clip, error) : nullptr;
}

}  // namespace qrngame
