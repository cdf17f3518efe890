// A headless game core whose render system runs at 1024 x 768 with the
// particle fixtures as a search folder (effects are named as the data names
// them: "Data\Particles\Spark"), and helpers to draw a frame and look at
// what the particles drew.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParticleEngine/EffectFile.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/BaseObject.h"
#include "QRNGame/GameCore.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"

namespace particletest {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ParticleEngine::ClearEffectCache();
        // A folder pack finds "Data\Particles\..." below it; the search
        // folder finds bare names.
        ASSERT_TRUE(core.GetFileSystem()->InsertPack(testsupport::Fixture("fixtures")));
        ASSERT_TRUE(core.GetFileSystem()->InsertPath(testsupport::Fixture("fixtures"), qrnfile::PATH_ALL_TYPES));
        ASSERT_TRUE(core.GetWindow()->Init(L"Particle test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        ASSERT_EQ(render().Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
        ASSERT_GT(render().LoadSetingsFromXml(L"RenderSetings.xml", 1), 0);
    }
    void TearDown() override { ParticleEngine::ClearEffectCache(); }

    qrncore::CRenderSystem& render() { return *core.GetRender(); }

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
};

}  // namespace particletest
