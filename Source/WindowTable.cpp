/*
 * Holds the interface windows as a table and walks it to load, re-initialise and release them. The
 * loading table carries each window's operations and form; the other two orders are separate lists
 * that name windows by their global, and Find leads from such a name back to its row. LoadWindows
 * follows the table itself, while ReInitWindows and ReleaseWindows follow their lists and pass
 * over names without a row and rows that are slots. The three lists have to name the same windows,
 * because a window left out of an order is not handled by that driver.
 */
#include "WindowTable.h"

#include <string>
#include <string_view>

#include "Interface/BadWindowModeMenu.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/Windows.h"
#include "QRNCore/Log.h"

namespace {

const wchar_t* const kInterfaceFolder = L"Data\\Interface\\";

// A window that is not built yet keeps its place: the loading step after it
// still runs, so the loading bar is paced the same once it joins.
constexpr SWindowOps kSlot{};

// The class and its global are template arguments, so these operations are fixed at compile time
// and reach the global without being handed it.
constexpr SWindowOps kEscMenuOps = FormWindowOps<CEscMenu, g_escMenu>();
constexpr SWindowOps kExitMenuOps = FormWindowOps<CExitMenu, g_exitMenu>();
constexpr SWindowOps kBadWindowModeMenuOps = FormWindowOps<CBadWindowModeMenu, g_badWindowModeMenu>();

// The main menu refreshes its greeting of the current player once loaded
// (CMainMenu::UpdateGreeting); it joins with the main menu.
constexpr void (*kMainMenuAfterLoad)() = nullptr;

// The values are positional and must follow the member order of SWindowEntry. The two bools after
// the failure text are dropOnFailure and stepAfter: g_warningMenu has both false and takes no step
// of its own, so a full load of the 29 rows makes 28 steps. A row with dropOnFailure set can leave
// its failure text null, because LoadWindows does not log a failure for it.
const SWindowEntry kWindows[] = {
    {L"g_mainMenu", L"CMainMenu", kSlot, L"MainMenu.xml", 3, L"Load main menu.", false, true, L"LoadMainMenu OK",
     kMainMenuAfterLoad},
    {L"g_userMenu", L"CUserMenu", kSlot, L"UserMenu.xml", 9, L"Load user menu.", false, true, nullptr, nullptr},
    {L"g_userNameMenu", L"CUserNameMenu", kSlot, L"UserNameMenu.xml", 9, L"Load user name menu.", false, true,
     nullptr, nullptr},
    {L"g_userDeleteMenu", L"CUserDeleteMenu", kSlot, L"UserDeleteMenu.xml", 9, L"Load user delete menu.", false,
     true, nullptr, nullptr},
    {L"g_userExistMenu", L"CUserExistMenu", kSlot, L"UserExistMenu.xml", 9, L"Load user exist menu.", false, true,
     nullptr, nullptr},
    {L"g_userNameMenuMnogo", L"CUserNameMenuMnogo", kSlot, L"UserNameMenuMnogo.xml", 9,
     L"Load user name menu mnogo.", false, true, L"LoadUserMenu OK", nullptr},
    {L"g_optionsMenu", L"COptionsMenu", kSlot, L"OptionsMenu.xml", 9, L"Load options menu.", false, true,
     L"LoadOptionsMenu OK", nullptr},
    {L"g_saveOptionsMenu", L"CSaveOptionsMenu", kSlot, L"SaveOptionsMenu.xml", 9, L"Load save options menu.",
     false, true, nullptr, nullptr},
    {L"g_selectDifficultyMenu", L"CSelectDifficultyMenu", kSlot, L"SelectDifficultyMenu.xml", 9,
     L"Load select difficulty menu.", false, true, L"LoadSelectDifficultyMenu OK", nullptr},
    {L"g_escMenu", L"CEscMenu", kEscMenuOps, L"EscMenu.xml", 9, L"Load esc menu.", false, true, nullptr, nullptr},
    {L"g_creditsMenu", L"CCreditsMenu", kSlot, L"CreditsMenu.xml", 9, L"Load credits menu.", false, true,
     L"LoadCreditsMenu OK", nullptr},
    {L"g_exitMenu", L"CExitMenu", kExitMenuOps, L"ExitMenu.xml", 9, L"Load exit menu.", false, true, nullptr,
     nullptr},
    {L"g_gamePanel", L"CGamePanel", kSlot, L"GamePanel.xml", 9, L"Load game panel.", false, true,
     L"LoadGamePanel OK", nullptr},
    // The three tutorial pop-ups share one form.
    {L"g_sceneHintMenu", L"CHintMenu", kSlot, L"HintMenu.xml", 0, L"Load hint menu", false, true, nullptr, nullptr},
    {L"g_panelHintMenu", L"CHintMenu", kSlot, L"HintMenu.xml", 0, L"Load hint menu", false, true, nullptr, nullptr},
    {L"g_miniGameHintMenu", L"CHintMenu", kSlot, L"HintMenu.xml", 0, L"Load hint menu", false, true,
     L"LoadHintMenuBack OK", nullptr},
    {L"g_dnevnik", L"CDnevnik", kSlot, L"Dnevnik.xml", 9, L"Load Dnevnik menu", false, true, L"LoadDnevnik OK",
     nullptr},
    {L"g_map", L"CMap", kSlot, L"Map.xml", 9, L"Load Map menu", false, true, L"LoadMap OK", nullptr},
    {L"g_rolikInterfaceMenu", L"CRolikInterfaceMenu", kSlot, L"RolikInterfaceMenu.xml", 1,
     L"Load RolikInterfaceMenu", false, true, L"LoadRolikInterfaceMenu OK", nullptr},
    {L"g_bonusDisableMenu", L"CBonusDisableMenu", kSlot, L"BonusDisable.xml", 9, L"Load BonusDisableMenu", false,
     true, nullptr, nullptr},
    {L"g_extrasMenu", L"CExtrasMenu", kSlot, L"ExtrasMenu.xml", 9, L"Load Extras menu", false, true,
     L"LoadExtrasMenu OK", nullptr},
    {L"g_playMenu", L"CPlayMenu", kSlot, L"PlayMenu.xml", 9, L"Load PlayMenu", false, true, nullptr, nullptr},
    {L"g_warningMenu", L"CWarningMenu", kSlot, L"WarningMenu.xml", 9, L"Load WarningMenu", false, false, nullptr,
     nullptr},
    {L"g_winMenu", L"CWinMenu", kSlot, L"WinMenu.xml", 9, L"Load WinMenu", false, true, nullptr, nullptr},
    {L"g_wallpaperMenu", L"CWallpaperMenu", kSlot, L"WallpaperOkMenu.xml", 9, L"Load WallpaperMenu", false, true,
     L"LoadCEWindow OK", nullptr},
    {L"g_badWindowModeMenu", L"CBadWindowModeMenu", kBadWindowModeMenuOps, L"BadWindowMode.xml", 9, nullptr, true,
     true, nullptr, nullptr},
    {L"g_noSoundMenu", L"CNoSoundMenu", kSlot, L"NoSound.xml", 9, nullptr, true, true, nullptr, nullptr},
    {L"g_userDestroyMenu", L"CUserDestroyMenu", kSlot, L"UserDestroyMenu.xml", 1, L"Load UserDestroyMenu", false,
     true, L"LoadOtherWindows OK", nullptr},
    {L"g_dataWindow", L"CDataWindow", kSlot, L"DataWindow.xml", 9, nullptr, true, true, nullptr, nullptr},
};

// Differs from the loading order: the game panel comes first here but is the thirteenth row of the
// table. Each name must match a row's global exactly, or ReInitWindows passes over it without a
// log line.
const SWindowReInit kReInitOrder[] = {
    {L"g_gamePanel", L"GamePanel ReInit"},
    {L"g_mainMenu", L"MainMenu ReInit."},
    {L"g_userMenu", L"UserMenu ReInit."},
    {L"g_userNameMenu", L"UserNameMenu ReInit."},
    {L"g_userDeleteMenu", L"UserDeleteMenu ReInit."},
    {L"g_userExistMenu", L"UserExistMenu ReInit."},
    {L"g_userNameMenuMnogo", L"UserNameMenuMnogo ReInit."},
    {L"g_optionsMenu", L"OptionsMenu ReInit."},
    {L"g_saveOptionsMenu", L"SaveOptionsMenu ReInit."},
    {L"g_selectDifficultyMenu", L"SelectDifficultyMenu ReInit."},
    {L"g_escMenu", L"EscMenu ReInit."},
    {L"g_creditsMenu", L"CreditsMenu ReInit."},
    {L"g_exitMenu", L"ExitMenu ReInit."},
    {L"g_sceneHintMenu", L"HintMenu ReInit."},
    {L"g_panelHintMenu", L"HintMenu ReInit."},
    {L"g_miniGameHintMenu", L"HintMenu ReInit."},
    {L"g_dnevnik", L"Dnevnik ReInit."},
    {L"g_map", L"Map ReInit."},
    {L"g_rolikInterfaceMenu", L"RolikInterfaceMenu ReInit."},
    {L"g_userDestroyMenu", L"UserDestroyMenu ReInit."},
    {L"g_badWindowModeMenu", L"BadWindowModeMenu ReInit."},
    {L"g_dataWindow", L"DataWindow ReInit."},
    {L"g_noSoundMenu", L"NoSoundMenu ReInit."},
    {L"g_extrasMenu", L"ExtrasMenu ReInit."},
    {L"g_playMenu", L"PlayMenu ReInit."},
    {L"g_warningMenu", L"WarningMenu ReInit."},
    {L"g_winMenu", L"WinMenu ReInit."},
    {L"g_wallpaperMenu", L"WallpaperMenu ReInit."},
    {L"g_bonusDisableMenu", L"BonusDisableMenu ReInit."},
};

// ReleaseWindows visits just these names, so a window missing here would keep its object after the
// release.
const wchar_t* const kReleaseOrder[] = {
    L"g_gamePanel", L"g_mainMenu", L"g_userMenu", L"g_userNameMenu", L"g_userDeleteMenu", L"g_userExistMenu",
    L"g_userNameMenuMnogo", L"g_optionsMenu", L"g_escMenu", L"g_creditsMenu",
    // The pop-ups release their own resources in their destroy operation.
    L"g_miniGameHintMenu", L"g_sceneHintMenu", L"g_panelHintMenu",
    L"g_saveOptionsMenu", L"g_selectDifficultyMenu", L"g_exitMenu", L"g_dnevnik", L"g_map",
    L"g_rolikInterfaceMenu", L"g_userDestroyMenu", L"g_badWindowModeMenu", L"g_dataWindow", L"g_noSoundMenu",
    L"g_extrasMenu", L"g_bonusDisableMenu", L"g_playMenu", L"g_warningMenu", L"g_winMenu", L"g_wallpaperMenu"};

// Compares characters, not pointers, so equal literals from different tables match, and case
// counts. The scan gives the first row when a global is repeated. Each row needs a non-null
// global, as the comparison reads it. The result points into the caller's table and is valid as
// long as that table is.
const SWindowEntry* Find(std::span<const SWindowEntry> windows, std::wstring_view global) {
    for (const SWindowEntry& entry : windows)
        if (global == entry.global) return &entry;
    return nullptr;
}

}  // namespace

