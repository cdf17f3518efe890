// A headless core with a 1024 x 768 window whose file system is rooted at
// the demo data, the demo's extras texts, and helpers that move and click
// the mouse through the platform's events, for the extras, chooser and
// notice windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Shell/AppConfig.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Interface/Windows.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUIBaseObject.h"
#include "QRNGame/TextManager.h"
#include "Save/UserInfo.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"

class ExtrasTest : public ::testing::Test {
public:
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    std::unique_ptr<qrnfile::CFileSystem> files;
    testsupport::QuietLog quiet;

    static std::wstring DemoRoot() { return qrncore::WidePath(std::string(QRN_SOURCE_ROOT) + "/Demo"); }

    void SetUp() override {
        ASSERT_TRUE(testsupport::OpenWindow(core, L"Extras test"));
        files = std::make_unique<qrnfile::CFileSystem>(DemoRoot());
        files->InsertPath(L"Data\\Models", qrnfile::PATH_MODELS);
        files->InsertPath(L"Data\\Textures", qrnfile::PATH_TEXTURES);
        files->InsertPath(L"Data\\Guide", qrnfile::PATH_TEXTURES);
        files->InsertPath(L"DataLoc\\Wallpapers", qrnfile::PATH_TEXTURES);
        files->InsertPath(L"Data\\Interface", qrnfile::PATH_XML);
        ASSERT_TRUE(core.GetTextManager()->Load(L"DataLoc\\Text\\extras.xml"));
        g_gameCore = &core;
        g_inputSys = core.GetInput();
        g_currentUser = SUserInfo{};
        g_currentUser.Name = L"Ada";
        ConfigApp.GuideOn = 1;
        g_gameState = g_requestedGameState = g_pendingGameState = kGameStateMainMenu;
        g_pendingWallpaper.clear();
    }

    void TearDown() override {
        g_gameCore = nullptr;
        g_inputSys = nullptr;
        ConfigApp.GuideOn = 0;
        g_currentUser = SUserInfo{};
    }

    void MoveMouse(float x, float y) {
        core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::MouseMove, static_cast<int>(x), static_cast<int>(y), false});
    }
    void Button(bool down) {
        core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, down});
    }
    void Frame(qrngame::CGUIBaseObject& window, float dt = 1.0f / 60.0f) {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        window.Update(dt, nullptr);
    }
    // Press and release at a point, one frame each.
    void ClickAt(qrngame::CGUIBaseObject& window, float x, float y) {
        MoveMouse(x, y);
        Button(true);
        Frame(window);
        Button(false);
        Frame(window);
    }
    // A click on the middle of a child of `owner` (default: the window),
    // the frames going to the window.
    void ClickChild(qrngame::CGUIBaseObject& window, const wchar_t* name,
                    const qrngame::CGUIBaseObject* owner = nullptr) {
        const qrngame::CGUIBaseObject* child = (owner ? owner : &window)->GetChild(name);
        ASSERT_NE(child, nullptr);
        const qrngame::SGUIRect r = child->GetRect2D();
        ClickAt(window, r.CenterX(), r.CenterY());
    }
    // Frames until the window's animation has ended.
    void Settle(qrngame::CGUIBaseObject& window, const CBaseWindow& moving) {
        for (int i = 0; i < 600 && moving.GetAnimState() != 0; ++i) Frame(window);
    }
};
