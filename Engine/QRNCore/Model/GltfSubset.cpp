#include "QRNCore/Model/GltfSubset.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "QRNCore/Model/GltfLibraryParts.h"
#include "QRNCore/Model/GltfRead.h"

namespace qrncore {
namespace {

using Json = rapidjson::Value;

// Member names compared as the library's look-up compares them: the whole
// name, byte for byte.
bool Is(const Json& name, std::string_view key) {
    return name.GetStringLength() == key.size() && std::memcmp(name.GetString(), key.data(), key.size()) == 0;
}

// True the first time `bit` is seen. The library reads the first of two
// members of one name; a file that has two is left to it.
bool Once(unsigned& seen, unsigned bit) {
    if (seen & bit) return false;
    seen |= bit;
    return true;
}

// Values of the type the library reads for a property; any other type the
// library would skip or refuse, so it reads the file.
bool ReadInt(const Json& v, int& out) {
    if (!v.IsInt()) return false;
    out = v.GetInt();
    return true;
}

bool ReadSize(const Json& v, size_t& out) {
    if (!v.IsUint64()) return false;
    out = static_cast<size_t>(v.GetUint64());
    return true;
}

// An array of numbers (doubles), or of whole numbers (ints).
template <typename T>
bool ReadArray(const Json& v, std::vector<T>& out) {
    if (!v.IsArray()) return false;
    out.clear();
    out.reserve(v.Size());
    for (const Json& e : v.GetArray()) {
        if constexpr (std::is_same_v<T, int>) {
            if (!e.IsInt()) return false;
            out.push_back(e.GetInt());
        } else {
            if (!e.IsNumber()) return false;
            out.push_back(e.GetDouble());
        }
    }
    return true;
}

// The value of each base64 digit, -1 for any other byte.
constexpr auto kBase64Values = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < digits.size(); ++i) values[static_cast<unsigned char>(digits[i])] = static_cast<int8_t>(i);
    return values;
}();

// The bytes of a buffer's data URI of the two buffer media types, when its
// digits are plain base64 (at most two '=' at the end). Any other text the
// library decodes its own way (it stops at the first stray character), so
// it reads the file: false. A text model file holds its buffer this way,
// and decoding it here spares the library's reading of the whole file.
bool DecodeBufferUri(std::string_view uri, std::vector<unsigned char>& out) {
    constexpr std::string_view kHeaders[] = {"data:application/octet-stream;base64,",
                                             "data:application/gltf-buffer;base64,"};
    std::string_view digits;
    for (std::string_view header : kHeaders)
        if (uri.substr(0, header.size()) == header) digits = uri.substr(header.size());
    if (digits.empty()) return false;
    const size_t end = digits.find_last_not_of('=');
    if (end == std::string_view::npos || digits.size() - end - 1 > 2) return false;
    digits = digits.substr(0, end + 1);
    // Every 6 bits a digit, a byte each time 8 are held: a digit left over
    // at the end gives none, as in the library's decoding.
    out.resize(digits.size() * 6 / 8);
    uint32_t bits = 0;
    int held = 0, stray = 0;
    size_t at = 0;
    for (const char c : digits) {
        const int digit = kBase64Values[static_cast<unsigned char>(c)];
        stray |= digit;
        bits = bits << 6 | static_cast<uint32_t>(digit & 63);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out[at++] = static_cast<unsigned char>(bits >> held);
        }
    }
    return stray >= 0;
}

bool ReadBuffer(const Json& o, const unsigned char* bin, size_t binSize, tinygltf::Buffer& buffer) {
    if (!o.IsObject()) return false;
    size_t length = 0;
    const Json* uri = nullptr;
    unsigned seen = 0;
    for (const auto& m : o.GetObject()) {
        if (Is(m.name, "byteLength")) {
            if (!Once(seen, 1) || !ReadSize(m.value, length)) return false;
        } else if (Is(m.name, "uri")) {
            if (!Once(seen, 2) || !m.value.IsString()) return false;
            uri = &m.value;
        }
    }
    if (!(seen & 1) || length == 0) return false;
    // A data URI decodes to exactly its length, as the library demands;
    // external files are the library's. The URI is read up to its first
    // NUL, as the library reads it.
    if (uri) return DecodeBufferUri(uri->GetString(), buffer.data) && buffer.data.size() == length;
    // Otherwise the buffer is the BIN chunk, which holds at least its length.
    if (bin == nullptr || length > binSize) return false;
    buffer.data.assign(bin, bin + length);
    return true;
}

