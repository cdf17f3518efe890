#include "QRNCore/Model/ModelFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include "QRNCore/ImageDecode.h"
#include "QRNCore/Utf.h"
#include "QRNCore/Model/GltfAccessor.h"
#include "QRNCore/Model/GltfRead.h"

namespace qrncore {
namespace {

using qrnmath::Mat4f;
using qrnmath::Vec3f;

constexpr int kModeTriangles = 4;
constexpr int kModeTriangleStrip = 5;
constexpr int kModeTriangleFan = 6;
constexpr int kModePoints = 0;

std::wstring Wide(const std::string& utf8) { return qrncore::Utf8ToWide(utf8); }

// What the reader bends or leaves out of a file without refusing it, each
// kind told once per file (Tell), naming the first model it was met in.
class CReadNotes {
public:
    enum EKind { kUndeclaredQuantization, kNormalizedFloat, kMisaligned, kKinds };

    explicit CReadNotes(const tinygltf::Model& model)
        : quantizationDeclared_(std::find(model.extensionsUsed.begin(), model.extensionsUsed.end(),
                                          kGltfQuantizationExtension) != model.extensionsUsed.end()) {}

    // The model whose parts are read now, named in what is noted.
    void SetModel(const std::string& name) { model_ = &name; }

    // An attribute's or index list's view as read: what it bends noted.
    void NoteView(std::string_view semantic, const GltfView& view) {
        const bool isFloat = view.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
        // Plain glTF has float positions and normals, and float or
        // normalised unsigned texture coordinates; the rest is quantization.
        const bool plain = isFloat || semantic == "indices" ||
                           (semantic == "TEXCOORD_0" && view.normalized &&
                            (view.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                             view.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
        if (!plain && !quantizationDeclared_) Note(kUndeclaredQuantization, semantic);
        if (isFloat && view.normalized) Note(kNormalizedFloat, semantic);
        if (!view.aligned) Note(kMisaligned, semantic);
    }

    void Tell(std::string& warning) const {
        static constexpr const char* kSaid[kKinds] = {
            ("quantized vertex data in a file that does not declare KHR_mesh_quantization (first in %); read as "
             "quantized"),
            "\"normalized\" set on float components, which it does not apply to (first in %); ignored",
            "components at an offset that is not a multiple of their size (first in %); read where they lie"};
        for (int kind = 0; kind < kKinds; ++kind) {
            if (first_[kind].empty()) continue;
            std::string line = kSaid[kind];
            line.replace(line.find('%'), 1, first_[kind]);
            warning += line + "\n";
        }
    }

private:
    void Note(EKind kind, std::string_view semantic) {
        if (first_[kind].empty()) first_[kind] = "model \"" + (model_ ? *model_ : std::string()) + "\", " + std::string(semantic);
    }

    bool quantizationDeclared_;
    const std::string* model_ = nullptr;
    std::string first_[kKinds];
};

qrnmath::Vec4f ReadColour(const tinygltf::Value& value, const qrnmath::Vec4f& fallback) {
    if (!value.IsArray() || value.ArrayLen() < 3) return fallback;
    float c[4] = {fallback.x, fallback.y, fallback.z, fallback.w};
    size_t n = std::min<size_t>(value.ArrayLen(), 4);
    for (size_t i = 0; i < n; ++i) {
        const tinygltf::Value& e = value.Get(static_cast<int>(i));
        if (e.IsNumber()) c[i] = static_cast<float>(e.GetNumberAsDouble());
    }
    return {c[0], c[1], c[2], c[3]};
}

// The embedded pictures of a file, each decoded the first time a material
// asks for it and then shared by every part that shows it.
class CEmbeddedImages {
public:
    CEmbeddedImages(const tinygltf::Model& model, const std::wstring& fileName)
        : model_(model), fileName_(fileName), slots_(model.images.size()) {}

    // The picture of image `index`; empty when it cannot be decoded, which
    // is told once in `warning`.
    CTexture Get(size_t index, const std::string& modelName, std::string& warning) {
        SSlot& slot = slots_[index];
        if (!slot.tried) {
            slot.tried = true;
            std::string why;
            if (!Decode(index, slot.texture, why)) {
                const std::string& name = model_.images[index].name;
                warning += "model \"" + modelName + "\": image " + std::to_string(index) +
                           (name.empty() ? "" : " (\"" + name + "\")") + ": " + why + "; drawn untextured\n";
            }
        }
        return slot.texture;
    }

private:
    struct SSlot {
        CTexture texture;
        bool tried = false;
    };

    // The image's bytes: a buffer view's, checked against its buffer, or
    // those the reader took from a data URI.
    bool Bytes(const tinygltf::Image& image, std::string_view& bytes, std::string& why) const {
        if (image.bufferView < 0) {
            bytes = {reinterpret_cast<const char*>(image.image.data()), image.image.size()};
            if (bytes.empty()) why = "no picture data";
            return !bytes.empty();
        }
        if (static_cast<size_t>(image.bufferView) >= model_.bufferViews.size()) {
            why = "buffer view out of range";
            return false;
        }
        const tinygltf::BufferView& view = model_.bufferViews[static_cast<size_t>(image.bufferView)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model_.buffers.size()) {
            why = "buffer out of range";
            return false;
        }
        const std::vector<unsigned char>& data = model_.buffers[static_cast<size_t>(view.buffer)].data;
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
            why = "buffer view outside its buffer";
            return false;
        }
        bytes = {reinterpret_cast<const char*>(data.data()) + view.byteOffset, view.byteLength};
        return true;
    }

    // The texture is named after the file and the image (its name, else its
    // number), as the draw record and the log show it.
    bool Decode(size_t index, CTexture& texture, std::string& why) const {
        const tinygltf::Image& image = model_.images[index];
        std::string_view bytes;
        if (!Bytes(image, bytes, why)) return false;
        SImage picture;
        if (!DecodeImage(bytes, picture, why)) {
            why = "not a picture that can be read (" + why + ")";
            return false;
        }
        auto data = std::make_shared<STextureData>();
        data->name = fileName_ + L"#" + (image.name.empty() ? std::to_wstring(index) : Wide(image.name));
        data->width = data->imageWidth = picture.width;
        data->height = data->imageHeight = picture.height;
        data->pixels = std::move(picture.pixels);
        texture.SetData(std::move(data));
        return true;
    }

    const tinygltf::Model& model_;
    const std::wstring& fileName_;
    std::vector<SSlot> slots_;
};

// The base texture of a material: a file name for an image named by a file,
// else the embedded picture. An index that leads nowhere, or a name that
// leaves the data folders, is told and the part drawn untextured.
void ReadBaseTexture(const tinygltf::Model& model, int textureIndex, CEmbeddedImages& images,
                     const std::string& modelName, SModelSubMesh& sub, std::string& warning) {
    if (textureIndex == -1) return;
    const std::string said = "model \"" + modelName + "\": ";
    if (textureIndex < 0 || textureIndex >= static_cast<int>(model.textures.size())) {
        warning += said + "texture index " + std::to_string(textureIndex) + " out of range; drawn untextured\n";
        return;
    }
    const int source = model.textures[static_cast<size_t>(textureIndex)].source;
    if (source < 0 || source >= static_cast<int>(model.images.size())) {
        warning += said + "texture " + std::to_string(textureIndex) + ": image index " + std::to_string(source) +
                   " out of range; drawn untextured\n";
        return;
    }
    const tinygltf::Image& image = model.images[static_cast<size_t>(source)];
    if (!image.uri.empty()) {
        // A URI: "my%20tex.png" names "my tex.png", as a buffer's does. The
        // name is confined once decoded ("%2e%2e" is a climb too).
        const std::string name = DecodeUriReference(image.uri);
        if (!IsDataFolderReference(name)) {
            warning += said + "image " + std::to_string(source) + " " + OutsideDataFoldersWhy(image.uri) +
                       ", drawn untextured\n";
            return;
        }
        sub.textures[0] = Wide(name);
        return;
    }
    sub.images[0] = images.Get(static_cast<size_t>(source), modelName, warning);
}

void ReadMaterial(const tinygltf::Model& model, int index, CEmbeddedImages& images, const std::string& modelName,
                  SModelSubMesh& sub, std::string& warning) {
    if (index == -1) return;
    if (index < 0 || index >= static_cast<int>(model.materials.size())) {
        warning += "model \"" + modelName + "\": material index " + std::to_string(index) +
                   " out of range; drawn untextured in the default material\n";
        return;
    }
    const tinygltf::Material& mat = model.materials[static_cast<size_t>(index)];
    sub.materialName = Wide(mat.name);
    const auto& pbr = mat.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() >= 4)
        sub.material.diffuse = {static_cast<float>(pbr.baseColorFactor[0]),
                                static_cast<float>(pbr.baseColorFactor[1]),
                                static_cast<float>(pbr.baseColorFactor[2]),
                                static_cast<float>(pbr.baseColorFactor[3])};
    sub.material.ambient = sub.material.diffuse;
    if (mat.emissiveFactor.size() >= 3)
        sub.material.emissive = {static_cast<float>(mat.emissiveFactor[0]),
                                 static_cast<float>(mat.emissiveFactor[1]),
                                 static_cast<float>(mat.emissiveFactor[2]), 0.0f};
    ReadBaseTexture(model, pbr.baseColorTexture.index, images, modelName, sub, warning);

