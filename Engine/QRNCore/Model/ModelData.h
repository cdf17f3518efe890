// The contents of one parsed model file (.qrnm drawn models, .qrnt hit
// meshes, .qrnP point models), as plain records shared read-only by every
// object that loads a model from it. Coordinates are the engine's: x right,
// y up (the depth seen from the top camera), z away from the viewer, which is
// "up" on the screen of the top-down scenes.
#pragma once

#include <cstdint>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "QRNCore/Model/MeshGpuData.h"
#include "QRNCore/Texture.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

namespace qrncore {

// One vertex as the renderer receives it.
struct SModelVertex {
    qrnmath::Vec3f position;
    qrnmath::Vec3f normal{0.0f, 1.0f, 0.0f};
    qrnmath::Vec2f uv;
};
// The renderer draws straight from these vertices: position, normal, uv.
static_assert(sizeof(SModelVertex) == 32);

// Fixed-function material of a sub-mesh (colours are RGBA, 0..1).
struct SModelMaterial {
    qrnmath::Vec4f diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    qrnmath::Vec4f ambient{1.0f, 1.0f, 1.0f, 1.0f};
    qrnmath::Vec4f specular{0.0f, 0.0f, 0.0f, 0.0f};
    qrnmath::Vec4f emissive{0.0f, 0.0f, 0.0f, 0.0f};
    float power = 0.0f;
};

// Axis-aligned box in the model's own coordinates (before its transform).
struct SModelBox {
    qrnmath::Vec3f min;
    qrnmath::Vec3f max;
};

// Texture stages a sub-mesh can name (stage 0 is the base texture).
inline constexpr int kModelTextureStages = 4;

// One part of a model drawn with one material: an indexed triangle list.
struct SModelSubMesh {
    std::vector<SModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    SModelMaterial material;
    std::wstring materialName;
    std::wstring textures[kModelTextureStages];  // texture file names; empty = none
    // Pictures the file embeds, decoded once and shared by every object that
    // loads a model of the file; a stage with one has no file name.
    CTexture images[kModelTextureStages];
    std::wstring renderSetting;                  // render setting name; empty = default
    // The backend's copy, made on the first draw (drawing is on the main
    // thread only).
    mutable std::shared_ptr<SMeshGpuData> gpu;
};

// A named model: its placement in the scene and its parts. Point models have
// points and no sub-meshes.
struct SModelEntry {
    std::wstring name;
    qrnmath::Mat4f transform = qrnmath::Mat4f::Identity();  // model -> scene
    SModelBox box;
    std::vector<SModelSubMesh> subMeshes;
    std::vector<qrnmath::Vec3f> points;  // in order, model coordinates
};

// Names in their sorted order, each once, with what each stands for: a
// look-up by exact name is a binary search. Filled once per file, in order.
template <typename T>
using NameTable = std::vector<std::pair<std::wstring, T>>;

// Everything one file holds. `models` keeps the file's order (a model's
// index is its place here); `placements` also holds named nodes without
// geometry, so that marker transforms can be asked for by name. A name
// given twice stands for its first node.
struct SModelFile {
    std::wstring fileName;
    std::vector<SModelEntry> models;
    NameTable<int> modelIndex;                // exact name -> index
    NameTable<qrnmath::Mat4f> placements;     // exact name -> transform

    // Index of the model of that name, -1 when the file has none. Names are
    // matched exactly first, then without regard to case.
    int FindModel(const std::wstring& name) const;
    const qrnmath::Mat4f* FindPlacement(const std::wstring& name) const;
};

using ModelFilePtr = std::shared_ptr<const SModelFile>;

}  // namespace qrncore
