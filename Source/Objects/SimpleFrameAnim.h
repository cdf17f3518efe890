// CSimpleFrameAnim: a frame animation over scene models. A scene's effect file creates it by its
// type keyword and puts it in the place of a scene object; it reads its parameters from the
// entry's Properties element. Declared with the operations the scene calls; the effect's own work
// fills them.
#pragma once

#include <string>
#include <vector>

#include "QRNGame/BaseGeometryObject.h"

class CSimpleFrameAnim : public qrngame::CBaseGeometryObject {
public:
    explicit CSimpleFrameAnim(qrngame::CGameCore* core) : qrngame::CBaseGeometryObject(core) {}

    using qrngame::CBaseGeometryObject::Load;
    // Reads the Properties element and loads the models from `sceneFile`
    // or from the files it names; negative on failure (logged by the class).
    int Load(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override = 0;
    // Appends the names of the scene models the loaded effect drives.
    virtual void GetModelNames(std::vector<std::wstring>& names) = 0;
    // Forward once from the start; backward once from the end; looped from
    // where it is; forward and backward in turn; forward from where it is.
    virtual void Play() = 0;
    virtual void PlayBack() = 0;
    virtual void PlayLoop() = 0;
    virtual void PlayLoopUpDown() = 0;
    virtual void Resume() = 0;
    // 1 stops at the end, 2 at the start, anything else where it is.
    virtual void StopByType(int n) = 0;
};
