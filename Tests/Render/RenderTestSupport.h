// A headless game core with its window and render system started at
// 1024 x 768 and the fixtures folder as a search folder, so fixtures are
// named as the data names its files (bare "card.png", "models.qrnm"); and a
// log catcher.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"

namespace rendertest {

inline std::wstring FixtureFolder() { return qrncore::Utf8ToWide(std::string(QRN_TEST_DIR) + "/fixtures"); }

class LogCatcher {
public:
    LogCatcher() {
        qrncore::SetLogEcho(false);
        id_ = qrncore::AddLogListener([this](const qrncore::LogEntry& e) { entries.push_back(e); });
    }
    ~LogCatcher() {
        qrncore::RemoveLogListener(id_);
        qrncore::SetLogEcho(true);
    }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;
    int Count(qrncore::LogLevel level) const {
        int n = 0;
        for (const auto& e : entries) n += e.level == level;
        return n;
    }
    std::vector<qrncore::LogEntry> entries;

private:
    int id_ = 0;
};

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
    }
    void TearDown() override { qrncore::ClearModelCache(); }

    qrncore::CRenderSystem& render() { return *core.GetRender(); }
    const std::vector<qrncore::SDrawRecord>& Frame() { return render().GetDrawRecord(); }

    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
};

}  // namespace rendertest
