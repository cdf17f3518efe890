// A folder of scene files for tests: a file system rooted in a fresh
// temporary folder that holds the model-test fixtures as the scene's two
// model files ("Data\Level\scene.qrnm" with S_back, F_Key, K_Key_01,
// Two_parts; "Data\Level\scene.qrnt" with Trigger_T, Stair_T), and scenes
// that count what they are asked to load and answer actions as told.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "QRNFileSystem/FileSystem.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"
#include "../Support/HarnessContext.h"

namespace scenetest {

inline const char* const kModels = "FileRender=\"Data\\Level\\scene.qrnm\" FileTriangle=\"Data\\Level\\scene.qrnt\"";

// A scene file with the two model files, these objects and this Info part.
inline std::string SceneXml(const std::string& objects, const std::string& info = {}) {
    return std::string("<Level ") + kModels + ">\n<RenderObject>\n" + objects + "</RenderObject>\n" + info +
           "</Level>\n";
}

// A scene that counts its companion loads and answers actions from a table
// (0 for an action not in it), recording the names run.
class CCountingBack : public CBaseBack {
public:
    explicit CCountingBack(const std::wstring& name = L"Back_1") : CBaseBack(nullptr) {
        SetName(name);
        SetContext(&testsupport::HarnessContext());
    }

    int animLoads = 0, formLoads = 0, pathLoads = 0;
    std::vector<std::wstring> actionsRun;
    std::map<std::wstring, int> actionAnswers;

    int LoadAnimObjects(const std::wstring& animFile, const std::wstring& renderFile) override {
        ++animLoads;
        return CBaseBack::LoadAnimObjects(animFile, renderFile);
    }
    int LoadFormObjects(const std::wstring& formFile, const std::wstring& renderFile,
                        const std::wstring& triangleFile) override {
        ++formLoads;
        return CBaseBack::LoadFormObjects(formFile, renderFile, triangleFile);
    }
    int LoadPathObjects(const std::wstring& pathFile) override {
        ++pathLoads;
        return CBaseBack::LoadPathObjects(pathFile);
    }
    int RunBackAction(const std::wstring& name, ERunType /*type*/, const SActionStep* /*pattern*/,
                      int /*mask*/) override {
        actionsRun.push_back(name);
        const auto it = actionAnswers.find(name);
        return it == actionAnswers.end() ? 0 : it->second;
    }
};

class SceneFolder : public ::testing::Test {
protected:
    SceneFolder() {
        const std::filesystem::path models = std::filesystem::path(QRN_SOURCE_ROOT) / "Tests" / "Models" / "fixtures";
        std::filesystem::create_directories(folder_.NativeFile("Data/Level"));
        for (const char* name : {"scene.qrnm", "scene.qrnt"})
            std::filesystem::copy_file(models / name, folder_.NativeFile(std::string("Data/Level/") + name));
    }

    // Writes a file of the data folder ("Data/Level/x.xml"). The file
    // system reads a folder once: files written after the first look-up
    // need a file system made after them.
    void Write(const std::string& relative, const std::string& text) { ASSERT_TRUE(folder_.Write(relative, text)); }
    void Remove(const std::string& relative) { std::filesystem::remove(folder_.NativeFile(relative)); }

    testsupport::TempFolder folder_;
    qrnfile::CFileSystem files_{folder_.Wide()};
    testsupport::LogCatcher log_;
};

}  // namespace scenetest
