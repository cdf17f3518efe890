// Checked reads of glTF accessors: a view checked once against its buffer,
// element reads through it, and whole arrays for code that needs whole
// attributes, key times or matrices (the model animations). Every element is
// checked against its buffer first, so a hostile file gives an error, never a
// read outside the data. The model reader and the animation reader share it.
#pragma once

#include <cstdint>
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
};

// Checks accessor `index` of `type` (TINYGLTF_TYPE_...) against its buffer
// view and buffer. False with the reason in `why`.
bool MakeGltfView(const tinygltf::Model& model, int index, int type, GltfView& view, std::string& why);
// Component c of element i as a float: normalised integers mapped to 0..1 or
// -1..1, values that are not finite read as 0.
float ReadGltfComponent(const GltfView& v, size_t i, int c);
// Component c of element i as an unsigned integer; false unless the
// components are unsigned integers.
bool ReadGltfUInt(const GltfView& v, size_t i, int c, uint32_t& out);

// The accessor's elements as floats, `type` (TINYGLTF_TYPE_...) components
// each, normalised integers mapped to 0..1 or -1..1, values that are not
// finite read as 0. False with the reason in `why`.
bool ReadGltfFloats(const tinygltf::Model& model, int accessor, int type, std::vector<float>& out,
                    std::string& why);
// Unsigned integer elements (joint indices, indices).
bool ReadGltfUInts(const tinygltf::Model& model, int accessor, int type, std::vector<uint32_t>& out,
                   std::string& why);

}  // namespace qrncore
