// The effect contract for the movers, fires, rain and clouds: each keyword
// makes its class through the kinds' list, and every one lives through the
// scene's calls in any order, loaded from a good entry, an empty one or
// none, loaded twice and released twice, without a fault.
#include <typeinfo>

#include "EffectFixture.h"
#include "Objects/EffectKinds.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Oblaka.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/RORain.h"

namespace {

struct SContractRow {
    const wchar_t* keyword;
    const std::type_info* made;
    bool collectsNames;
    const char* good;  // an entry that loads
    bool emptyLoads;   // whether <Properties/> loads
};

const SContractRow kRows[] = {
    {L"move_spline", &typeid(CROMoveSpline), true,
     "<Properties><Model Model=\"Gull\" CountKadr=\"3\"/><Move TimeMove=\"0.5\"/></Properties>", true},
    {L"Fire", &typeid(CFire), false, "<Properties NameModel=\"Stove_fire\"/>", false},
    {L"FIRE_PART", &typeid(CFirePart), false,
     "<Properties><Fire NameModel=\"Stove_fire\"/><FirePart><Fire Texture=\"particle.png\"/>"
     "<Overlay Texture=\"particle.png\"/></FirePart></Properties>",
     true},
    {L"rain", &typeid(CRORain), false, "<Properties Texture=\"particle.png\"/>", true},
    {L"OBLAKA", &typeid(COblaka), false,
     "<Properties NameModel=\"Sky_band\" MaxCountOblaka=\"3\" BeginCountOblaka=\"2\" Texture=\"cloud.png\">"
     "<Veter MinSila=\"1\" MaxSila=\"2\"><Dir x=\"1\"/></Veter><Oblako H=\"40\" W=\"80\" MaxCountPart=\"4\"/>"
     "<Particle H=\"20\" W=\"20\" MinAlpha=\"0.5\" MaxAlpha=\"1\"/></Properties>",
     false},
};

class WeatherFireContract : public effecttest::EffectTest {
protected:
    // The scene's calls on a loaded (or failed) effect.
    void Drive(qrngame::CBaseObject& object) {
        object.Load(3);
        for (int i = 0; i < 5; ++i) object.Update(0.1f, nullptr);
        object.SetAlpha(0.5f);
        if (auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(&object)) {
            geometry->SetWorldMatrix3D(qrnmath::Mat4f::Translation(10, 0, 20));
            geometry->LoadTransformForMesh();
        }
        DrawFrame(object);
        object.Stop(1);
        object.UnLoad(3);
        object.Load(3);
        object.Update(0.1f, nullptr);
        DrawFrame(object);
    }
};

TEST_F(WeatherFireContract, EveryKeywordMakesItsClassAndLivesThroughTheScenesCalls) {
    for (const SContractRow& row : kRows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.keyword)));
        const SEffectKind* kind = FindEffectKind(row.keyword);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ((kind->Flags & kEffectCollectsNames) != 0, row.collectsNames);

        // Never loaded: every call is safe.
        std::unique_ptr<qrngame::CBaseObject> fresh = CreateEffect(row.keyword, &core);
        ASSERT_NE(fresh, nullptr);
        const qrngame::CBaseObject& made = *fresh;
        EXPECT_EQ(typeid(made), *row.made);
        Drive(*fresh);
        fresh->Release(0);
        fresh->Release(0);

        // A good entry, loaded twice (the second load starts clean), driven,
        // released twice.
        std::unique_ptr<qrngame::CBaseObject> good = CreateEffect(row.keyword, &core);
        CSceneEffect* effect = AsSceneEffect(good.get());
        ASSERT_NE(effect, nullptr);
        ASSERT_GE(LoadEffect(*effect, row.good, 2), 0);
        ASSERT_GE(LoadEffect(*effect, row.good, 2), 0);
        std::vector<std::wstring> names;
        effect->GetModelNames(names);
        EXPECT_EQ(names.size(), row.collectsNames ? 3u : 0u);
        Drive(*good);
        good->Release(0);
        good->Release(0);

        // An empty entry and no entry at all.
        std::unique_ptr<qrngame::CBaseObject> empty = CreateEffect(row.keyword, &core);
        CSceneEffect* emptyEffect = AsSceneEffect(empty.get());
        EXPECT_EQ(LoadEffect(*emptyEffect, "<Properties/>") >= 0, row.emptyLoads);
        names.clear();
        emptyEffect->GetModelNames(names);
        EXPECT_TRUE(names.empty());
        Drive(*empty);
        emptyEffect->SetEntryNames(L"Test_anim.xml", L"Effect_obj");
        emptyEffect->Load(nullptr, ModelFile().c_str(), 0);
        Drive(*empty);
    }
}

}  // namespace
