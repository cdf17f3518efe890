// COblaka: clouds drifting over an area. A scene's effect file creates it by its type keyword and
// puts it in the place of a scene object; it reads its parameters from the entry's Properties
// element. Declared with the operations the scene calls; the effect's own work fills them.
#pragma once

#include "QRNGame/BaseGeometryObject.h"

class COblaka : public qrngame::CBaseGeometryObject {
public:
    explicit COblaka(qrngame::CGameCore* core) : qrngame::CBaseGeometryObject(core) {}

    using qrngame::CBaseGeometryObject::Load;
    // Reads the Properties element and loads the models from `sceneFile`
    // or from the files it names; negative on failure (logged by the class).
    int Load(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override = 0;
};
