// CBaseBack: the effect file's reader. Each entry of "<scene>_anim.xml"
// names a scene object and the kind of effect that takes its place; the
// factory is a table of the kinds in the order they are tested (first match,
// without regard to case). A kind whose class the game does not have yet is
// in the table without a creator.
//
// Choices kept here: a keyword that is not in the table (a warning), or
// whose class is not built yet (information), is logged once per keyword and
// load and leaves the object its static model, so a scene still shows the
// object. A drawable a form
// child supplies (FormOwned) is never deleted here: the form owns it, and a
// second load after UnLoad finds the record still bound to the old form.
#include <set>

#include "Levels/BaseBack.h"
#include "Common/CoreServices.h"
#include "Objects/AnimObject3D.h"
#include "Objects/Derevo.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Morfing.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/SimpleFrameAnim.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/VideoObject3D.h"

namespace {

using TCreate = qrngame::CBaseObject* (*)(qrngame::CGameCore*);
using TCollect = bool (*)(qrngame::CBaseObject*, std::vector<std::wstring>&);

enum EKindFlags { kRender2D = 1, kVideo = 2, kRotate = 4, kParticleEffect = 8 };

struct SEffectKind {
    const wchar_t* Keyword;
    TCreate Create;    // null: the class is not available
    TCollect Collect;  // null: the kind drives no other scene models
    const wchar_t* Message;
    int Flags;
};

template <class T>
qrngame::CBaseObject* Create(qrngame::CGameCore* core) {
    return new T(core);
}

template <class T>
bool Collect(qrngame::CBaseObject* object, std::vector<std::wstring>& names) {
    T* typed = dynamic_cast<T*>(object);
    if (!typed) return false;
    typed->GetModelNames(names);
    return true;
}

const SEffectKind kEffectKinds[] = {
    {L"FIRE", nullptr, nullptr, L"Load object fire name = %s", 0},
    {L"DEREVO", nullptr, Collect<CDerevo>, L"Load object derevo name = %s", 0},
    {L"MOLNII_ELEKTR", nullptr, Collect<CMolniiElektr>, L"Load object molnii elektr name = %s", 0},
    {L"LUCHIPIL", nullptr, nullptr, L"Load object luchi pil name = %s", 0},
    {L"PARTICLE", Create<qrngame::CParticleSystem>, nullptr, L"Load object particle name = %s", 0},
    {L"STRUYA", nullptr, nullptr, L"Load object struya name = %s", 0},
    {L"MOVE_TEXTURE", nullptr, nullptr, L"Load object move texture name = %s", 0},
    {L"OBLAKA", nullptr, nullptr, L"Load object oblako name = %s", 0},
    {L"ANIMATION3D", nullptr, nullptr, L"Load object anim 3d name = %s", 0},
    {L"ANIMTEXTURE3D", nullptr, nullptr, L"Load object anim texture 3d name = %s", kRender2D},
    {L"LAMPA", nullptr, nullptr, L"Load object lampa name = %s", kRender2D},
    {L"BLESK", nullptr, nullptr, L"Load object blesk name = %s", 0},
    {L"ROTATE", nullptr, nullptr, nullptr, kRotate},
    {L"KACHANIE", nullptr, nullptr, L"Load object kachanie name = %s", 0},
    {L"MOVE_SPLINE", nullptr, Collect<CROMoveSpline>, L"Load object move spline name = %s", 0},
    {L"ANIM_TEXTURE_LOOP", nullptr, nullptr, L"Load object ROAnimTextureLoop name = %s", 0},
    {L"ROBLIKI", nullptr, nullptr, L"Load object ROBliki name = %s", 0},
    {L"MODEL_ANIMATOIN_LIST", nullptr, nullptr, L"Load object ROModelAnimatoinList name = %s", 0},
    {L"LUCHI", nullptr, nullptr, L"Load object ROLuchi name = %s", 0},
    {L"ANIM_MODEL_LOOP", nullptr, Collect<CROAnimModelLoop>, L"Load object ROAnimModelLoop name = %s", 0},
    {L"FRAME_ANIM", nullptr, Collect<CSimpleFrameAnim>, L"Load object CSimpleFrameAnim name = %s", 0},
    {L"MOLNIA", nullptr, Collect<CROMolnia>, L"Load object ROMolnia name = %s", 0},
    {L"RAIN", nullptr, nullptr, L"Load object RORain name = %s", 0},
    {L"OTRAGENIE", nullptr, nullptr, L"Load object ROOtragenie name = %s", 0},
    {L"FIRE_PART", nullptr, nullptr, L"Load object FirePart name = %s", 0},
    {L"PLAVAET", nullptr, nullptr, L"Load object ROPlavaet name = %s", 0},
    {L"LISTOPAD", nullptr, nullptr, L"Load object ROListopad name = %s", 0},
    {L"MAX_ANIM", nullptr, nullptr, L"Load object MaxAnim name = %s", 0},
    {L"VIDEO_OBJ", Create<qrngame::CVideoObject3D>, nullptr, L"Load object video name = %s", kRender2D | kVideo},
    {L"PARTICLE_EFFECT", Create<ParticleEngine::CParticleEffect>, nullptr, L"Load object video name = %s",
     kRender2D | kParticleEffect},
    {L"MORFING", nullptr, Collect<CMorfing>, L"Load object morfing name = %s", 0},
};

const SEffectKind* FindKind(const std::wstring& keyword) {
    for (const SEffectKind& kind : kEffectKinds)
        if (qrncore::EqualsNoCase(keyword, kind.Keyword)) return &kind;
    return nullptr;
}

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

}  // namespace

