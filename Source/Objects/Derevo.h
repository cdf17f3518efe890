// CDerevo: a tree whose branches sway in the wind. A scene's effect file creates it by its type
// keyword and puts it in the place of a scene object; it reads its parameters from the entry's
// Properties element. Declared with the operations the scene calls; the effect's own work fills
// them.
#pragma once

#include <string>
#include <vector>

#include "QRNGame/BaseGeometryObject.h"

class CDerevo : public qrngame::CBaseGeometryObject {
public:
    explicit CDerevo(qrngame::CGameCore* core) : qrngame::CBaseGeometryObject(core) {}

    using qrngame::CBaseGeometryObject::Load;
    // Reads the Properties element and loads the models from `sceneFile`
    // or from the files it names; negative on failure (logged by the class).
    int Load(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override = 0;
    // Appends the names of the scene models the loaded effect drives.
    virtual void GetModelNames(std::vector<std::wstring>& names) = 0;
};