    const tinygltf::Value& extras = mat.extras;
    if (!extras.IsObject()) return;
    if (extras.Has("ambient")) sub.material.ambient = ReadColour(extras.Get("ambient"), sub.material.ambient);
    if (extras.Has("specular"))
        sub.material.specular = ReadColour(extras.Get("specular"), sub.material.specular);
    if (extras.Has("emissive"))
        sub.material.emissive = ReadColour(extras.Get("emissive"), sub.material.emissive);
    if (extras.Has("power") && extras.Get("power").IsNumber())
        sub.material.power = static_cast<float>(extras.Get("power").GetNumberAsDouble());
    if (extras.Has("renderSetting") && extras.Get("renderSetting").IsString())
        sub.renderSetting = Wide(extras.Get("renderSetting").Get<std::string>());
    if (extras.Has("textures") && extras.Get("textures").IsArray()) {
        const tinygltf::Value& list = extras.Get("textures");
        size_t n = std::min<size_t>(list.ArrayLen(), kModelTextureStages);
        for (size_t i = 0; i < n; ++i) {
            const tinygltf::Value& e = list.Get(static_cast<int>(i));
            if (e.IsString() && !e.Get<std::string>().empty()) {
                if (!IsDataFolderReference(e.Get<std::string>())) {
                    warning += "model \"" + modelName + "\": texture " + OutsideDataFoldersWhy(e.Get<std::string>()) +
                               "\n";
                    continue;
                }
                sub.textures[i] = Wide(e.Get<std::string>());
                sub.images[i].Release();  // a name given here wins over the picture
            }
        }
    }
}

// Triangle-list indices of a primitive, or an empty list with `why` set.
bool ReadTriangleIndices(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                         size_t vertexCount, std::vector<uint32_t>& out, std::string& why, CReadNotes& notes) {
    // A list's indices are read straight into the result; strips and fans
    // are read first and turned into a list after.
    out.clear();
    std::vector<uint32_t> read;
    std::vector<uint32_t>& raw = prim.mode == kModeTriangles ? out : read;
    if (prim.indices >= 0) {
        GltfView iv;
        if (!MakeGltfView(model, prim.indices, TINYGLTF_TYPE_SCALAR, iv, why)) return false;
        notes.NoteView("indices", iv);
        raw.resize(iv.count);
        for (size_t i = 0; i < iv.count; ++i) {
            if (!ReadGltfUInt(iv, i, 0, raw[i])) {
                why = "indices must be unsigned integers";
                return false;
            }
            if (raw[i] >= vertexCount) {
                why = "index past the last vertex";
                return false;
            }
        }
    } else {
        raw.resize(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) raw[i] = static_cast<uint32_t>(i);
    }
    if (prim.mode == kModeTriangles) {
        out.resize(out.size() / 3 * 3);
    } else if (prim.mode == kModeTriangleStrip) {
        for (size_t i = 2; i < raw.size(); ++i) {
            bool odd = (i % 2) == 1;
            out.insert(out.end(), {raw[i - 2], odd ? raw[i] : raw[i - 1], odd ? raw[i - 1] : raw[i]});
        }
    } else {  // fan
        for (size_t i = 2; i < raw.size(); ++i) out.insert(out.end(), {raw[0], raw[i - 1], raw[i]});
    }
    return true;
}

// The component types an attribute may have: float, and the byte and short
// forms of the mesh quantization extension (KHR_mesh_quantization), which
// the glTF tools write when they compress files. Normals take only the
// normalised signed forms, as the extension says.
bool AttributeTypeTaken(std::string_view semantic, const GltfView& view) {
    switch (view.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return true;
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_SHORT: return semantic != "NORMAL" || view.normalized;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return semantic != "NORMAL";
    default: return false;  // unsigned int: no attribute takes it
    }
}

std::string ComponentTypeName(const GltfView& view) {
    const char* name = "unknown";
    switch (view.componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: name = "byte"; break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: name = "unsigned byte"; break;
    case TINYGLTF_COMPONENT_TYPE_SHORT: name = "short"; break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: name = "unsigned short"; break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: name = "unsigned int"; break;
    case TINYGLTF_COMPONENT_TYPE_FLOAT: name = "float"; break;
    default: break;
    }
    return std::string(view.normalized ? "normalised " : "") + name;
}

// A view of attribute `semantic` of `type`, of a component type it may have;
// false with the reason in `why`.
bool AttributeView(const tinygltf::Model& model, int accessor, std::string_view semantic, int type, GltfView& view,
                   std::string& why, CReadNotes& notes) {
    if (!MakeGltfView(model, accessor, type, view, why)) return false;
    if (AttributeTypeTaken(semantic, view)) {
        notes.NoteView(semantic, view);
        return true;
    }
    why = std::string(semantic) + " of " + ComponentTypeName(view) + " components is not taken";
    return false;
}

bool SameCount(const GltfView& attribute, const GltfView& positions, std::string& why) {
    if (attribute.count == positions.count) return true;
    why = "not one value per position";
    return false;
}

// Reads one primitive into a sub-mesh (triangles) or into the point list.
void ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const std::string& nodeName,
                   CEmbeddedImages& images, CReadNotes& notes, SModelEntry& entry, std::string& warning) {
    auto warn = [&](const std::string& what) {
        warning += "model \"" + nodeName + "\": " + what + "; part skipped\n";
    };
    if (prim.mode != kModeTriangles && prim.mode != kModeTriangleStrip &&
        prim.mode != kModeTriangleFan && prim.mode != kModePoints) {
        warn("lines are not supported");
        return;
    }
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) {
        warn("no POSITION");
        return;
    }
    std::string why;
    GltfView pv;
    if (!AttributeView(model, pos->second, "POSITION", TINYGLTF_TYPE_VEC3, pv, why, notes)) {
        warn(why);
        return;
    }
    if (prim.mode == kModePoints) {
        for (size_t i = 0; i < pv.count; ++i)
            entry.points.push_back({ReadGltfComponent(pv, i, 0), ReadGltfComponent(pv, i, 1), ReadGltfComponent(pv, i, 2)});
        return;
    }

