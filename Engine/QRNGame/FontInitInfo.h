// How an interface element asks for a font: the font descriptor read from
// form files (font name, scales, intervals, technique names, ...) and the
// engine-wide default descriptor that fills in whatever a form leaves out.
// The configuration's Fonts/DefaultInit element sets that default.
#pragma once

#include <cstdint>
#include <string>

class TiXmlElement;

namespace qrngame {

struct SInitInfoFont {
    std::wstring Name;  // registered font name
    std::wstring RenderName = L"RS_FONTRENDER";        // render technique of the text...
    std::wstring RenderNameShadow = L"RS_FONTRENDER";  // ...of its shadow...
    std::wstring RenderNameEffect = L"RS_FONTRENDER";  // ...and of its effect pass
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    uint32_t IntervalX = 1;
    uint32_t IntervalY = 1;
    uint32_t Bold = 1;
    uint32_t MaxChar = 100;
    int Dynamic = 0;
    int Resource = 0;
    int ScaleRaster = 0;
    int Width = 0;   // set only by a descriptor that names it
    int Height = 0;
};

// Replaces the default descriptor: fresh values, then the element's
// attributes. A null element restores the fresh values.
void LoadDefaultInitFont(const TiXmlElement* element);
const SInitInfoFont& GetDefInitFont();

// A descriptor from a form element: each attribute present is read, each
// missing one takes the default descriptor's value; Width and Height are
// read only when present (0 otherwise).
void ReadInitInfoFont(const TiXmlElement* element, SInitInfoFont& info);

}  // namespace qrngame
