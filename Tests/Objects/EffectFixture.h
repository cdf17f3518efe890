// A headless game core for the effect tests: the demo's render settings, the
// effect fixtures (tools/make_effect_fixtures.py) as a search folder, a log
// catcher, XML entries from text, and one frame's draw record.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "Objects/SceneEffect.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNCore/Utf.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"
#include "tinyxml.h"

namespace effecttest {

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.GetFileSystem()->InsertPath(testsupport::Fixture("fixtures"), qrnfile::PATH_ALL_TYPES));
        ASSERT_TRUE(core.GetWindow()->Init(L"Effect test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        ASSERT_EQ(render().Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
        ASSERT_GT(render().LoadSetingsFromXml(qrncore::WidePath(QRN_SOURCE_ROOT) + L"/Demo/BaseSetings.xml", 1), 0);
    }
    void TearDown() override { ForceGameRand(-1); }

    qrncore::CRenderSystem& render() { return *core.GetRender(); }
    static std::wstring ModelFile() { return testsupport::Fixture("fixtures/effects.qrnm"); }

    // The Properties element of `xml` (kept alive by the fixture).
    TiXmlElement* Properties(const std::string& xml) {
        docs_.emplace_back();
        docs_.back().Parse(xml.c_str());
        return docs_.back().RootElement();
    }
    // Loads `effect` from `xml` with the fixture model file as scene file.
    int LoadEffect(CSceneEffect& effect, const std::string& xml, unsigned long flags = 0) {
        effect.SetEntryNames(L"Test_anim.xml", L"Effect_obj");
        return effect.Load(Properties(xml), ModelFile().c_str(), flags);
    }

    // One frame with only `object` drawn; its draw records.
    std::vector<qrncore::SDrawRecord> DrawFrame(qrngame::CBaseObject& object) {
        render().SetRecordDraws(true);
        render().Begin();
        object.Render();
        render().End();
        return render().GetDrawRecord();
    }

    testsupport::LogCatcher log;
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};

private:
    std::vector<TiXmlDocument> docs_;
};

}  // namespace effecttest