    SModelSubMesh sub;
    sub.vertices.resize(pv.count);
    for (size_t i = 0; i < pv.count; ++i)
        sub.vertices[i].position = {ReadGltfComponent(pv, i, 0), ReadGltfComponent(pv, i, 1), ReadGltfComponent(pv, i, 2)};

    auto nrm = prim.attributes.find("NORMAL");
    if (nrm != prim.attributes.end()) {
        GltfView nv;
        if (AttributeView(model, nrm->second, "NORMAL", TINYGLTF_TYPE_VEC3, nv, why, notes) && SameCount(nv, pv, why)) {
            for (size_t i = 0; i < nv.count; ++i)
                sub.vertices[i].normal = {ReadGltfComponent(nv, i, 0), ReadGltfComponent(nv, i, 1), ReadGltfComponent(nv, i, 2)};
        } else {
            warning += "model \"" + nodeName + "\": NORMAL unusable (" + why + "), kept pointing up\n";
        }
    }
    auto uv = prim.attributes.find("TEXCOORD_0");
    if (uv != prim.attributes.end()) {
        GltfView tv;
        if (AttributeView(model, uv->second, "TEXCOORD_0", TINYGLTF_TYPE_VEC2, tv, why, notes) && SameCount(tv, pv, why)) {
            for (size_t i = 0; i < tv.count; ++i)
                sub.vertices[i].uv = {ReadGltfComponent(tv, i, 0), ReadGltfComponent(tv, i, 1)};
        } else {
            warning += "model \"" + nodeName + "\": TEXCOORD_0 unusable (" + why + "), set to 0\n";
        }
    }
    if (!ReadTriangleIndices(model, prim, sub.vertices.size(), sub.indices, why, notes)) {
        warn(why);
        return;
    }
    ReadMaterial(model, prim.material, images, nodeName, sub, warning);
    entry.subMeshes.push_back(std::move(sub));
}

