// The per-user save folder: the user's data folder (qrncore's
// GetUserDataFolder: $XDG_DATA_HOME, default ~/.local/share), then
// "OrvaneEntertainment", then the configured sub-folder. Both folders are
// created when missing.
#pragma once

#include <string>

#include "Save/SaveFailure.h"

// Builds and creates the save folder below `base`; `subFolder` was read from
// `configFile` (named in the log). `saveDir` holds the folder without a
// trailing separator, even when it cannot be created (logged): the game then
// plays on without saving and the profile list tells the player
// (CUserList::LoadAll). No `base` (no user data folder) or a sub-folder that
// is absolute or climbs out with ".." is refused (logged, false, `saveDir`
// untouched): nothing may be written there, and `refusal` holds what the
// player is told instead.
bool CreateSaveFolder(const std::wstring& base, const std::wstring& subFolder, const std::wstring& configFile,
                      std::wstring& saveDir, SSaveFailure& refusal);

// Removes what saves interrupted by a kill left behind: "game.ini.tmp" and
// the set-aside notices' "SetAsideNotices.txt.tmp" in the save folder,
// "*.dat.tmp" in its "Users" folder and the partial copies in its
// "SetAside" folder (each logged). Only
// for the copy that holds the save folder's single-instance lock.
void RemoveInterruptedSaves(const std::wstring& saveDir, const std::wstring& iniName);
