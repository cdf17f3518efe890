// The effect contract for the light and sparkle kinds, one row per keyword:
// made by the kinds' list, a minimal load twice (the second releasing the
// first), device resources, frames that draw, opacity, the scene's reset,
// unload and delete.
#include <gtest/gtest.h>

#include "Common/GameRandom.h"
#include "EffectContract.h"
#include "EffectCoreFolder.h"
#include "Objects/EffectKinds.h"

namespace keyframetest {
namespace {

class LightEffectsContract : public EffectCoreFolder {
protected:
    void TearDown() override { ForceGameRand(-1); }
};

TEST_F(LightEffectsContract, EveryLightKindKeepsTheEffectContract) {
    const SEffectContractRow rows[] = {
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
    const auto load = [this](CSceneEffect& effect, const std::string& properties) { return LoadFrom(effect, properties); };
    // After the scene's reset on entry, what the data started goes on drawing.
    const auto playOn = [this](CSceneEffect& effect) {
        effect.SetRender2D(0);
        EXPECT_FALSE(Frame(effect, 0.05f).empty());
    };
    for (const SEffectContractRow& row : rows) ASSERT_NO_FATAL_FAILURE(CheckEffectContract(core_, row, load, playOn));
}

}  // namespace
}  // namespace keyframetest
