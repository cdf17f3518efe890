// The motion effects' test folder: "Data\Level\motion.qrnm" (written by
// tools/make_models.py motion-fixtures: the tree Trunk > Bough > Twig and
// Trunk > Bough_2, the root Bush, the marker Marker_only, the pennants
// Flag_a_12, Flag_b and Flag_c_x, Buoy, Reflection (two columns of five
// rows, z from -100 to 0) and Flat (no height)) and a headless core.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Objects/SceneEffect.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GameCore.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/TempFolder.h"

namespace motiontest {

inline const wchar_t* const kMotionFile = L"Data\\Level\\motion.qrnm";

class MotionFolder : public ::testing::Test {
protected:
    MotionFolder() {
        const std::filesystem::path fixtures = std::filesystem::path(QRN_TEST_DIR) / "fixtures";
        std::filesystem::create_directories(folder_.NativeFile("Data/Level"));
        std::filesystem::copy_file(fixtures / "motion.qrnm", folder_.NativeFile("Data/Level/motion.qrnm"));
        EXPECT_TRUE(testsupport::OpenWindow(core_, L"Motion"));
        // After the core's own, so that this one is active.
        files_ = std::make_unique<qrnfile::CFileSystem>(folder_.Wide());
    }

    // Loads `effect` from a Properties element given as text.
    int LoadEntry(CSceneEffect& effect, const std::string& properties) {
        TiXmlDocument doc;
        EXPECT_TRUE(ParseXmlDocument(doc, properties, L"entry"));
        effect.SetEntryNames(L"Data\\Level\\motion_anim.xml", L"Entry");
        return effect.Load(doc.RootElement(), kMotionFile, 0);
    }

    // One frame: Update, then Render inside the render system's frame.
    void Frame(qrngame::CBaseObject& effect, float dt) {
        core_.GetRender()->Begin();
        effect.Update(dt, nullptr);
        effect.Render();
        core_.GetRender()->End();
    }

    testsupport::TempFolder folder_;
    testsupport::LogCatcher log_;
    qrngame::CGameCore core_{qrncore::EPlatformBackend::Headless};
    std::unique_ptr<qrnfile::CFileSystem> files_;
};

}  // namespace motiontest
