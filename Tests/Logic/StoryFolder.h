// A story data folder for tests: a headless game core whose services the
// loaders use, a temporary folder the test writes data files into, and a
// file system mounted on it once the files are written. The item model
// fixtures ("fixtures/*.qrnm", from tools/make_models.py item-fixtures) sit
// in "Data\Models"; a tiny scene file and its models can be added by name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Logic/Logic.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "Shell/AppGlobals.h"
#include "Shell/ShellObjects.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace storytest {

class StoryFolder : public ::testing::Test {
protected:
    StoryFolder() {
        core_ = std::make_unique<qrngame::CGameCore>(qrncore::EPlatformBackend::Headless);
        TakeEngineServices(core_.get());
        context_.core = core_.get();
        const std::filesystem::path fixtures = std::filesystem::path(QRN_TEST_DIR) / "fixtures";
        const std::filesystem::path scenes = std::filesystem::path(QRN_SOURCE_ROOT) / "Tests" / "Models" / "fixtures";
        std::filesystem::create_directories(folder_.NativeFile("Data/Models"));
        std::filesystem::create_directories(folder_.NativeFile("Data/Level"));
        for (const auto& entry : std::filesystem::directory_iterator(fixtures))
            std::filesystem::copy_file(entry.path(), folder_.NativeFile("Data/Models/" + entry.path().filename().string()));
        for (const char* name : {"scene.qrnm", "scene.qrnt"})
            std::filesystem::copy_file(scenes / name, folder_.NativeFile(std::string("Data/Models/") + name));
    }
    ~StoryFolder() override {
        logic.reset();
        files_.reset();
        ReleaseEngineObjects(ECoreRelease::Borrowed);
        core_.reset();
    }

    void Write(const std::string& relative, const std::string& text) { ASSERT_TRUE(folder_.Write(relative, text)); }
    // A scene file that loads: one object of the model fixture.
    void WriteScene(const std::string& relative) {
        Write(relative,
              "<Level FileRender=\"Data\\Models\\scene.qrnm\" FileTriangle=\"Data\\Models\\scene.qrnt\">"
              "<RenderObject><Object NameModel=\"S_back\"/></RenderObject></Level>\n");
    }
    // The demo's mini-game window (at the top, where its bare name is found)
    // and buttons form, which every frame of the mini-game list loads.
    void CopyMiniGameWindow() {
        const std::filesystem::path demo = std::filesystem::path(QRN_SOURCE_ROOT) / "Demo" / "Data";
        std::filesystem::create_directories(folder_.NativeFile("Data/MiniGame"));
        std::filesystem::copy_file(demo / "Models" / "minigame_window.qrnm",
                                   folder_.NativeFile("minigame_window.qrnm"));
        std::filesystem::copy_file(demo / "MiniGame" / "MGButtons_v_01.xml",
                                   folder_.NativeFile("Data/MiniGame/MGButtons_v_01.xml"));
    }
    // Mounts the folder; call after writing the files.
    void Mount() { files_.emplace(folder_.Wide()); }

    std::unique_ptr<qrngame::CGameCore> core_;
    testsupport::TempFolder folder_;
    std::optional<qrnfile::CFileSystem> files_;
    testsupport::LogCatcher log;
    // The context the loaders read: the core alone.
    SGameContext context_;
    std::unique_ptr<CLogic> logic = std::make_unique<CLogic>(&context_);
};

}  // namespace storytest
