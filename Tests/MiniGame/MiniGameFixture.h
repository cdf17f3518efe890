// A mini-game frame on a headless core: the demo's data (its window model
// and buttons form) or a data folder the test writes, a pop-up double and a
// player handed as the frame's context, the log caught, and the input a
// click on a button of the frame's form makes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "MiniGame/BaseMiniGame.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GameCore.h"
#include "Save/UserInfo.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"
#include "Support/SceneDoubles.h"
#include "Support/TempFolder.h"

namespace minigametest {

// A frame whose buttons type a test chooses.
class CTypedFrame : public CBaseMiniGame {
public:
    CTypedFrame(qrngame::CGameCore* core, int buttonsType) : CBaseMiniGame(core) { buttonsType_ = buttonsType; }
    void EnableHintButton() { hintButton_ = 1; }
};

class MiniGameFixture : public ::testing::Test {
protected:
    MiniGameFixture() : core(qrncore::EPlatformBackend::Headless) {
        EXPECT_TRUE(testsupport::OpenWindow(core, L"mini-game"));
    }

    // The file system on the demo, or on the test's folder.
    void MountDemo() { Mount(std::string(QRN_SOURCE_ROOT) + "/Demo"); }
    void MountFolder() { Mount(folder.Native()); }
    // The demo's window model copied into the test's folder.
    void CopyWindowModel() {
        std::filesystem::create_directories(folder.NativeFile("Data/Models"));
        std::filesystem::copy_file(std::string(QRN_SOURCE_ROOT) + "/Demo/Data/Models/minigame_window.qrnm",
                                   folder.NativeFile("Data/Models/minigame_window.qrnm"));
    }

    // A frame of that buttons type named `name`, with the test's context,
    // initialised as the story logic does.
    std::unique_ptr<CTypedFrame> MakeFrame(int buttonsType = 0, const wchar_t* name = L"Board") {
        auto frame = std::make_unique<CTypedFrame>(&core, buttonsType);
        frame->SetName(name);
        context.player = &player;
        context.miniGameHints = &hints;
        frame->SetContext(&context);
        EXPECT_EQ(frame->Init(8), 0);
        return frame;
    }

    // One frame of input and update.
    void Step(CBaseMiniGame& frame, float dt = 0.1f) {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        frame.UpdateWindow(dt, nullptr);
    }
    // The mouse over the middle of the form's button `name`.
    void PointAtButton(const CBaseMiniGame& frame, const wchar_t* name) {
        ASSERT_NE(frame.GetButtonsForm(), nullptr);
        const qrngame::CGUIBaseObject* button = frame.GetButtonsForm()->GetChild(name);
        ASSERT_NE(button, nullptr) << qrncore::WideToUtf8(name);
        const qrngame::SGUIRect r = button->GetRect2D();
        core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::MouseMove, static_cast<int>(r.CenterX()),
                                       static_cast<int>(r.CenterY()), false});
    }
    // The left button down or up, seen at the next frame.
    void Button(bool down) {
        core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, down});
    }
    // Press and release on the middle of the form's button `name`, a frame each.
    void ClickButton(CBaseMiniGame& frame, const wchar_t* name) {
        PointAtButton(frame, name);
        Button(true);
        Step(frame, 0.01f);
        Button(false);
        Step(frame, 0.01f);
    }
    // Frames of `dt` until the frame is done, at most `limit` of them; how many ran.
    int RunUntilDone(CBaseMiniGame& frame, int limit = 100, float dt = 0.1f) {
        int n = 0;
        while (!frame.IsDone() && n < limit) {
            Step(frame, dt);
            ++n;
        }
        return n;
    }

    testsupport::LogCatcher log;
    qrngame::CGameCore core;
    testsupport::TempFolder folder;
    std::optional<qrnfile::CFileSystem> files;
    SUserInfo player;
    testsupport::CRecordingHintMenu hints;
    // Handed to every frame MakeFrame makes (kept by address).
    SGameContext context;

private:
    void Mount(const std::string& root) {
        files.emplace(qrncore::WidePath(root));
        files->InsertPath(L"Data\\Textures", qrnfile::PATH_TEXTURES);
        files->InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
    }
};

}  // namespace minigametest