// The scale of a node that draws a mesh is taken into the mesh's vertices
// (ScaleModel) rather than kept in its transform: the glTF tools that
// quantize a file store its positions as small integers and put the scale
// that undoes it on the node, and the effects that place or draw a model by
// its transform's translation alone would lose it. A file without node
// scales reads as it always did. A node given by a matrix keeps it whole.
bool ScaleTakenIntoMesh(const tinygltf::Node& node) {
    return node.mesh >= 0 && node.matrix.size() != 16 && node.scale.size() == 3;
}

Mat4f LocalMatrix(const tinygltf::Node& node, bool withScale) {
    if (node.matrix.size() == 16) {
        // glTF stores column-vector matrices column by column: read in order,
        // that is the same matrix for row vectors.
        Mat4f m;
        for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        return m;
    }
    Mat4f t = Mat4f::Identity();
    if (node.translation.size() == 3)
        t = Mat4f::Translation(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                               static_cast<float>(node.translation[2]));
    // Most nodes are only moved: the product with two identities is the
    // translation itself, its negative zeros made positive as the sums make
    // them. A value that is not finite takes the product, which spreads it.
    const bool scaled = withScale && node.scale.size() == 3;
    if (!scaled && node.rotation.size() != 4 && std::isfinite(t.m[3][0]) &&
        std::isfinite(t.m[3][1]) && std::isfinite(t.m[3][2])) {
        for (int c = 0; c < 3; ++c) t.m[3][c] += 0.0f;
        return t;
    }
    Mat4f s = Mat4f::Identity();
    if (scaled)
        s = Mat4f::Scaling(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                           static_cast<float>(node.scale[2]));
    Mat4f r = Mat4f::Identity();
    if (node.rotation.size() == 4) {
        float x = static_cast<float>(node.rotation[0]), y = static_cast<float>(node.rotation[1]);
        float z = static_cast<float>(node.rotation[2]), w = static_cast<float>(node.rotation[3]);
        float len = std::sqrt(x * x + y * y + z * z + w * w);
        if (len > 0.0f) {
            x /= len; y /= len; z /= len; w /= len;
            // Transpose of the column-vector rotation matrix of the quaternion.
            r.m[0][0] = 1 - 2 * (y * y + z * z); r.m[0][1] = 2 * (x * y + z * w);     r.m[0][2] = 2 * (x * z - y * w);
            r.m[1][0] = 2 * (x * y - z * w);     r.m[1][1] = 1 - 2 * (x * x + z * z); r.m[1][2] = 2 * (y * z + x * w);
            r.m[2][0] = 2 * (x * z + y * w);     r.m[2][1] = 2 * (y * z - x * w);     r.m[2][2] = 1 - 2 * (x * x + y * y);
        }
    }
    return s * r * t;
}