// The three spans view static tables, so callers may keep them for the whole run.
std::span<const SWindowEntry> GameWindows() { return kWindows; }
std::span<const SWindowReInit> GameWindowReInitOrder() { return kReInitOrder; }
std::span<const wchar_t* const> GameWindowReleaseOrder() { return kReleaseOrder; }

// Each row ends in one of three ways: a slot is logged, a failed create stops the loading or drops
// the window, and a good one gets its hook and its text. The outcomes that go on meet at the step
// below.
int LoadWindows(std::span<const SWindowEntry> windows, const std::function<bool()>& step) {
    for (const SWindowEntry& entry : windows) {
        if (entry.ops.IsSlot()) {
            QRN_LOG_INFO(L"Window %s (%s) is not built yet; its place in the loading is kept.", entry.window,
                         entry.formFile);
        } else if (!entry.ops.create(std::wstring(kInterfaceFolder) + entry.formFile, entry.flags)) {
            if (!entry.dropOnFailure) {
                // The window stays in its global; the release deletes it.
                QRN_LOG_ERROR(L"%s", entry.failure ? entry.failure : entry.formFile);
                // Returns before the step, so the rows after this one are not created.
                return 0;
            }
            // Clears away the window whose form failed; the row's step still follows, so the
            // loading bar keeps its pace.
            entry.ops.destroy();
        } else {
            // The hook comes before the text, so the text in the log also means that the hook has
            // returned.
            if (entry.afterLoad) entry.afterLoad();
            if (entry.okText) QRN_LOG_INFO(L"%s", entry.okText);
        }
        // An empty step function counts as going on, so a caller without a loading screen loads
        // straight through. A step that answers false gives 0 even after the last row.
        if (entry.stepAfter && step && !step()) return 0;
    }
    return 1;
}

