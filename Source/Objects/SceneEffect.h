// CSceneEffect: what every scene effect object shares. A scene's effect file
// ("<scene>_anim.xml") creates an effect by its type keyword (EffectKinds.h)
// in the place of one scene object; from then on the scene drives it through
// the engine object's virtual interface like any other object.
//
// The base gives every effect:
//  - the XML load: Release(0) first, so a second load never leaks what the
//    first made, then the class's LoadProperties;
//  - attribute reads without regard to case, absent ones keeping their
//    defaults, non-finite numbers refused, counts capped;
//  - the models it owns: loaded through one helper (a failure is logged with
//    the effect file, the entry's NameObj and the model), deleted by Release,
//    handed the effect's matrix (UpdateTempMatrix), its 2D flag
//    (SetRender2D), their stored placement (LoadTransformForMesh) and device
//    resources (Load/UnLoad flags);
//  - the model-name hand-over: GetModelNames lists the owned models' names,
//    so the scene stops drawing its own copies of them;
//  - the effect file and NameObj for its log lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QRNCore/Model/ModelCache.h"
#include "QRNGame/BaseGeometryObject.h"

namespace qrngame {
class CStaticObject3D;
}

class CSceneEffect : public qrngame::CBaseGeometryObject {
public:
    explicit CSceneEffect(qrngame::CGameCore* core);
    ~CSceneEffect() override;

    // Reads the entry's Properties element: Release(0), then LoadProperties.
    // Below 0 means failure (the class has logged it).
    using qrngame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) final;

    // Names of the scene models the effect draws itself (the owned models'
    // by default); the scene passes an empty list.
    virtual void GetModelNames(std::vector<std::wstring>& names);

    // The scene is deleting `gone` while the effect lives on: an effect that
    // drives it without owning it lets go of it.
    virtual void ForgetObject(qrngame::CBaseObject* gone) { (void)gone; }

    // The scene's reset of its objects, on every start of the scene: Stop(0),
    // unless the effect keeps a run its own data started going through it.
    virtual void StopForSceneReset() { Stop(0); }

    // Where the effect came from, for its log lines (the scene sets it
    // before the load; a script's own effect keeps the empty defaults).
    void SetEntryNames(std::wstring animFile, std::wstring nameObj);
    const std::wstring& AnimFile() const { return animFile_; }
    const std::wstring& NameObj() const { return nameObj_; }

    // Owned models get the effect's device resources, placement and flags.
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Release(int flags) override;
    void UpdateTempMatrix() override;
    void SetRender2D(int render2D) override;
    void LoadTransformForMesh() override;

    // Engine results: LoadModel gives 1/0, LoadMesh and GetMatrixTransform
    // 1/-1; every effect reads them through this.
    static bool EngineFailed(long result) { return result <= 0; }
    // Runs a model or point-model load whose failure the caller logs itself,
    // naming the effect: the model layer's own line is left out, so a
    // missing model is one line in the log.
    template <class Load>
    static auto LoadReported(Load&& load) {
        qrncore::CQuietMissingModels quiet;
        return load();
    }

    // Attribute reads (names without regard to case). Absent or refused
    // values leave `out` as it was and return false.
    static bool ReadText(const TiXmlElement* element, const char* name, std::wstring& out);
    static bool ReadInt(const TiXmlElement* element, const char* name, int& out);
    // Non-finite or non-numeric text is refused with a warning.
    static bool ReadFloat(const TiXmlElement* element, const char* name, float& out);
    // A pair of bounds read as floats, then kept sound whether read or not:
    // `min` not below 0, `max` not below `min`.
    static void ReadRange(const TiXmlElement* element, const char* minName, const char* maxName, float& min,
                          float& max);
    // A count of records: a negative one reads 0; above `limit` it is refused
    // with a warning naming `what`.
    static bool ReadCount(const TiXmlElement* element, const char* name, int limit, const wchar_t* what,
                          int& out);

protected:
    // The class's part of the XML load, after Release(0).
    virtual int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) = 0;

    // Loads model `name` of `file` as an owned model; null (logged) when it
    // cannot be loaded.
    qrngame::CStaticObject3D* LoadOwnedModel(const std::wstring& file, const std::wstring& name,
                                             unsigned long flags);
    // Deletes one owned model (the pointer is no longer valid).
    void DeleteOwnedModel(qrngame::CStaticObject3D* model);
    const std::vector<std::unique_ptr<qrngame::CStaticObject3D>>& OwnedModels() const { return models_; }

private:
    std::vector<std::unique_ptr<qrngame::CStaticObject3D>> models_;
    std::wstring animFile_;
    std::wstring nameObj_;
};