// Scene transforms of every node: the node's own transform followed by its
// parents' (a mesh node's own scale left out, ScaleTakenIntoMesh). A malformed hierarchy keeps the first parent seen for a node
// with two, and a node whose parents lead back to it (a cycle) is placed by
// the nodes up to the repeat; the first such node is named in `warning`.
std::vector<Mat4f> GlobalMatrices(const tinygltf::Model& model, std::string& warning) {
    const size_t n = model.nodes.size();
    std::vector<int> parent(n, -1);
    for (size_t i = 0; i < n; ++i)
        for (int c : model.nodes[i].children)
            if (c >= 0 && static_cast<size_t>(c) < n && parent[static_cast<size_t>(c)] < 0 &&
                static_cast<size_t>(c) != i)
                parent[static_cast<size_t>(c)] = static_cast<int>(i);
    std::vector<Mat4f> global(n);
    // The walk that last passed each node: a walk that meets its own mark
    // has gone round a cycle.
    std::vector<size_t> passedBy(n, n);
    int cycleNode = -1;
    for (size_t i = 0; i < n; ++i) {
        Mat4f m = LocalMatrix(model.nodes[i], !ScaleTakenIntoMesh(model.nodes[i]));
        passedBy[i] = i;
        for (int p = parent[i]; p >= 0; p = parent[static_cast<size_t>(p)]) {
            if (passedBy[static_cast<size_t>(p)] == i) {
                if (cycleNode < 0) cycleNode = p;
                break;
            }
            passedBy[static_cast<size_t>(p)] = i;
            m = m * LocalMatrix(model.nodes[static_cast<size_t>(p)], true);
        }
        global[i] = m;
    }
    if (cycleNode >= 0) {
        const std::string& name = model.nodes[static_cast<size_t>(cycleNode)].name;
        warning += "node " + std::to_string(cycleNode) + (name.empty() ? "" : " (\"" + name + "\")") +
                   " is its own ancestor (its children lead back to it); placed by the nodes up to the repeat\n";
    }
    return global;
}

