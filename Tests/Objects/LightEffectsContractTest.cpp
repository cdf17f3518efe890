// The effect contract for the light and sparkle kinds, one row per keyword:
// made by the kinds' list, a minimal load twice (the second releasing the
// first), device resources, frames that draw, opacity, the scene's reset,
// unload and delete.
#include <gtest/gtest.h>

#include "Common/GameRandom.h"
#include "EffectCoreFolder.h"
#include "Objects/EffectKinds.h"

namespace keyframetest {
namespace {

struct SLightContractRow {
    const wchar_t* keyword;
    std::string properties;
    std::vector<std::wstring> names;  // the models it draws instead of the scene
    bool textureOffset;               // draws with a stage-0 texture offset
};

class LightEffectsContract : public EffectCoreFolder {
protected:
    void TearDown() override { ForceGameRand(-1); }
};

TEST_F(LightEffectsContract, EveryLightKindKeepsTheEffectContract) {
    const SLightContractRow rows[] = {
        {L"STRUYA", "<Properties NameModel=\"F_Key\" State=\"2\"><Struya Speed=\"0.5\"/></Properties>", {}, true},
        {L"Molnii_Elektr",
         "<Properties State=\"1\" koef_rand=\"0\"><Molniya NameModel=\"F_Key\"/><Zasvet "
         "NameModel=\"K_Key_01\"/></Properties>",
         {L"F_Key", L"K_Key_01"},
         false},
        {L"LAMPA", "<Properties NameModel=\"F_Key\" TVisible=\"2\" MaxAlpha=\"1\" TimeVis=\"0.2\" TimeUnVis=\"0.1\"/>",
         {},
         false},
        {L"BLESK",
         "<Properties NameModel=\"F_Key\" NamePoint=\"Data\\Level\\scene.qrnP\"><Point BaseAlpha=\"0.5\"/><Begin/>"
         "<Center/><End/></Properties>",
         {},
         false},
        {L"MOLNIA",
         "<Properties><BaseProperties Time1=\"0.1\" Time2=\"0.1\" TimeKoef=\"0.1\"/><Obj Model=\"F_Key\"/></Properties>",
         {L"F_Key"},
         false},
        {L"LISTOPAD", "<Properties Num=\"5\" M1=\"F_Key\" M2=\"K_Key_01\"/>", {L"F_Key", L"K_Key_01"}, false},
        {L"ROBLIKI", "<Properties NameModel=\"F_Key\" NameSpline=\"PSpline\" T=\"0.1\" ProcentVisible=\"100\"/>", {},
         false},
        {L"LUCHI", "<Properties NameModel=\"F_Key\"/>", {L"F_Key"}, false},
        {L"LUCHIPIL", "<Properties NameModel=\"F_Key\"><Pil Speed=\"0.5\"/></Properties>", {}, false},
    };
    ForceGameRand(kGameRandMax);
    for (const SLightContractRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.keyword)));
        std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(row.keyword, &core_);
        CSceneEffect* effect = AsSceneEffect(object.get());
        ASSERT_NE(effect, nullptr);
        for (int load = 0; load < 2; ++load) {
            ASSERT_GE(LoadFrom(*effect, row.properties), 0);
            std::vector<std::wstring> names;
            effect->GetModelNames(names);
            EXPECT_EQ(names, row.names);
        }
        EXPECT_EQ(effect->Load(1ul), 1);
        for (int frame = 0; frame < 10; ++frame) {
            const auto draws = Frame(*effect, 0.05f);
            ASSERT_FALSE(draws.empty()) << frame;
            EXPECT_EQ(draws.front().textureTransformFlags0 == qrncore::D3DTTFF_COUNT2, row.textureOffset);
        }
        EXPECT_EQ(core_.GetRender()->GetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS),
                  static_cast<uint32_t>(qrncore::D3DTTFF_DISABLE));
        effect->SetAlpha(0.5f);
        EXPECT_FLOAT_EQ(effect->GetAlpha(), 0.5f);
        // The scene's reset on entry: what the data started goes on drawing.
        effect->LoadTransformForMesh();
        effect->SetWorldMatrix3D(qrnmath::Mat4f::Identity());
        effect->Stop(0);
        effect->SetAlpha(1.0f);
        effect->SetRender2D(1);
        effect->SetRender2D(0);
        EXPECT_FALSE(Frame(*effect, 0.05f).empty());
        EXPECT_EQ(effect->UnLoad(1ul), 1);
        object.reset();
    }
}

}  // namespace
}  // namespace keyframetest
