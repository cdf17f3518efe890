// Loading the panel from incomplete data: the form and the item pop-up are
// required (the start ends without them); every other part is logged, left
// null and skipped, and a screen that did not load gets no copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/MouseCursor.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

// gtest builds a new fixture for each test, so the core, the folder's files and the caught log
// messages of one test do not carry over to the other.
class PanelLoad : public ::testing::Test {
protected:
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    testsupport::TempFolder folder;
    testsupport::LogCatcher log;

    void SetUp() override {
        // The window comes first because the renderer's Init takes its handle. A failed ASSERT
        // here leaves SetUp, and gtest then skips the test body.
        ASSERT_TRUE(core.GetWindow()->Init(L"Panel load", L"QRN Class name", 101, 1024, 768, 0, nullptr, nullptr));
        qrncore::SDevInitParams params;
        params.Width = 1024;
        params.Height = 768;
        ASSERT_EQ(core.GetRender()->Init(core.GetWindow()->GetHWND(), params), qrncore::QRN_OK);
        WriteData();
    }
    // Writes the smallest data set the load accepts. It runs from SetUp and again after each
    // removal case, so it has to work on a folder that already holds these files.
    void WriteData() {
        folder.Write("Data/Interface/GamePanel.xml",
                     "<Form><Button Name='BMenu' X='882' Y='690' Width='64' Height='64'/></Form>");
        folder.Write("Data/Interface/PredmetMenu.xml", "<Form><Button Name='BOk'/></Form>");
        // The item point, copied from the demo; no panel models.
        const std::filesystem::path demo = std::filesystem::path(QRN_SOURCE_ROOT) / "Demo" / "Data" / "Models";
        std::filesystem::create_directories(folder.NativeFile("Data/Models"));
        // Without overwrite_existing this would throw on the second run, since the first two
        // removal cases leave this file in place.
        std::filesystem::copy_file(demo / "Objects_found_window.qrnt",
                                   folder.NativeFile("Data/Models/Objects_found_window.qrnt"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Returns the load's own result: negative when it ended early, otherwise 0 or more. `files` is
    // destroyed on return, so it covers Load alone and not the Update or Render calls a test makes
    // later.
    long LoadPanel(CGamePanel& panel) {
        qrnfile::CFileSystem files(folder.Wide());
        files.InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
        return panel.Load(L"Data\\Interface\\GamePanel.xml", 9);
    }
};

TEST_F(PanelLoad, WithoutItsModelsThePanelLoadsAndEveryPartIsNull) {
    CGamePanel panel(&core);
    ASSERT_GE(LoadPanel(panel), 0);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load game panel Alpha_ekran"), 1);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load game panel Dirka"), 1);
    // Three failed loads share this one text, hence 3 where the other names give 1.
    EXPECT_EQ(log.Count(qrncore::LogLevel::Error, L"Load game panel Kursor_panel_T"), 3);
    EXPECT_EQ(panel.GetDarkScreen(), nullptr);
    EXPECT_EQ(panel.GetDarkScreen2(), nullptr) << "no copies of a screen that is not there";
    EXPECT_EQ(panel.GetDarkScreen3(), nullptr);
    EXPECT_EQ(panel.GetDarkScreen4(), nullptr);
    EXPECT_EQ(panel.GetHoleOverlay(), nullptr);
    // The particle objects do not depend on the missing models, so they exist even here.
    EXPECT_NE(panel.GetSceneParticles(), nullptr);
    EXPECT_NE(panel.GetRegionParticles2(), nullptr);
    // It still runs: every use of a missing part is skipped.
    qrngame::CMouseCursor cursor(&core);
    EXPECT_FALSE(panel.IsCursorOverPanel(&cursor));
    for (const wchar_t* mode : {L"push", L"hog", L"minigame"}) {
        panel.SetPanelMode(mode, L"");
        panel.Update(0.1f, &cursor);
        ASSERT_EQ(core.GetRender()->Begin(), qrncore::QRN_OK);
        panel.Render();
        panel.RenderCursorItem();
        core.GetRender()->End();
    }
    EXPECT_EQ(panel.ReInit(), 0);
}

// Each case takes away one file, loads a new panel and puts the file back.
TEST_F(PanelLoad, AMissingFormPopUpOrItemPointEndsTheLoad) {
    struct Case {
        const char* remove;
        const wchar_t* message;
    } cases[] = {
        {"Data/Interface/GamePanel.xml", L"Init form game panel"},
        {"Data/Interface/PredmetMenu.xml", L"Load predmet menu."},
        {"Data/Models/Objects_found_window.qrnt", L"Load transform for panel object"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder.NativeFile(c.remove));
        CGamePanel panel(&core);
        EXPECT_LT(LoadPanel(panel), 0) << c.remove;
        // The log is shared by the cases and keeps growing, but each case looks for a different
        // message, so an earlier one cannot satisfy a later check.
        EXPECT_GE(log.Count(qrncore::LogLevel::Error, c.message), 1) << c.remove;
        EXPECT_EQ(panel.UpdateItemMenu(0.1f, nullptr), -2);
        // Without this the next case would start with two files missing and could end on the wrong
        // one.
        WriteData();
    }
}

}  // namespace
