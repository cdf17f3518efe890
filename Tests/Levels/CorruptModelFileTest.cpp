// A scene whose model file is whole as a file but holds no model that can be
// read is refused as one whose model file is missing: broken copies of the
// demo quay's model file, each with the lines it must log.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "Levels/BaseBack.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GameCore.h"
#include "Support/GlbEdit.h"
#include "Support/LogCatcher.h"
#include "Support/SceneHarness.h"
#include "Support/TempFolder.h"

namespace {

std::string Read(const std::string& native) {
    std::string bytes;
    EXPECT_TRUE(qrncore::ReadDiskFile(qrncore::WidePath(native), bytes)) << native;
    return bytes;
}

// The demo quay's scene file in `folder`, drawing from `json` written as its
// model file there.
::testing::AssertionResult WriteQuayWithModels(const testsupport::TempFolder& folder, const std::string& models,
                                               const std::string& json) {
    const std::string scene = Read(std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Level/Back_1.xml");
    if (!folder.Write("Back_1.qrnm", testsupport::WithJson(models, json))) return ::testing::AssertionFailure();
    std::string copy = scene;
    const std::string from = R"(FileRender="Data\Level\Back_1.qrnm")";
    if (copy.find(from) == std::string::npos) return ::testing::AssertionFailure() << "no FileRender in Back_1.xml";
    copy.replace(copy.find(from), from.size(), "FileRender=\"" + folder.NativeFile("Back_1.qrnm") + "\"");
    if (!folder.Write("Back_1.xml", copy)) return ::testing::AssertionFailure();
    return ::testing::AssertionSuccess();
}

TEST(CorruptModelFile, ASceneWithNotOneReadableModelIsRefusedNamingTheFileAndWhy) {
    const std::string level = std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Level/";
    const std::string models = Read(level + "Back_1.qrnm");
    auto everywhere = [](const char* pattern, const char* to) {
        return std::function<std::string(const std::string&)>(
            [pattern, to](const std::string& text) { return std::regex_replace(text, std::regex(pattern), to); });
    };
    struct SRow {
        const char* what;
        std::function<std::string(const std::string&)> edit;
        bool created;
        const char* why;  // logged with the file's name
    };
    const SRow rows[] = {
        {"the demo's file", [](const std::string& json) { return json; }, true, ""},
        {"every node's mesh out of range", everywhere(R"("mesh": \d+)", R"("mesh": 999)"), false,
         "mesh index out of range"},
        {"every accessor's count 2^31-1", everywhere(R"("count": \d+)", R"("count": 2147483647)"), false,
         "accessor outside its buffer view"},
        {"every buffer view past its buffer", everywhere(R"("byteOffset": \d+)", R"("byteOffset": 99999999)"), false,
         "buffer view outside its buffer"},
    };
    testsupport::DemoData data;  // the hit meshes and the rest from the demo
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.what);
        qrncore::ClearModelCache();
        testsupport::TempFolder folder;
        ASSERT_TRUE(WriteQuayWithModels(folder, models, row.edit(testsupport::JsonOf(models))));

        testsupport::LogCatcher log;
        testsupport::CHarnessBack quay(nullptr, L"Back_1.xml");
        EXPECT_EQ(quay.CreateBack(folder.WideFile(L"Back_1.xml")), row.created ? 1 : 0);
        if (row.created) {
            EXPECT_EQ(log.CountProblems(), 0) << testing::PrintToString(log.ProblemTexts());
            continue;
        }
        const std::wstring file = qrncore::Utf8ToWide(folder.NativeFile("Back_1.qrnm"));
        // Once why, once that the scene cannot do without it, as for a missing file.
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Invalid model file " + file + L": not one of its 34 models can be read: model \"S_B1Fon_sky\": " + qrncore::Utf8ToWide(row.why)), 1)
            << testing::PrintToString(log.ProblemTexts());
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"The model file " + file + L" of the scene"), 1);
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"is missing or unreadable"), 1);
    }
    qrncore::ClearModelCache();
}

// A model file that still reads, but has lost the models the player must
// click to go on (here all but one of its 34): the scene is refused, naming
// each task whose record has no model; decoration alone may go missing.
TEST(CorruptModelFile, ASceneWhoseTaskRecordsHaveNoModelIsRefusedNamingEachRecord) {
    const std::string level = std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Level/";
    const std::string models = Read(level + "Back_1.qrnm");
    testsupport::DemoData data;
    qrncore::ClearModelCache();
    testsupport::TempFolder folder;
    const std::string json = std::regex_replace(testsupport::JsonOf(models), std::regex(R"("mesh": [1-9]\d*)"),
                                                R"("mesh": 999)");
    ASSERT_TRUE(WriteQuayWithModels(folder, models, json));

    testsupport::LogCatcher log;
    testsupport::CHarnessBack quay(nullptr, L"Back_1.xml");
    EXPECT_EQ(quay.CreateBack(folder.WideFile(L"Back_1.xml")), 0);
    const std::wstring file = qrncore::Utf8ToWide(folder.NativeFile("Back_1.qrnm"));
    for (const wchar_t* task : {L"the portal task B1Back2 needs the model TPO_B1Back2 of ",
                                L"the find task B2Voronka needs the model B2Voronka of "})
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, task + file + L", which that file lacks or cannot read"), 1)
            << qrncore::WideToUtf8(task) << "\n" << testing::PrintToString(log.ProblemTexts());
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"needs the model S_B1"), 0) << "decoration is no task";
    qrncore::ClearModelCache();
}

}  // namespace
