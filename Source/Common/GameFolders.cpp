/*
 * Defines the shared path strings, which stay empty until assigned.
 */
#include "Common/GameFolders.h"

std::wstring g_workDir;
std::wstring g_saveDir;
std::wstring g_iniName;