// Extensions the file says it uses that the engine does not take: what
// they change is left out. Those it requires refuse the file (ReadGltf).
void WarnOfExtensions(const tinygltf::Model& model, std::string& warning) {
    std::string used;
    for (const std::string& name : model.extensionsUsed)
        if (name != kGltfQuantizationExtension &&
            std::find(model.extensionsRequired.begin(), model.extensionsRequired.end(), name) ==
                model.extensionsRequired.end())
            used += (used.empty() ? "" : ", ") + name;
    if (!used.empty()) warning += "extensions not taken: " + used + "; what they add is left out\n";
}

// The node's scale taken into the model read for it: its positions and
// points scaled, its normals turned as the scale turns them (unchanged by a
// uniform positive one).
void ScaleModel(const tinygltf::Node& node, SModelEntry& entry) {
    const Vec3f scale(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                      static_cast<float>(node.scale[2]));
    const bool turnsNormals = !(scale.x == scale.y && scale.y == scale.z && scale.x > 0.0f);
    const auto scaled = [&scale](const Vec3f& p) { return Vec3f(p.x * scale.x, p.y * scale.y, p.z * scale.z); };
    for (SModelSubMesh& sub : entry.subMeshes)
        for (SModelVertex& v : sub.vertices) {
            v.position = scaled(v.position);
            if (!turnsNormals) continue;
            const Vec3f n(v.normal.x / scale.x, v.normal.y / scale.y, v.normal.z / scale.z);
            const float length = n.Length();
            if (std::isfinite(length) && length > 0.0f) v.normal = n * (1.0f / length);
        }
    for (Vec3f& p : entry.points) p = scaled(p);
}

void ComputeBox(SModelEntry& entry) {
    bool any = false;
    Vec3f lo, hi;
    auto add = [&](const Vec3f& p) {
        if (!any) {
            lo = hi = p;
            any = true;
            return;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    };
    for (const auto& sub : entry.subMeshes)
        for (const auto& v : sub.vertices) add(v.position);
    for (const auto& p : entry.points) add(p);
    entry.box = {lo, hi};
}

}  // namespace

