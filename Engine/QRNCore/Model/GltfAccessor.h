// Checked reads of glTF accessors: a view checked once against its buffer,
// element reads through it, and whole arrays for code that needs whole
// attributes, key times or matrices (the model animations). Every element is
// checked against its buffer first, so a hostile file gives an error, never a
// read outside the data. The model reader and the animation reader share it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "QRNCore/Model/GltfLoader.h"

namespace qrncore {

// An accessor's elements, checked against their buffer so that reads through
// the view need no further tests.
struct GltfView {
    const unsigned char* data = nullptr;
    size_t count = 0;
    size_t stride = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;
    // Its components start at multiples of their size, as glTF asks: one
    // that does not is read where it lies all the same.
    bool aligned = true;
};

// Checks accessor `index` of `type` (TINYGLTF_TYPE_...) against its buffer
// view and buffer. False with the reason in `why`.
bool MakeGltfView(const tinygltf::Model& model, int index, int type, GltfView& view, std::string& why);

// Component c of element i as a float: normalised integers mapped to 0..1 or
// -1..1, values that are not finite read as 0. Inline: it runs once per
// component of every vertex read.
inline float ReadGltfComponent(const GltfView& v, size_t i, int c) {
    const unsigned char* p = v.data + i * v.stride;
    switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p + 4 * c, 4);
        return std::isfinite(f) ? f : 0.0f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
        const float f = p[c];
        return v.normalized ? f / 255.0f : f;
    }
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const float f = static_cast<signed char>(p[c]);
        return v.normalized ? std::fmax(f / 127.0f, -1.0f) : f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t s;
        std::memcpy(&s, p + 2 * c, 2);
        return v.normalized ? s / 65535.0f : static_cast<float>(s);
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t s;
        std::memcpy(&s, p + 2 * c, 2);
        return v.normalized ? std::fmax(s / 32767.0f, -1.0f) : static_cast<float>(s);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t u;
        std::memcpy(&u, p + 4 * c, 4);
        return static_cast<float>(u);
    }
    default: return 0.0f;
    }
}

// Component c of element i as an unsigned integer; false unless the
// components are unsigned integers.
inline bool ReadGltfUInt(const GltfView& v, size_t i, int c, uint32_t& out) {
    const unsigned char* p = v.data + i * v.stride;
    switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out = p[c]; return true;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t s;
        std::memcpy(&s, p + 2 * c, 2);
        out = s;
        return true;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out, p + 4 * c, 4); return true;
    default: return false;
    }
}

// The accessor's elements as floats, `type` (TINYGLTF_TYPE_...) components
// each, normalised integers mapped to 0..1 or -1..1, values that are not
// finite read as 0. False with the reason in `why`.
bool ReadGltfFloats(const tinygltf::Model& model, int accessor, int type, std::vector<float>& out,
                    std::string& why);
// Unsigned integer elements (joint indices, indices).
bool ReadGltfUInts(const tinygltf::Model& model, int accessor, int type, std::vector<uint32_t>& out,
                   std::string& why);

}  // namespace qrncore