// Keeps the worst result in a variable instead of returning at the first failure, so one failed
// window does not keep the later ones from being re-initialised.
int ReInitWindows(std::span<const SWindowEntry> windows, std::span<const SWindowReInit> order) {
    int result = 1;
    for (const SWindowReInit& item : order) {
        const SWindowEntry* entry = Find(windows, item.global);
        // The order of the tests matters: exists is asked last because a slot has no operation to
        // call.
        if (!entry || entry->ops.IsSlot() || !entry->ops.exists()) continue;
        // Zero and positive results count as success; only a negative one, such as -1, goes on to
        // the log.
        if (entry->ops.reInit() >= 0) continue;
        QRN_LOG_ERROR(L"%s", item.failure);
        // A window the game cannot do without makes the whole re-initialisation
        // fail, so the caller ends the game rather than run without it.
        if (!entry->dropOnFailure) result = 0;
    }
    return result;
}

void ReleaseWindows(std::span<const SWindowEntry> windows, std::span<const wchar_t* const> order) {
    for (const wchar_t* global : order) {
        const SWindowEntry* entry = Find(windows, global);
        // Does not ask exists first, so destroy has to accept a window that is not there:
        // LoadWindows may have dropped an optional one or stopped before reaching this row.
        if (entry && !entry->ops.IsSlot()) entry->ops.destroy();
    }
}
