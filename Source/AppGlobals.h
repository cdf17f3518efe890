// Process-wide values of the application shell that the rest of the game
// reads: where the game keeps its files.
#pragma once

#include <string>

// The built-in application name, also the fallback window title.
extern const wchar_t* const g_appName;
// The working folder after start-up (the data folder).
extern std::wstring g_workDir;
// The per-user save folder, without a trailing separator.
extern std::wstring g_saveDir;
// The settings file name inside the save folder ("game.ini").
extern std::wstring g_iniName;
