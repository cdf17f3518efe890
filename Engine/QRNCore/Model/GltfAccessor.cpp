/*
 * Turns a glTF accessor index into a bounds-checked view of its buffer, and copies whole accessors
 * into flat arrays. MakeGltfView follows the chain from accessor to buffer view to buffer and does
 * all the range checks; the two array readers call it first, then read each component through the
 * inline readers, which check no bounds themselves.
 */
#include "QRNCore/Model/GltfAccessor.h"

#include <cmath>
#include <cstring>

namespace qrncore {
namespace {

// 0 marks a type that is not read, such as double. MakeGltfView refuses it, which also keeps a
// zero divisor out of its alignment test.
int ComponentBytes(int componentType) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

}  // namespace

// Fills the view only after every check has passed, so on failure it is left as it was. The view
// points into the model's buffer and holds only while that data stays in place.
bool MakeGltfView(const tinygltf::Model& model, int index, int type, GltfView& v, std::string& why) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
        why = "accessor index out of range";
        return false;
    }
    const tinygltf::Accessor& acc = model.accessors[static_cast<size_t>(index)];
    if (acc.type != type) {
        why = "accessor of the wrong type";
        return false;
    }
    if (acc.sparse.isSparse) {
        why = "sparse accessors are not supported";
        return false;
    }
    const int bytes = ComponentBytes(acc.componentType);
    if (bytes == 0) {
        why = "unknown component type";
        return false;
    }
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(model.bufferViews.size())) {
        why = "accessor without a usable buffer view";
        return false;
    }
    const tinygltf::BufferView& bv = model.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (bv.buffer < 0 || bv.buffer >= static_cast<int>(model.buffers.size())) {
        why = "buffer view without a usable buffer";
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(bv.buffer)].data;
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    if (components <= 0) {
        why = "unknown accessor type";
        return false;
    }
    const size_t element = static_cast<size_t>(components) * static_cast<size_t>(bytes);
    // A stride of 0 means tightly packed elements.
    const size_t stride = bv.byteStride != 0 ? bv.byteStride : element;
    // Each offset is compared before it is subtracted, so no unsigned difference wraps. With 100
    // bytes of data and an offset of 40, a length of 60 passes and 61 fails.
    if (stride < element || bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset ||
        acc.byteOffset > bv.byteLength) {
        why = "buffer view outside its buffer";
        return false;
    }
    const size_t available = bv.byteLength - acc.byteOffset;
    // The last element needs only its own bytes, not a full stride. With 32 bytes available,
    // elements of 12 and a stride of 16, (32 - 12) / 16 = 1 allows a count of 2; a third would end
    // at byte 44. An empty accessor passes.
    if (acc.count > 0 && (available < element || (acc.count - 1) > (available - element) / stride)) {
        why = "accessor outside its buffer view";
        return false;
    }
    v.data = data.data() + bv.byteOffset + acc.byteOffset;
    v.count = acc.count;
    v.stride = stride;
    v.componentType = acc.componentType;
    v.components = components;
    v.normalized = acc.normalized;
    // Measured from the start of the buffer, not from a memory address: floats at offset 6 are not
    // aligned.
    v.aligned = (bv.byteOffset + acc.byteOffset) % static_cast<size_t>(bytes) == 0 &&
                stride % static_cast<size_t>(bytes) == 0;
    return true;
}

bool ReadGltfFloats(const tinygltf::Model& model, int accessor, int type, std::vector<float>& out,
                    std::string& why) {
    GltfView v;
    if (!MakeGltfView(model, accessor, type, v, why)) return false;
    // The output is packed, with stride gaps dropped. The checked count bounds its size by the
    // bytes in the buffer.
    out.resize(v.count * static_cast<size_t>(v.components));
    for (size_t i = 0; i < v.count; ++i)
        for (int c = 0; c < v.components; ++c)
            out[i * static_cast<size_t>(v.components) + static_cast<size_t>(c)] = ReadGltfComponent(v, i, c);
    return true;
}

// The component type is the same for the whole accessor, so a wrong one fails on the first read,
// with `out` already resized. An empty accessor succeeds whatever its component type.
bool ReadGltfUInts(const tinygltf::Model& model, int accessor, int type, std::vector<uint32_t>& out,
                   std::string& why) {
    GltfView v;
    if (!MakeGltfView(model, accessor, type, v, why)) return false;
    out.resize(v.count * static_cast<size_t>(v.components));
    for (size_t i = 0; i < v.count; ++i)
        for (int c = 0; c < v.components; ++c)
            if (!ReadGltfUInt(v, i, c, out[i * static_cast<size_t>(v.components) + static_cast<size_t>(c)])) {
                why = "indices must be unsigned integers";
                return false;
            }
    return true;
}

}  // namespace qrncore
