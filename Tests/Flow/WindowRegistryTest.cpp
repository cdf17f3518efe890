// The window registry of the game: the orders derived from its rows, and the
// script commands of windows that are released and created again.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "Game.h"
#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "ShellObjects.h"
#include "WindowTable.h"

namespace {

std::vector<std::wstring> Globals(const std::vector<const SWindowInfo*>& rows) {
    std::vector<std::wstring> names;
    for (const SWindowInfo* row : rows) names.emplace_back(row->global);
    return names;
}

std::vector<std::wstring> LoadingOrder() {
    std::vector<std::wstring> names;
    for (const SWindowInfo& row : GameWindows()) names.emplace_back(row.global);
    return names;
}

TEST(WindowRegistry, DerivedOrdersAreTheGameFlowsOrders) {
    EXPECT_EQ(LoadingOrder(),
              (std::vector<std::wstring>{
                  L"g_mainMenu", L"g_userMenu", L"g_userNameMenu", L"g_userDeleteMenu", L"g_userExistMenu",
                  L"g_userNameMenuMnogo", L"g_optionsMenu", L"g_saveOptionsMenu", L"g_selectDifficultyMenu",
                  L"g_escMenu", L"g_creditsMenu", L"g_exitMenu", L"g_gamePanel", L"g_sceneHintMenu",
                  L"g_panelHintMenu", L"g_miniGameHintMenu", L"g_dnevnik", L"g_map", L"g_rolikInterfaceMenu",
                  L"g_bonusDisableMenu", L"g_extrasMenu", L"g_playMenu", L"g_warningMenu", L"g_winMenu",
                  L"g_wallpaperMenu", L"g_badWindowModeMenu", L"g_noSoundMenu", L"g_userDestroyMenu",
                  L"g_dataWindow", L"g_saveFailedMenu"}));
    EXPECT_EQ(Globals(ReInitOrder(GameWindows())),
              (std::vector<std::wstring>{
                  L"g_gamePanel", L"g_mainMenu", L"g_userMenu", L"g_userNameMenu", L"g_userDeleteMenu",
                  L"g_userExistMenu", L"g_userNameMenuMnogo", L"g_optionsMenu", L"g_saveOptionsMenu",
                  L"g_selectDifficultyMenu", L"g_escMenu", L"g_creditsMenu", L"g_exitMenu", L"g_sceneHintMenu",
                  L"g_panelHintMenu", L"g_miniGameHintMenu", L"g_dnevnik", L"g_map", L"g_rolikInterfaceMenu",
                  L"g_userDestroyMenu", L"g_badWindowModeMenu", L"g_dataWindow", L"g_noSoundMenu",
                  L"g_extrasMenu", L"g_playMenu", L"g_warningMenu", L"g_winMenu", L"g_wallpaperMenu",
                  L"g_bonusDisableMenu", L"g_saveFailedMenu"}));
    EXPECT_EQ(Globals(ReleaseOrder(GameWindows())),
              (std::vector<std::wstring>{
                  L"g_gamePanel", L"g_mainMenu", L"g_userMenu", L"g_userNameMenu", L"g_userDeleteMenu",
                  L"g_userExistMenu", L"g_userNameMenuMnogo", L"g_optionsMenu", L"g_escMenu", L"g_creditsMenu",
                  L"g_miniGameHintMenu", L"g_sceneHintMenu", L"g_panelHintMenu", L"g_saveOptionsMenu",
                  L"g_selectDifficultyMenu", L"g_exitMenu", L"g_dnevnik", L"g_map", L"g_rolikInterfaceMenu",
                  L"g_userDestroyMenu", L"g_badWindowModeMenu", L"g_dataWindow", L"g_noSoundMenu",
                  L"g_extrasMenu", L"g_bonusDisableMenu", L"g_playMenu", L"g_warningMenu", L"g_winMenu",
                  L"g_wallpaperMenu", L"g_saveFailedMenu"}));
}

TEST(WindowRegistry, EveryRowHasItsTextsAndOnlyTheOptionalWindowsGoWithoutAFailureText) {
    for (const SWindowInfo& row : GameWindows()) {
        EXPECT_NE(row.formFile, nullptr) << row.global;
        EXPECT_NE(row.reInitFailure, nullptr) << row.global;
        EXPECT_EQ(row.loadFailure == nullptr, row.optional) << row.global;
    }
}

class WindowCommands : public ::testing::Test {
protected:
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    qrngame::CScriptFunctions& script = *core.GetScript();

    void SetUp() override { TakeEngineServices(&core); }
    void TearDown() override {
        ReleaseWindows(GameWindows());
        ReleaseEngineObjects(ECoreRelease::Borrowed);
    }
    static const SWindowInfo& Row(const wchar_t* global) {
        for (const SWindowInfo& row : GameWindows())
            if (std::wstring(row.global) == global) return row;
        throw std::logic_error("no such window");
    }
};

TEST_F(WindowCommands, AReleasedWindowTakesItsCommandsAlong) {
    const SWindowInfo& esc = Row(L"g_escMenu");
    esc.ops.construct();
    ASSERT_TRUE(script.HasCommand(L"EscBCContinue"));
    esc.ops.destroy();
    EXPECT_FALSE(script.HasCommand(L"EscBCContinue"));
    EXPECT_FALSE(script.HasCommand(L"EscBCOptions"));
    EXPECT_FALSE(script.HasCommand(L"EscBCExit"));
    // A click that arrives afterwards finds no command rather than a dead window.
    EXPECT_FALSE(script.RunCommand(L"EscBCExit"));
}

TEST_F(WindowCommands, AWindowCreatedAgainHasItsCommandsOnce) {
    const SWindowInfo& exit = Row(L"g_exitMenu");
    for (int round = 0; round < 3; ++round) {
        exit.ops.construct();
        ASSERT_TRUE(script.HasCommand(L"ExitBCNo"));
        g_gameState = 5;
        g_pendingGameState = 0;
        EXPECT_TRUE(script.RunCommand(L"ExitBCNo"));
        EXPECT_EQ(g_pendingGameState, 5) << "the live window answers";
        EXPECT_EQ(g_exitMenu->GetAnimState(), -1);
    }
    // A second window of the same class made while the first lives: the
    // first one's release leaves the second one's commands in place.
    auto second = std::make_unique<CExitMenu>(&core);
    exit.ops.destroy();
    EXPECT_TRUE(script.HasCommand(L"ExitBCYes"));
    second.reset();
    EXPECT_FALSE(script.HasCommand(L"ExitBCYes"));
    g_gameState = g_pendingGameState = 0;
}

}  // namespace