bool ReadBufferView(const Json& o, tinygltf::BufferView& view) {
    if (!o.IsObject()) return false;
    unsigned seen = 0;
    for (const auto& m : o.GetObject()) {
        if (Is(m.name, "buffer")) {
            if (!Once(seen, 1) || !ReadInt(m.value, view.buffer)) return false;
        } else if (Is(m.name, "byteLength")) {
            if (!Once(seen, 2) || !ReadSize(m.value, view.byteLength)) return false;
        } else if (Is(m.name, "byteOffset")) {
            if (!Once(seen, 4) || !ReadSize(m.value, view.byteOffset)) return false;
        } else if (Is(m.name, "byteStride")) {
            if (!Once(seen, 8) || !ReadSize(m.value, view.byteStride)) return false;
        }
    }
    return (seen & 3) == 3 && view.byteStride <= 252 && view.byteStride % 4 == 0;
}

int AccessorType(const Json& v) {
    if (!v.IsString()) return -1;
    // Compared as the library does, up to the first NUL.
    const char* type = v.GetString();
    static const struct {
        const char* name;
        int type;
    } kTypes[] = {{"SCALAR", TINYGLTF_TYPE_SCALAR}, {"VEC2", TINYGLTF_TYPE_VEC2}, {"VEC3", TINYGLTF_TYPE_VEC3},
                  {"VEC4", TINYGLTF_TYPE_VEC4},     {"MAT2", TINYGLTF_TYPE_MAT2}, {"MAT3", TINYGLTF_TYPE_MAT3},
                  {"MAT4", TINYGLTF_TYPE_MAT4}};
    for (const auto& t : kTypes)
        if (std::strcmp(type, t.name) == 0) return t.type;
    return -1;
}

bool ReadAccessor(const Json& o, tinygltf::Accessor& acc) {
    if (!o.IsObject()) return false;
    acc.bufferView = -1;
    acc.byteOffset = 0;
    acc.normalized = false;
    size_t componentType = 0;
    unsigned seen = 0;
    for (const auto& m : o.GetObject()) {
        if (Is(m.name, "bufferView")) {
            if (!Once(seen, 1) || !ReadInt(m.value, acc.bufferView)) return false;
        } else if (Is(m.name, "componentType")) {
            if (!Once(seen, 2) || !ReadSize(m.value, componentType)) return false;
        } else if (Is(m.name, "count")) {
            if (!Once(seen, 4) || !ReadSize(m.value, acc.count)) return false;
        } else if (Is(m.name, "type")) {
            if (!Once(seen, 8) || (acc.type = AccessorType(m.value)) < 0) return false;
        } else if (Is(m.name, "byteOffset")) {
            if (!Once(seen, 16) || !ReadSize(m.value, acc.byteOffset)) return false;
        } else if (Is(m.name, "normalized")) {
            if (!Once(seen, 32) || !m.value.IsBool()) return false;
            acc.normalized = m.value.GetBool();
        } else if (Is(m.name, "sparse")) {
            return false;
        }
    }
    if ((seen & 15) != 15 || componentType < TINYGLTF_COMPONENT_TYPE_BYTE ||
        componentType > TINYGLTF_COMPONENT_TYPE_DOUBLE)
        return false;
    acc.componentType = static_cast<int>(componentType);
    return true;
}

bool ReadPrimitive(const Json& o, tinygltf::Primitive& prim) {
    if (!o.IsObject()) return false;
    prim.material = -1;
    prim.indices = -1;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    unsigned seen = 0;
    for (const auto& m : o.GetObject()) {
        if (Is(m.name, "attributes")) {
            if (!Once(seen, 1) || !m.value.IsObject()) return false;
            for (const auto& a : m.value.GetObject()) {
                if (!a.value.IsInt()) return false;
                // Named up to the first NUL, the last of one name kept, as
                // the library does.
                prim.attributes[std::string(a.name.GetString())] = a.value.GetInt();
            }
        } else if (Is(m.name, "indices")) {
            if (!Once(seen, 2) || !ReadInt(m.value, prim.indices)) return false;
        } else if (Is(m.name, "material")) {
            if (!Once(seen, 4) || !ReadInt(m.value, prim.material)) return false;
        } else if (Is(m.name, "mode")) {
            if (!Once(seen, 8) || !ReadInt(m.value, prim.mode)) return false;
        }
    }
    return (seen & 1) != 0;  // without attributes the library drops the part
}

