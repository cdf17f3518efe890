// The opening of an effect that draws one mesh of its own through the render
// system (streams, lamps, dusty beams, sparkles): the render system, the
// Properties element and its NameModel are required (missing: logged, the
// load fails); a model that does not load is logged with the class's own
// message and leaves an effect that draws nothing.
#pragma once

#include <string>

#include "Objects/SceneEffect.h"
#include "QRNCore/Model/Mesh.h"

namespace qrncore {
class CRenderSystem;
}

enum class EEffectMesh { Failed, NotLoaded, Loaded };

// Reads NameFile (default `sceneFile`) and NameModel of `properties` and
// loads that model into `mesh`. `failMessage` is the class's line for a
// model that does not load ("Load lampa model.").
EEffectMesh LoadEffectMesh(const CSceneEffect& effect, TiXmlElement* properties, const wchar_t* sceneFile,
                           unsigned long flags, qrncore::CMesh& mesh, const wchar_t* failMessage);

// The render system of the effect's core, null without one.
qrncore::CRenderSystem* EffectRender(const CSceneEffect& effect);

// An effect drawing one mesh of its own: the mesh's device resources follow
// the scene's Load and UnLoad.
class CMeshEffect : public CSceneEffect {
public:
    using CSceneEffect::CSceneEffect;
    using CSceneEffect::Load;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;

protected:
    // LoadEffectMesh into the effect's mesh.
    EEffectMesh LoadOwnMesh(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags,
                            const wchar_t* failMessage) {
        return LoadEffectMesh(*this, properties, sceneFile, flags, mesh_, failMessage);
    }

    qrncore::CMesh mesh_;
};