int CBaseBack::LoadAnimObjects(const std::wstring& animFile, const std::wstring& renderFile) {
    EffectsLoaded = 1;
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, animFile)) return 1;
    TiXmlElement* root = FirstChildElementUpper(&doc, "Objects");
    if (!root) return 1;

    std::set<std::wstring> unavailable;  // logged once per keyword and load
    for (TiXmlElement* entry = IterateChildrenElementUpper(root, "Object", nullptr); entry;
         entry = IterateChildrenElementUpper(root, "Object", entry)) {
        std::wstring type, nameObj;
        if (!ReadAttribute(entry, "Type", type) || !ReadAttribute(entry, "NameObj", nameObj)) continue;
        const int index = IndexByName(nameObj);
        if (index < 0) {
            QRN_LOG_ERROR(L"No find object %s.", nameObj.c_str());
            continue;
        }
        const SEffectKind* kind = FindKind(type);
        if (!kind || (!kind->Create && !(kind->Flags & kRotate))) {
            // A kind whose class is still to come is a known state of the
            // game, said as information; a word that is no kind is a fault
            // of the file.
            if (unavailable.insert(qrncore::ToUpperLatin(type)).second) {
                if (kind)
                    QRN_LOG_INFO(L"Effect type %s (object %s) in %s is not built yet; the object keeps its model.",
                                 type.c_str(), nameObj.c_str(), animFile.c_str());
                else
                    QRN_LOG_WARNING(L"Effect type %s (object %s) in %s is no effect kind; the object keeps its model.",
                                    type.c_str(), nameObj.c_str(), animFile.c_str());
            }
            continue;
        }
        {
            SBackObject& record = Objects[static_cast<size_t>(index)];
            if (!record.FormOwned) {
                delete record.Object;
                record.Object = nullptr;
            }
        }
        TiXmlElement* properties = FirstChildElementUpper(entry, "Properties");
        if (!properties) continue;
        SBackObject& record = Objects[static_cast<size_t>(index)];
        record.StaticModel = 0;

        if (kind->Flags & kRotate) {
            float speed = 0.0f;
            if (ReadAttribute(properties, "Speed", speed)) record.RotationSpeed = speed;
            continue;
        }
        // A form child keeps the record: the form owns it and takes the
        // record over again when it loads.
        if (record.FormOwned) continue;

        std::vector<std::wstring> names;
        qrngame::CBaseObject* object = kind->Create(GetCore());
        if (kind->Flags & kParticleEffect)
            LoadParticleEffect(*static_cast<ParticleEngine::CParticleEffect*>(object), properties, renderFile,
                               nameObj);
        if (object->Load(properties, renderFile.c_str(), 0) < 0) {
            QRN_LOG_ERROR(kind->Message, nameObj.c_str());
            delete object;
            object = nullptr;
        } else if (kind->Collect) {
            kind->Collect(object, names);
        }
        record.Object = object;
        if (kind->Flags & kRender2D) record.Render2D = 1;
        if (kind->Flags & kVideo) record.Video = 1;

        // The models an effect drives are no longer drawn as static models.
        for (const std::wstring& name : names) {
            SBackObject* driven = RecordAt(IndexByName(name));
            if (!driven) continue;
            driven->NeedsModel = 0;
            if (driven->StaticModel == 1 && driven->Object && !driven->FormOwned) {
                delete driven->Object;
                driven->Object = nullptr;
            }
        }
    }
    return 1;
}
