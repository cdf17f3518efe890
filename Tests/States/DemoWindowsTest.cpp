// The demo's pause, exit and bad-window-mode forms load into their windows,
// bind their buttons to the windows' commands, and the exit dialog finds its
// shade among the game panel's models.
#include <gtest/gtest.h>

#include "Shell/Game.h"
#include "Interface/Windows.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/PlatformEvent.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/ScriptFunctions.h"
#include "Support/NoGameState.h"

namespace {
std::wstring Demo(const char* relative) {
    return qrncore::Utf8ToWide(std::string(QRN_SOURCE_ROOT) + "/Demo/" + relative);
}
}  // namespace

TEST(DemoWindows, FormsLoadWithTheirButtonsAndTheShade) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    core.GetFileSystem()->InsertPath(Demo("Data/Models"), qrnfile::PATH_MODELS);
    core.GetFileSystem()->InsertPath(Demo("Data/Textures"), qrnfile::PATH_TEXTURES);

    CEscMenu esc(&core);
    ASSERT_GE(esc.Load(Demo("Data/Interface/EscMenu.xml"), 9), 0);
    for (const wchar_t* button : {L"BContinue", L"BOptions", L"BExit"}) {
        const auto* child = esc.GetChild(button);
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(core.GetScript()->HasCommand(child->GetCommand())) << qrncore::WideToUtf8(button);
    }

    CExitMenu exitMenu(&core);
    ASSERT_GE(exitMenu.Load(Demo("Data/Interface/ExitMenu.xml"), 9), 0);
    EXPECT_NE(exitMenu.GetShade(), nullptr);
    for (const wchar_t* button : {L"BYes", L"BNo"}) {
        const auto* child = exitMenu.GetChild(button);
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(core.GetScript()->HasCommand(child->GetCommand())) << qrncore::WideToUtf8(button);
    }
    // Anchored at the point the motions refer to.
    EXPECT_FLOAT_EQ(exitMenu.GetOpornPoint2D().x, 516.0f);
    EXPECT_FLOAT_EQ(exitMenu.GetOpornPoint2D().y, 388.0f);

    CBadWindowModeMenu notice(&core);
    ASSERT_GE(notice.Load(Demo("Data/Interface/BadWindowMode.xml"), 9), 0);
    EXPECT_EQ(notice.GetVisible(), 0) << "a notice starts hidden";
    EXPECT_NE(notice.GetChild(L"BOk"), nullptr);
}

// Esc on the very frame the pause menu finishes opening already resumes the
// game (a player who pressed Esc twice quickly is back in play); during the
// opening before that frame it is not taken.
TEST(DemoWindows, EscOnTheFrameThePauseMenuFinishesOpeningResumes) {
    qrngame::CGameCore core(qrncore::EPlatformBackend::Headless);
    core.GetFileSystem()->InsertPath(Demo("Data/Models"), qrnfile::PATH_MODELS);
    core.GetFileSystem()->InsertPath(Demo("Data/Textures"), qrnfile::PATH_TEXTURES);
    const auto esc = [&](bool down) {
        core.GetWindow()->InjectEvent({qrncore::EPlatformEvent::Key, qrncore::VK_ESCAPE, 0, down});
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
    };
    // The frames the opening takes.
    int frames = 0;
    {
        CEscMenu menu(&core);
        ASSERT_GE(menu.Load(Demo("Data/Interface/EscMenu.xml"), 9), 0);
        menu.OpenWindow();
        while (menu.GetAnimState() == 1 && frames < 600) {
            menu.Update(1.0f / 60.0f, nullptr);
            ++frames;
        }
        ASSERT_EQ(menu.GetAnimState(), 0);
    }
    CEscMenu menu(&core);
    ASSERT_GE(menu.Load(Demo("Data/Interface/EscMenu.xml"), 9), 0);
    g_escMenu = &menu;
    g_pendingGameState = kNoGameState;
    menu.OpenWindow();
    for (int frame = 1; frame <= frames; ++frame) {
        const bool last = frame == frames;
        if (frame == 2 || last) esc(true);
        menu.Update(1.0f / 60.0f, nullptr);
        if (frame == 2) {
            EXPECT_EQ(g_pendingGameState, kNoGameState) << "taken while still opening";
        }
        if (frame == 2 || last) esc(false);
    }
    EXPECT_EQ(g_pendingGameState, kGameStateContinuePlay);
    EXPECT_EQ(menu.GetAnimState(), -1) << "closing";
    g_escMenu = nullptr;
    g_pendingGameState = kGameStateMainMenu;
}