bool ReadMesh(const Json& o, tinygltf::Mesh& mesh) {
    if (!o.IsObject()) return false;
    unsigned seen = 0;
    for (const auto& m : o.GetObject()) {
        if (!Is(m.name, "primitives")) continue;
        if (!Once(seen, 1) || !m.value.IsArray()) return false;
        mesh.primitives.resize(m.value.Size());
        for (rapidjson::SizeType i = 0; i < m.value.Size(); ++i)
            if (!ReadPrimitive(m.value[i], mesh.primitives[i])) return false;
    }
    return true;
}

bool ReadNode(const Json& o, tinygltf::Node& node) {
    if (!o.IsObject()) return false;
    const Json *matrix = nullptr, *translation = nullptr, *rotation = nullptr, *scale = nullptr;
    unsigned seen = 0;
    for (const auto& m : o.GetObject()) {
        if (Is(m.name, "name")) {
            if (!Once(seen, 1) || !m.value.IsString()) return false;
            node.name = m.value.GetString();  // up to the first NUL, as the library reads it
        } else if (Is(m.name, "mesh")) {
            if (!Once(seen, 2) || !ReadInt(m.value, node.mesh)) return false;
        } else if (Is(m.name, "translation")) {
            if (!Once(seen, 4)) return false;
            translation = &m.value;
        } else if (Is(m.name, "rotation")) {
            if (!Once(seen, 8)) return false;
            rotation = &m.value;
        } else if (Is(m.name, "scale")) {
            if (!Once(seen, 16)) return false;
            scale = &m.value;
        } else if (Is(m.name, "matrix")) {
            if (!Once(seen, 32)) return false;
            matrix = &m.value;
        } else if (Is(m.name, "children")) {
            if (!Once(seen, 64) || !ReadArray(m.value, node.children)) return false;
        }
    }
    // A usable matrix stands for the node's transform, and the library then
    // reads no translation, rotation or scale.
    if (matrix) return ReadArray(*matrix, node.matrix);
    return (!translation || ReadArray(*translation, node.translation)) &&
           (!rotation || ReadArray(*rotation, node.rotation)) && (!scale || ReadArray(*scale, node.scale));
}

// The library's free-form value of a JSON value (extras), built the way it
// builds it: nulls left out, empty arrays and objects null, the first of two
// members of one name kept, strings up to their first NUL. False for whole
// numbers outside int, which the library wraps.
bool ReadFreeValue(const Json& o, tinygltf::Value& out) {
    switch (o.GetType()) {
    case rapidjson::kObjectType: {
        tinygltf::Value::Object object;
        for (const auto& m : o.GetObject()) {
            tinygltf::Value entry;
            if (!ReadFreeValue(m.value, entry)) return false;
            if (entry.Type() != tinygltf::NULL_TYPE) object.emplace(std::string(m.name.GetString()), std::move(entry));
        }
        if (!object.empty()) out = tinygltf::Value(std::move(object));
        return true;
    }
    case rapidjson::kArrayType: {
        tinygltf::Value::Array array;
        array.reserve(o.Size());
        for (const Json& e : o.GetArray()) {
            tinygltf::Value entry;
            if (!ReadFreeValue(e, entry)) return false;
            if (entry.Type() != tinygltf::NULL_TYPE) array.push_back(std::move(entry));
        }
        if (!array.empty()) out = tinygltf::Value(std::move(array));
        return true;
    }
    case rapidjson::kStringType: out = tinygltf::Value(std::string(o.GetString())); return true;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType: out = tinygltf::Value(o.GetBool()); return true;
    case rapidjson::kNumberType:
        if (o.IsDouble()) {
            out = tinygltf::Value(o.GetDouble());
            return true;
        }
        if (!o.IsInt()) return false;
        out = tinygltf::Value(o.GetInt());
        return true;
    case rapidjson::kNullType: return true;
    }
    return false;
}

