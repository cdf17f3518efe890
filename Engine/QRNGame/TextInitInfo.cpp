/*
 * Keeps one process-wide text look and replaces it as a whole, so attributes of an earlier element
 * do not linger after a new one is read.
 */
#include "QRNGame/TextInitInfo.h"

#include "QRNCore/XmlUtil.h"

namespace qrngame {

namespace {

SGUITextLook& DefaultLook() {
    static SGUITextLook look;
    return look;
}

}  // namespace

void LoadDefaultInitText(const TiXmlElement* element) {
    SGUITextLook fresh;
    if (element) {
        ReadAttribute(element, "Font", fresh.font);
        ReadAttribute(element, "FontScale", fresh.scale);
        ReadAttribute(element, "Spacing", fresh.spacing);
        ReadAttribute(element, "LineSpacing", fresh.lineSpacing);
        ReadAttribute(element, "ColorText", fresh.color);
        ReadAttribute(element, "Shadow", fresh.shadow);
        // Negated so that nan falls back to 1 too, along with zero and negative scales.
        if (!(fresh.scale > 0.0f)) fresh.scale = 1.0f;
    }
    DefaultLook() = fresh;
}

const SGUITextLook& GetDefInitText() { return DefaultLook(); }

}  // namespace qrngame
