// What one draw call did, as the render system records it for tests: what
// was drawn (a model and its sub-mesh, text, the cursor), which primitives,
// with which texture, transform, alpha, blending and render setting.
#pragma once

#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

#include <cstdint>
#include <string>

namespace qrncore {

struct SDrawRecord {
    std::wstring what;              // model name, "text", "cursor:" + cursor name; "" for plain draws
    std::wstring text;              // the text of a DrawTextW draw; "" otherwise
    int subMesh = -1;               // the model's sub-mesh, -1 for other draws
    int primitive = 0;              // D3DPT_...
    int primitiveCount = 0;
    int vertexCount = 0;
    int declaration = -1;           // declaration id, -1 when drawn by format only
    unsigned long fvf = 0;
    std::wstring texture;           // stage 0 texture's file name; "<created>" or "" (none)
    std::wstring texture1;          // stage 1 texture's, likewise
    qrnmath::Mat4f textureTransform0;     // stage 0's texture transform
    uint32_t textureTransformFlags0 = 0;  // and its D3DTSS_TEXTURETRANSFORMFLAGS
    qrnmath::Mat4f textureTransform1;     // stage 1's texture transform
    uint32_t textureTransformFlags1 = 0;  // and its D3DTSS_TEXTURETRANSFORMFLAGS
    bool texCoordsGenerated1 = false;     // stage 1 reads generated coordinates (D3DTSS_TCI_...)
    int renderSeting = -1;          // the render setting bound last, -1 none
    std::wstring renderSetingName;
    qrnmath::Vec3f boundsMin;       // the box of the vertices as given (before any transform)
    qrnmath::Vec3f boundsMax;
    qrnmath::Mat4f world;
    qrnmath::Mat4f view;
    qrnmath::Mat4f projection;
    float materialAlpha = 1.0f;     // diffuse alpha of the material
    qrnmath::Vec4f materialDiffuse{1.0f, 1.0f, 1.0f, 1.0f};  // r, g, b, a of the material
    qrnmath::Vec4f materialAmbient{1.0f, 1.0f, 1.0f, 1.0f};
    float vertexAlpha = -1.0f;      // alpha of the first vertex colour, -1 without colours
    bool alphaBlend = false;
    uint32_t srcBlend = 0;          // D3DBLEND_... in force
    uint32_t destBlend = 0;
    uint32_t textureFactor = 0;     // ARGB (shadows are drawn in it)
    uint32_t colorWrite = 0xF;      // 0 for depth-only masks
    bool zEnable = false;
    bool lighting = false;
};

}  // namespace qrncore
