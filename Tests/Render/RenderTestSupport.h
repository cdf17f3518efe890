// A headless game core with its window and render system started at
// 1024 x 768 and the fixtures folder as a search folder, so fixtures are
// named as the data names its files (bare "card.png", "models.qrnm"); the
// shared log catcher comes with it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"

namespace rendertest {

inline std::wstring FixtureFolder() { return testsupport::Fixture("fixtures"); }

class HeadlessRender : public ::testing::Test {
protected:
    void SetUp() override {
        qrncore::ClearModelCache();
        ASSERT_TRUE(core.GetFileSystem()->InsertPath(FixtureFolder(), qrnfile::PATH_ALL_TYPES));
        ASSERT_TRUE(core.GetWindow()->Init(L"Render test", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        ASSERT_EQ(render().Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
        ASSERT_GT(render().LoadSetingsFromXml(L"RenderSetings.xml", 1), 0);
        render().SetRecordDraws(true);
    }
    void TearDown() override { qrncore::ClearModelCache(); }

    qrncore::CRenderSystem& render() { return *core.GetRender(); }
    const std::vector<qrncore::SDrawRecord>& Frame() { return render().GetDrawRecord(); }

    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
};

// The whole pipeline state but the world matrix is as `before` (a draw puts
// back what it changed).
inline void ExpectStateAsBefore(const qrncore::SPipelineState& before, const qrncore::SPipelineState& after) {
    EXPECT_EQ(after.renderStates, before.renderStates);
    EXPECT_EQ(after.stageStates, before.stageStates);
    EXPECT_EQ(after.samplerStates, before.samplerStates);
    EXPECT_EQ(after.view, before.view);
    EXPECT_EQ(after.projection, before.projection);
    EXPECT_EQ(std::memcmp(&after.material, &before.material, sizeof after.material), 0);
    EXPECT_EQ(after.textures, before.textures);
}

}  // namespace rendertest
