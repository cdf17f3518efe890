// The window registry of the game: every window in each order derived from
// its rows, a release that leaves no window behind, and the script commands
// of windows that are released and created again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Interface/Windows.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "Shell/AppGlobals.h"
#include "Shell/Game.h"
#include "Shell/ShellObjects.h"
#include "Shell/WindowTable.h"

namespace {

// Compares the window table with the orders derived from it by the global names of the rows, then
// builds real windows on a headless core and watches their script commands come and go. The
// fixture tests work through a row's construct, exists and destroy operations and ask the script
// what is registered. The global engine services and window pointers are shared by these tests, so
// each one ends by releasing the windows first and the engine objects after them.
std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::wstring> Globals(const std::vector<const SWindowInfo*>& rows) {
    std::vector<std::wstring> names;
    for (const SWindowInfo* row : rows) names.emplace_back(row->global);
    return names;
}

TEST(WindowRegistry, EachOrderHoldsEveryWindowOnceAndTiesKeepTheLoadingOrder) {
    std::vector<std::wstring> loading;
    for (const SWindowInfo& row : GameWindows()) loading.emplace_back(row.global);
    const std::vector<std::wstring> every = Sorted(loading);
    // In a sorted list equal names are neighbours, so one pass finds a duplicate. Comparing the
    // sorted orders with this list then catches a dropped row as well as a repeated one.
    EXPECT_EQ(std::adjacent_find(every.begin(), every.end()), every.end()) << "a window is listed twice";
    EXPECT_EQ(Sorted(Globals(ReInitOrder(GameWindows()))), every);
    EXPECT_EQ(Sorted(Globals(ReleaseOrder(GameWindows()))), every);

    // Rows a and c tie on reInitAt 1, so they follow b in the order they are written: b, a, c. For
    // the release, c goes first with -1, while a and b tie on 0 and keep their order: c, a, b.
    const SWindowInfo rows[] = {{.global = L"a", .reInitAt = 1, .releaseAt = 0},
                                {.global = L"b", .reInitAt = 0, .releaseAt = 0},
                                {.global = L"c", .reInitAt = 1, .releaseAt = -1}};
    EXPECT_EQ(Globals(ReInitOrder(rows)), (std::vector<std::wstring>{L"b", L"a", L"c"}));
    EXPECT_EQ(Globals(ReleaseOrder(rows)), (std::vector<std::wstring>{L"c", L"a", L"b"}));
}

TEST(WindowRegistry, EveryRowHasItsTextsAndOnlyTheOptionalWindowsGoWithoutAFailureText) {
    for (const SWindowInfo& row : GameWindows()) {
        EXPECT_NE(row.formFile, nullptr) << row.global;
        EXPECT_NE(row.reInitFailure, nullptr) << row.global;
        // The equality works in both directions: a required window without the text fails, and so
        // does an optional window that has one.
        EXPECT_EQ(row.loadFailure == nullptr, row.optional) << row.global;
    }
}

class WindowCommands : public ::testing::Test {
protected:
    qrngame::CGameCore core{qrncore::EPlatformBackend::Headless};
    // Must stay below core, since members are initialised in the order of declaration and this one
    // is fetched from it.
    qrngame::CScriptFunctions& script = *core.GetScript();

    void SetUp() override { TakeEngineServices(&core); }
    void TearDown() override {
        ReleaseWindows(GameWindows());
        // The core is a member of the fixture and is destroyed with it, hence Borrowed.
        ReleaseEngineObjects(ECoreRelease::Borrowed);
    }
    static const SWindowInfo& Row(const wchar_t* global) {
        for (const SWindowInfo& row : GameWindows())
            if (std::wstring(row.global) == global) return row;
        throw std::logic_error("no such window");
    }
};

TEST_F(WindowCommands, TheReleaseLeavesNoWindowOfTheGameBehind) {
    ConstructWindows(GameWindows());
    for (const SWindowInfo& row : GameWindows()) EXPECT_TRUE(row.ops.exists()) << row.global;
    ReleaseWindows(GameWindows());
    for (const SWindowInfo& row : GameWindows()) EXPECT_FALSE(row.ops.exists()) << row.global;
}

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
        // The two states are set apart in every round, so the pending one can equal the user list
        // only if the command has changed it.
        g_gameState = kGameStateUserList;
        g_pendingGameState = kGameStateMainMenu;
        EXPECT_TRUE(script.RunCommand(L"ExitBCNo"));
        EXPECT_EQ(g_pendingGameState, kGameStateUserList) << "the live window answers";
        EXPECT_EQ(g_exitMenu->GetAnimState(), -1);
    }
    // A second window of the same class made while the first lives: the
    // first one's release leaves the second one's commands in place.
    auto second = std::make_unique<CExitMenu>(&core);
    exit.ops.destroy();
    EXPECT_TRUE(script.HasCommand(L"ExitBCYes"));
    second.reset();
    EXPECT_FALSE(script.HasCommand(L"ExitBCYes"));
    // These globals outlive the test, so both are left at the main menu.
    g_gameState = g_pendingGameState = kGameStateMainMenu;
}

}  // namespace
