// Render-state numbers to OpenGL enums.
#include "QRNCore/Backend/GlStateMapping.h"

#include "QRNCore/RenderTypes.h"

#include <epoxy/gl.h>

namespace qrncore::gl {

// Translates the render system's Direct3D-style state numbers into OpenGL enums through switches
// that keep no state between calls. Each switch has a default, so a number without a case still
// yields a usable enum instead of an error. Combine does more than look up one value: it resolves
// both stage arguments into a source and an operand through Argument, then lets the operation
// decide the combiner mode, the scale and which of those arguments are used.
unsigned BlendFactor(uint32_t d3dBlend) {
    switch (d3dBlend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

unsigned BlendEquation(uint32_t op) {
    switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// A number without a case becomes GL_ALWAYS, so an unknown comparison lets everything pass rather
// than hiding it.
unsigned CompareFunc(uint32_t cmp) {
    switch (cmp) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

unsigned PrimitiveMode(int primitive) {
    switch (primitive) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

// Border addressing shares the clamp case, so coordinates outside the texture repeat its edge
// texels and no border colour is involved.
unsigned AddressMode(uint32_t address) {
    switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
    }
}

namespace {

// The masked bits of arg pick the source, and the flag bits pick the operand. D3DTA_TEXTURE with
// D3DTA_COMPLEMENT gives GL_TEXTURE with GL_ONE_MINUS_SRC_COLOR in the colour half, but
// GL_ONE_MINUS_SRC_ALPHA in the alpha half. The alpha half must take the alpha operands because
// OpenGL accepts no colour operand there.
void Argument(uint32_t arg, bool alpha, unsigned& source, unsigned& operand) {
    switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
    case D3DTA_SPECULAR: source = GL_PRIMARY_COLOR; break;
    case D3DTA_TEXTURE: source = GL_TEXTURE; break;
    case D3DTA_TFACTOR: source = GL_CONSTANT; break;
    default: source = GL_PREVIOUS; break;
    }
    const bool complement = (arg & D3DTA_COMPLEMENT) != 0;
    if (alpha || (arg & D3DTA_ALPHAREPLICATE)) {
        operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    } else {
        operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
    }
}

}  // namespace

SCombine Combine(uint32_t op, uint32_t arg1, uint32_t arg2, bool alpha) {
    // Slots that the chosen operation does not fill keep the zeros from SCombine; a GL_REPLACE
    // result has only slot 0 set.
    SCombine c;
    unsigned s1 = 0;
    unsigned o1 = 0;
    unsigned s2 = 0;
    unsigned o2 = 0;
    Argument(arg1, alpha, s1, o1);
    Argument(arg2, alpha, s2, o2);
    const unsigned alphaOperand = GL_SRC_ALPHA;
    auto two = [&](int mode, float scale) {
        c.mode = mode;
        c.source[0] = s1;
        c.operand[0] = o1;
        c.source[1] = s2;
        c.operand[1] = o2;
        c.scale = scale;
    };
    // GL_INTERPOLATE computes slot0 * w + slot1 * (1 - w), with w taken from slot 2. A weight
    // alpha of 0.25 therefore gives a quarter of arg1 and three quarters of arg2, so the order of
    // the arguments matters.
    auto blend = [&](unsigned weightSource) {
        two(GL_INTERPOLATE, 1.0f);
        c.source[2] = weightSource;
        c.operand[2] = alphaOperand;
    };
    switch (op) {
    case D3DTOP_SELECTARG1:
        c.mode = GL_REPLACE;
        c.source[0] = s1;
        c.operand[0] = o1;
        break;
    case D3DTOP_SELECTARG2:
        c.mode = GL_REPLACE;
        c.source[0] = s2;
        c.operand[0] = o2;
        break;
    case D3DTOP_MODULATE: two(GL_MODULATE, 1.0f); break;
    case D3DTOP_MODULATE2X: two(GL_MODULATE, 2.0f); break;
    case D3DTOP_MODULATE4X: two(GL_MODULATE, 4.0f); break;
    case D3DTOP_ADD:
    case D3DTOP_ADDSMOOTH: two(GL_ADD, 1.0f); break;
    case D3DTOP_ADDSIGNED: two(GL_ADD_SIGNED, 1.0f); break;
    case D3DTOP_ADDSIGNED2X: two(GL_ADD_SIGNED, 2.0f); break;
    case D3DTOP_SUBTRACT: two(GL_SUBTRACT, 1.0f); break;
    case D3DTOP_BLENDDIFFUSEALPHA: blend(GL_PRIMARY_COLOR); break;
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDTEXTUREALPHAPM: blend(GL_TEXTURE); break;
    case D3DTOP_BLENDFACTORALPHA: blend(GL_CONSTANT); break;
    case D3DTOP_BLENDCURRENTALPHA: blend(GL_PREVIOUS); break;
    // Operations without a case of their own land here too and are also reported as passThrough.
    default:  // DISABLE: what came before passes through
        c.passThrough = true;
        c.mode = GL_REPLACE;
        c.source[0] = GL_PREVIOUS;
        c.operand[0] = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
        break;
    }
    return c;
}

}  // namespace qrncore::gl
