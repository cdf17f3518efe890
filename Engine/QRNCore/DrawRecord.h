// What one draw call did, as the render system records it for tests: which
// primitives, with which texture, transform, alpha and render setting.
#pragma once

#include "QRNMath/Mat4.h"

#include <string>

namespace qrncore {

struct SDrawRecord {
    int primitive = 0;              // D3DPT_...
    int primitiveCount = 0;
    int vertexCount = 0;
    int declaration = -1;           // declaration id, -1 when drawn by format only
    unsigned long fvf = 0;
    std::wstring texture;           // stage 0 texture's file name; "<created>" or "" (none)
    int renderSeting = -1;          // the render setting bound last, -1 none
    std::wstring renderSetingName;
    qrnmath::Mat4f world;
    qrnmath::Mat4f view;
    qrnmath::Mat4f projection;
    float materialAlpha = 1.0f;     // diffuse alpha of the material
    float vertexAlpha = -1.0f;      // alpha of the first vertex colour, -1 without colours
    bool alphaBlend = false;
    bool zEnable = false;
    bool lighting = false;
};

}  // namespace qrncore