bool ParseModelFile(const std::string& bytes, const std::wstring& fileName,
                    const ModelByteReader& reader, SModelFile& out, std::wstring& error,
                    std::wstring& warning, EGltfReader how) {
    out = SModelFile{};
    out.fileName = fileName;
    error.clear();
    warning.clear();

    tinygltf::Model model;
    std::string err, warn;
    if (!ReadGltf(bytes, fileName, reader, model, err, warn, how)) {
        error = Wide(err);
        return false;
    }

    // The library's read got past what a required extension changes (the
    // check before it found no such list): refused all the same.
    if (const std::vector<std::string> notRead = ExtensionsNotRead(model.extensionsRequired); !notRead.empty()) {
        error = Wide(RequiredExtensionsError(notRead));
        return false;
    }
    std::string partWarnings = warn;
    WarnOfExtensions(model, partWarnings);
    std::vector<Mat4f> global = GlobalMatrices(model, partWarnings);
    CEmbeddedImages images(model, fileName);
    CReadNotes notes(model);
    // Nodes that ask for a mesh, and the models read with something in them:
    // a file of which not one model came out is as good as unreadable.
    size_t meshNodes = 0, usable = 0;
    const size_t partsFrom = partWarnings.size();
    // Nodes that share a mesh get copies of the parts read for the first of
    // them, rather than a second read of its accessors; a mesh whose read
    // gave warnings is read again for each node, so each names its node.
    std::vector<int> readBy(model.meshes.size(), -1);
    std::vector<size_t> readByNode(model.meshes.size(), 0);
    // Every named node, for the look-ups by name filled after the loop.
    struct SNamed {
        std::wstring name;
        size_t node;
        int model;
    };
    std::vector<SNamed> named;
    named.reserve(model.nodes.size());
    out.models.reserve(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const tinygltf::Node& node = model.nodes[i];
        if (node.name.empty()) continue;
        named.push_back({Wide(node.name), i, -1});
        if (node.mesh < 0) continue;
        ++meshNodes;
        if (node.mesh >= static_cast<int>(model.meshes.size())) {
            partWarnings += "model \"" + node.name + "\": mesh index out of range; skipped\n";
            continue;
        }
        const auto mesh = static_cast<size_t>(node.mesh);
        SModelEntry entry;
        entry.transform = global[i];
        // A node that shares a mesh with a node of another scale reads it again.
        if (readBy[mesh] >= 0 && model.nodes[readByNode[mesh]].scale != node.scale) readBy[mesh] = -1;
        if (readBy[mesh] >= 0) {
            const SModelEntry& first = out.models[static_cast<size_t>(readBy[mesh])];
            entry.subMeshes = first.subMeshes;
            entry.points = first.points;
            entry.box = first.box;
        } else {
            const size_t warned = partWarnings.size();
            notes.SetModel(node.name);
            for (const auto& prim : model.meshes[mesh].primitives)
                ReadPrimitive(model, prim, node.name, images, notes, entry, partWarnings);
            if (ScaleTakenIntoMesh(node)) ScaleModel(node, entry);
            ComputeBox(entry);
            if (partWarnings.size() == warned) {
                readBy[mesh] = static_cast<int>(out.models.size());
                readByNode[mesh] = i;
            }
        }
        if (!entry.subMeshes.empty() || !entry.points.empty()) ++usable;
        named.back().model = static_cast<int>(out.models.size());
        entry.name = named.back().name;
        out.models.push_back(std::move(entry));
    }
    if (meshNodes > 0 && usable == 0) {
        out = SModelFile{};
        out.fileName = fileName;
        const std::string first = partWarnings.size() > partsFrom
                                      ? partWarnings.substr(partsFrom, partWarnings.find('\n', partsFrom) - partsFrom)
                                      : "their meshes hold no parts";
        error = Wide("not one of its " + std::to_string(meshNodes) + " models can be read: " + first);
        return false;
    }
    // The look-ups by name: sorted, equal names in the file's order, the
    // first node of a name kept.
    std::sort(named.begin(), named.end(), [](const SNamed& a, const SNamed& b) {
        const int order = a.name.compare(b.name);
        return order < 0 || (order == 0 && a.node < b.node);
    });
    out.placements.reserve(named.size());
    out.modelIndex.reserve(out.models.size());
    for (SNamed& n : named) {
        if (n.model >= 0 && (out.modelIndex.empty() || out.modelIndex.back().first != n.name))
            out.modelIndex.emplace_back(n.name, n.model);
        if (out.placements.empty() || out.placements.back().first != n.name)
            out.placements.emplace_back(std::move(n.name), global[n.node]);
    }
    notes.Tell(partWarnings);
    warning = Wide(partWarnings);
    return true;
}

}  // namespace qrncore