bool ReadPbr(const Json& o, tinygltf::PbrMetallicRoughness& pbr) {
    if (!o.IsObject()) return false;
    unsigned seen = 0;
    for (const auto& m : o.GetObject()) {
        if (Is(m.name, "baseColorFactor")) {
            // Any other length makes the library skip the rest of the object.
            if (!Once(seen, 1) || !ReadArray(m.value, pbr.baseColorFactor) || pbr.baseColorFactor.size() != 4)
                return false;
        } else if (Is(m.name, "baseColorTexture")) {
            if (!Once(seen, 2) || !m.value.IsObject()) return false;
            const auto index = m.value.FindMember("index");
            if (index == m.value.MemberEnd() || !ReadInt(index->value, pbr.baseColorTexture.index)) return false;
        }
    }
    return true;
}

// Name, colours, base texture and extras: what the model reader takes from
// a material; the library's other properties cannot make it refuse one.
bool ReadMaterial(const Json& o, tinygltf::Material& mat) {
    if (!o.IsObject()) return false;
    mat.emissiveFactor = {0.0, 0.0, 0.0};
    unsigned seen = 0;
    for (const auto& m : o.GetObject()) {
        if (Is(m.name, "name")) {
            if (!Once(seen, 1) || !m.value.IsString()) return false;
            mat.name = m.value.GetString();
        } else if (Is(m.name, "emissiveFactor")) {
            if (!Once(seen, 2) || !ReadArray(m.value, mat.emissiveFactor) || mat.emissiveFactor.size() != 3)
                return false;
        } else if (Is(m.name, "pbrMetallicRoughness")) {
            if (!Once(seen, 4) || !ReadPbr(m.value, mat.pbrMetallicRoughness)) return false;
        } else if (Is(m.name, "extras")) {
            if (!Once(seen, 8) || !ReadFreeValue(m.value, mat.extras)) return false;
        }
    }
    return true;
}

// An image named by a file, or one held by a buffer view of the binary
// chunk; data URIs are the library's to decode.
bool IsSubsetImage(const Json& o) {
    if (!o.IsObject()) return false;
    const auto uri = o.FindMember("uri");
    const auto view = o.FindMember("bufferView");
    if (view != o.MemberEnd()) return uri == o.MemberEnd() && view->value.IsInt() && view->value.GetInt() >= 0;
    return uri != o.MemberEnd() && uri->value.IsString() && std::strncmp(uri->value.GetString(), "data:", 5) != 0;
}

// The library refuses an image whose buffer view or buffer it cannot find.
bool ImageViewFound(const tinygltf::Model& model, const tinygltf::Image& image) {
    if (image.bufferView < 0) return true;
    if (static_cast<size_t>(image.bufferView) >= model.bufferViews.size()) return false;
    const int buffer = model.bufferViews[static_cast<size_t>(image.bufferView)].buffer;
    return buffer >= 0 && static_cast<size_t>(buffer) < model.buffers.size();
}

// Reads every element of `array` with `read` into `out`, one for one.
template <typename T, typename Read>
bool ReadAll(const Json* array, std::vector<T>& out, Read read) {
    if (!array) return true;
    out.resize(array->Size());
    for (rapidjson::SizeType i = 0; i < array->Size(); ++i)
        if (!read((*array)[i], out[i], static_cast<int>(i))) return false;
    return true;
}

enum ESection { kAsset, kScene, kScenes, kNodes, kMeshes, kMaterials, kTextures, kImages, kAccessors, kBufferViews, kBuffers, kSections };
constexpr std::string_view kSectionNames[kSections] = {"asset",    "scene",  "scenes",    "nodes",       "meshes", "materials",
                                                       "textures", "images", "accessors", "bufferViews", "buffers"};

