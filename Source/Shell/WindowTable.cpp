/*
 * Keeps one table of the interface's windows and runs loading, construction, re-initialisation and
 * release over it. Each row pairs a window's global with the operations that act on it, so the
 * loops never need to know its class. Loading and construction follow the order of the rows, while
 * re-initialisation and release each sort the rows by a rank of their own. A load that stops early
 * leaves the windows made so far in their globals, and ReleaseWindows can clear them because
 * destroying an absent window does nothing.
 */
#include "Shell/WindowTable.h"

#include <algorithm>
#include <string>

#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Windows.h"
#include "QRNCore/Log.h"

namespace {

const wchar_t* const kInterfaceFolder = L"Data\\Interface\\";

// The main menu refreshes its greeting of the current player once loaded.
void MainMenuAfterLoad() {
    // LoadWindows calls this hook only after the form has loaded, so the greeting is never updated
    // on a window whose load failed.
    if (g_mainMenu) g_mainMenu->UpdateGreeting();
}

// The tutorial pop-ups are not forms: their loader answers 1 or 0 and they
// are made with the game core alone.
template <CHintMenu*& Global>
constexpr SWindowOps HintMenuOps() {
    // The lambdas capture nothing and reach the window through the template parameter, so they
    // convert to plain function pointers and each global gets its own set.
    SWindowOps ops;
    ops.construct = [] {
        delete Global;
        Global = new CHintMenu(g_gameCore);
    };
    // The flags are ignored, since this loader takes only a path.
    ops.create = [](const std::wstring& path, unsigned long) {
        delete Global;
        Global = new CHintMenu(g_gameCore);
        // Success is tested as non-zero here. The test of the form windows, 0 or more, would take
        // this loader's 0 for a success.
        return Global->Load(path) != 0;
    };
    ops.destroy = [] {
        // Release needs a live object, so it comes before the delete and behind a null check.
        if (Global) Global->Release();
        delete Global;
        // Clearing the global makes a second destroy harmless and lets exists answer false.
        Global = nullptr;
    };
    ops.reInit = []() -> long { return Global ? Global->ReInit() : 0; };
    ops.exists = [] { return Global != nullptr; };
    return ops;
}

// The order of the rows is the loading order. reInitAt and releaseAt are separate ranks, each
// running from 0 to 29 without repeats, so a new window needs a place in both. The game panel
// shows the difference: it is loaded thirteenth, but with rank 0 in both it is re-initialised and
// released first. The optional rows give no loadFailure text, because LoadWindows drops such a
// window without logging.
const SWindowInfo kWindows[] = {
    {.global = L"g_mainMenu", .ops = FormWindowOps<CMainMenu, g_mainMenu>(),
     .formFile = L"MainMenu.xml", .flags = 3, .loadFailure = L"Load main menu.",
     .okText = L"LoadMainMenu OK", .afterLoad = MainMenuAfterLoad, .reInitFailure = L"MainMenu ReInit.",
     .reInitAt = 1, .releaseAt = 1},
    {.global = L"g_userMenu", .ops = FormWindowOps<CUserMenu, g_userMenu>(),
     .formFile = L"UserMenu.xml", .flags = 9, .loadFailure = L"Load user menu.",
     .reInitFailure = L"UserMenu ReInit.", .reInitAt = 2, .releaseAt = 2},
    {.global = L"g_userNameMenu", .ops = FormWindowOps<CUserNameMenu, g_userNameMenu>(),
     .formFile = L"UserNameMenu.xml",
     .flags = 9, .loadFailure = L"Load user name menu.", .reInitFailure = L"UserNameMenu ReInit.", .reInitAt = 3,
     .releaseAt = 3},
    {.global = L"g_userDeleteMenu", .ops = FormWindowOps<CUserDeleteMenu, g_userDeleteMenu>(),
     .formFile = L"UserDeleteMenu.xml", .flags = 9, .loadFailure = L"Load user delete menu.",
     .reInitFailure = L"UserDeleteMenu ReInit.", .reInitAt = 4, .releaseAt = 4},
    {.global = L"g_userExistMenu", .ops = FormWindowOps<CUserExistMenu, g_userExistMenu>(),
     .formFile = L"UserExistMenu.xml",
     .flags = 9, .loadFailure = L"Load user exist menu.", .reInitFailure = L"UserExistMenu ReInit.",
     .reInitAt = 5, .releaseAt = 5},
    {.global = L"g_userNameMenuMnogo", .ops = FormWindowOps<CUserNameMenuMnogo, g_userNameMenuMnogo>(),
     .formFile = L"UserNameMenuMnogo.xml", .flags = 9, .loadFailure = L"Load user name menu mnogo.",
     .okText = L"LoadUserMenu OK", .reInitFailure = L"UserNameMenuMnogo ReInit.", .reInitAt = 6, .releaseAt = 6},
    {.global = L"g_optionsMenu", .ops = FormWindowOps<COptionsMenu, g_optionsMenu>(),
     .formFile = L"OptionsMenu.xml", .flags = 9, .loadFailure = L"Load options menu.",
     .okText = L"LoadOptionsMenu OK", .reInitFailure = L"OptionsMenu ReInit.", .reInitAt = 7, .releaseAt = 7},
    {.global = L"g_saveOptionsMenu", .ops = FormWindowOps<CSaveOptionsMenu, g_saveOptionsMenu>(),
     .formFile = L"SaveOptionsMenu.xml", .flags = 9, .loadFailure = L"Load save options menu.",
     .reInitFailure = L"SaveOptionsMenu ReInit.", .reInitAt = 8, .releaseAt = 13},
    {.global = L"g_selectDifficultyMenu", .ops = FormWindowOps<CSelectDifficultyMenu, g_selectDifficultyMenu>(),
     .formFile = L"SelectDifficultyMenu.xml", .flags = 9, .loadFailure = L"Load select difficulty menu.",
     .okText = L"LoadSelectDifficultyMenu OK", .reInitFailure = L"SelectDifficultyMenu ReInit.", .reInitAt = 9,
     .releaseAt = 14},
    {.global = L"g_escMenu", .ops = FormWindowOps<CEscMenu, g_escMenu>(),
     .formFile = L"EscMenu.xml", .flags = 9, .loadFailure = L"Load esc menu.", .reInitFailure = L"EscMenu ReInit.",
     .reInitAt = 10, .releaseAt = 8},
    {.global = L"g_creditsMenu", .ops = FormWindowOps<CCreditsMenu, g_creditsMenu>(),
     .formFile = L"CreditsMenu.xml", .flags = 9, .loadFailure = L"Load credits menu.",
     .okText = L"LoadCreditsMenu OK", .reInitFailure = L"CreditsMenu ReInit.", .reInitAt = 11, .releaseAt = 9},
    {.global = L"g_exitMenu", .ops = FormWindowOps<CExitMenu, g_exitMenu>(),
     .formFile = L"ExitMenu.xml", .flags = 9, .loadFailure = L"Load exit menu.",
     .reInitFailure = L"ExitMenu ReInit.", .reInitAt = 12, .releaseAt = 15},
    {.global = L"g_gamePanel", .ops = FormWindowOps<CGamePanel, g_gamePanel>(),
     .formFile = L"GamePanel.xml", .flags = 9,
     .loadFailure = L"Load game panel.", .okText = L"LoadGamePanel OK", .reInitFailure = L"GamePanel ReInit",
     .reInitAt = 0, .releaseAt = 0},
    // The three tutorial pop-ups share one form and load it with their own
    // loader; they release their own resources before they are deleted.
    {.global = L"g_sceneHintMenu", .ops = HintMenuOps<g_sceneHintMenu>(),
     .formFile = L"HintMenu.xml",
     .loadFailure = L"Load hint menu", .reInitFailure = L"HintMenu ReInit.", .reInitAt = 13, .releaseAt = 11},
    {.global = L"g_panelHintMenu", .ops = HintMenuOps<g_panelHintMenu>(),
     .formFile = L"HintMenu.xml",
     .loadFailure = L"Load hint menu", .reInitFailure = L"HintMenu ReInit.", .reInitAt = 14, .releaseAt = 12},
    {.global = L"g_miniGameHintMenu", .ops = HintMenuOps<g_miniGameHintMenu>(),
     .formFile = L"HintMenu.xml",
     .loadFailure = L"Load hint menu", .okText = L"LoadHintMenuBack OK", .reInitFailure = L"HintMenu ReInit.",
     .reInitAt = 15, .releaseAt = 10},
    {.global = L"g_dnevnik", .ops = FormWindowOps<CDnevnik, g_dnevnik>(), .formFile = L"Dnevnik.xml", .flags = 9,
     .loadFailure = L"Load Dnevnik menu", .okText = L"LoadDnevnik OK", .reInitFailure = L"Dnevnik ReInit.",
     .reInitAt = 16, .releaseAt = 16},
    {.global = L"g_map", .ops = FormWindowOps<CMap, g_map>(), .formFile = L"Map.xml", .flags = 9,
     .loadFailure = L"Load Map menu",
     .okText = L"LoadMap OK", .reInitFailure = L"Map ReInit.", .reInitAt = 17, .releaseAt = 17},
    {.global = L"g_rolikInterfaceMenu", .ops = FormWindowOps<CRolikInterfaceMenu, g_rolikInterfaceMenu>(),
     .formFile = L"RolikInterfaceMenu.xml",
     .flags = 1, .loadFailure = L"Load RolikInterfaceMenu", .okText = L"LoadRolikInterfaceMenu OK",
     .reInitFailure = L"RolikInterfaceMenu ReInit.", .reInitAt = 18, .releaseAt = 18},
    {.global = L"g_bonusDisableMenu", .ops = FormWindowOps<CBonusDisableMenu, g_bonusDisableMenu>(),
     .formFile = L"BonusDisable.xml",
     .flags = 9, .loadFailure = L"Load BonusDisableMenu", .reInitFailure = L"BonusDisableMenu ReInit.",
     .reInitAt = 28, .releaseAt = 24},
    {.global = L"g_extrasMenu", .ops = FormWindowOps<CExtrasMenu, g_extrasMenu>(),
     .formFile = L"ExtrasMenu.xml", .flags = 9, .loadFailure = L"Load Extras menu",
     .okText = L"LoadExtrasMenu OK", .reInitFailure = L"ExtrasMenu ReInit.", .reInitAt = 23, .releaseAt = 23},
    {.global = L"g_playMenu", .ops = FormWindowOps<CPlayMenu, g_playMenu>(),
     .formFile = L"PlayMenu.xml", .flags = 9, .loadFailure = L"Load PlayMenu",
     .reInitFailure = L"PlayMenu ReInit.", .reInitAt = 24, .releaseAt = 25},
    {.global = L"g_warningMenu", .ops = FormWindowOps<CWarningMenu, g_warningMenu>(),
     .formFile = L"WarningMenu.xml", .flags = 9,
     .loadFailure = L"Load WarningMenu", .stepAfter = false, .reInitFailure = L"WarningMenu ReInit.",
     .reInitAt = 25, .releaseAt = 26},
    {.global = L"g_winMenu", .ops = FormWindowOps<CWinMenu, g_winMenu>(),
     .formFile = L"WinMenu.xml", .flags = 9, .loadFailure = L"Load WinMenu",
     .reInitFailure = L"WinMenu ReInit.", .reInitAt = 26, .releaseAt = 27},
    {.global = L"g_wallpaperMenu", .ops = FormWindowOps<CWallpaperMenu, g_wallpaperMenu>(),
     .formFile = L"WallpaperOkMenu.xml",
     .flags = 9, .loadFailure = L"Load WallpaperMenu", .okText = L"LoadCEWindow OK",
     .reInitFailure = L"WallpaperMenu ReInit.", .reInitAt = 27, .releaseAt = 28},
    {.global = L"g_badWindowModeMenu", .ops = FormWindowOps<CBadWindowModeMenu, g_badWindowModeMenu>(),
     .formFile = L"BadWindowMode.xml", .flags = 9,
     .optional = true, .reInitFailure = L"BadWindowModeMenu ReInit.", .reInitAt = 20, .releaseAt = 20},
    {.global = L"g_noSoundMenu", .ops = FormWindowOps<CNoSoundMenu, g_noSoundMenu>(),
     .formFile = L"NoSound.xml", .flags = 9, .optional = true,
     .reInitFailure = L"NoSoundMenu ReInit.", .reInitAt = 22, .releaseAt = 22},
    {.global = L"g_userDestroyMenu", .ops = FormWindowOps<CUserDestroyMenu, g_userDestroyMenu>(),
     .formFile = L"UserDestroyMenu.xml", .flags = 1, .loadFailure = L"Load UserDestroyMenu",
     .okText = L"LoadOtherWindows OK", .reInitFailure = L"UserDestroyMenu ReInit.", .reInitAt = 19,
     .releaseAt = 19},
    {.global = L"g_dataWindow", .ops = FormWindowOps<CDataWindow, g_dataWindow>(),
     .formFile = L"DataWindow.xml", .flags = 9, .optional = true,
     .reInitFailure = L"DataWindow ReInit.", .reInitAt = 21, .releaseAt = 21},
    // Told over any state; no loading step, so the bar keeps its pace.
    {.global = L"g_saveFailedMenu", .ops = FormWindowOps<CSaveFailedMenu, g_saveFailedMenu>(),
     .formFile = L"SaveFailed.xml", .flags = 9, .optional = true, .stepAfter = false,
     .reInitFailure = L"SaveFailedMenu ReInit.", .reInitAt = 29, .releaseAt = 29},
};

// The member pointer selects which rank to sort by, so one function serves both orders. The result
// points into the caller's rows and copies none, so it must not outlive them.
std::vector<const SWindowInfo*> SortedBy(std::span<const SWindowInfo> windows, int SWindowInfo::*place) {
    std::vector<const SWindowInfo*> order;
    for (const SWindowInfo& window : windows) order.push_back(&window);
    // The sort is stable, so rows with equal ranks keep their table order: ranks 2, 0, 2 come out
    // as the second row, then the first, then the third.
    std::stable_sort(order.begin(), order.end(),
                     [place](const SWindowInfo* a, const SWindowInfo* b) { return a->*place < b->*place; });
    return order;
}

}  // namespace

