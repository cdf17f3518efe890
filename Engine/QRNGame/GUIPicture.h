// A picture or a plain rectangle of a form: a model of a model file or a
// colour. It only draws, unless the form file gives it a command, which
// makes it answer clicks like a button.
#pragma once

#include "QRNGame/GUIBaseObject.h"

namespace qrngame {

class CGUIPicture : public CGUIBaseObject {
public:
    explicit CGUIPicture(CGameCore* core, CGUIBaseObject* parent = nullptr) : CGUIBaseObject(core, parent) {}
};

}  // namespace qrngame
