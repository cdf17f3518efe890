// What one draw call did, as the render system records it for tests: what
// was drawn (a model and its sub-mesh, text, the cursor), which primitives,
// with which texture, transform, alpha, blending and render setting.
#pragma once

#include "QRNMath/Mat4.h"
#include "QRNMath/Vec3.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace qrncore {

// A name in the record, kept once for the run in a pool of names, so that
// recording a draw copies a pointer rather than the text. Reads as the
// std::wstring it names.
class CRecordName {
public:
    CRecordName() = default;
    // The pooled copy of `text` (made the first time it is seen).
    static CRecordName Of(std::wstring_view text);

    const std::wstring& str() const { return text_ ? *text_ : Empty(); }
    operator const std::wstring&() const { return str(); }
    operator std::wstring_view() const { return str(); }
    bool empty() const { return str().empty(); }
    size_t size() const { return str().size(); }
    const wchar_t* c_str() const { return str().c_str(); }
    std::wstring::const_iterator begin() const { return str().begin(); }
    std::wstring::const_iterator end() const { return str().end(); }
    size_t find(std::wstring_view part, size_t from = 0) const { return str().find(part, from); }
    size_t rfind(std::wstring_view part, size_t from = std::wstring::npos) const { return str().rfind(part, from); }
    std::wstring substr(size_t from, size_t count = std::wstring::npos) const { return str().substr(from, count); }
    friend bool operator==(const CRecordName& a, std::wstring_view b) { return std::wstring_view(a.str()) == b; }
    friend bool operator==(const CRecordName& a, const CRecordName& b) { return a.str() == b.str(); }
    // Test failures print the name.
    friend void PrintTo(const CRecordName& name, std::ostream* out);

private:
    static const std::wstring& Empty();
    const std::wstring* text_ = nullptr;
};

struct SDrawRecord {
    CRecordName what;               // model name, "text", "cursor:" + cursor name; "" for plain draws
    CRecordName text;               // the text of a DrawTextW draw; "" otherwise
    int subMesh = -1;               // the model's sub-mesh, -1 for other draws
    int primitive = 0;              // D3DPT_...
    int primitiveCount = 0;
    int vertexCount = 0;
    int declaration = -1;           // declaration id, -1 when drawn by format only
    unsigned long fvf = 0;
    CRecordName texture;            // stage 0 texture's file name; "<created>" or "" (none)
    CRecordName texture1;           // stage 1 texture's, likewise
    qrnmath::Mat4f textureTransform0;     // stage 0's texture transform
    uint32_t textureTransformFlags0 = 0;  // and its D3DTSS_TEXTURETRANSFORMFLAGS
    qrnmath::Mat4f textureTransform1;     // stage 1's texture transform
    uint32_t textureTransformFlags1 = 0;  // and its D3DTSS_TEXTURETRANSFORMFLAGS
    bool texCoordsGenerated1 = false;     // stage 1 reads generated coordinates (D3DTSS_TCI_...)
    int renderSeting = -1;          // the render setting bound last, -1 none
    CRecordName renderSetingName;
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
    bool clipToPicture = false;     // kept to the picture (CRenderSystem::SetClipToPicture)
};

}  // namespace qrncore