// The view refers to a constant table that lives as long as the program, so it may be kept.
std::span<const SWindowInfo> GameWindows() { return kWindows; }

std::vector<const SWindowInfo*> ReInitOrder(std::span<const SWindowInfo> windows) {
    return SortedBy(windows, &SWindowInfo::reInitAt);
}

std::vector<const SWindowInfo*> ReleaseOrder(std::span<const SWindowInfo> windows) {
    return SortedBy(windows, &SWindowInfo::releaseAt);
}

// Gives 1 when the whole list was worked through, and 0 when a required window failed or the step
// asked to stop. Neither case undoes the earlier rows; their windows stay in their globals until
// ReleaseWindows or another destroy. The span may be any selection of rows, not just the full
// table.
int LoadWindows(std::span<const SWindowInfo> windows, const std::function<bool()>& step) {
    for (const SWindowInfo& window : windows) {
        // Creating replaces a window already in the global, so loading the same rows again does
        // not leave two of them.
        if (!window.ops.create(std::wstring(kInterfaceFolder) + window.formFile, window.flags)) {
            if (!window.optional) {
                // The window stays in its global; the release deletes it.
                QRN_LOG_ERROR(L"%s", window.loadFailure ? window.loadFailure : window.formFile);
                return 0;
            }
            // A failed optional window is still in its global at this point. Destroying it makes
            // exists answer false, so ReInitWindows later passes over it instead of working on a
            // half-loaded form.
            window.ops.destroy();
        } else {
            // The hook runs before the success text and before the step, so whatever the step does
            // already sees the finished window.
            if (window.afterLoad) window.afterLoad();
            if (window.okText) QRN_LOG_INFO(L"%s", window.okText);
        }
        // The step also runs after an optional window that failed, so progress does not depend on
        // which of those loaded. An empty function is skipped, because calling one would throw. A
        // step that answers false ends the loading without a log entry, and rows with stepAfter
        // off cannot end it this way.
        if (window.stepAfter && step && !step()) return 0;
    }
    return 1;
}

