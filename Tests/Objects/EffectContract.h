// The effect contract one row of a kinds' table is held to: made by the
// kinds' list, a minimal load twice (the second releasing the first: the
// sanitizer build sees any leak), the models drawn instead of the scene's,
// device resources, frames that draw, opacity, the scene's reset, unload and
// delete. Each test keeps its own rows and says how its effects load and
// play on after the reset.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Objects/EffectKinds.h"
#include "Objects/SceneEffect.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"

namespace keyframetest {

struct SEffectContractRow {
    const wchar_t* keyword;
    std::string properties;
    std::vector<std::wstring> names;  // the models it draws instead of the scene
    bool textureOffset;               // draws with a stage-0 texture offset
};

// Holds `row`'s kind to the contract on `core`. `load(effect, properties)`
// loads the effect from its Properties entry; `playOn(effect)` runs it on
// after the scene's reset. Call through ASSERT_NO_FATAL_FAILURE.
template <class Load, class PlayOn>
void CheckEffectContract(qrngame::CGameCore& core, const SEffectContractRow& row, Load&& load, PlayOn&& playOn) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.keyword)));
    std::unique_ptr<qrngame::CBaseObject> object = CreateEffect(row.keyword, &core);
    CSceneEffect* effect = AsSceneEffect(object.get());
    ASSERT_NE(effect, nullptr);
    for (int loads = 0; loads < 2; ++loads) {
        ASSERT_GE(load(*effect, row.properties), 0);
        std::vector<std::wstring> names;
        effect->GetModelNames(names);
        EXPECT_EQ(names, row.names);
    }
    EXPECT_EQ(effect->Load(1ul), 1);
    qrncore::CRenderSystem& render = *core.GetRender();
    for (int frame = 0; frame < 10; ++frame) {
        render.Begin();
        effect->Update(0.05f, nullptr);
        effect->Render();
        render.End();
        ASSERT_FALSE(render.GetDrawRecord().empty()) << frame;
        EXPECT_EQ(render.GetDrawRecord().front().textureTransformFlags0 == qrncore::D3DTTFF_COUNT2, row.textureOffset);
    }
    // The offset is put back after the draw.
    EXPECT_EQ(render.GetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS),
              static_cast<uint32_t>(qrncore::D3DTTFF_DISABLE));
    effect->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(effect->GetAlpha(), 0.5f);
    // The scene's reset, then play on.
    effect->LoadTransformForMesh();
    effect->SetWorldMatrix3D(qrnmath::Mat4f::Identity());
    effect->StopForSceneReset();
    effect->SetAlpha(1.0f);
    effect->SetRender2D(1);
    playOn(*effect);
    EXPECT_EQ(effect->UnLoad(1ul), 1);
    object.reset();
}

}  // namespace keyframetest