bool ReadDocument(const Json& root, const unsigned char* bin, size_t binSize, tinygltf::Model& model) {
    if (!root.IsObject()) return false;
    const Json* sections[kSections] = {};
    for (const auto& m : root.GetObject()) {
        int found = -1;
        for (int s = 0; s < kSections && found < 0; ++s)
            if (Is(m.name, kSectionNames[s])) found = s;
        // Animations, skins, cameras, extensions: the library's.
        if (found < 0 || sections[found]) return false;
        if (found != kAsset && found != kScene && !m.value.IsArray()) return false;
        sections[found] = &m.value;
    }
    const Json* asset = sections[kAsset];
    if (!asset || !asset->IsObject()) return false;
    const auto version = asset->FindMember("version");
    if (version == asset->MemberEnd() || !version->value.IsString()) return false;
    if (sections[kScenes])
        for (const Json& scene : sections[kScenes]->GetArray())
            if (!scene.IsObject()) return false;

    const bool read =
        ReadAll(sections[kBuffers], model.buffers,
                [&](const Json& o, tinygltf::Buffer& b, int) { return ReadBuffer(o, bin, binSize, b); }) &&
        ReadAll(sections[kBufferViews], model.bufferViews,
                [](const Json& o, tinygltf::BufferView& v, int) { return ReadBufferView(o, v); }) &&
        ReadAll(sections[kAccessors], model.accessors,
                [](const Json& o, tinygltf::Accessor& a, int) { return ReadAccessor(o, a); }) &&
        ReadAll(sections[kMeshes], model.meshes, [](const Json& o, tinygltf::Mesh& m, int) { return ReadMesh(o, m); }) &&
        ReadAll(sections[kNodes], model.nodes, [](const Json& o, tinygltf::Node& n, int) { return ReadNode(o, n); }) &&
        ReadAll(sections[kMaterials], model.materials,
                [](const Json& o, tinygltf::Material& m, int) { return ReadMaterial(o, m); }) &&
        ReadAll(sections[kTextures], model.textures,
                [](const Json& o, tinygltf::Texture& t, int) { return o.IsObject() && ReadGltfTexture(o, t); }) &&
        ReadAll(sections[kImages], model.images, [&](const Json& o, tinygltf::Image& image, int i) {
            return IsSubsetImage(o) && ReadGltfImage(o, i, image) && ImageViewFound(model, image);
        });
    if (!read) return false;
    // The library refuses index lists it cannot find.
    for (const tinygltf::Mesh& mesh : model.meshes)
        for (const tinygltf::Primitive& prim : mesh.primitives) {
            if (prim.indices < 0) continue;
            if (static_cast<size_t>(prim.indices) >= model.accessors.size()) return false;
            const int view = model.accessors[static_cast<size_t>(prim.indices)].bufferView;
            if (view < 0 || static_cast<size_t>(view) >= model.bufferViews.size()) return false;
        }
    return true;
}

// The document's own handler, refusing nesting deeper than the library is
// let read: the parse recurses, and stops there.
struct SDepthLimited {
    rapidjson::Document& doc;
    size_t depth = 0;

    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int i) { return doc.Int(i); }
    bool Uint(unsigned u) { return doc.Uint(u); }
    bool Int64(int64_t i) { return doc.Int64(i); }
    bool Uint64(uint64_t u) { return doc.Uint64(u); }
    bool Double(double d) { return doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return doc.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc.Key(s, n, copy); }
    bool StartObject() { return ++depth <= kMaxGltfJsonDepth && doc.StartObject(); }
    bool EndObject(rapidjson::SizeType n) {
        --depth;
        return doc.EndObject(n);
    }
    bool StartArray() { return ++depth <= kMaxGltfJsonDepth && doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --depth;
        return doc.EndArray(n);
    }
};

}  // namespace

bool ReadGltfSubset(std::string_view json, const unsigned char* bin, size_t binSize, tinygltf::Model& model) {
    try {
        // Parsed in place in a copy: its strings need no copies of their
        // own. The NUL that ends the copy ends the text as the end of the
        // chunk ends it for the library. Numbers are read to the nearest
        // double, as the library's parse reads them.
        std::string text(json);
        rapidjson::Document doc;
        bool parsed = false;
        auto parse = [&](rapidjson::Document& into) {
            rapidjson::InsituStringStream in(text.data());
            rapidjson::Reader reader;
            SDepthLimited handler{into};
            parsed = !reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseFullPrecisionFlag>(in, handler)
                          .IsError();
            return parsed;
        };
        doc.Populate(parse);
        return parsed && ReadDocument(doc, bin, binSize, model);
    } catch (const std::exception&) {
        return false;  // the library's own read reports it
    }
}

}  // namespace qrncore
