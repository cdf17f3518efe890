// The model an effect takes its place and box from: `NameModel` in
// `NameFile` (default the scene's model file), read by the fire and the
// clouds alike.
#pragma once

#include <string>

#include "QRNCore/Model/Mesh.h"

class CSceneEffect;
class TiXmlElement;

namespace qrncore {
class CRenderSystem;
}

enum class ENamedMesh {
    kLoaded,
    kRefused,  // no render system, no element or no NameModel (logged)
    kMissing,  // the model cannot be loaded (logged with `what`)
};

// Loads the mesh; `file` and `name` give where it was looked for. The log
// lines name the effect's file and NameObj; `noName` is the message for a
// missing NameModel, `what` the one for a model that cannot be loaded.
ENamedMesh LoadNamedMesh(const CSceneEffect& effect, qrncore::CRenderSystem* render, TiXmlElement* properties,
                         const wchar_t* sceneFile, qrncore::CMesh& mesh, std::wstring& file, std::wstring& name,
                         const wchar_t* noName, const wchar_t* what);
