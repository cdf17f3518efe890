// The effect's placing model (see NamedMesh.h).
#include "Objects/NamedMesh.h"

#include "Objects/SceneEffect.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"

// Outputs are filled in steps: file and name stay untouched when the first two checks refuse.
ENamedMesh LoadNamedMesh(const CSceneEffect& effect, qrncore::CRenderSystem* render, TiXmlElement* properties,
                         const wchar_t* sceneFile, qrncore::CMesh& mesh, std::wstring& file, std::wstring& name,
                         const wchar_t* noName, const wchar_t* what) {
    if (!render) {
        QRN_LOG_ERROR(L"Null render system");
        return ENamedMesh::kRefused;
    }
    if (!properties) {
        QRN_LOG_ERROR(L"Null xml element.");
        return ENamedMesh::kRefused;
    }
    // sceneFile must not be null; it stands as the file unless NameFile replaces it.
    file = sceneFile;
    CSceneEffect::ReadText(properties, "NameFile", file);
    if (!CSceneEffect::ReadText(properties, "NameModel", name)) {
        QRN_LOG_ERROR(L"%s (effect %s of %s).", noName, effect.NameObj().c_str(), effect.AnimFile().c_str());
        return ENamedMesh::kRefused;
    }
    // By now file and name hold what was asked for, so the caller can still use them after
    // kMissing. The load runs inside LoadReported, and EngineFailed judges its result.
    if (CSceneEffect::EngineFailed(
            CSceneEffect::LoadReported([&] { return render->LoadMesh(file, mesh, name, 3, 0); }))) {
        QRN_LOG_ERROR(L"%s (effect %s of %s: model %s of %s).", what, effect.NameObj().c_str(),
                      effect.AnimFile().c_str(), name.c_str(), file.c_str());
        return ENamedMesh::kMissing;
    }
    return ENamedMesh::kLoaded;
}
