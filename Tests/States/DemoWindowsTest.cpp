// The demo's pause, exit and bad-window-mode forms load into their windows,
// bind their buttons to the windows' commands, and the exit dialog finds its
// shade among the game panel's models.
#include <gtest/gtest.h>

#include "Game.h"
#include "Interface/Windows.h"
#include "QRNCore/Utf.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUITypes.h"
#include "QRNGame/ScriptFunctions.h"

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
