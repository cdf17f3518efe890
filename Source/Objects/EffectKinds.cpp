/*
 * Keeps one static table that ties each effect keyword to a factory function, a log message, flags
 * and an object category. Lookup walks the table from the top and hands back a pointer into it,
 * and creation is a lookup followed by a call through the entry's factory pointer. The table is
 * constant, so those pointers stay valid for the whole run. A separate helper turns a finished
 * object back into its scene effect part by asking for its real type.
 */
#include "Objects/EffectKinds.h"

#include <type_traits>
#include <typeinfo>

#include "Objects/AnimObject3D.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/Blesk.h"
#include "Objects/Derevo.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Morfing.h"
#include "Objects/Oblaka.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROBliki.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/RORain.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Utf.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/VideoObject3D.h"

namespace {

// Gives every class the same plain function signature, so the table can hold an ordinary function
// pointer. T needs a constructor taking the core and must convert to CBaseObject; ownership passes
// to the caller.
template <class T>
std::unique_ptr<qrngame::CBaseObject> Make(qrngame::CGameCore* core) {
    return std::make_unique<T>(core);
}

// A kind whose class is built.
template <class T>
constexpr SEffectKind Kind(const wchar_t* keyword, const wchar_t* failMessage, int flags = 0) {
    // Worked out at compile time from the base class: CFire derives from CSceneEffect and becomes
    // SceneEffect, while a class outside that tree becomes EngineObject. Changing a class's base
    // therefore changes its category with no edit to the table.
    constexpr EEffectObject object =
        std::is_base_of_v<CSceneEffect, T> ? EEffectObject::SceneEffect : EEffectObject::EngineObject;
    return {keyword, Make<T>, failMessage, flags, object};
}

constexpr int kNames = kEffectCollectsNames;

// Order matters only if two keywords are equal without regard to case, when the earlier entry
// wins. Each message holds one %s for the object's name, so a new line needs exactly one as well.
// ROTATE is written out by hand because it has no class to pass to Kind, which leaves its factory
// and message null; users of the table must test both.
const SEffectKind kEffectKinds[] = {
    Kind<CFire>(L"FIRE", L"Load object fire name = %s"),
    Kind<CDerevo>(L"DEREVO", L"Load object derevo name = %s", kNames),
    Kind<CMolniiElektr>(L"MOLNII_ELEKTR", L"Load object molnii elektr name = %s", kNames),
    Kind<CLuchiPil>(L"LUCHIPIL", L"Load object luchi pil name = %s"),
    Kind<qrngame::CParticleSystem>(L"PARTICLE", L"Load object particle name = %s"),
    Kind<CStruya>(L"STRUYA", L"Load object struya name = %s"),
    Kind<CROMoveTexture>(L"MOVE_TEXTURE", L"Load object move texture name = %s"),
    Kind<COblaka>(L"OBLAKA", L"Load object oblako name = %s"),
    Kind<CAnimObject3D>(L"ANIMATION3D", L"Load object anim 3d name = %s"),
    Kind<CAnimTexture3D>(L"ANIMTEXTURE3D", L"Load object anim texture 3d name = %s", kEffectRender2D),
    Kind<CLampa>(L"LAMPA", L"Load object lampa name = %s", kEffectRender2D),
    Kind<CBlesk>(L"BLESK", L"Load object blesk name = %s"),
    {L"ROTATE", nullptr, nullptr, kEffectRotate, EEffectObject::None},
    Kind<CROSimpleDerevo>(L"KACHANIE", L"Load object kachanie name = %s"),
    Kind<CROMoveSpline>(L"MOVE_SPLINE", L"Load object move spline name = %s", kNames),
    Kind<CROAnimTextureLoop>(L"ANIM_TEXTURE_LOOP", L"Load object ROAnimTextureLoop name = %s"),
    Kind<CROBliki>(L"ROBLIKI", L"Load object ROBliki name = %s"),
    Kind<CROModelAnimatoinList>(L"MODEL_ANIMATOIN_LIST", L"Load object ROModelAnimatoinList name = %s"),
    Kind<CROLuchi>(L"LUCHI", L"Load object ROLuchi name = %s"),
    Kind<CROAnimModelLoop>(L"ANIM_MODEL_LOOP", L"Load object ROAnimModelLoop name = %s", kNames),
    Kind<CSimpleFrameAnim>(L"FRAME_ANIM", L"Load object CSimpleFrameAnim name = %s", kNames),
    Kind<CROMolnia>(L"MOLNIA", L"Load object ROMolnia name = %s", kNames),
    Kind<CRORain>(L"RAIN", L"Load object RORain name = %s"),
    Kind<CROOtragenie>(L"OTRAGENIE", L"Load object ROOtragenie name = %s"),
    Kind<CFirePart>(L"FIRE_PART", L"Load object FirePart name = %s"),
    Kind<CROPlavaet>(L"PLAVAET", L"Load object ROPlavaet name = %s"),
    Kind<CROListopad>(L"LISTOPAD", L"Load object ROListopad name = %s"),
    Kind<CMaxAnim>(L"MAX_ANIM", L"Load object MaxAnim name = %s"),
    Kind<qrngame::CVideoObject3D>(L"VIDEO_OBJ", L"Load object video name = %s", kEffectRender2D | kEffectVideo),
    Kind<ParticleEngine::CParticleEffect>(L"PARTICLE_EFFECT", L"Load object particle effect name = %s",
                                          kEffectRender2D | kEffectParticleEffect),
    Kind<CMorfing>(L"MORFING", L"Load object morfing name = %s", kNames),
};

}  // namespace

std::span<const SEffectKind> AllEffectKinds() { return kEffectKinds; }

// The result points into the static table, so the caller must not free it.
const SEffectKind* FindEffectKind(const std::wstring& keyword) {
    for (const SEffectKind& kind : kEffectKinds)
        if (qrncore::EqualsNoCase(keyword, kind.Keyword)) return &kind;
    return nullptr;
}

std::unique_ptr<qrngame::CBaseObject> CreateEffect(const std::wstring& keyword, qrngame::CGameCore* core) {
    const SEffectKind* kind = FindEffectKind(keyword);
    // Two cases end in the same null: an unknown word, and a known kind without a factory. A
    // caller that must tell them apart has to use FindEffectKind and look at the flags.
    if (!kind || !kind->Create) return nullptr;
    return kind->Create(core);
}

CSceneEffect* AsSceneEffect(qrngame::CBaseObject* object) {
    // Most drawables of a scene are its plain static models, asked about
    // hundreds of times a load: their exact type answers without walking
    // the class tree.
    if (!object) return nullptr;
    // typeid gives the dynamic type only through a reference or dereferenced pointer to a
    // polymorphic object, hence the reference, and the null test has to come before it.
    const qrngame::CBaseObject& drawable = *object;
    // Only the exact class takes this shortcut. An object of a class derived from CStaticObject3D
    // goes on to the dynamic_cast and is judged there.
    if (typeid(drawable) == typeid(qrngame::CStaticObject3D)) return nullptr;
    return dynamic_cast<CSceneEffect*>(object);
}
