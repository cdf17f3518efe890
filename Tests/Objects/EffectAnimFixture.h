// A headless core with the effect-animation fixtures (tools/make_effect_anims.py)
// as a pack, an effect entry's Properties from text, and one drawn frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "Objects/SceneEffect.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"

namespace effecttest {

constexpr const wchar_t* kSceneFile = L"Data\\Level\\anims.qrnm";

class EffectAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        qrncore::ClearModelCache();
        ASSERT_TRUE(core.GetFileSystem()->InsertPack(testsupport::Fixture("fixtures")));
        ASSERT_TRUE(core.GetWindow()->Init(L"Effect test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        ASSERT_EQ(render().Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
    }
    void TearDown() override {
        ForceGameRand(-1);
        qrncore::ClearModelCache();
    }

    qrncore::CRenderSystem& render() { return *core.GetRender(); }

    // Loads `effect` from `<Properties .../>` text as a scene does.
    int LoadEffect(CSceneEffect& effect, const std::string& properties, const wchar_t* sceneFile = kSceneFile) {
        document.Clear();
        EXPECT_TRUE(ParseXmlDocument(document, properties, L"test entry"));
        effect.SetEntryNames(L"test_anim.xml", L"TestObj");
        return effect.Load(document.RootElement(), sceneFile, 0);
    }

    // One frame with only `object` drawn; its draw records.
    std::vector<qrncore::SDrawRecord> DrawFrame(qrngame::CBaseObject& object) {
        render().SetRecordDraws(true);
        render().Begin();
        object.Render();
        render().End();
        return render().GetDrawRecord();
    }

    // Model names drawn in one frame.
    std::vector<std::wstring> DrawnNames(qrngame::CBaseObject& object) {
        std::vector<std::wstring> names;
        for (const auto& record : DrawFrame(object)) names.push_back(record.what);
        return names;
    }

    testsupport::LogCatcher log;
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    TiXmlDocument document;
};

}  // namespace effecttest
