// The effect kinds' list: a keyword gives its class whatever its case;
// ROTATE and a word that is no kind give
// no object (the scene then keeps the object's model and says so, see
// Tests/Levels/EffectFactoryTest.cpp).
#include <gtest/gtest.h>

#include <typeinfo>

#include "Objects/EffectKinds.h"
#include "Objects/MaxAnim.h"
#include "Objects/Morfing.h"
#include "Objects/SceneEffect.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/VideoObject3D.h"

namespace {

struct SKindRow {
    const wchar_t* keyword;
    const std::type_info* made;  // null: no object
    bool isKind;
};

TEST(EffectKinds, AKeywordGivesItsClassWithoutRegardToCase) {
    const SKindRow rows[] = {
        {L"max_anim", &typeid(CMaxAnim), true},
        {L"Morfing", &typeid(CMorfing), true},
        {L"PARTICLE", &typeid(qrngame::CParticleSystem), true},
        {L"particle", &typeid(qrngame::CParticleSystem), true},
        {L"Video_Obj", &typeid(qrngame::CVideoObject3D), true},
        {L"particle_EFFECT", &typeid(ParticleEngine::CParticleEffect), true},
        {L"ROTATE", nullptr, true},
        {L"WATER_SURFACE", nullptr, false},
        {L"", nullptr, false},
        {L"PARTICLE ", nullptr, false},
    };
    for (const SKindRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "keyword " << testing::PrintToString(std::wstring(row.keyword)));
        EXPECT_EQ(FindEffectKind(row.keyword) != nullptr, row.isKind);
        std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(row.keyword, nullptr);
        if (!row.made) {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        const qrngame::CBaseObject& made = *object;
        EXPECT_EQ(typeid(made), *row.made);
    }
}

// The table's object column says what every kind makes, and the scene's
// test of a drawable (AsSceneEffect) agrees with it: a scene effect is one,
// the engine's own objects (particles, video, the particle library's
// effect) are not, and ROTATE makes nothing.
TEST(EffectKinds, TheObjectColumnSaysWhetherAKindMakesASceneEffect) {
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    for (const SEffectKind& kind : AllEffectKinds()) {
        SCOPED_TRACE(testing::Message() << "keyword " << testing::PrintToString(std::wstring(kind.Keyword)));
        std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(kind.Keyword, &core);
        EXPECT_EQ(object == nullptr, kind.Object == EEffectObject::None);
        if (!object) continue;
        EXPECT_EQ(AsSceneEffect(object.get()) != nullptr, kind.Object == EEffectObject::SceneEffect);
    }
    EXPECT_EQ(FindEffectKind(L"particle")->Object, EEffectObject::EngineObject);
    EXPECT_EQ(FindEffectKind(L"VIDEO_OBJ")->Object, EEffectObject::EngineObject);
    EXPECT_EQ(FindEffectKind(L"PARTICLE_EFFECT")->Object, EEffectObject::EngineObject);
    EXPECT_EQ(FindEffectKind(L"FIRE")->Object, EEffectObject::SceneEffect);
    EXPECT_EQ(FindEffectKind(L"ROTATE")->Object, EEffectObject::None);
}

TEST(EffectKinds, TheListKeepsTheSceneFactorysOrderAndFlags) {
    EXPECT_EQ(FindEffectKind(L"morfing")->Flags & kEffectCollectsNames, kEffectCollectsNames);
    EXPECT_EQ(FindEffectKind(L"MAX_ANIM")->Flags & kEffectCollectsNames, 0);
    EXPECT_EQ(FindEffectKind(L"LAMPA")->Flags, kEffectRender2D);
    EXPECT_EQ(FindEffectKind(L"VIDEO_OBJ")->Flags, kEffectRender2D | kEffectVideo);
    EXPECT_EQ(FindEffectKind(L"ROTATE")->Flags, kEffectRotate);
    EXPECT_STREQ(FindEffectKind(L"fire")->FailMessage, L"Load object fire name = %s");
}

}  // namespace
