// A script's scene described in code and written as the files a scene is
// loaded from: the scene file, its model file (a 20 x 20 quad a drawn
// object, placed at the object's position and turned by its yaw) and its
// hit-mesh file (each hit mesh the shape given, around the object's
// position, turned with it). Shapes lie in the x-z plane: rectangles,
// annuli (rings) and polygons (a fan from the first point). Free of
// GoogleTest, so that the fuzz target and the benchmark build on it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "QRNMath/Vec3.h"
#include "../Support/Base64.h"

namespace scripttest {

struct SHitShape {
    enum class EKind { None, Rect, Annulus, Polygon };
    EKind kind = EKind::None;
    float width = 0.0f, depth = 0.0f;   // a rectangle's x and z sizes, centred
    float inner = 0.0f, outer = 0.0f;   // an annulus's radii
    std::vector<qrnmath::Vec2f> points;  // a polygon's corners (x, z), in order

    static SHitShape Rect(float width, float depth) {
        SHitShape shape;
        shape.kind = EKind::Rect;
        shape.width = width;
        shape.depth = depth;
        return shape;
    }
    static SHitShape Annulus(float inner, float outer) {
        SHitShape shape;
        shape.kind = EKind::Annulus;
        shape.inner = inner;
        shape.outer = outer;
        return shape;
    }
    static SHitShape Polygon(std::vector<qrnmath::Vec2f> points) {
        SHitShape shape;
        shape.kind = EKind::Polygon;
        shape.points = std::move(points);
        return shape;
    }
};

// One record of the scene file.
struct SSceneObject {
    std::wstring name{};     // NameModel; empty for a hit mesh alone
    std::wstring hitMesh{};  // TriangleModel; empty for a drawn object alone
    qrnmath::Vec3f position{};
    float yaw = 0.0f;      // radians, in SetAngleAxisY's sense
    bool visible = true;   // false: hidden by the saved state at every start
    SHitShape hit = SHitShape::Rect(20.0f, 20.0f);
    // An effect of the game in the object's place (the scene's effect
    // companion): its type keyword ("PLAVAET", "MAX_ANIM", "FRAME_ANIM") and
    // its Properties element. Empty for none.
    std::wstring effect{};
    std::string properties{};
    // The picture the drawn object wears (a texture's file name, never
    // read: only its name counts), as a scene's art tells its pieces apart.
    std::wstring picture{};
};

struct SSceneSpec {
    std::wstring file;     // the scene file's name ("Back_1.xml")
    bool region = false;   // a close-up region (under "Data\Regions")
    std::vector<SSceneObject> objects;
    std::vector<std::wstring> sounds;  // names the sound list holds, so plays are logged
    // More files of the data folder, by data path ("Data\Animation\x.xml"):
    // what the effects read (key-frame or frame animation files).
    std::vector<std::pair<std::wstring, std::string>> files;
    // Drawn objects whose place a new visit goes on from rather than
    // rebuilds, by their script's rules (a prism riding on, a trailing
    // mask, wandering sights).
    std::vector<std::wstring> carriedOver;
};

// How GoogleTest names a scene in its messages: by its file.
inline void PrintTo(const SSceneSpec& spec, std::ostream* out) { *out << qrncore::WideToUtf8(spec.file); }

namespace detail {

inline std::string Narrow(const std::wstring& text) { return qrncore::WideToUtf8(text); }

using testsupport::Base64;

inline std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    return text;
}

// The triangles of a shape, as (x, z) corners, three a triangle.
inline std::vector<qrnmath::Vec2f> Triangles(const SHitShape& shape) {
    std::vector<qrnmath::Vec2f> corners;
    switch (shape.kind) {
        case SHitShape::EKind::None: break;
        case SHitShape::EKind::Rect: {
            const float w = shape.width * 0.5f, d = shape.depth * 0.5f;
            corners = {{-w, -d}, {w, -d}, {w, d}, {-w, -d}, {w, d}, {-w, d}};
            break;
        }
        case SHitShape::EKind::Annulus: {
            constexpr int kSegments = 48;
            for (int i = 0; i < kSegments; ++i) {
                const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
                const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
                const qrnmath::Vec2f i0{shape.inner * std::cos(a0), shape.inner * std::sin(a0)};
                const qrnmath::Vec2f i1{shape.inner * std::cos(a1), shape.inner * std::sin(a1)};
                const qrnmath::Vec2f o0{shape.outer * std::cos(a0), shape.outer * std::sin(a0)};
                const qrnmath::Vec2f o1{shape.outer * std::cos(a1), shape.outer * std::sin(a1)};
                corners.insert(corners.end(), {i0, o0, o1, i0, o1, i1});
            }
            break;
        }
        case SHitShape::EKind::Polygon:
            for (size_t i = 1; i + 1 < shape.points.size(); ++i)
                corners.insert(corners.end(), {shape.points[0], shape.points[i], shape.points[i + 1]});
            break;
    }
    return corners;
}

// A glTF text document: one node a mesh, each mesh its triangles.
struct SNode {
    std::wstring name;
    qrnmath::Vec3f position{};
    float yaw = 0.0f;
    std::vector<qrnmath::Vec2f> triangles;
    std::wstring picture{};
};

inline std::string ModelDocument(const std::vector<SNode>& nodes) {
    std::string blob, jsonNodes, meshes, accessors, views, materials, textures, images;
    int used = 0, pictures = 0;
    for (const SNode& node : nodes) {
        if (node.triangles.empty()) continue;
        const size_t start = blob.size();
        float lo[3] = {1e30f, 0.0f, 1e30f}, hi[3] = {-1e30f, 0.0f, -1e30f};
        for (const qrnmath::Vec2f& corner : node.triangles) {
            const float xyz[3] = {corner.x, 0.0f, corner.y};
            blob.append(reinterpret_cast<const char*>(xyz), sizeof xyz);
            lo[0] = std::fmin(lo[0], corner.x), hi[0] = std::fmax(hi[0], corner.x);
            lo[2] = std::fmin(lo[2], corner.y), hi[2] = std::fmax(hi[2], corner.y);
        }
        const std::string index = std::to_string(used);
        // glTF turns +z toward +x for a positive angle about +y: the
        // opposite sense of the engine's yaw.
        const float half = -node.yaw * 0.5f;
        jsonNodes += std::string(used ? "," : "") + "{\"name\":\"" + Narrow(node.name) + "\",\"mesh\":" + index +
                     ",\"translation\":[" + Number(node.position.x) + "," + Number(node.position.y) + "," +
                     Number(node.position.z) + "],\"rotation\":[0," + Number(std::sin(half)) + ",0," +
                     Number(std::cos(half)) + "]}";
        std::string material;
        if (!node.picture.empty()) {
            const std::string picture = std::to_string(pictures++);
            material = ",\"material\":" + picture;
            materials += std::string(picture == "0" ? "" : ",") +
                         "{\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":" + picture + "}}}";
            textures += std::string(picture == "0" ? "" : ",") + "{\"source\":" + picture + "}";
            images += std::string(picture == "0" ? "" : ",") + "{\"uri\":\"" + Narrow(node.picture) + "\"}";
        }
        meshes += std::string(used ? "," : "") + "{\"primitives\":[{\"attributes\":{\"POSITION\":" + index + "}" +
                  material + "}]}";
        accessors += std::string(used ? "," : "") + "{\"bufferView\":" + index +
                     ",\"componentType\":5126,\"count\":" + std::to_string(node.triangles.size()) +
                     ",\"type\":\"VEC3\",\"min\":[" + Number(lo[0]) + ",0," + Number(lo[2]) + "],\"max\":[" +
                     Number(hi[0]) + ",0," + Number(hi[2]) + "]}";
        views += std::string(used ? "," : "") + "{\"buffer\":0,\"byteOffset\":" + std::to_string(start) +
                 ",\"byteLength\":" + std::to_string(blob.size() - start) + "}";
        ++used;
    }
    if (used == 0) return "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[]}";
    const std::string look = pictures == 0 ? std::string()
                                           : ",\"materials\":[" + materials + "],\"textures\":[" + textures +
                                                 "],\"images\":[" + images + "]";
    return "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[" + jsonNodes + "],\"meshes\":[" + meshes + "]" + look +
           ",\"accessors\":[" + accessors + "],\"bufferViews\":[" + views + "],\"buffers\":[{\"byteLength\":" +
           std::to_string(blob.size()) + ",\"uri\":\"data:application/octet-stream;base64," + Base64(blob) + "\"}]}";
}

}  // namespace detail

