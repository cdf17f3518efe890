// Value types and constants of the render system. The game passes render
// states, transform slots, texture-stage states and primitive types with the
// Direct3D 9 names and numbers its data and code were written for; they are
// kept here as plain constants so those numbers (139 for the ambient state,
// 0x142 for the particle vertex format, 21 for A8R8G8B8) mean the same here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qrncore {

// Status codes of the long-returning calls: negative is failure.
constexpr long QRN_OK = 0;
constexpr long E_FAIL = static_cast<int32_t>(0x80004005u);
constexpr long D3DERR_DEVICELOST = static_cast<int32_t>(0x88760868u);
constexpr long D3DERR_DEVICENOTRESET = static_cast<int32_t>(0x88760869u);

enum D3DTRANSFORMSTATETYPE {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_TEXTURE1 = 17,
    D3DTS_TEXTURE2 = 18,
    D3DTS_TEXTURE3 = 19,
    D3DTS_WORLD = 256,
};

enum D3DRENDERSTATETYPE {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_COLORVERTEX = 141,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_SPECULARMATERIALSOURCE = 146,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_EMISSIVEMATERIALSOURCE = 148,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_BLENDOP = 171,
};
constexpr int kRenderStateCount = 256;

enum D3DBLEND {
    D3DBLEND_ZERO = 1, D3DBLEND_ONE = 2, D3DBLEND_SRCCOLOR = 3, D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5, D3DBLEND_INVSRCALPHA = 6, D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8, D3DBLEND_DESTCOLOR = 9, D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,
};
enum D3DBLENDOP {
    D3DBLENDOP_ADD = 1, D3DBLENDOP_SUBTRACT = 2, D3DBLENDOP_REVSUBTRACT = 3,
    D3DBLENDOP_MIN = 4, D3DBLENDOP_MAX = 5,
};
enum D3DCMPFUNC {
    D3DCMP_NEVER = 1, D3DCMP_LESS = 2, D3DCMP_EQUAL = 3, D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5, D3DCMP_NOTEQUAL = 6, D3DCMP_GREATEREQUAL = 7, D3DCMP_ALWAYS = 8,
};
enum D3DCULL { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
enum D3DFILLMODE { D3DFILL_POINT = 1, D3DFILL_WIREFRAME = 2, D3DFILL_SOLID = 3 };
enum D3DSHADEMODE { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2 };
enum D3DMATERIALCOLORSOURCE { D3DMCS_MATERIAL = 0, D3DMCS_COLOR1 = 1, D3DMCS_COLOR2 = 2 };

enum D3DTEXTURESTAGESTATETYPE {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
};
constexpr int kStageStateCount = 33;

enum D3DTEXTUREOP {
    D3DTOP_DISABLE = 1, D3DTOP_SELECTARG1 = 2, D3DTOP_SELECTARG2 = 3, D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5, D3DTOP_MODULATE4X = 6, D3DTOP_ADD = 7, D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9, D3DTOP_SUBTRACT = 10, D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12, D3DTOP_BLENDTEXTUREALPHA = 13, D3DTOP_BLENDFACTORALPHA = 14,
    D3DTOP_BLENDTEXTUREALPHAPM = 15, D3DTOP_BLENDCURRENTALPHA = 16,
};
// Texture-stage arguments and their modifier bits.
enum D3DTA {
    D3DTA_DIFFUSE = 0, D3DTA_CURRENT = 1, D3DTA_TEXTURE = 2, D3DTA_TFACTOR = 3,
    D3DTA_SPECULAR = 4, D3DTA_SELECTMASK = 0x0F, D3DTA_COMPLEMENT = 0x10,
    D3DTA_ALPHAREPLICATE = 0x20,
};
// Texture coordinate index flags (high word) of D3DTSS_TEXCOORDINDEX.
enum D3DTSS_TCI {
    D3DTSS_TCI_PASSTHRU = 0,
    D3DTSS_TCI_CAMERASPACENORMAL = 0x10000,
    D3DTSS_TCI_CAMERASPACEPOSITION = 0x20000,
    D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000,
};
enum D3DTEXTURETRANSFORMFLAGS {
    D3DTTFF_DISABLE = 0, D3DTTFF_COUNT1 = 1, D3DTTFF_COUNT2 = 2, D3DTTFF_COUNT3 = 3,
    D3DTTFF_COUNT4 = 4, D3DTTFF_PROJECTED = 256,
};

enum D3DSAMPLERSTATETYPE {
    D3DSAMP_ADDRESSU = 1, D3DSAMP_ADDRESSV = 2, D3DSAMP_MAGFILTER = 5, D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
};
constexpr int kSamplerStateCount = 14;
enum D3DTEXTUREADDRESS {
    D3DTADDRESS_WRAP = 1, D3DTADDRESS_MIRROR = 2, D3DTADDRESS_CLAMP = 3, D3DTADDRESS_BORDER = 4,
};
enum D3DTEXTUREFILTERTYPE { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };

enum D3DPRIMITIVETYPE {
    D3DPT_POINTLIST = 1, D3DPT_LINELIST = 2, D3DPT_LINESTRIP = 3, D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5, D3DPT_TRIANGLEFAN = 6,
};

enum D3DCLEARFLAGS { D3DCLEAR_TARGET = 1, D3DCLEAR_ZBUFFER = 2, D3DCLEAR_STENCIL = 4 };

enum D3DFORMAT { D3DFMT_UNKNOWN = 0, D3DFMT_A8R8G8B8 = 21, D3DFMT_X8R8G8B8 = 22 };

enum D3DLIGHTTYPE { D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3 };

// Flexible vertex format bits of the declarations the engine knows.
enum D3DFVF { D3DFVF_XYZ = 0x002, D3DFVF_NORMAL = 0x010, D3DFVF_DIFFUSE = 0x040, D3DFVF_TEX1 = 0x100 };
constexpr unsigned long kFvfXYZDiffuseTex1 = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;  // 0x142
constexpr unsigned long kFvfXYZTex1 = D3DFVF_XYZ | D3DFVF_TEX1;                          // 0x102
// Model vertices (position, normal, uv: 32 bytes), drawn by RenderMesh only.
constexpr unsigned long kFvfXYZNormalTex1 = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;    // 0x112

// Lock flags (accepted; memory buffers need none of them).
enum D3DLOCK { D3DLOCK_READONLY = 0x10, D3DLOCK_NOSYSLOCK = 0x800, D3DLOCK_NOOVERWRITE = 0x1000,
               D3DLOCK_DISCARD = 0x2000 };

constexpr int kMaxTextureStages = 4;
constexpr int kMaxLights = 8;

// Vertex of the "XYZDiffuseTex1" declaration (24 bytes).
struct SVertexDiffuseTexture {
    float x, y, z;
    uint32_t color;  // ARGB
    float u, v;
};
// Vertex of the "XYZTex1" declaration (20 bytes).
struct SVertexTextureCoord {
    float x, y, z;
    float u, v;
};
static_assert(sizeof(SVertexDiffuseTexture) == 24);
static_assert(sizeof(SVertexTextureCoord) == 20);

// A textured rectangle of the 1024 x 768 interface space (x right, y down),
// as text and the mouse cursor are drawn.
struct SScreenQuad {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // top-left and bottom-right corners
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;  // texture coordinates, v down
    uint32_t color = 0xFFFFFFFF;                       // ARGB, multiplies the texel
};

struct SColorValue {
    float r = 0, g = 0, b = 0, a = 0;
};

// Material of the fixed pipeline (D3DMATERIAL9 layout).
struct SMaterial {
    SColorValue Diffuse{1, 1, 1, 1};
    SColorValue Ambient{1, 1, 1, 1};
    SColorValue Specular{};
    SColorValue Emissive{};
    float Power = 0;
};

// Light of the fixed pipeline (D3DLIGHT9 layout).
struct SLight {
    int Type = D3DLIGHT_DIRECTIONAL;
    SColorValue Diffuse{1, 1, 1, 1};
    SColorValue Specular{};
    SColorValue Ambient{};
    float Position[3] = {0, 0, 0};
    float Direction[3] = {0, 0, 1};
    float Range = 1000;
    float Falloff = 0;
    float Attenuation0 = 1, Attenuation1 = 0, Attenuation2 = 0;
    float Theta = 0, Phi = 0;
};

struct SRect {
    long left = 0, top = 0, right = 0, bottom = 0;
};

// Memory of a locked texture level.
struct SLockedRect {
    int Pitch = 0;
    void* pBits = nullptr;
};

// The video parameters (valid, full screen, width, height, refresh rate,
// format, antialiasing, wide, one spare), in the order the program keeps them.
struct SDevInitParams {
    int Valid = 1;
    int FullScreen = 0;
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
    int Format = D3DFMT_X8R8G8B8;
    int Antialising = 0;
    int Wide = 0;
    int Spare = 0;
};

// One display size with its refresh rates, ascending.
struct SDisplayMode {
    int Width = 0;
    int Height = 0;
    std::vector<int> RefreshRates;
};

// The display-mode list FindMode fills, sorted by width, then height.
struct SDisplayModeI {
    std::vector<SDisplayMode> Modes;
    int GetCount() const { return static_cast<int>(Modes.size()); }
    const SDisplayMode& operator[](int i) const { return Modes[static_cast<size_t>(i)]; }
};

// What FindMode looks for.
struct SFindModeParams {
    std::vector<int> Formats;
    int Bits = 32;
    int MinWidth = 800;
    int MinHeight = 600;
    int FullScreen = 0;
    // 1: offer the usual sizes up to the desktop too; full screen scales the
    // chosen size into a desktop-sized window, so any of them can be used.
    int AddStandardSizes = 1;
    // 1: keep only sizes no larger than the desktop.
    int FitDesktop = 1;

    void PushFormat(int format) { Formats.push_back(format); }
};

}  // namespace qrncore
