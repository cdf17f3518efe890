// Model files the scene benchmarks generate: nodes prefix + n that share one
// 20 x 20 quad, laid out on a grid of 20 a row, 50 units apart, centred on
// the scene; as glTF text (the buffer in base64) or as binary glTF. And a
// binary file of textured quads, its pictures embedded or named.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../Tests/Support/Base64.h"

namespace benchscene {

using testsupport::Base64;

// The quad's vertices and indices, 60 bytes.
inline std::string QuadBlob() {
    const float positions[12] = {-10, 0, 10, 10, 0, 10, 10, 0, -10, -10, 0, -10};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::string blob(reinterpret_cast<const char*>(positions), sizeof positions);
    blob.append(reinterpret_cast<const char*>(indices), sizeof indices);
    return blob;
}

// The glTF document of the file, its buffer described by `buffer`.
inline std::string ModelDocument(const char* prefix, int count, const std::string& buffer) {
    std::string nodes;
    for (int i = 0; i < count; ++i) {
        char node[160];
        std::snprintf(node, sizeof node, "%s{\"name\":\"%s%d\",\"mesh\":0,\"translation\":[%d,0,%d]}",
                      i ? "," : "", prefix, i, (i % 20) * 50 - 500, (i / 20) * 50 - 380);
        nodes += node;
    }
    return "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[" + nodes +
           "],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":1}]}],"
           "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":4,\"type\":\"VEC3\","
           "\"min\":[-10,0,-10],\"max\":[10,0,10]},"
           "{\"bufferView\":1,\"componentType\":5123,\"count\":6,\"type\":\"SCALAR\"}],"
           "\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":48},"
           "{\"buffer\":0,\"byteOffset\":48,\"byteLength\":12}],"
           "\"buffers\":[" + buffer + "]}";
}

// A model file whose nodes prefix + n (n from 0) share one quad mesh, each
// placed elsewhere: glTF text.
inline std::string ModelFile(const char* prefix, int count) {
    return ModelDocument(prefix, count,
                         "{\"byteLength\":60,\"uri\":\"data:application/octet-stream;base64," +
                             Base64(QuadBlob()) + "\"}");
}

// Binary glTF of a JSON document and its buffer, each padded to 4 bytes.
inline std::string Glb(std::string json, std::string blob) {
    json.append((4 - json.size() % 4) % 4, ' ');
    blob.append((4 - blob.size() % 4) % 4, '\0');
    auto u32 = [](size_t v) {
        std::string out(4, '\0');
        for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    const size_t total = 12 + 8 + json.size() + 8 + blob.size();
    return "glTF" + u32(2) + u32(total) + u32(json.size()) + "JSON" + json + u32(blob.size()) +
           std::string("BIN\0", 4) + blob;
}


// The same content as binary glTF.
inline std::string ModelFileBinary(const char* prefix, int count) {
    return Glb(ModelDocument(prefix, count, "{\"byteLength\":60}"), QuadBlob());
}

// A binary model file whose nodes prefix + n are textured quads laid out as
// above, node n showing picture n % pictures.size(): each picture has its
// own material and mesh. With `embedded` the pictures' bytes are in the file
// (a buffer view each, as .glb writers store them), else each is named by
// the file name `picturePrefix` + k + ".png".
inline std::string PictureModelFile(const char* prefix, int count, const std::vector<std::string>& pictures,
                                    bool embedded, const char* picturePrefix) {
    const float positions[12] = {-10, 0, 10, 10, 0, 10, 10, 0, -10, -10, 0, -10};
    const float uvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::string blob(reinterpret_cast<const char*>(positions), sizeof positions);
    blob.append(reinterpret_cast<const char*>(uvs), sizeof uvs);
    blob.append(reinterpret_cast<const char*>(indices), sizeof indices);
    std::string views = "{\"buffer\":0,\"byteOffset\":0,\"byteLength\":48},"
                        "{\"buffer\":0,\"byteOffset\":48,\"byteLength\":32},"
                        "{\"buffer\":0,\"byteOffset\":80,\"byteLength\":12}";
    std::string meshes, materials, textures, images, nodes;
    const size_t k = pictures.size();
    for (size_t i = 0; i < k; ++i) {
        const std::string n = std::to_string(i), sep = i ? "," : "";
        meshes += sep + "{\"primitives\":[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1},\"indices\":2,"
                        "\"material\":" + n + "}]}";
        materials += sep + "{\"name\":\"pic" + n + "\",\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":" +
                     n + "}}}";
        textures += sep + "{\"source\":" + n + "}";
        if (embedded) {
            blob.append((4 - blob.size() % 4) % 4, '\0');
            views += ",{\"buffer\":0,\"byteOffset\":" + std::to_string(blob.size()) +
                     ",\"byteLength\":" + std::to_string(pictures[i].size()) + "}";
            blob += pictures[i];
            images += sep + "{\"mimeType\":\"image/png\",\"bufferView\":" + std::to_string(3 + i) + "}";
        } else {
            images += sep + "{\"uri\":\"" + picturePrefix + n + ".png\"}";
        }
    }
    for (int i = 0; i < count; ++i) {
        char node[160];
        std::snprintf(node, sizeof node, "%s{\"name\":\"%s%d\",\"mesh\":%zu,\"translation\":[%d,0,%d]}",
                      i ? "," : "", prefix, i, static_cast<size_t>(i) % k, (i % 20) * 50 - 500, (i / 20) * 50 - 380);
        nodes += node;
    }
    blob.append((4 - blob.size() % 4) % 4, '\0');
    const std::string json =
        "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[" + nodes + "],\"meshes\":[" + meshes + "],\"materials\":[" +
        materials + "],\"textures\":[" + textures + "],\"images\":[" + images +
        "],\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":4,\"type\":\"VEC3\"},"
        "{\"bufferView\":1,\"componentType\":5126,\"count\":4,\"type\":\"VEC2\"},"
        "{\"bufferView\":2,\"componentType\":5123,\"count\":6,\"type\":\"SCALAR\"}],"
        "\"bufferViews\":[" + views + "],\"buffers\":[{\"byteLength\":" + std::to_string(blob.size()) + "}]}";
    return Glb(json, blob);
}

// The file in the form asked for: binary when `binary`.
inline std::string ModelFileAs(bool binary, const char* prefix, int count) {
    return binary ? ModelFileBinary(prefix, count) : ModelFile(prefix, count);
}

}  // namespace benchscene
