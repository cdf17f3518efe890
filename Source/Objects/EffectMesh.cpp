/*
 * Finds a model by the names in an effect's XML element and loads it into a mesh, reporting three
 * outcomes so that callers can tell a broken setup from a model that would not load. CMeshEffect
 * then passes the scene's load and unload calls on to that mesh.
 */
#include "Objects/EffectMesh.h"

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"

qrncore::CRenderSystem* EffectRender(const CSceneEffect& effect) {
    return effect.GetCore() ? effect.GetCore()->GetRender() : nullptr;
}

EEffectMesh LoadEffectMesh(const CSceneEffect& effect, TiXmlElement* properties, const wchar_t* sceneFile,
                           unsigned long flags, qrncore::CMesh& mesh, const wchar_t* failMessage) {
    qrncore::CRenderSystem* render = EffectRender(effect);
    if (!render) {
        QRN_LOG_ERROR(L"Null render system");
        return EEffectMesh::Failed;
    }
    if (!properties) {
        QRN_LOG_ERROR(L"Null xml element.");
        return EEffectMesh::Failed;
    }
    std::wstring file = sceneFile ? sceneFile : L"", name;
    // The scene file is put in first as the default; NameFile replaces it when present. NameModel
    // has no default, so its absence ends the load.
    CSceneEffect::ReadText(properties, "NameFile", file);
    if (!CSceneEffect::ReadText(properties, "NameModel", name)) {
        QRN_LOG_ERROR(L"No find attribute  NameModel (effect %s of %s)", effect.NameObj().c_str(),
                      effect.AnimFile().c_str());
        return EEffectMesh::Failed;
    }
    if (CSceneEffect::EngineFailed(
            CSceneEffect::LoadReported([&] { return render->LoadMesh(file, mesh, name, flags, 0); }))) {
        QRN_LOG_WARNING(L"%s (model %s of %s, effect %s of %s)", failMessage, name.c_str(), file.c_str(),
                        effect.NameObj().c_str(), effect.AnimFile().c_str());
        return EEffectMesh::NotLoaded;
    }
    return EEffectMesh::Loaded;
}

int CMeshEffect::Load(unsigned long flags) {
    CSceneEffect::Load(flags);
    // The mesh's own result is not passed on: the scene gets 1 either way.
    mesh_.Load(flags);
    return 1;
}

int CMeshEffect::UnLoad(unsigned long flags) {
    CSceneEffect::UnLoad(flags);
    mesh_.UnLoad(flags);
    return 1;
}
