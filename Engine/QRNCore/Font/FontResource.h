// A font as callers know it by name: one or more faces (sub-fonts) tried in
// the order they were added, sharing one glyph atlas. The first face gives
// the line metrics and spacing; later ones supply characters the earlier
// ones lack. Glyphs of the metrics' ranges are baked when a face is added,
// any other character the first time it is asked for; a character no face
// has is drawn as a replacement box.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "QRNCore/Font/FontAtlas.h"
#include "QRNCore/Font/FontFace.h"

namespace qrncore {

struct SGlyph {
    SAtlasRect rect;       // place in the atlas; empty for blank glyphs (space)
    float left = 0.0f;     // quad offset from the pen, interface pixels...
    float top = 0.0f;      // ...y down from the baseline
    float width = 0.0f;    // quad size, interface pixels
    float height = 0.0f;
    float advance = 0.0f;  // pen move
    int face = -1;         // sub-font that drew it; -1 the replacement box
    unsigned index = 0;    // glyph index within that face
};

class CFontResource {
public:
    explicit CFontResource(std::wstring name);

    const std::wstring& Name() const { return name_; }

    // Appends a loaded face and bakes its ranges.
    void AddFace(std::unique_ptr<CFontFace> face);
    size_t FaceCount() const { return faces_.size(); }

    // The glyph drawn for a character (the replacement box when no face has it).
    const SGlyph& Glyph(char32_t codePoint);
    bool HasCharacter(char32_t codePoint) const;
    // Pen adjustment between two neighbouring glyphs (same face only).
    float Kerning(const SGlyph& left, const SGlyph& right) const;

    float Ascent() const;
    float Descent() const;
    float LineHeight() const;
    // The first face's pixel size (its em height), interface pixels.
    float EmSize() const;
    // The first face's extra spacing between characters.
    float Spacing() const;
    // The first face's effect shadow; false when it has none.
    bool DefaultShadow(STextShadow& shadow) const;

    const CFontAtlas& Atlas() const { return atlas_; }

    // Re-rasterises every face at the new scale (the atlas starts over).
    void SetRasterScale(float scale);
    float RasterScale() const { return rasterScale_; }

private:
    void BakeRanges(const CFontFace& face);
    SGlyph Bake(int faceNumber, unsigned glyphIndex);
    const SGlyph& Replacement();

    std::wstring name_;
    std::vector<std::unique_ptr<CFontFace>> faces_;
    CFontAtlas atlas_;
    std::unordered_map<char32_t, SGlyph> glyphs_;
    SGlyph replacement_;
    bool replacementBaked_ = false;
    bool atlasFullLogged_ = false;
    float rasterScale_ = 1.0f;
};

}  // namespace qrncore