// Makes the window objects without loading their forms, in table order. There is no result to
// check and no step is called.
void ConstructWindows(std::span<const SWindowInfo> windows) {
    for (const SWindowInfo& window : windows) window.ops.construct();
}

// The loop does not stop at a failure, so the remaining windows still get their turn and every
// failure is logged. If an optional window and a required one both fail, there are two log entries
// and the result is 0; if only the optional one fails, there is one entry and the result stays 1.
int ReInitWindows(std::span<const SWindowInfo> windows) {
    int result = 1;
    for (const SWindowInfo* window : ReInitOrder(windows)) {
        // Optional windows that were dropped while loading, and windows not made yet, are no
        // failure here.
        if (!window->ops.exists()) continue;
        // Zero counts as success; only a negative answer goes on to the log.
        if (window->ops.reInit() >= 0) continue;
        QRN_LOG_ERROR(L"%s", window->reInitFailure ? window->reInitFailure : window->formFile);
        // A window the game cannot do without makes the whole re-initialisation
        // fail, so the caller ends the game rather than run without it.
        if (!window->optional) result = 0;
    }
    return result;
}

// The rows are walked by releaseAt, which is neither the loading order nor its reverse: the game
// panel goes first and the save-failed window last. Each destroy copes with an absent window, so
// this also works after a partial load or when called twice.
void ReleaseWindows(std::span<const SWindowInfo> windows) {
    for (const SWindowInfo* window : ReleaseOrder(windows)) window->ops.destroy();
}
