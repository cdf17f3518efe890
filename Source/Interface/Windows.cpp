// The window globals (see Windows.h).
#include "Interface/Windows.h"

// Defines the shared pointers through which the windows and their command functions reach one
// another. All start as null, so code that may run before a window exists has to test its pointer
// first, as the profile windows' commands do. They are plain pointers and delete nothing
// themselves.
CMainMenu* g_mainMenu = nullptr;
CUserMenu* g_userMenu = nullptr;
CUserNameMenu* g_userNameMenu = nullptr;
CUserDeleteMenu* g_userDeleteMenu = nullptr;
CUserExistMenu* g_userExistMenu = nullptr;
CUserNameMenuMnogo* g_userNameMenuMnogo = nullptr;
COptionsMenu* g_optionsMenu = nullptr;
CSaveOptionsMenu* g_saveOptionsMenu = nullptr;
CSelectDifficultyMenu* g_selectDifficultyMenu = nullptr;
CEscMenu* g_escMenu = nullptr;
CCreditsMenu* g_creditsMenu = nullptr;
CExitMenu* g_exitMenu = nullptr;
CExtrasMenu* g_extrasMenu = nullptr;
CPlayMenu* g_playMenu = nullptr;
CWarningMenu* g_warningMenu = nullptr;
CBonusDisableMenu* g_bonusDisableMenu = nullptr;
CWinMenu* g_winMenu = nullptr;
CWallpaperMenu* g_wallpaperMenu = nullptr;
CBadWindowModeMenu* g_badWindowModeMenu = nullptr;
CNoSoundMenu* g_noSoundMenu = nullptr;
CSaveFailedMenu* g_saveFailedMenu = nullptr;
CUserDestroyMenu* g_userDestroyMenu = nullptr;
CDataWindow* g_dataWindow = nullptr;
CRolikInterfaceMenu* g_rolikInterfaceMenu = nullptr;
