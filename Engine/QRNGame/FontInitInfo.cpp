/*
 * Keeps one default font descriptor for the whole program and builds each form element's
 * descriptor on top of it. LoadDefaultInitFont replaces that default, and ReadInitInfoFont copies
 * it and reads the element's attributes over the copy. A descriptor therefore reflects the default
 * at the time it was read, so the default has to be loaded before the forms are.
 */
#include "QRNGame/FontInitInfo.h"

#include "QRNCore/XmlUtil.h"

namespace qrngame {

namespace {

// A local static is built on first use, so the default exists with the struct's own values even if
// no configuration was loaded.
SInitInfoFont& DefaultDescriptor() {
    static SInitInfoFont descriptor;
    return descriptor;
}

// Every attribute the default descriptor can give.
void ReadShared(const TiXmlElement* element, SInitInfoFont& info) {
    ReadAttribute(element, "Name", info.Name);
    ReadAttribute(element, "RenderName", info.RenderName);
    ReadAttribute(element, "RenderNameShadow", info.RenderNameShadow);
    ReadAttribute(element, "RenderNameEffect", info.RenderNameEffect);
    ReadAttribute(element, "ScaleX", info.ScaleX);
    ReadAttribute(element, "ScaleY", info.ScaleY);
    ReadAttribute(element, "IntervalX", info.IntervalX);
    ReadAttribute(element, "IntervalY", info.IntervalY);
    ReadAttribute(element, "Bold", info.Bold);
    ReadAttribute(element, "MaxChar", info.MaxChar);
    ReadAttribute(element, "Dynamic", info.Dynamic);
    ReadAttribute(element, "Resource", info.Resource);
    ReadAttribute(element, "ScaleRaster", info.ScaleRaster);
}

}  // namespace

void LoadDefaultInitFont(const TiXmlElement* element) {
    // Built apart from the current default, so a second call inherits nothing from the first.
    SInitInfoFont fresh;
    if (element) ReadShared(element, fresh);
    DefaultDescriptor() = fresh;
}

// The reference stays valid, but the values behind it change with the next LoadDefaultInitFont;
// copy them to keep them.
const SInitInfoFont& GetDefInitFont() { return DefaultDescriptor(); }

void ReadInitInfoFont(const TiXmlElement* element, SInitInfoFont& info) {
    info = GetDefInitFont();
    // Size is never inherited, so it is cleared before the null check: a null element yields the
    // default with no size.
    info.Width = 0;
    info.Height = 0;
    if (!element) return;
    ReadShared(element, info);
    ReadAttribute(element, "Width", info.Width);
    ReadAttribute(element, "Height", info.Height);
}

}  // namespace qrngame
