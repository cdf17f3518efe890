// What a model object hands to the renderer to draw one mesh: the mesh, its
// combined matrix, opacity, projection and kind of pass.
#pragma once

#include "QRNGame/ModelMesh.h"
#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

namespace qrngame {

enum class EMeshDrawMode {
    Normal,     // with the mesh's own materials and render settings
    Overlay,    // added over what is drawn (glows and highlights)
    Shadow,     // flat in `colour`, offset in x and z (drop shadows)
    DepthMask,  // depth only: cuts away what is drawn after it with the depth test on
};

struct SMeshDrawRequest {
    const CMesh* mesh = nullptr;
    qrnmath::Mat4f world = qrnmath::Mat4f::Identity();
    float alpha = 1.0f;
    EMeshDrawMode mode = EMeshDrawMode::Normal;
    int render2D = 1;                              // 2D interface projection
    qrnmath::Vec4f colour{0.0f, 0.0f, 0.0f, 1.0f};  // shadow colour
    int loadOptions = 0;                           // the fourth LoadModel argument
    // What of the mesh's own look is bound (RenderEx): its textures, render
    // settings, materials and unsmoothed sampling; what is not keeps the
    // render system's current state.
    bool meshTextures = true;
    bool meshSetings = true;
    bool meshMaterial = true;
    bool meshSmooth = true;
};

}  // namespace qrngame
