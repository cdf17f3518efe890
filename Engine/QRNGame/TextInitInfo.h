// The engine-wide default look of the texts of interface controls: what a
// control's text takes for every text attribute its form element leaves
// out (font, scale, spacing, colour, shadow). The alignment stays each
// control's own. The configuration's Text/DefaultInit element sets it.
#pragma once

#include "QRNGame/GUIDraw.h"

class TiXmlElement;

namespace qrngame {

// Replaces the default look: fresh values, then the element's attributes
// (Font, FontScale, Spacing, LineSpacing, ColorText, Shadow). A null element
// restores the fresh values.
void LoadDefaultInitText(const TiXmlElement* element);
const SGUITextLook& GetDefInitText();

}  // namespace qrngame
