// CBaseBack: the effect file's reader. Each entry of "<scene>_anim.xml"
// names a scene object and the kind of effect that takes its place; the
// kinds and their classes are the one list of Objects/EffectKinds.cpp.
//
// Choices kept here: a keyword that is not in the table is a warning, logged
// once per keyword and load, and leaves the object its static model, so a
// scene still shows the object. A drawable a form
// child supplies (FormOwned) is never deleted here: the form owns it, and a
// second load after UnLoad finds the record still bound to the old form.
#include <algorithm>
#include <cmath>
#include <set>

#include "Levels/BaseBack.h"
#include "Common/CoreServices.h"
#include "Objects/EffectKinds.h"
#include "Objects/SceneEffect.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

namespace {

// The fastest turn of a ROTATE entry: half a turn a frame at 60 frames a second.
constexpr float kMaxRotationSpeed = 188.0f;

// The effect file of a particle effect, placed where the scene's model file
// puts the object when fPosT asks for it.
void LoadParticleEffect(ParticleEngine::CParticleEffect& effect, TiXmlElement* properties,
                        const std::wstring& renderFile, const std::wstring& nameObj) {
    int infinity = 0;
    ReadAttribute(properties, "Infinity", infinity);
    std::wstring path;
    if (!ReadAttribute(properties, "Path", path)) return;
    int placed = 0;
    ReadAttribute(properties, "fPosT", placed);
    qrnmath::Mat4f matrix{};
    bool haveMatrix = false;
    qrncore::CRenderSystem* render = CoreRender(effect.GetCore());
    if (placed != 0 && render) {
        haveMatrix = render->GetMatrixTransform(matrix, renderFile, nameObj) > 0;
        if (!haveMatrix)
            QRN_LOG_ERROR(L"Load PARTICLE_EFFECT. Load matrix transform. File = %s ModelName = %s",
                          renderFile.c_str(), nameObj.c_str());
    }
    effect.LoadEffect(path, infinity, haveMatrix ? &matrix : nullptr, 11);
}

// The records that hold an effect, so that deleting a drawable asks only
// them to forget it: a scene has hundreds of records and a few effects.
class CEffectRecords {
public:
    explicit CEffectRecords(const std::vector<SBackObject>& records) {
        for (size_t i = 0; i < records.size(); ++i)
            if (AsSceneEffect(records[i].Object)) indices_.push_back(i);
    }

    void Add(size_t index) {
        if (std::find(indices_.begin(), indices_.end(), index) == indices_.end()) indices_.push_back(index);
    }

    // Deletes a record's drawable; effects that drive it without owning it
    // forget it first.
    void DeleteDrawable(std::vector<SBackObject>& records, SBackObject& record) const {
        qrngame::CBaseObject* gone = record.Object;
        record.Object = nullptr;
        for (size_t i : indices_)
            if (CSceneEffect* effect = AsSceneEffect(records[i].Object)) effect->ForgetObject(gone);
        delete gone;
    }

private:
    std::vector<size_t> indices_;
};

}  // namespace

int CBaseBack::LoadAnimObjects(const std::wstring& animFile, const std::wstring& renderFile) {
    EffectsLoaded = 1;
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, animFile)) return 1;
    TiXmlElement* root = FirstChildElementUpper(&doc, "Objects");
    if (!root) return 1;

    std::set<std::wstring> unavailable;  // logged once per keyword and load
    CEffectRecords effects(Objects);
    for (TiXmlElement* entry = IterateChildrenElementUpper(root, "Object", nullptr); entry;
         entry = IterateChildrenElementUpper(root, "Object", entry)) {
        std::wstring type, nameObj;
        if (!ReadAttribute(entry, "Type", type) || !ReadAttribute(entry, "NameObj", nameObj)) continue;
        const int index = IndexByName(nameObj);
        if (index < 0) {
            QRN_LOG_ERROR(L"No find object %s.", nameObj.c_str());
            continue;
        }
        const SEffectKind* kind = FindEffectKind(type);
        // An unknown keyword gives up nothing: the object keeps its static
        // model (a misspelt keyword must not make a scene object vanish),
        // and the keyword is told once a load.
        if (!kind) {
            if (unavailable.insert(qrncore::ToUpperLatin(type)).second)
                QRN_LOG_WARNING(L"Effect type %s (object %s) in %s is no effect kind; the object keeps its model.",
                                type.c_str(), nameObj.c_str(), animFile.c_str());
            continue;
        }
        {
            SBackObject& record = Objects[static_cast<size_t>(index)];
            if (!record.FormOwned) effects.DeleteDrawable(Objects, record);
        }
        TiXmlElement* properties = FirstChildElementUpper(entry, "Properties");
        if (!properties) {
            QRN_LOG_WARNING(L"Effect %s (object %s) in %s has no Properties; the object is not drawn.", type.c_str(),
                            nameObj.c_str(), animFile.c_str());
            continue;
        }
        SBackObject& record = Objects[static_cast<size_t>(index)];
        record.StaticModel = 0;

        if (kind->Flags & kEffectRotate) {
            float speed = 0.0f;
            if (!ReadAttribute(properties, "Speed", speed)) continue;
            // Beyond half a turn a frame the turn cannot be seen, only its
            // flicker: a slip of the pen, told and left out.
            if (std::fabs(speed) > kMaxRotationSpeed) {
                QRN_LOG_WARNING(L"ROTATE of object %s in %s: Speed %g is beyond %g radians a second; the object does "
                                L"not turn.",
                                nameObj.c_str(), animFile.c_str(), static_cast<double>(speed),
                                static_cast<double>(kMaxRotationSpeed));
                continue;
            }
            record.RotationSpeed = speed;
            continue;
        }
        // A form child keeps the record: the form owns it and takes the
        // record over again when it loads.
        if (record.FormOwned) continue;

        std::vector<std::wstring> names;
        std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(type, GetCore());
        CSceneEffect* effect = AsSceneEffect(object.get());
        if (effect) effect->SetEntryNames(animFile, nameObj);
        if (kind->Flags & kEffectParticleEffect)
            LoadParticleEffect(*static_cast<ParticleEngine::CParticleEffect*>(object.get()), properties, renderFile,
                               nameObj);
        if (object->Load(properties, renderFile.c_str(), 0) < 0) {
            QRN_LOG_ERROR(kind->FailMessage, nameObj.c_str());
            object.reset();
        } else if (effect && (kind->Flags & kEffectCollectsNames)) {
            effect->GetModelNames(names);
        }
        record.Object = object.release();
        if (effect && record.Object) effects.Add(static_cast<size_t>(index));
        if (kind->Flags & kEffectRender2D) record.Render2D = 1;
        if (kind->Flags & kEffectVideo) record.Video = 1;

        // The models an effect drives are no longer drawn as static models.
        for (const std::wstring& name : names) {
            SBackObject* driven = RecordAt(IndexByName(name));
            if (!driven) continue;
            driven->NeedsModel = 0;
            if (driven->StaticModel == 1 && driven->Object && !driven->FormOwned)
                effects.DeleteDrawable(Objects, *driven);
        }
    }
    return 1;
}