// The scene's folder in data paths ("Data\Level" or "Data\Regions").
inline std::wstring SceneFolder(const SSceneSpec& spec) { return spec.region ? L"Data\\Regions" : L"Data\\Level"; }
inline std::wstring SceneStem(const SSceneSpec& spec) {
    const size_t dot = spec.file.rfind(L'.');
    return dot == std::wstring::npos ? spec.file : spec.file.substr(0, dot);
}

// The scene file's text.
inline std::string SceneXml(const SSceneSpec& spec) {
    const std::string base = detail::Narrow(SceneFolder(spec) + L"\\" + SceneStem(spec));
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Level FileRender=\"" + base +
                      ".qrnm\" FileTriangle=\"" + base + ".qrnt\">\n<RenderObject>\n";
    for (const SSceneObject& object : spec.objects) {
        xml += "  <Object";
        if (!object.name.empty()) xml += " NameModel=\"" + detail::Narrow(object.name) + "\"";
        if (!object.hitMesh.empty()) xml += " TriangleModel=\"" + detail::Narrow(object.hitMesh) + "\"";
        xml += "/>\n";
    }
    return xml + "</RenderObject>\n</Level>\n";
}

// The effect companion's text; empty when no object has an effect.
inline std::string SceneEffects(const SSceneSpec& spec) {
    std::string xml;
    for (const SSceneObject& object : spec.objects)
        if (!object.effect.empty())
            xml += "  <Object Type=\"" + detail::Narrow(object.effect) + "\" NameObj=\"" + detail::Narrow(object.name) +
                   "\">" + (object.properties.empty() ? std::string("<Properties/>") : object.properties) + "</Object>\n";
    return xml.empty() ? xml : "<Objects>\n" + xml + "</Objects>\n";
}

inline std::string SceneModels(const SSceneSpec& spec) {
    std::vector<detail::SNode> nodes;
    for (const SSceneObject& object : spec.objects)
        if (!object.name.empty())
            nodes.push_back({object.name, object.position, object.yaw, detail::Triangles(SHitShape::Rect(20.0f, 20.0f)),
                             object.picture});
    return detail::ModelDocument(nodes);
}

inline std::string SceneHitMeshes(const SSceneSpec& spec) {
    std::vector<detail::SNode> nodes;
    for (const SSceneObject& object : spec.objects)
        if (!object.hitMesh.empty())
            nodes.push_back({object.hitMesh, object.position, object.yaw, detail::Triangles(object.hit)});
    return detail::ModelDocument(nodes);
}

}  // namespace scripttest
