// Where the game keeps its files: the data folder it runs from and the
// per-user save folder with the settings file's name. Set once at start by
// the shell and read by every subsystem that opens a file of its own.
#pragma once

#include <string>

// The working folder after start-up (the data folder).
extern std::wstring g_workDir;
// The per-user save folder, without a trailing separator.
extern std::wstring g_saveDir;
// The settings file name inside the save folder ("game.ini").
extern std::wstring g_iniName;
