// A key-frame folder with a headless core and its window: effects that draw
// through the render system load and render against it.
#pragma once

#include <gtest/gtest.h>

#include "KeyFrameFiles.h"
#include "Objects/SceneEffect.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "Support/RealWindow.h"

namespace keyframetest {

class EffectCoreFolder : public KeyFrameFolder {
protected:
    void SetUp() override {
        // The point models: "PSpline" (5 points), "PBliki".
        std::filesystem::copy_file(std::filesystem::path(QRN_SOURCE_ROOT) / "Tests" / "Models" / "fixtures" / "scene.qrnP",
                                   folder_.NativeFile("Data/Level/scene.qrnP"));
        ASSERT_TRUE(testsupport::OpenWindow(core_, L"Effect"));
        Files();  // after the core's own, so that this one is active
    }
    // Loads `effect` from a Properties element given as text.
    int LoadFrom(CSceneEffect& effect, const std::string& properties) {
        TiXmlDocument doc;
        EXPECT_TRUE(ParseXmlDocument(doc, properties, L"entry"));
        effect.SetEntryNames(L"Data\\Level\\scene_anim.xml", L"Effect");
        return effect.Load(doc.RootElement(), L"Data\\Level\\scene.qrnm", 0);
    }
    // One frame's draws of `effect`.
    std::vector<qrncore::SDrawRecord> Frame(qrngame::CBaseObject& effect, float dt) {
        qrncore::CRenderSystem* render = core_.GetRender();
        render->Begin();
        effect.Update(dt, nullptr);
        effect.Render();
        render->End();
        return render->GetDrawRecord();
    }

    qrngame::CGameCore core_{qrncore::EPlatformBackend::Headless};
};

}  // namespace keyframetest
