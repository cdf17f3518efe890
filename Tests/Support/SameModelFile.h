// Whether two parsed model files hold the same thing: every model's name,
// transform, box, points and parts (vertices, indices, material, names,
// textures and embedded pictures) bit for bit, and the look-ups by name. The
// model reader's two ways through a binary file are held to it (tests and the
// fuzz target).
#pragma once

#include <cstring>
#include <vector>

#include "QRNCore/Model/ModelData.h"

namespace testsupport {

// Bit for bit, so that a value that is no number still equals itself.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

inline bool SameSubMesh(const qrncore::SModelSubMesh& a, const qrncore::SModelSubMesh& b) {
    for (int t = 0; t < qrncore::kModelTextureStages; ++t) {
        if (a.textures[t] != b.textures[t]) return false;
        const auto& x = a.images[t].Data();
        const auto& y = b.images[t].Data();
        if (!x != !y || (x && (x->width != y->width || x->height != y->height || x->pixels != y->pixels)))
            return false;
    }
    return SameBits(a.vertices, b.vertices) && a.indices == b.indices && SameBits(a.material, b.material) &&
           a.materialName == b.materialName && a.renderSetting == b.renderSetting;
}

inline bool SameModel(const qrncore::SModelEntry& a, const qrncore::SModelEntry& b) {
    if (a.name != b.name || !SameBits(a.transform, b.transform) || !SameBits(a.box, b.box) ||
        !SameBits(a.points, b.points) || a.subMeshes.size() != b.subMeshes.size())
        return false;
    for (size_t i = 0; i < a.subMeshes.size(); ++i)
        if (!SameSubMesh(a.subMeshes[i], b.subMeshes[i])) return false;
    return true;
}

inline bool SameModelFile(const qrncore::SModelFile& a, const qrncore::SModelFile& b) {
    if (a.models.size() != b.models.size() || a.modelIndex != b.modelIndex ||
        a.placements.size() != b.placements.size())
        return false;
    for (auto x = a.placements.begin(), y = b.placements.begin(); x != a.placements.end(); ++x, ++y)
        if (x->first != y->first || !SameBits(x->second, y->second)) return false;
    for (size_t i = 0; i < a.models.size(); ++i)
        if (!SameModel(a.models[i], b.models[i])) return false;
    return true;
}

}  // namespace testsupport
