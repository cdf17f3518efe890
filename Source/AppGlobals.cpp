#include "AppGlobals.h"

const wchar_t* const g_appName = L"AmberHarborTale";
std::wstring g_workDir;
std::wstring g_saveDir;
std::wstring g_iniName;
