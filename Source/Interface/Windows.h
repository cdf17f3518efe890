// The game's windows, one global each: created once by the game flow's
// loader and valid for the whole run (the optional ones may be null).
#pragma once

#include "Interface/BadWindowModeMenu.h"
#include "Interface/CreditsMenu.h"
#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/ExtrasMenu.h"
#include "Interface/NoticeMenus.h"
#include "Interface/PlayMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Interface/MainMenu.h"
#include "Interface/Map.h"
#include "Interface/OptionsMenu.h"
#include "Interface/SaveOptionsMenu.h"
#include "Interface/SelectDifficultyMenu.h"
#include "Interface/UserDeleteMenu.h"
#include "Interface/UserDestroyMenu.h"
#include "Interface/UserMenu.h"
#include "Interface/UserMessageMenus.h"
#include "Interface/UserNameMenu.h"
#include "Interface/WarningMenu.h"

// Gives every source file that includes it direct access to the game's windows through shared
// pointers. These lines are declarations only, so each pointer needs exactly one definition in a
// source file, and nothing here creates or frees a window. The pointers are not const: assigning
// one anywhere changes it for all users, and a window deleted while its pointer is kept leaves the
// others with a dangling address. Because the window headers are included above, a caller can use
// a window's methods without further includes.
extern CMainMenu* g_mainMenu;
extern CUserMenu* g_userMenu;
extern CUserNameMenu* g_userNameMenu;
extern CUserDeleteMenu* g_userDeleteMenu;
extern CUserExistMenu* g_userExistMenu;
extern CUserNameMenuMnogo* g_userNameMenuMnogo;
extern COptionsMenu* g_optionsMenu;
extern CSaveOptionsMenu* g_saveOptionsMenu;
extern CSelectDifficultyMenu* g_selectDifficultyMenu;
extern CEscMenu* g_escMenu;
extern CCreditsMenu* g_creditsMenu;
extern CExitMenu* g_exitMenu;
extern CExtrasMenu* g_extrasMenu;
extern CPlayMenu* g_playMenu;
extern CWarningMenu* g_warningMenu;
extern CBonusDisableMenu* g_bonusDisableMenu;
extern CWinMenu* g_winMenu;
extern CWallpaperMenu* g_wallpaperMenu;
extern CBadWindowModeMenu* g_badWindowModeMenu;
extern CNoSoundMenu* g_noSoundMenu;
extern CSaveFailedMenu* g_saveFailedMenu;
extern CUserDestroyMenu* g_userDestroyMenu;
extern CRolikInterfaceMenu* g_rolikInterfaceMenu;
