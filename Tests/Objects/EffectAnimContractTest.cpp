// The seven frame, model and texture kinds under the effect contract: made
// by keyword, loaded twice without doubling what they own, driven by the
// scene's calls in any order, drawing nothing once released, and loaded
// from an entry without Properties without a crash.
#include "EffectAnimFixture.h"
#include "Objects/EffectKinds.h"

namespace {

using effecttest::EffectAnimTest;

struct SContractRow {
    const wchar_t* keyword;
    const char* properties;
    const wchar_t* sceneFile;
    size_t draws;  // draws of one frame after loading
};

TEST_F(EffectAnimTest, FrameModelAndTextureKindsKeepTheEffectContract) {
    const SContractRow rows[] = {
        {L"FRAME_ANIM", R"(<Properties TemplateModelName="Sign" NumOfFrames="3" OnStart="PlayLoop"/>)",
         effecttest::kSceneFile, 1},
        {L"ANIM_MODEL_LOOP", R"(<Properties NameModel="Drip" CountKadr="3" CountKadrSek="3"/>)",
         effecttest::kSceneFile, 1},
        {L"MODEL_ANIMATOIN_LIST",
         R"(<Properties><Model NameModel="Sign01"/><Anim Name="idle_a" File="Data\Animation\EffectAnims.xml"/></Properties>)",
         effecttest::kSceneFile, 1},
        {L"ANIMATION3D", R"(<Properties NameModel="Box" NameAnimXml="EffectAnims.xml" NameAnim="idle_a"/>)",
         L"Data\\Models\\anim_fx.qrnm", 1},
        {L"ANIMTEXTURE3D", R"(<Properties NameModel="Cursor" BaseTexture="Data\Textures\cursor" ExtTexture=".png"/>)",
         effecttest::kSceneFile, 1},
        {L"ANIM_TEXTURE_LOOP",
         R"(<Properties NameModel="Foam" CountKadr="2" CountKadrSek="2" TextreName="Data\Textures\foam" TextreName2=".png"/>)",
         effecttest::kSceneFile, 1},
        {L"MOVE_TEXTURE", R"(<Properties NameModel="Water" Vu="1"/>)", effecttest::kSceneFile, 1},
    };
    for (const SContractRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.keyword)));
        std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(row.keyword, &core);
        CSceneEffect* effect = AsSceneEffect(object.get());
        ASSERT_NE(effect, nullptr);
        // Driven before any load: nothing happens, nothing is drawn.
        effect->Update(0.1f, nullptr);
        effect->Stop(0);
        EXPECT_TRUE(DrawFrame(*effect).empty());

        ASSERT_GE(LoadEffect(*effect, row.properties, row.sceneFile), 0);
        ASSERT_GE(LoadEffect(*effect, row.properties, row.sceneFile), 0);  // a second load replaces the first
        effect->Load(0);
        effect->LoadTransformForMesh();
        effect->SetWorldMatrix3D(qrnmath::Mat4f::Identity());
        effect->Stop(0);
        effect->SetAlpha(0.5f);
        effect->SetRender2D(1);
        effect->Update(0.25f, nullptr);
        EXPECT_EQ(DrawFrame(*effect).size(), row.draws);
        std::vector<std::wstring> names;
        effect->GetModelNames(names);
        EXPECT_LE(names.size(), 3u);
        effect->Pause();
        effect->UnLoad(0);
        effect->Release(0);
        effect->Update(0.25f, nullptr);
        EXPECT_TRUE(DrawFrame(*effect).empty());
        // An entry without Properties: a failure or an empty effect, never a crash.
        effect->Load(nullptr, row.sceneFile, 0);
        effect->Update(0.25f, nullptr);
        DrawFrame(*effect);
    }
}

}  // namespace
