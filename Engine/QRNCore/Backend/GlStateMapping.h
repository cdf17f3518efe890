// Translation of the render system's state numbers into OpenGL enums, kept
// apart from the backend so the tables can be read (and checked) on their own.
#pragma once

#include <cstdint>

namespace qrncore::gl {

unsigned BlendFactor(uint32_t d3dBlend);
unsigned BlendEquation(uint32_t d3dBlendOp);
unsigned CompareFunc(uint32_t d3dCmp);
unsigned PrimitiveMode(int d3dPrimitive);
unsigned AddressMode(uint32_t d3dAddress);

// One texture-combiner setting of a stage (colour or alpha half).
struct SCombine {
    int mode = 0;          // GL_REPLACE, GL_MODULATE, GL_ADD, GL_ADD_SIGNED, GL_INTERPOLATE, GL_SUBTRACT
    unsigned source[3] = {0, 0, 0};
    unsigned operand[3] = {0, 0, 0};
    float scale = 1.0f;
    bool passThrough = false;  // the stage's op is DISABLE
};

// op, arg1, arg2 of a stage; alpha selects the alpha operands.
SCombine Combine(uint32_t op, uint32_t arg1, uint32_t arg2, bool alpha);

}  // namespace qrncore::gl
